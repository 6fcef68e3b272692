#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tarvello {

/// Digests as lower-case hexadecimal text.
class CryptographyUtility {
 public:
  /// Of the text's UTF-8 bytes.
  static std::string MD5(std::string_view input);
  static std::string MD5(std::span<const std::uint8_t> data);
};

}  // namespace Tarvello
