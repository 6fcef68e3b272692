/*
 * Turns numbers into text by format letters, custom patterns and a culture's symbols, and reads
 * such text back. Formatting first reduces a value to a `Decimal`, taken from the digits that fmt
 * or `std::to_chars` writes; later scaling and layout work on those characters, so they add no
 * binary error. A format that `ParseStandard` refuses goes through `SplitSections`, `Analyse` and
 * `ApplyPattern` instead. Parsing runs the other way: `Normalize` rewrites floating text for
 * `std::from_chars`, while integers are built up digit by digit. Nothing is kept between calls.
 */
#include "base/Number.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Text.h"

namespace Base {
namespace {

// Significant digits a value is cut to before a custom pattern is applied. They also set the least
// scale up to which the general form without a precision stays in fixed notation: as a double,
// 1e14 is written out and 1e15 becomes "1E+15".
constexpr int DoublePrecision = 15;
constexpr int FloatPrecision = 7;
constexpr int DefaultFixedDigits = 2;
constexpr int DefaultExponentDigits = 6;
constexpr int MaxPrecision = 999'999'999;
constexpr int GroupSize = 3;

/// A number as decimal digits: value = 0.d1 d2 d3... x 10^scale. No leading or trailing zeros in
/// `digits`; empty digits mean zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // Must run after any change that can leave zeros at either end, since the writers take
  // `digits[0]` as the leading digit and empty digits as zero. "00120" at scale 5 loses two
  // leading zeros and becomes "12" at scale 3, still 120. The sign is kept even for zero, so the
  // writers test `IsZero` before they use it.
  void Normalize() {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
      digits.clear();
      scale = 0;
      return;
    }
    digits.erase(0, first);
    scale -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
  }
};

/// Reads the digits of printf or to_chars output: "-123.450", "1.25e+17".
Decimal ParseDigits(std::string_view text) {
  Decimal number;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    number.negative = true;
    ++at;
  }
  int pointAt = -1;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.')
      pointAt = static_cast<int>(number.digits.size());
    else
      number.digits += text[at];
  }
  // Without a point all digits are whole ones. "1.25e+17" gives digits "125" and scale 1, to which
  // the exponent adds 17; "0.05" gives "005" and scale 1, which `Normalize` turns into "5" at
  // scale -1.
  number.scale = pointAt < 0 ? static_cast<int>(number.digits.size()) : pointAt;
  if (at < text.size()) number.scale += std::stoi(std::string(text.substr(at + 1)));
  number.Normalize();
  return number;
}

Decimal FromMagnitude(std::uint64_t magnitude, bool negative) {
  Decimal number = ParseDigits(fmt::format("{}", magnitude));
  number.negative = negative;
  return number;
}

// Finds the fewest digits that read back as the same `T`, so the type matters: 0.1f gives "1"
// here, but widened to double first it would give the longer digits of the nearest float.
template <typename T>
Decimal Shortest(T value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return ParseDigits(std::string_view(buffer, result.ptr - buffer));
}

Decimal Significant(double value, int digits) {
  // The precision of an "e" format counts the digits after the point, one fewer than the
  // significant ones. Requests below one digit are raised to one.
  return ParseDigits(fmt::format("{:.{}e}", value, std::max(digits, 1) - 1));
}

Decimal Fixed(double value, int decimals) {
  return ParseDigits(fmt::format("{:.{}f}", value, decimals));
}

/// Rounds half away from zero to `keep` digits (which may be negative: the value becomes zero).
void RoundHalfUp(Decimal& number, int keep) {
  if (keep >= static_cast<int>(number.digits.size())) return;
  // The first dropped place lies before the first stored digit and is therefore a zero, so the
  // value can never round up: 0.004 kept to one decimal has `keep` -1 and becomes zero.
  if (keep < 0) {
    number.digits.clear();
    number.Normalize();
    return;
  }
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (up) {
    // The carry runs left through the nines. Keeping two digits of 996 leaves "99", which turns to
    // "00", gets a '1' in front and a scale one higher: 1000. With `keep` 0 the loop is skipped
    // and 0.7 becomes 1 in the same way.
    int at = keep - 1;
    while (at >= 0 && number.digits[at] == '9') number.digits[at--] = '0';
    if (at >= 0) {
      ++number.digits[at];
    } else {
      number.digits.insert(number.digits.begin(), '1');
      ++number.scale;
    }
  }
  number.Normalize();
}

// Letter 0 stands for an empty format. Precision -1 means none was given, which differs from zero:
// "F" writes two decimals and "F0" writes none.
struct Standard {
  char letter = 0;
  int precision = -1;
};

/// A letter with up to nine digits is a standard format; anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& standard) {
  if (format.empty()) return true;
  const char letter = format[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
  // The length limit also bounds the number built below, so that it cannot overflow an `int`.
  if (format.size() > 10) return false;
  int precision = -1;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  if (precision > MaxPrecision) return false;
  standard = {letter, precision};
  return true;
}

// Empty for values below one, so each caller decides whether a zero is shown. Digits short of the
// scale are filled up: "12" at scale 4 gives "1200".
std::string IntegerPart(const Decimal& number) {
  if (number.scale <= 0) return {};
  std::string digits = number.digits.substr(0, number.scale);
  digits.resize(number.scale, '0');
  return digits;
}

// Cuts off without rounding, so the number must already be rounded to `count` places. Places
// outside the stored digits read as zero: 0.05 is "5" at scale -1, where index -1 gives '0' and
// index 0 gives '5'.
std::string FractionPart(const Decimal& number, int count) {
  std::string fraction;
  for (int i = 0; i < count; ++i) {
    const int index = number.scale + i;
    fraction +=
        index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index] : '0';
  }
  return fraction;
}

std::string Grouped(const std::string& digits, const Culture& culture) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Groups are counted from the right, so a separator follows a digit when a multiple of three
    // digits remains: in "1234567" after the 1 (six left) and after the 4 (three left). The last
    // digit has none left and gets no separator.
    const std::size_t rest = digits.size() - 1 - i;
    if (rest > 0 && rest % GroupSize == 0) out += culture.groupSeparator;
  }
  return out;
}

std::string WithSign(const Decimal& number, std::string text, const Culture& culture) {
  // A negative value that was rounded to nothing loses its sign: -0.001 in "F2" is "0.00".
  return number.negative && !number.IsZero() ? culture.negativeSign + text : text;
}

std::string FixedText(const Decimal& number, int decimals, bool grouped, const Culture& culture) {
  std::string whole = IntegerPart(number);
  if (whole.empty()) whole.push_back('0');
  std::string text = grouped ? Grouped(whole, culture) : whole;
  if (decimals > 0) text += culture.decimalSeparator + FractionPart(number, decimals);
  return WithSign(number, std::move(text), culture);
}

/// Percent in the invariant arrangement, "n %" and "-n %", with the culture's separators.
std::string PercentText(const Decimal& percent, int precision, const Culture& culture) {
  return FixedText(percent, precision < 0 ? DefaultFixedDigits : precision, true, culture) + " %";
}

std::string ExponentText(int exponent, char letter, int minDigits, bool plusSign) {
  std::string text(1, letter);
  if (exponent < 0)
    text += '-';
  else if (plusSign)
    text += '+';
  return text + fmt::format("{:0{}}", std::abs(exponent), minDigits);
}

/// The general form: fixed notation unless the exponent is at or past `maxDigits`, or below -4.
std::string GeneralText(const Decimal& number, int maxDigits, char exponentLetter,
                        const Culture& culture) {
  if (number.IsZero()) return "0";
  const int scale = number.scale;
  // The exponent shown is `scale - 1`, because the value is held as 0.d1 d2 d3. So 0.0001, at
  // scale -3, stays fixed, while 0.00001, at scale -4, becomes "1E-05".
  const bool scientific = scale > maxDigits || scale < -3;
  const int pointAt = scientific ? 1 : scale;
  std::string text;
  if (pointAt > 0) {
    text = number.digits.substr(0, pointAt);
    text.resize(pointAt, '0');
  } else {
    text = "0";
  }
  const std::size_t used = std::max(pointAt, 0);
  // A point is written only when digits remain after it. A negative `pointAt` gives the zeros
  // between the point and the first digit: 0.0001 has `pointAt` -3 and gets three.
  if (used < number.digits.size() || pointAt < 0) {
    text += culture.decimalSeparator;
    text.append(std::max(-pointAt, 0), '0');
    text += number.digits.substr(std::min(used, number.digits.size()));
  }
  if (scientific) text += ExponentText(scale - 1, exponentLetter, 2, true);
  return WithSign(number, std::move(text), culture);
}

// The number must already be rounded to `decimals + 1` digits, as digits past those are dropped.
// For 1234.5 in "E2" the caller passes "123" at scale 4, which is written as "1.23E+003".
std::string ScientificText(const Decimal& number, int decimals, char letter,
                           const Culture& culture) {
  std::string text(1, number.IsZero() ? '0' : number.digits[0]);
  if (decimals > 0) {
    text += culture.decimalSeparator;
    for (int i = 1; i <= decimals; ++i)
      text += i < static_cast<int>(number.digits.size()) ? number.digits[i] : '0';
  }
  text += ExponentText(number.IsZero() ? 0 : number.scale - 1, letter, 3, true);
  return WithSign(number, std::move(text), culture);
}

// ---------------------------------------------------------------------------------------------
// Custom patterns

struct Pattern {
  std::string_view section;
  int integerPlaceholders = 0;
  // Counted from the first '0' to the point, so a '#' after that zero also forces a digit: "#0##"
  // requires three.
  int requiredIntegerDigits = 0;
  int fractionPlaceholders = 0;
  // Counted from the point to the last '0', so "0.0#0#" requires three.
  int requiredFractionDigits = 0;
  bool grouping = false;
  int scaleShift = 0;  // powers of ten: +2 per '%', -3 per scaling comma
};

// The views point into `format`, which must outlive them. At least one section is returned, even
// for an empty format, so `sections[0]` exists. A ';' that is quoted or follows a backslash does
// not split, and an unclosed quote runs to the end.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    if (c == '\\') {
      ++at;
    } else if (c == '\'' || c == '"') {
      const std::size_t end = format.find(c, at + 1);
      at = end == std::string_view::npos ? format.size() : end;
    } else if (c == ';') {
      sections.push_back(format.substr(start, at - start));
      start = at + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

// First of two passes over a section: the layout in `ApplyPattern` needs the placeholder counts
// and the scaling before it writes its first character. Both passes must skip quotes and escapes
// alike, or the counts would not fit the placeholders met later.
Pattern Analyse(std::string_view section) {
  Pattern pattern{section};
  bool inFraction = false;
  int firstZero = -1;
  int pendingCommas = 0;
  for (std::size_t at = 0; at < section.size(); ++at) {
    const char c = section[at];
    switch (c) {
      case '0':
      case '#':
        if (inFraction) {
          ++pattern.fractionPlaceholders;
          if (c == '0') pattern.requiredFractionDigits = pattern.fractionPlaceholders;
        } else {
          // What a comma means is known only from what follows it. A further integer placeholder
          // makes it a grouping mark, as in "#,##0"; the point or the end of the section makes it
          // a scaling comma, so "0,," shifts by -6 and shows millions.
          if (pendingCommas > 0 && pattern.integerPlaceholders > 0) pattern.grouping = true;
          pendingCommas = 0;
          if (c == '0' && firstZero < 0) firstZero = pattern.integerPlaceholders;
          ++pattern.integerPlaceholders;
        }
        break;
      case '.':
        if (!inFraction) {
          pattern.scaleShift -= 3 * pendingCommas;
          pendingCommas = 0;
          inFraction = true;
        }
        break;
      case ',':
        if (!inFraction && pattern.integerPlaceholders > 0) ++pendingCommas;
        break;
      case '%':
        pattern.scaleShift += 2;
        break;
      case 'E':
      case 'e': {
        // Only an E followed by a zero, with or without a sign between them, is an exponent, as in
        // "0E+0". Another E is left to be written as plain text.
        std::size_t next = at + 1;
        if (next < section.size() && (section[next] == '+' || section[next] == '-')) ++next;
        if (next < section.size() && section[next] == '0')
          throw FormatError(fmt::format(
              "Custom format \"{}\": exponent notation is not supported; use \"E\".", section));
        break;
      }
      case '\\':
        ++at;
        break;
      case '\'':
      case '"': {
        const std::size_t end = section.find(c, at + 1);
        at = end == std::string_view::npos ? section.size() : end;
        break;
      }
      default:
        break;
    }
  }
  if (!inFraction) pattern.scaleShift -= 3 * pendingCommas;
  if (firstZero >= 0) pattern.requiredIntegerDigits = pattern.integerPlaceholders - firstZero;
  return pattern;
}

std::string ApplyPattern(const Pattern& pattern, Decimal number, bool withSign,
                         const Culture& culture) {
  // Scaling comes before rounding, so that the pattern's decimals count in the value shown: 0.1256
  // with "0.0%" becomes 12.56, keeps 2 + 1 digits and gives "12.6%".
  number.scale += pattern.scaleShift;
  // Zero must stay at scale 0. After a '%' it would have scale 2, and `IntegerPart` would fill it
  // up to "00".
  if (number.IsZero()) number.scale = 0;
  RoundHalfUp(number, number.scale + pattern.fractionPlaceholders);

  std::string whole = IntegerPart(number);
  if (static_cast<int>(whole.size()) < pattern.requiredIntegerDigits)
    whole.insert(0, pattern.requiredIntegerDigits - whole.size(), '0');
  std::string fraction = FractionPart(number, pattern.fractionPlaceholders);
  // Drops the zeros that only '#' places would show: 1.5 with "0.0##" has fraction "500" and keeps
  // "5".
  while (static_cast<int>(fraction.size()) > pattern.requiredFractionDigits &&
         fraction.back() == '0')
    fraction.pop_back();

  const int length = static_cast<int>(whole.size());
  auto emitDigit = [&](std::string& out, int index) {
    out += whole[index];
    // Padding zeros count as digits here, so 7 with "0,000" gives "0,007".
    const int rest = length - 1 - index;
    if (pattern.grouping && rest > 0 && rest % GroupSize == 0) out += culture.groupSeparator;
  };

  std::string out;
  int integerIndex = 0;
  int fractionIndex = 0;
  bool inFraction = false;
  bool wholeWritten = false;
  const std::string_view section = pattern.section;
  for (std::size_t at = 0; at < section.size(); ++at) {
    const char c = section[at];
    switch (c) {
      case '0':
      case '#':
        if (inFraction) {
          if (fractionIndex < static_cast<int>(fraction.size())) out += fraction[fractionIndex];
          ++fractionIndex;
        } else {
          // The first placeholder takes every digit beyond the pattern's own.
          const int last = length - pattern.integerPlaceholders + integerIndex;
          // With 12345 and "00-00" the length is 5 and there are 4 placeholders. The first has
          // `last` 1 and writes "12", the second writes "3", and after the dash come "4" and "5".
          // A number shorter than the pattern makes `last` negative, and those placeholders write
          // nothing.
          for (int index = integerIndex == 0 ? 0 : last; index <= last; ++index)
            if (index >= 0) emitDigit(out, index);
          ++integerIndex;
          wholeWritten = true;
        }
        break;
      case '.':
        if (!inFraction) {
          // No integer placeholder stood before the point, so the whole digits are written here:
          // 12.5 with ".00" gives "12.50".
          if (!wholeWritten)
            for (int index = 0; index < length; ++index) emitDigit(out, index);
          wholeWritten = true;
          inFraction = true;
          // No separator is left hanging when the optional decimals have gone: 3 with "0.##" gives
          // "3".
          if (!fraction.empty()) out += culture.decimalSeparator;
        }
        break;
      case ',':
        break;
      case '%':
        out += '%';
        break;
      case '\\':
        if (at + 1 < section.size()) out += section[++at];
        break;
      case '\'':
      case '"': {
        const std::size_t end = section.find(c, at + 1);
        const std::size_t stop = end == std::string_view::npos ? section.size() : end;
        out += section.substr(at + 1, stop - at - 1);
        at = stop;
        break;
      }
      default:
        out += c;
    }
  }
  // The sign goes before the entire output, literal text included: -5 with "$0" gives "-$5". It is
  // tested after rounding, so -0.4 with "0" gives "0".
  if (withSign && number.negative && !number.IsZero()) out.insert(0, culture.negativeSign);
  return out;
}

std::string CustomText(std::string_view format, const Decimal& number, const Culture& culture) {
  const std::vector<std::string_view> sections = SplitSections(format);
  std::string_view section = sections[0];
  bool withSign = true;
  // A section for negatives supplies its own mark, so the sign is left out: -5 with "0;(0)" gives
  // "(5)". If that section is empty, the first one is used and the sign stays.
  if (number.negative && !number.IsZero() && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    withSign = false;
  } else if (number.IsZero() && sections.size() > 2 && !sections[2].empty()) {
    section = sections[2];
  }
  return ApplyPattern(Analyse(section), number, withSign, culture);
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatError(fmt::format("Format specifier \"{}\" was invalid.", format));
}

std::string HexText(std::uint64_t value, const Standard& standard) {
  std::string text =
      standard.letter == 'X' ? fmt::format("{:X}", value) : fmt::format("{:x}", value);
  if (static_cast<int>(text.size()) < standard.precision)
    text.insert(0, standard.precision - text.size(), '0');
  return text;
}

// `number` holds the sign and magnitude for the decimal forms, while `bitsForHex` holds the same
// value as a bit pattern, already cut to the width of its type.
std::string FormatInteger(const Decimal& number, std::uint64_t bitsForHex, std::string_view format,
                          const Culture& culture) {
  Standard standard;
  if (!ParseStandard(format, standard)) return CustomText(format, number, culture);
  switch (standard.letter) {
    case 0:
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      // Only a precision smaller than the digit count changes anything: 12345 in "G2" is rounded
      // to "12" at scale 5 and, being past two digits, is written as "1.2E+04".
      if (standard.precision > 0 && static_cast<int>(number.digits.size()) > standard.precision) {
        Decimal rounded = number;
        RoundHalfUp(rounded, standard.precision);
        return GeneralText(rounded, standard.precision, standard.letter == 'g' ? 'e' : 'E',
                           culture);
      }
      return FixedText(number, 0, false, culture);
    case 'D':
    case 'd': {
      std::string digits = IntegerPart(number);
      // The precision counts digits without the sign, so -42 in "D5" is "-00042". Zero arrives
      // here with no digits: "D3" pads it to "000", and the next line gives it one digit when no
      // padding did.
      if (static_cast<int>(digits.size()) < standard.precision)
        digits.insert(0, standard.precision - digits.size(), '0');
      if (digits.empty()) digits.push_back('0');
      return WithSign(number, digits, culture);
    }
    case 'X':
    case 'x':
      return HexText(bitsForHex, standard);
    case 'F':
    case 'f':
      return FixedText(number, standard.precision < 0 ? DefaultFixedDigits : standard.precision,
                       false, culture);
    case 'N':
    case 'n':
      return FixedText(number, standard.precision < 0 ? DefaultFixedDigits : standard.precision,
                       true, culture);
    case 'P':
    case 'p': {
      Decimal percent = number;
      // Multiplies by 100 without touching the digits. Zero is left alone, since a scale of 2
      // would write it as "00".
      if (!percent.IsZero()) percent.scale += 2;
      return PercentText(percent, standard.precision, culture);
    }
    case 'E':
    case 'e': {
      const int decimals = standard.precision < 0 ? DefaultExponentDigits : standard.precision;
      Decimal rounded = number;
      RoundHalfUp(rounded, decimals + 1);
      return ScientificText(rounded, decimals, standard.letter, culture);
    }
    default:
      BadFormat(format);
  }
}

template <typename T>
std::string FormatFloating(T value, int precision, std::string_view format,
                           const Culture& culture) {
  // NaN and the infinities have no digits for `ParseDigits` to read, so they leave before the
  // format is looked at, and even an unknown format letter does not throw for them.
  if (std::isnan(value)) return culture.nanSymbol;
  if (std::isinf(value))
    return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
  Standard standard;
  if (!ParseStandard(format, standard)) {
    // Cutting to the type's precision hides binary noise from the pattern. 0.1f widened to double
    // is about 0.100000001, and seven significant digits bring it back to 0.1.
    Decimal number = Significant(value, precision);
    return CustomText(format, number, culture);
  }
  switch (standard.letter) {
    case 0:
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
      const char exponent = standard.letter == 'g' ? 'e' : 'E';
      if (standard.precision <= 0 || standard.letter == 'R' || standard.letter == 'r') {
        const Decimal number = Shortest(value);
        const int digits = static_cast<int>(number.digits.size());
        // The shortest form may have more digits than `precision`, and the larger of the two is
        // the limit. The double 1234567890123456 has 16 digits and scale 16, so it is written out,
        // where a limit of 15 would force an exponent.
        return GeneralText(number, std::max(digits, precision), exponent, culture);
      }
      return GeneralText(Significant(value, standard.precision), standard.precision, exponent,
                         culture);
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      const int decimals = standard.precision < 0 ? DefaultFixedDigits : standard.precision;
      const bool grouped = standard.letter == 'N' || standard.letter == 'n';
      // The stored binary value is what gets rounded: 1.005 is held slightly below that figure, so
      // "F2" gives "1.00".
      return FixedText(Fixed(value, decimals), decimals, grouped, culture);
    }
    case 'P':
    case 'p': {
      // The exact value rounded two places further, then scaled: no error from multiplying.
      const int decimals = standard.precision < 0 ? DefaultFixedDigits : standard.precision;
      Decimal percent = Fixed(value, decimals + 2);
      if (!percent.IsZero()) percent.scale += 2;
      return PercentText(percent, decimals, culture);
    }
    case 'E':
    case 'e': {
      const int decimals = standard.precision < 0 ? DefaultExponentDigits : standard.precision;
      // One digit stands before the point, hence one more significant digit than decimals.
      return ScientificText(Significant(value, decimals + 1), decimals, standard.letter, culture);
    }
    default:
      BadFormat(format);
  }
}

// ---------------------------------------------------------------------------------------------
// Parsing

/// White space off both ends, and the NULs a fixed-size buffer leaves off the end.
std::string_view TrimWhite(std::string_view text) {
  using namespace std::string_view_literals;
  // The `sv` literal carries its length, so the NUL at its end belongs to the set; a plain C
  // string would stop before it.
  return TrimEnd(TrimStart(text, AsciiWhiteSpace), " \t\n\v\f\r\0"sv);
}

template <typename T>
bool ParseInteger(std::string_view text, T& result) {
  text = TrimWhite(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  using Unsigned = std::make_unsigned_t<T>;
  // The negative range reaches one further: for 32 bits the limit is 2147483648 with a minus sign
  // and 2147483647 without.
  const Unsigned limit = negative ? Unsigned(std::numeric_limits<T>::max()) + 1
                                  : Unsigned(std::numeric_limits<T>::max());
  Unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const unsigned digit = c - '0';
    // Tested before multiplying, so `value` cannot wrap. For limit 2147483647 and digit 8 the
    // bound is 214748363; 214748364 exceeds it and the text is refused. `result` is written only
    // on success.
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  // Negated as an unsigned value, because the magnitude of the minimum does not fit the signed
  // type.
  result = negative ? static_cast<T>(Unsigned(0) - value) : static_cast<T>(value);
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // An empty prefix must not match: an empty group separator would otherwise be accepted in the
  // digit loop without moving forward, and the loop would not end.
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

constexpr std::string_view InvariantCurrency = "\u00A4";

/// Checks the number text against the style and rewrites it as "[-]digits[.digits][e[-]digits]"
/// for `from_chars`; `magnitude` is the decimal exponent of its leading digit, for telling
/// overflow from underflow.
bool Normalize(std::string_view text, NumberStyle style, const Culture& culture, std::string& clean,
               long& magnitude) {
  const bool any = style == NumberStyle::Any;
  text = TrimWhite(text);
  bool negative = false, signSeen = false, parentheses = false;
  // Takes at most one sign in the whole text, as `signSeen` is shared by the leading and the
  // trailing scan. A plain '-' is accepted beside the culture's own sign, which may be several
  // bytes long.
  auto takeSign = [&](std::string_view& rest) {
    if (signSeen) return false;
    if (StartsWith(rest, culture.negativeSign) || StartsWith(rest, "-")) {
      rest.remove_prefix(StartsWith(rest, culture.negativeSign) ? culture.negativeSign.size() : 1);
      negative = signSeen = true;
      return true;
    }
    if (!rest.empty() && rest[0] == '+') {
      rest.remove_prefix(1);
      signSeen = true;
      return true;
    }
    return false;
  };
  auto takeCurrency = [&](std::string_view& rest) {
    if (!any || !StartsWith(rest, InvariantCurrency)) return false;
    rest.remove_prefix(InvariantCurrency.size());
    return true;
  };
  // Leading sign, parenthesis and currency sign, in any order, with white space between.
  bool currencySeen = false;
  for (bool progress = true; progress;) {
    progress = false;
    if (takeSign(text)) progress = true;
    // An opening parenthesis stands for a minus and uses up the sign, so "(5)" is -5 while "(-5)"
    // is refused.
    if (any && !parentheses && !text.empty() && text[0] == '(' && !signSeen) {
      text.remove_prefix(1);
      parentheses = negative = signSeen = true;
      progress = true;
    }
    if (!currencySeen && takeCurrency(text)) progress = currencySeen = true;
    if (progress) text = TrimWhite(text);
  }

  std::string integerDigits, fractionDigits;
  bool pointSeen = false;
  std::size_t at = 0;
  // The decimal separator is tried before the group separator. Group separators are skipped
  // anywhere between the first digit and the point, without a check for groups of three: where the
  // separator is a comma, "1,2,3" reads as 123.
  while (at < text.size()) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      (pointSeen ? fractionDigits : integerDigits) += c;
      ++at;
    } else if (!pointSeen && StartsWith(text.substr(at), culture.decimalSeparator)) {
      pointSeen = true;
      at += culture.decimalSeparator.size();
    } else if (!pointSeen && !integerDigits.empty() &&
               StartsWith(text.substr(at), culture.groupSeparator)) {
      at += culture.groupSeparator.size();
    } else {
      break;
    }
  }
  if (integerDigits.empty() && fractionDigits.empty()) return false;

  long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t mark = at + 1;
    bool exponentNegative = false;
    if (mark < text.size() && (text[mark] == '+' || text[mark] == '-'))
      exponentNegative = text[mark++] == '-';
    const std::size_t digitsStart = mark;
    while (mark < text.size() && text[mark] >= '0' && text[mark] <= '9') {
      // The cap keeps a long run of exponent digits from overflowing, and is still far outside the
      // range of a double.
      exponent = std::min(exponent * 10 + (text[mark] - '0'), 100'000'000L);
      ++mark;
    }
    // `at` moves past the 'e' only when digits follow. For "5e" the letter stays in the remaining
    // text, which makes the parse fail below.
    if (mark > digitsStart) {
      if (exponentNegative) exponent = -exponent;
      at = mark;
    } else {
      exponent = 0;
    }
  }

  std::string_view rest = TrimWhite(text.substr(at));
  // The `Any` style also allows a sign, currency sign or closing parenthesis after the number, so
  // "5-" reads as -5.
  if (any) {
    for (bool progress = true; progress;) {
      progress = false;
      if (!currencySeen && takeCurrency(rest)) progress = currencySeen = true;
      if (takeSign(rest)) progress = true;
      if (parentheses && !rest.empty() && rest[0] == ')') {
        rest.remove_prefix(1);
        parentheses = false;
        progress = true;
      }
      if (progress) rest = TrimWhite(rest);
    }
  }
  // Refuses leftover text, and an opening parenthesis that was not closed.
  if (!rest.empty() || parentheses) return false;

  const std::size_t firstSignificant = integerDigits.find_first_not_of('0');
  if (firstSignificant != std::string::npos) {
    // "00123.4e2" has three significant whole digits plus exponent 2, so 5; "0.004" has two zeros
    // after the point, so -2. Only the sign matters to `ParseFloating`: above zero a failed range
    // check means too large, otherwise too small.
    magnitude = static_cast<long>(integerDigits.size() - firstSignificant) + exponent;
  } else {
    const std::size_t firstFraction = fractionDigits.find_first_not_of('0');
    magnitude =
        firstFraction == std::string::npos ? 0 : -static_cast<long>(firstFraction) + exponent;
  }
  clean.assign(negative ? 1 : 0, '-');
  clean += integerDigits.empty() ? "0" : integerDigits;
  if (!fractionDigits.empty()) clean += "." + fractionDigits;
  if (exponent) clean += fmt::format("e{}", exponent);
  return true;
}

template <typename T>
bool ParseFloating(std::string_view text, T& result, NumberStyle style, const Culture& culture) {
  const std::string_view trimmed = TrimWhite(text);
  // These names are compared with the whole trimmed text, ignoring case, before the number rules
  // apply, since `Normalize` accepts only text with digits.
  for (const auto& [name, value] : {std::pair{"NaN", std::numeric_limits<T>::quiet_NaN()},
                                    std::pair{"Infinity", std::numeric_limits<T>::infinity()},
                                    std::pair{"+Infinity", std::numeric_limits<T>::infinity()},
                                    std::pair{"-Infinity", -std::numeric_limits<T>::infinity()}}) {
    if (EqualsAsciiIgnoreCase(trimmed, name)) {
      result = value;
      return true;
    }
  }
  std::string clean;
  long magnitude = 0;
  if (!Normalize(text, style, culture, clean, magnitude)) return false;
  T value{};
  const auto parsed = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // `std::from_chars` reports overflow and underflow with the same code and leaves `value`
  // unchanged, so `magnitude` tells them apart. "1e400" has 401 and becomes infinity, "1e-400" has
  // -399 and becomes zero; both count as success, and a minus sign is kept even on zero.
  if (parsed.ec == std::errc::result_out_of_range) {
    const bool negative = clean[0] == '-';
    value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    if (negative) value = -value;
  } else if (parsed.ec != std::errc() || parsed.ptr != clean.data() + clean.size()) {
    return false;
  }
  result = value;
  return true;
}

}  // namespace

std::string FormatSigned(std::int64_t value, int bits, std::string_view format,
                         const Culture& culture) {
  const bool negative = value < 0;
  // Subtracting as unsigned gives the right magnitude for the minimum value too, where negating
  // the signed value would overflow.
  const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
  // Cuts the two's complement pattern to the type's width, so -1 with 16 bits is "FFFF" in "X". A
  // shift by 64 is undefined, hence the separate case for full width.
  const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  return FormatInteger(FromMagnitude(magnitude, negative), static_cast<std::uint64_t>(value) & mask,
                       format, culture);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format, const Culture& culture) {
  return FormatInteger(FromMagnitude(value, false), value, format, culture);
}

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
  return FormatFloating(value, DoublePrecision, format, culture);
}

// Calls the template with `float` rather than widening to double, so that the shortest digits are
// sought for a float and 0.1f is written as "0.1".
std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
  return FormatFloating(value, FloatPrecision, format, culture);
}

bool TryParseInt32(std::string_view text, std::int32_t& result) {
  return ParseInteger(text, result);
}
bool TryParseInt64(std::string_view text, std::int64_t& result) {
  return ParseInteger(text, result);
}

bool TryParseDouble(std::string_view text, double& result, NumberStyle style,
                    const Culture& culture) {
  return ParseFloating(text, result, style, culture);
}

bool TryParseFloat(std::string_view text, float& result, NumberStyle style,
                   const Culture& culture) {
  return ParseFloating(text, result, style, culture);
}

// Accepts just the two words, in either case and with white space around them; "1" and "0" are
// refused. `result` keeps its old value when the text is refused.
bool TryParseBool(std::string_view text, bool& result) {
  text = TrimWhite(text);
  if (EqualsAsciiIgnoreCase(text, "true")) {
    result = true;
    return true;
  }
  if (EqualsAsciiIgnoreCase(text, "false")) {
    result = false;
    return true;
  }
  return false;
}

}  // namespace Base
