#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Culture.h"

/// Text helpers over UTF-8 strings. Where a length or an index is observable it counts UTF-16
/// units, as the game's data and layouts were written against such strings: a letter outside the
/// Basic Multilingual Plane (most emoji) counts two. Invalid UTF-8 reads as U+FFFD.
namespace Base {

std::u16string ToUtf16(std::string_view text);
/// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

std::size_t Utf16Length(std::string_view text);
/// The byte offset of a UTF-16 index; an index inside a surrogate pair rounds down to the pair.
/// Throws `std::out_of_range` past the end.
std::size_t Utf16IndexToByteOffset(std::string_view text, std::size_t index);
/// The UTF-16 index at a byte offset (which should start a character).
std::size_t ByteOffsetToUtf16Index(std::string_view text, std::size_t offset);
/// `length` UTF-16 units from `start`, clipped at the end of the text. Throws
/// `std::out_of_range` when `start` is past the end. A cut through a surrogate pair leaves U+FFFD.
std::string Utf16Substring(std::string_view text, std::size_t start,
                           std::size_t length = std::string::npos);
/// The code point at a UTF-16 index: a whole pair when the index is its first half. Throws
/// `std::out_of_range` past the end and `std::invalid_argument` at a lone surrogate (the second
/// half of a pair included).
char32_t CodePointAtUtf16(std::u16string_view text, std::size_t index);

/// Case conversion by the culture's rules (Turkish dotted and dotless i included).
std::string ToUpper(std::string_view text, const Culture& culture = Culture::Current());
std::string ToLower(std::string_view text, const Culture& culture = Culture::Current());
/// The first letter of every word upper-case, the rest lower-case; words by the culture's rules.
std::string ToTitleCase(std::string_view text, const Culture& culture = Culture::Current());
/// Equality under Unicode case folding.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Order of two texts for sorting names, by the culture's collation.
int CompareText(std::string_view a, std::string_view b,
                const Culture& culture = Culture::Current());

bool IsWhiteSpace(char32_t c);
/// Removes Unicode white space (blanks, tabs, line breaks, no-break spaces, ...) from the ends.
/// The result is a view into `text`.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
/// The white space of the C locale, which number and date formats allow around their text.
inline constexpr std::string_view AsciiWhiteSpace = " \t\n\v\f\r";
/// Removes any of the bytes in `characters` from the ends, for formats that define their own
/// blanks (HTTP, JSON, type names). The result is a view into `text`.
std::string_view Trim(std::string_view text, std::string_view characters);
std::string_view TrimStart(std::string_view text, std::string_view characters);
std::string_view TrimEnd(std::string_view text, std::string_view characters);

/// Every piece between separators, empty pieces included: "a,,b" gives "a", "", "b"; "" gives one
/// empty piece. An empty separator gives the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);

/// A 32-bit hash of the UTF-8 bytes that is the same in every run and on every platform: FNV-1a
/// (offset basis 2166136261, prime 16777619).
std::uint32_t StableHash(std::string_view text);

/// The numeric part of a store's price text: the first run that starts and ends with a decimal
/// digit and holds only digits, blanks, no-break spaces, commas and full stops ("1 234,50" from
/// "1 234,50 €"). None when the text has no such run, as with a single digit.
std::optional<std::string> TrimPrice(std::string_view text);

}  // namespace Base
