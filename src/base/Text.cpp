/*
 * Measures, converts, cuts, compares, trims and hashes UTF-8 text. The code that walks characters
 * goes through `NextCodePoint`, which decodes one and advances the caller's offset, so counting,
 * index conversion, white-space trimming and price extraction treat ill-formed bytes alike. Case
 * work goes through ICU: `Unicode` converts in, `Utf8` converts back and `LocaleOf` picks the
 * rules. The only state kept between calls is the collator cache in `CompareText`, guarded by a
 * mutex. The trims return views that live only as long as the caller's buffer, while `Split` and
 * `Utf16Substring` return copies.
 */
#include "base/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Base {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t NoBreakSpace = 0x00A0;

/// The code point at `offset`, moving `offset` past it; invalid bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  auto at = static_cast<std::int32_t>(offset);
  UChar32 c = 0;
  // Needs `at` below `length` on entry. It moves on by at least one byte even over ill-formed
  // input, which is what lets the loops over this function end, and it reports such input as a
  // negative `c`.
  U8_NEXT(bytes, at, length, c);
  offset = static_cast<std::size_t>(at);
  return c < 0 ? Replacement : static_cast<char32_t>(c);
}

// Code points from U+10000 up take a surrogate pair. U+FFFD takes one unit, so replaced bytes
// still count toward lengths and indexes.
std::size_t Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

icu::UnicodeString Unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string Utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

icu::Locale LocaleOf(const Culture& culture) {
  return culture.IsInvariant() ? icu::Locale::getRoot() : icu::Locale(culture.LocaleId().c_str());
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool IsDecimalDigit(char32_t c) {
  // Outside ASCII, the decimal digits of other scripts count too, but not fractions or
  // superscripts, which have other Unicode categories.
  if (c < 0x80) return c >= '0' && c <= '9';
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  const icu::UnicodeString unicode = Unicode(text);
  return std::u16string(unicode.getBuffer(), unicode.getBuffer() + unicode.length());
}

std::string ToUtf8(std::u16string_view text) {
  return Utf8(icu::UnicodeString(text.data(), static_cast<std::int32_t>(text.size())));
}

std::size_t Utf16Length(std::string_view text) {
  // Each ASCII byte is exactly one UTF-16 unit, so the byte count is already the answer.
  if (IsAscii(text)) return text.size();
  std::size_t units = 0;
  for (std::size_t offset = 0; offset < text.size();)
    units += Utf16Units(NextCodePoint(text, offset));
  return units;
}

std::size_t Utf16IndexToByteOffset(std::string_view text, std::size_t index) {
  std::size_t units = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t next = offset;
    units += Utf16Units(NextCodePoint(text, next));
    // `units` now counts through the end of this character, so exceeding `index` means the index
    // falls on or inside it. With "a", an emoji and "b", index 2 is the emoji's second half: the
    // count goes 1, then 3, and byte offset 1 is returned.
    if (units > index) return offset;
    offset = next;
  }
  // The index just past the last unit is valid and gives the byte size; empty text with index 0
  // ends here as well.
  if (units == index) return offset;
  throw std::out_of_range("The UTF-16 index lies past the end of the text.");
}

std::size_t ByteOffsetToUtf16Index(std::string_view text, std::size_t offset) {
  std::size_t units = 0;
  // An `offset` in the middle of a character counts that character whole, and one past the end
  // gives the full UTF-16 length.
  for (std::size_t at = 0; at < offset && at < text.size();)
    units += Utf16Units(NextCodePoint(text, at));
  return units;
}

std::string Utf16Substring(std::string_view text, std::size_t start, std::size_t length) {
  const std::u16string units = ToUtf16(text);
  if (start > units.size())
    throw std::out_of_range("The start index lies past the end of the text.");
  return ToUtf8(std::u16string_view(units).substr(start, length));
}

char32_t CodePointAtUtf16(std::u16string_view text, std::size_t index) {
  if (index >= text.size()) throw std::out_of_range("The index lies past the end of the text.");
  const char16_t unit = text[index];
  // The bounds test must come before the read of the following unit, since a lead surrogate may be
  // the last one.
  if (U16_IS_LEAD(unit) && index + 1 < text.size() && U16_IS_TRAIL(text[index + 1]))
    return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, text[index + 1]));
  if (U16_IS_SURROGATE(unit)) throw std::invalid_argument("The index points at a lone surrogate.");
  return unit;
}

std::string ToUpper(std::string_view text, const Culture& culture) {
  icu::UnicodeString unicode = Unicode(text);
  return Utf8(unicode.toUpper(LocaleOf(culture)));
}

std::string ToLower(std::string_view text, const Culture& culture) {
  icu::UnicodeString unicode = Unicode(text);
  return Utf8(unicode.toLower(LocaleOf(culture)));
}

std::string ToTitleCase(std::string_view text, const Culture& culture) {
  const icu::Locale locale = LocaleOf(culture);
  icu::UnicodeString unicode = Unicode(text);
  unicode.toLower(locale);
  return Utf8(unicode.toTitle(nullptr, locale));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The short cut holds only when both sides are ASCII: the Kelvin sign, for one, folds to "k".
  // Folding can also change the length, as "ß" becomes "ss", so sizes are compared on this path
  // alone.
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }
  return Unicode(a).foldCase() == Unicode(b).foldCase();
}

int CompareText(std::string_view a, std::string_view b, const Culture& culture) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<icu::Collator>> collators;
  icu::Collator* collator = nullptr;
  {
    // The lock covers only the lookup and creation. Entries are never erased and each collator
    // sits behind its own pointer, so `collator` stays valid after the lock is released, even as
    // the map grows.
    std::lock_guard lock(mutex);
    auto& slot = collators[culture.LocaleId()];
    if (!slot) {
      UErrorCode status = U_ZERO_ERROR;
      slot.reset(icu::Collator::createInstance(LocaleOf(culture), status));
      // A failed creation leaves the slot null, so the next call for this locale tries again.
      if (U_FAILURE(status)) slot.reset();
    }
    collator = slot.get();
  }
  // Without a collator the order is by bytes, which keeps sorting consistent though not
  // linguistic.
  if (!collator) return a < b ? -1 : (a == b ? 0 : 1);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = collator->compareUTF8(
      icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
      icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
  // ICU's results are -1, 0 and 1, the same values the fallback gives.
  return static_cast<int>(result);
}

bool IsWhiteSpace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  // This ICU test includes the no-break spaces, which `u_isWhitespace` leaves out.
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::string_view TrimStart(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t next = offset;
    if (!IsWhiteSpace(NextCodePoint(text, next))) break;
    offset = next;
  }
  return text.substr(offset);
}

std::string_view TrimEnd(std::string_view text) {
  // Scans forward because characters vary in width. Inner blanks don't move `end` for good: in "a
  // b " it becomes 1, stays there over the blank, becomes 3 after "b" and ignores the last blank.
  std::size_t end = 0;  // the end of the last character that is not white space
  for (std::size_t offset = 0; offset < text.size();) {
    if (!IsWhiteSpace(NextCodePoint(text, offset))) end = offset;
  }
  return text.substr(0, end);
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string_view TrimStart(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  // When nothing is left, the empty view still points at the end of `text`, not at null.
  return first == std::string_view::npos ? text.substr(text.size()) : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
  const std::size_t last = text.find_last_not_of(characters);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(TrimStart(text, characters), characters);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at `start` each time without advancing it, so the loop below
  // would never end.
  if (separator.empty()) return {std::string(text)};
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(separator, start);
    if (found == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, found - start));
    // Matches don't overlap: "aaa" split by "aa" gives "" and "a".
    start = found + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  // The view points at the local parameter, which is enough because the pieces are copied from
  // `text` before the call returns.
  return Split(text, std::string_view(&separator, 1));
}

std::uint32_t StableHash(std::string_view text) {
  constexpr std::uint32_t OffsetBasis = 2166136261u;
  constexpr std::uint32_t Prime = 16777619u;
  std::uint32_t hash = OffsetBasis;
  for (char c : text) {
    // The cast keeps bytes from 0x80 up from being sign-extended where `char` is signed, which
    // would make the hash differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= Prime;
  }
  return hash;
}

std::optional<std::string> TrimPrice(std::string_view text) {
  auto inRun = [](char32_t c) {
    return IsDecimalDigit(c) || c == ' ' || c == NoBreakSpace || c == ',' || c == '.';
  };
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t start = offset;
    // `offset` has already moved past this character, so `continue` goes on with the next one.
    if (!IsDecimalDigit(NextCodePoint(text, offset))) continue;
    // The run is greedy; it ends at its last digit, which must not be the first one.
    std::size_t lastDigitEnd = 0;
    // `lastDigitEnd` stays 0 until a second digit turns up; a real end is never 0, as it follows
    // the first digit. Trailing blanks and punctuation are read but cut off: "1 234,50 €" ends the
    // run at the euro sign and returns "1 234,50".
    while (offset < text.size()) {
      std::size_t next = offset;
      const char32_t c = NextCodePoint(text, next);
      if (!inRun(c)) break;
      if (IsDecimalDigit(c)) lastDigitEnd = next;
      offset = next;
    }
    // A run with one digit is dropped and the search resumes where it stopped, so "5 € 10" gives
    // "10".
    if (lastDigitEnd) return std::string(text.substr(start, lastDigitEnd - start));
  }
  return std::nullopt;
}

}  // namespace Base
