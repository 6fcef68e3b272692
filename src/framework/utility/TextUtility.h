#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Culture.h"

namespace Tarvello {

enum class TextCaseFormat : std::int32_t {
  Raw = 0,
  UpperCase = 1,
  LowerCase = 2,
  SentenceCase = 3,
  TitleCase = 4,
};

/// Case conversion of label texts, detection of right-to-left letters, white-space removal and
/// truncation. Lengths and positions count UTF-16 units, as label data does. Without a culture
/// the current one applies.
class TextUtility {
 public:
  /// An undefined format raises an out-of-range error "Unsupported TextCaseFormat".
  static std::string ToCase(std::string_view item, TextCaseFormat format,
                            const Base::Culture& culture = Base::Culture::Current());
  /// Each piece between delimiters starts with an upper-case letter, the rest lower-case;
  /// pieces of white space alone collapse.
  static std::string ToSentenceCase(std::string_view item, char delimiter = '.',
                                    const Base::Culture& culture = Base::Culture::Current());
  static std::string ToTitleCase(std::string_view item,
                                 const Base::Culture& culture = Base::Culture::Current());
  /// The text in `caseFormat`; the layout does its own right-to-left ordering.
  static std::string GetNonWrappedVisualStringFromBdiString(
      std::string_view text, bool rightToLeft, TextCaseFormat caseFormat,
      const Base::Culture& culture = Base::Culture::Current());

  static bool IsAnyCharacterRightToLeft(std::string_view text);
  /// A text that holds a lone surrogate reports it through the exceptions policy and gives false
  /// when that returns.
  static bool IsAnyCharacterRightToLeft(std::u16string_view text);
  /// Whether the character at a UTF-16 position is a right-to-left letter. A lone surrogate at
  /// the position is an invalid-argument error.
  static bool IsCharacterRAndAlCat(std::u16string_view text, std::size_t positionInText);
  static bool IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText);

  static std::string RemoveWhitespaces(std::string_view input);
  /// The first `maxChars` UTF-16 units.
  static std::string Truncate(std::string_view input, std::size_t maxChars);
};

}  // namespace Tarvello
