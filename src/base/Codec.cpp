/*
 * Converts bytes to and from Base64 and gzip, and digests them with MD5. Each function works on
 * its own buffers and keeps no state between calls, so calls do not affect each other. The
 * decoders treat bad input as an expected case and return none, while the encoders throw when the
 * library fails or the input is too large. Compression runs in one step into a buffer sized
 * beforehand; decompression grows its result chunk by chunk under a limit.
 */
#include "base/Codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace Base {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int GzipWindowBits = 15 + 16;  // the largest window, with the gzip wrapper
constexpr std::size_t ChunkSize = 64 * 1024;
// zlib counts input in 32-bit units.
constexpr std::size_t MaxStreamInput = std::numeric_limits<uInt>::max();

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
  std::string text;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Comparing `i + 2` with the size, rather than `i` with the size minus 2, keeps the unsigned
  // arithmetic from wrapping on empty or one-byte input.
  for (; i + 2 < data.size(); i += 3) {
    const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += Alphabet[(group >> shift) & 0x3F];
  }
  const std::size_t rest = data.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits. The single byte 0x4D splits into 19 and 16, which gives
    // "TQ==".
    const std::uint32_t group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
    text += Alphabet[(group >> 18) & 0x3F];
    text += Alphabet[(group >> 12) & 0x3F];
    text += rest == 2 ? Alphabet[(group >> 6) & 0x3F] : '=';
    text += '=';
  }
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsWhite(c)) clean += c;
  if (clean.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // Counts at most two trailing '='. A third one stays uncounted and is refused by the position
  // check in the loop below.
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
    ++padding;
  Bytes bytes;
  bytes.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    std::uint32_t group = 0;
    const bool last = i + 4 == clean.size();
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = clean[i + j];
      int value = 0;
      if (c == '=') {
        // Padding may stand only in the counted places of the last group, so "A===" and "AA=A"
        // both give none.
        if (!last || j < 4 - padding) return std::nullopt;
      } else {
        value = Base64Value(c);
        if (value < 0) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    // Each '=' drops one byte from the last group: "TQ==" builds 0x4D0000 and yields just 0x4D.
    if (!last || padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (!last || padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

std::string Md5Hex(std::span<const std::uint8_t> data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The library may refuse MD5, for example under a restricted provider set-up, so the result has
  // to be checked.
  if (!EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr))
    throw std::runtime_error("MD5 digest failed");
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += Digits[digest[i] >> 4];
    text += Digits[digest[i] & 0x0F];
  }
  return text;
}

Bytes Gzip(std::span<const std::uint8_t> data) {
  if (data.size() > MaxStreamInput) throw std::length_error("gzip: input too large");
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: cannot start the compressor");
  // One `deflate` call with `Z_FINISH` must write the whole stream, so the buffer is sized for the
  // worst case and cut to `total_out` afterwards.
  Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  // Checked only after `deflateEnd`, so that the compressor's memory is released before the throw.
  if (status != Z_STREAM_END) throw std::runtime_error("gzip: compression failed");
  return out;
}

std::optional<Bytes> Gunzip(std::span<const std::uint8_t> data, std::size_t maxSize) {
  if (data.size() > MaxStreamInput) return std::nullopt;
  z_stream stream{};
  // With these window bits zlib accepts only the gzip wrapper; raw deflate or zlib-wrapped data
  // fails in `inflate`.
  if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return std::nullopt;
  Bytes out;
  std::uint8_t chunk[ChunkSize];
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  bool complete = false;
  while (true) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - stream.avail_out;
    // Tested before the append, so `out` never grows past `maxSize`; a result of exactly that size
    // is accepted.
    if (out.size() + produced > maxSize) break;
    out.insert(out.end(), chunk, chunk + produced);
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) {
        complete = true;
        break;
      }
      // The reset keeps the input position, so reading goes on at the next byte. Trailing bytes
      // that do not form a complete gzip member make the whole result none.
      if (inflateReset(&stream) != Z_OK) break;  // another member follows
      continue;
    }
    if (status != Z_OK && !(status == Z_BUF_ERROR && stream.avail_out == 0)) break;
    // Room left in the chunk with no input left means the stream stopped before its end marker. A
    // full chunk may still have output pending, so that case goes round again.
    if (stream.avail_in == 0 && stream.avail_out != 0) break;  // truncated
  }
  inflateEnd(&stream);
  if (!complete) return std::nullopt;
  return out;
}

}  // namespace Base
