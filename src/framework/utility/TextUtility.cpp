#include "framework/utility/TextUtility.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "base/Text.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello {

namespace {

using Range = std::pair<char32_t, char32_t>;

// Right-to-left letters (bidirectional classes R and AL) as the label code has always tested.
constexpr Range kRightToLeft[] = {
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},
    {0x05D0, 0x05EA},   {0x05F0, 0x05F4},   {0x0608, 0x0608},   {0x060B, 0x060B},
    {0x060D, 0x060D},   {0x061B, 0x061B},   {0x061E, 0x064A},   {0x066D, 0x066F},
    {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},   {0x06FA, 0x070D},
    {0x0710, 0x0710},   {0x0712, 0x072F},   {0x074D, 0x07A5},   {0x07B1, 0x07B1},
    {0x07C0, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FA},   {0x0800, 0x0815},
    {0x081A, 0x081A},   {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x083E},
    {0x0840, 0x0858},   {0x085E, 0x085E},   {0x200F, 0x200F},   {0xFB1D, 0xFB1D},
    {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},   {0xFB38, 0xFB3C},   {0xFB3E, 0xFB3E},
    {0xFB40, 0xFB41},   {0xFB43, 0xFB44},   {0xFB46, 0xFBC1},   {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F},   {0xFD92, 0xFDC7},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFE74},
    {0xFE76, 0xFEFC},   {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835},
    {0x10837, 0x10838}, {0x1083C, 0x1083C}, {0x1083F, 0x10855}, {0x10857, 0x1085F},
    {0x10900, 0x1091B}, {0x10920, 0x10939}, {0x1093F, 0x1093F}, {0x10A00, 0x10A00},
    {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55},
    {0x10B58, 0x10B72}, {0x10B78, 0x10B7F},
};

bool IsRightToLeftLetter(char32_t c) {
  for (const auto& [first, last] : kRightToLeft) {
    if (c >= first && c <= last) return true;
  }
  return false;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

std::string HexDump(std::u16string_view text) {
  std::string dump;
  for (char16_t unit : text) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(unit));
    if (!dump.empty()) dump += ' ';
    dump += buffer;
  }
  return dump;
}

/// The offset of the first character that is not white space, or npos.
std::size_t FirstNonWhiteSpace(std::string_view piece) {
  const std::string_view rest = Base::TrimStart(piece);
  return rest.empty() ? std::string_view::npos : piece.size() - rest.size();
}

/// The byte length of the UTF-8 character that starts `text`.
std::size_t FirstCharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
  return std::min(length, text.size());
}

}  // namespace

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format,
                                const Base::Culture& culture) {
  switch (format) {
    case TextCaseFormat::Raw:
      return std::string(item);
    case TextCaseFormat::UpperCase:
      return Base::ToUpper(item, culture);
    case TextCaseFormat::LowerCase:
      return Base::ToLower(item, culture);
    case TextCaseFormat::SentenceCase:
      return ToSentenceCase(item, '.', culture);
    case TextCaseFormat::TitleCase:
      return ToTitleCase(item, culture);
  }
  throw std::out_of_range("Unsupported TextCaseFormat (Parameter 'format')");
}

std::string TextUtility::ToSentenceCase(std::string_view item, char delimiter,
                                        const Base::Culture& culture) {
  if (item.empty()) return std::string(item);
  const std::string_view trimmed = Base::Trim(item);
  if (trimmed.empty()) return {};
  const bool endsWithDelimiter = trimmed.back() == delimiter;
  const std::vector<std::string> pieces = Base::Split(trimmed, delimiter);
  const std::size_t emitted = pieces.size() - (endsWithDelimiter ? 1 : 0);
  std::string result;
  for (std::size_t i = 0; i < emitted; ++i) {
    std::string_view piece = pieces[i];
    if (const std::size_t first = FirstNonWhiteSpace(piece); first != std::string_view::npos) {
      const std::size_t length = FirstCharacterLength(piece.substr(first));
      result.append(piece.substr(0, first));
      result += Base::ToUpper(piece.substr(first, length), culture);
      result += Base::ToLower(piece.substr(first + length), culture);
    }
    if (i + 1 < pieces.size() || endsWithDelimiter) result += delimiter;
  }
  return result;
}

std::string TextUtility::ToTitleCase(std::string_view item, const Base::Culture& culture) {
  return Base::ToTitleCase(Base::ToLower(item, culture), Base::Culture::Current());
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool,
                                                                TextCaseFormat caseFormat,
                                                                const Base::Culture& culture) {
  return ToCase(text, caseFormat, culture);
}

bool TextUtility::IsCharacterRAndAlCat(std::u16string_view text, std::size_t positionInText) {
  if (text.empty()) return false;
  return IsRightToLeftLetter(Base::CodePointAtUtf16(text, positionInText));
}

bool TextUtility::IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText) {
  return IsCharacterRAndAlCat(Base::ToUtf16(text), positionInText);
}

bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
  return IsAnyCharacterRightToLeft(Base::ToUtf16(text));
}

bool TextUtility::IsAnyCharacterRightToLeft(std::u16string_view text) {
  if (text.empty()) return false;
  try {
    for (std::size_t i = 0; i < text.size();) {
      if (IsCharacterRAndAlCat(text, i)) return true;
      const bool pair = IsHighSurrogate(text[i]) && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                        text[i + 1] <= 0xDFFF;
      i += pair ? 2 : 1;
    }
  } catch (const std::exception& error) {
    Exceptions::Throw(std::runtime_error(
        "Exception in Right-To-Left text validation.\nOriginal string:\n" + Base::ToUtf8(text) +
        "\nHex string dump:\n" + HexDump(text) + "\nInner exception:\n" + error.what()));
  }
  return false;
}

std::string TextUtility::RemoveWhitespaces(std::string_view input) {
  std::string result;
  for (std::size_t i = 0; i < input.size();) {
    const std::size_t length = FirstCharacterLength(input.substr(i));
    const std::string_view character = input.substr(i, length);
    const std::u16string units = Base::ToUtf16(character);
    const bool blank = !units.empty() && Base::IsWhiteSpace(Base::CodePointAtUtf16(units, 0));
    if (!blank) result.append(character);
    i += length;
  }
  return result;
}

std::string TextUtility::Truncate(std::string_view input, std::size_t maxChars) {
  if (Base::Utf16Length(input) <= maxChars) return std::string(input);
  return Base::Utf16Substring(input, 0, maxChars);
}

}  // namespace Tarvello
