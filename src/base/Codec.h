#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Byte encodings the game's saves and network use: Base64 text, MD5 digests and gzip streams.
namespace Base {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Standard Base64 with '+', '/' and '=' padding.
std::string Base64Encode(std::span<const std::uint8_t> data);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }
/// White space between the characters is skipped; padding is required. None for anything that is
/// not Base64.
std::optional<Bytes> Base64Decode(std::string_view text);

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::span<const std::uint8_t> data);
inline std::string Md5Hex(std::string_view text) { return Md5Hex(AsBytes(text)); }

/// A gzip stream of the data.
Bytes Gzip(std::span<const std::uint8_t> data);
inline Bytes Gzip(std::string_view text) { return Gzip(AsBytes(text)); }
/// The data of a gzip stream (several members are read one after another); none for a damaged or
/// truncated stream, or when the result would pass `maxSize` bytes.
std::optional<Bytes> Gunzip(std::span<const std::uint8_t> data,
                            std::size_t maxSize = std::size_t{1} << 30);

}  // namespace Base
