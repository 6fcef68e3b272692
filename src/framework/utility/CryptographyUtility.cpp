/*
 * Both overloads pass their bytes to the base library, which returns the digest as text.
 */
#include "framework/utility/CryptographyUtility.h"

#include "base/Codec.h"

namespace Tarvello {

std::string CryptographyUtility::MD5(std::string_view input) { return Base::Md5Hex(input); }

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> data) {
  return Base::Md5Hex(data);
}

}  // namespace Tarvello
