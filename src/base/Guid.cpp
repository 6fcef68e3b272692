/*
 * Creates, prints and parses 16-byte identifiers. New ones take their bytes from getrandom and
 * pass through FromRandomBytes, which stamps the version and variant; parsed ones go through
 * ReadHex and keep those bits as the text has them.
 */
#include "base/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Base {
namespace {

constexpr std::size_t TextLength = 36;
constexpr std::size_t Hyphens[] = {8, 13, 18, 23};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool ReadHex(std::string_view digits, std::array<std::uint8_t, 16>& bytes) {
  if (digits.size() != 32) return false;
  for (std::size_t i = 0; i < 16; ++i) {
    const int high = HexValue(digits[2 * i]);
    const int low = HexValue(digits[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return true;
}

}  // namespace

Guid Guid::NewGuid() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // The call may deliver fewer bytes than asked for, so the loop resumes after those already
    // filled; an interruption by a signal is retried.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "No random bytes for a new GUID");
    }
    filled += static_cast<std::size_t>(got);
  }
  return FromRandomBytes(bytes);
}

Guid Guid::FromRandomBytes(std::array<std::uint8_t, 16> bytes) {
  // A byte of 0xFF becomes 0x4F here and 0xBF on the next line, so the third text group starts
  // with 4 and the fourth with 8, 9, a or b.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(bytes);
}

std::string Guid::ToString() const {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(TextLength);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Four bytes make eight digits, so these breaks fall at text positions 8, 13, 18 and 23, the
    // ones in Hyphens that TryParse checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += Digits[bytes[i] >> 4];
    text += Digits[bytes[i] & 0x0F];
  }
  return text;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  if (text.size() == TextLength + 2 &&
      ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
    text = text.substr(1, TextLength);

  std::string digits;
  if (text.size() == TextLength) {
    for (std::size_t hyphen : Hyphens)
      if (text[hyphen] != '-') return false;
    // Dropping the four required hyphens leaves 32 characters; one more hyphen elsewhere leaves
    // 31, which ReadHex refuses.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] != '-') digits += text[i];
  } else {
    digits = text;
  }
  std::array<std::uint8_t, 16> bytes{};
  if (!ReadHex(digits, bytes)) return false;
  result = Guid(bytes);
  return true;
}

}  // namespace Base
