/*
 * Turns calendar dates, clock times and text into one tick count and back. Calendar parts go in
 * through DateToTicks and TimeToTicks, which check ranges and throw, and come out through ToCivil.
 * ToString expands a one-letter format into a full pattern, which FormatWith then walks;
 * TryParseExact expands it the same way and hands it to ParseWith. TryParse instead tries fixed
 * forms in turn. Either way the parsers only collect raw parts into a Fields record, and BuildDate
 * must then check and combine them before the ticks are used.
 */
#include "base/DateTime.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include "base/Culture.h"
#include "base/Text.h"

namespace Base {
namespace {

constexpr int DaysPerYear = 365;
constexpr int DaysPer4Years = DaysPerYear * 4 + 1;
// A century has 25 four-year blocks but its last year is usually not a leap year, so one day goes:
// 1461 * 25 - 1 = 36524. Every fourth century keeps that day, hence the + 1 in the next constant,
// which gives 146097.
constexpr int DaysPer100Years = DaysPer4Years * 25 - 1;
constexpr int DaysPer400Years = DaysPer100Years * 4 + 1;
// One second is 10,000,000 ticks, so seven decimal digits name a single tick and further digits
// have nothing to hold them.
constexpr int MaxFractionDigits = 7;

// Running totals with a leading zero: entry month - 1 is the number of days before that month and
// entry month the number up to its end, so the difference of the two is the month's length.
constexpr std::array<int, 13> DaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                213, 244, 274, 305, 335, 366};

const std::array<int, 13>& DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
}

// Counts the whole days since 0001-01-01, that day being 0. For 1970-01-01, y is 1969 and the sum
// is 718685 + 492 - 19 + 4 = 719162, the day count behind UnixEpochTicks.
std::int64_t DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw std::out_of_range(
        "Year, Month, and Day parameters describe an un-representable DateTime.");
  const auto& days = DaysToMonth(year);
  // The month has to be checked before this line, since it indexes the table.
  if (day < 1 || day > days[month] - days[month - 1])
    throw std::out_of_range(
        "Year, Month, and Day parameters describe an un-representable DateTime.");
  // Only the years already completed contribute leap days here; the leap day of the year itself
  // comes in through the choice of table.
  const std::int64_t y = year - 1;
  const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * DateTime::TicksPerDay;
}

// A day split into calendar parts. All four count from 1, so code that indexes name arrays
// subtracts one.
struct Civil {
  int year, month, day, dayOfYear;
};

// The inverse of DateToTicks: peels off 400-year, 100-year, 4-year and single-year blocks, leaving
// n as the zero-based day of the year. For 2000-12-31, day 730484, the blocks are 4, 3 (held down
// from 4), 24 and 3 (again from 4), which gives 1600 + 300 + 96 + 3 + 1 = 2000 with n = 365.
Civil ToCivil(std::int64_t ticks) {
  int n = static_cast<int>(ticks / DateTime::TicksPerDay);
  const int y400 = n / DaysPer400Years;
  n -= y400 * DaysPer400Years;
  int y100 = n / DaysPer100Years;
  // The extra day makes the division yield 4, a block that does not exist; without the cap that
  // day would land in the following year.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * DaysPer100Years;
  const int y4 = n / DaysPer4Years;
  n -= y4 * DaysPer4Years;
  int y1 = n / DaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * DaysPerYear;
  Civil civil{};
  civil.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  civil.dayOfYear = n + 1;
  const auto& days = DaysToMonth(civil.year);
  // The search ends at 12 at the latest, because n is below the table's last entry, the length of
  // the year.
  int month = 1;
  while (n >= days[month]) ++month;
  civil.month = month;
  civil.day = n - days[month - 1] + 1;
  return civil;
}

std::int64_t TimeToTicks(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::out_of_range(
        "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  // The LL suffix and the 64-bit tick constant keep the product out of int, which a day's worth of
  // ticks would overflow.
  return (hour * 3600LL + minute * 60LL + second) * DateTime::TicksPerSecond;
}

// ---------------------------------------------------------------------------------------------
// Formatting

std::string_view ExpandStandardFormat(std::string_view format, const Culture& culture,
                                      std::string& storage, bool& invariant) {
  // Set to true only by the formats whose text must not vary with the culture; the caller then
  // swaps in the invariant culture for names and designators. The returned view points into the
  // culture, a string constant or `storage`, so both arguments must outlive its use.
  invariant = false;
  if (format.empty()) format = "G";
  // Any longer text is already a custom pattern. To use a single letter as a custom pattern, write
  // it as "%d": the length is then 2, and the percent sign is skipped later.
  if (format.size() != 1) return format;
  switch (format[0]) {
    case 'd':
      return culture.shortDatePattern;
    case 'D':
      return culture.longDatePattern;
    case 'f':
      // Joined patterns have no owner of their own, so they are kept in the caller's string; a
      // view of the temporary would dangle on return.
      return storage = culture.longDatePattern + " " + culture.shortTimePattern;
    case 'F':
    case 'U':
      return storage = culture.longDatePattern + " " + culture.longTimePattern;
    case 'g':
      return storage = culture.shortDatePattern + " " + culture.shortTimePattern;
    case 'G':
      return storage = culture.shortDatePattern + " " + culture.longTimePattern;
    case 'm':
    case 'M':
      return "MMMM dd";
    case 'y':
    case 'Y':
      return "yyyy MMMM";
    case 't':
      return culture.shortTimePattern;
    case 'T':
      return culture.longTimePattern;
    case 'o':
    case 'O':
      invariant = true;
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    case 'R':
      invariant = true;
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      invariant = true;
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
      invariant = true;
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    default:
      // ToString lets this exception through to its caller, while TryParseExact turns it into
      // false.
      throw std::invalid_argument(fmt::format("Unknown date-time format \"{}\".", format));
  }
}

// Length of the run of equal characters starting at `at`, which must lie inside the pattern. The
// result is at least 1, so callers that advance by it always make progress.
std::size_t RepeatCount(std::string_view pattern, std::size_t at) {
  std::size_t count = 1;
  while (at + count < pattern.size() && pattern[at + count] == pattern[at]) ++count;
  return count;
}

/// Reads a quoted literal starting at the quote; `at` moves past the closing quote.
std::string QuotedLiteral(std::string_view pattern, std::size_t& at) {
  const char quote = pattern[at++];
  std::string literal;
  while (at < pattern.size() && pattern[at] != quote) {
    // A backslash takes the next character as it stands, so an escaped quote does not end the
    // literal.
    if (pattern[at] == '\\' && at + 1 < pattern.size()) ++at;
    literal += pattern[at++];
  }
  if (at >= pattern.size())
    throw std::invalid_argument(
        fmt::format("Unterminated quote in date-time format \"{}\".", pattern));
  ++at;
  return literal;
}

// The width is a minimum: 5 with width 2 gives "05", but 12 with width 1 still gives "12".
void AppendPadded(std::string& out, long value, std::size_t width) {
  out += fmt::format("{:0{}}", value, width);
}

// Walks the pattern one run of letters at a time, the run's length choosing the form. Cases that
// end in `break` consume the whole run at the bottom of the loop; those that move `at` themselves
// use `continue`, or characters would be skipped twice.
std::string FormatWith(DateTime time, std::string_view pattern, const Culture& culture) {
  const Civil civil = ToCivil(time.Ticks());
  const int hour = time.Hour();
  std::string out;
  for (std::size_t at = 0; at < pattern.size();) {
    const char letter = pattern[at];
    const std::size_t count = RepeatCount(pattern, at);
    switch (letter) {
      case 'y':
        if (count <= 2)
          AppendPadded(out, civil.year % 100, count);
        else
          AppendPadded(out, civil.year, count);
        break;
      case 'M':
        if (count <= 2)
          AppendPadded(out, civil.month, count);
        else
          out += count == 3 ? culture.abbreviatedMonthNames[civil.month - 1]
                            : culture.monthNames[civil.month - 1];
        break;
      case 'd':
        if (count <= 2)
          AppendPadded(out, civil.day, count);
        else
          out += count == 3 ? culture.abbreviatedDayNames[static_cast<int>(time.DayOfWeek())]
                            : culture.dayNames[static_cast<int>(time.DayOfWeek())];
        break;
      case 'H':
        // The width stops at two digits, yet the whole run is consumed, so "HHH" prints the same
        // as "HH". The other clock letters behave alike.
        AppendPadded(out, hour, std::min<std::size_t>(count, 2));
        break;
      case 'h':
        // The 12-hour clock has no zero: hours 0 and 12 both print as 12, and 13 prints as 1.
        AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min<std::size_t>(count, 2));
        break;
      case 'm':
        AppendPadded(out, time.Minute(), std::min<std::size_t>(count, 2));
        break;
      case 's':
        AppendPadded(out, time.Second(), std::min<std::size_t>(count, 2));
        break;
      case 'f':
      case 'F': {
        if (count > MaxFractionDigits)
          throw std::invalid_argument(fmt::format("Too many fraction digits in \"{}\".", pattern));
        // The fraction is written with all seven digits and then cut, not rounded: 1,239,999 ticks
        // under "fff" give "123".
        std::string digits = fmt::format("{:07}", time.Ticks() % TimeSpan::TicksPerSecond);
        digits.resize(count);
        if (letter == 'F') {
          // When the digits are all zeros the search returns npos, and npos + 1 wraps to 0, so the
          // whole string is erased.
          digits.erase(digits.find_last_not_of('0') + 1);
          // An empty fraction takes the separator before it along.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const std::string& designator = hour < 12 ? culture.amDesignator : culture.pmDesignator;
        if (count == 1)
          out += designator.substr(0, 1);
        else
          out += designator;
        break;
      }
      case 'g':
        out += "A.D.";
        break;
      case 'K':
        break;  // values carry no zone
      case 'z':
        throw std::invalid_argument(
            fmt::format("\"{}\": a DateTime carries no zone offset to write.", pattern));
      case '\'':
      case '"':
        out += QuotedLiteral(pattern, at);
        continue;
      case '\\':
        if (at + 1 < pattern.size()) out += pattern[at + 1];
        // With a backslash as the last character this steps beyond the end, which the loop
        // condition ends cleanly.
        at += 2;
        continue;
      case '%':
        at += 1;
        continue;
      default:
        out += letter;
        at += 1;
        continue;
    }
    at += count;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Parsing

struct Fields {
  // The defaults stand in for parts a pattern does not mention, so text read with "HH:mm" alone
  // falls on 0001-01-01.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;  // ticks
  int dayOfWeek = -1;
  // A third value, 2, is set by ParseWith for a 12-hour field with no designator read so far.
  int meridiem = -1;  // 0 AM, 1 PM
  bool hasZone = false;
  std::int64_t zoneOffset = 0;  // ticks ahead of UTC
};

// Reads up to maxDigits digits and leaves the rest for the next field, which lets "yyyyMMdd" split
// text without separators. On failure both `at` and `value` are unchanged.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t minDigits,
                std::size_t maxDigits, int& value) {
  std::size_t digits = 0;
  int result = 0;
  while (at + digits < text.size() && digits < maxDigits && text[at + digits] >= '0' &&
         text[at + digits] <= '9')
    result = result * 10 + (text[at + digits++] - '0');
  if (digits < minDigits) return false;
  at += digits;
  value = result;
  return true;
}

bool ReadFraction(std::string_view text, std::size_t& at, std::size_t minDigits,
                  std::size_t maxDigits, std::int64_t& ticks) {
  std::size_t digits = 0;
  std::int64_t value = 0;
  while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
    // Digits after the seventh are consumed but dropped, so ".123456789" reads as 1,234,567 ticks.
    if (digits < MaxFractionDigits) value = value * 10 + (text[at] - '0');
    ++digits;
    ++at;
  }
  if (digits < minDigits) return false;
  // Scales a short fraction up to ticks: "5" becomes 5,000,000, half a second.
  for (std::size_t d = digits; d < MaxFractionDigits; ++d) value *= 10;
  ticks = value;
  return true;
}

/// Matches the longest of `names` at `at`, ignoring case; the index or -1.
int ReadName(std::string_view text, std::size_t& at, const std::string* names, int count) {
  int best = -1;
  std::size_t bestLength = 0;
  for (int i = 0; i < count; ++i) {
    const std::string& name = names[i];
    // Empty names are passed over, since they would match anywhere. Requiring a longer name than
    // the best so far matters when one name begins another: taking the shorter would leave its
    // tail unread. Among equal lengths the first one wins.
    if (name.empty() || name.size() <= bestLength || at + name.size() > text.size()) continue;
    if (EqualsIgnoreCase(text.substr(at, name.size()), name)) {
      best = i;
      bestLength = name.size();
    }
  }
  // Adds 0 when nothing matched, so a failed read leaves the position alone and the caller may try
  // something else.
  at += bestLength;
  return best;
}

bool ReadLiteral(std::string_view text, std::size_t& at, std::string_view literal) {
  // substr shortens the piece at the end of the text, so a text that is too short simply compares
  // unequal. It throws if `at` is past the end, so readers must never advance beyond the size.
  // Case matters here, unlike in ReadName.
  if (text.substr(at, literal.size()) != literal) return false;
  at += literal.size();
  return true;
}

// The reading counterpart of FormatWith: `p` walks the pattern and `at` the text. Parts are stored
// without most range checks, which BuildDate makes later. After false, `fields` may be partly
// filled and must be reset before another attempt; an open quote in the pattern throws.
bool ParseWith(std::string_view text, std::string_view pattern, const Culture& culture,
               Fields& fields) {
  std::size_t at = 0;
  for (std::size_t p = 0; p < pattern.size();) {
    const char letter = pattern[p];
    const std::size_t count = RepeatCount(pattern, p);
    bool ok = true;
    switch (letter) {
      case 'y':
        if (count <= 2) {
          // "yy" demands two digits while "y" takes one or two. The window below turns 29 into
          // 2029 and 30 into 1930.
          ok = ReadNumber(text, at, count, 2, fields.year);
          // Two-digit years fall in 1930..2029, the invariant calendar's window.
          if (ok) fields.year += fields.year < 30 ? 2000 : 1900;
        } else {
          // "yyyy" takes exactly four digits, "yyy" three or four.
          ok = ReadNumber(text, at, count, std::max<std::size_t>(count, 4), fields.year);
        }
        break;
      case 'M':
        if (count <= 2) {
          ok = ReadNumber(text, at, count, 2, fields.month);
        } else {
          const auto& names = count == 3 ? culture.abbreviatedMonthNames : culture.monthNames;
          const int month = ReadName(text, at, names.data(), 12);
          ok = month >= 0;
          fields.month = month + 1;
        }
        break;
      case 'd':
        if (count <= 2) {
          ok = ReadNumber(text, at, count, 2, fields.day);
        } else {
          const auto& names = count == 3 ? culture.abbreviatedDayNames : culture.dayNames;
          // The names start with Sunday, as the DayOfWeek enum does, so the index can be compared
          // with the enum value in BuildDate.
          fields.dayOfWeek = ReadName(text, at, names.data(), 7);
          ok = fields.dayOfWeek >= 0;
        }
        break;
      case 'H':
      case 'h':
        ok = ReadNumber(text, at, std::min<std::size_t>(count, 2), 2, fields.hour);
        if (ok && letter == 'h') ok = fields.hour >= 1 && fields.hour <= 12;
        // A designator read earlier is kept, and one read later overwrites the 2. If none comes,
        // BuildDate takes the hour as it was read.
        if (ok && letter == 'h' && fields.meridiem < 0) fields.meridiem = 2;  // 12-hour, no tt yet
        break;
      case 'm':
        ok = ReadNumber(text, at, std::min<std::size_t>(count, 2), 2, fields.minute);
        break;
      case 's':
        ok = ReadNumber(text, at, std::min<std::size_t>(count, 2), 2, fields.second);
        break;
      case 'f':
      case 'F':
        if (count > MaxFractionDigits) return false;
        // "fff" demands exactly three digits, whereas "FFF" accepts zero to three, no digits
        // meaning a zero fraction.
        ok = ReadFraction(text, at, letter == 'f' ? count : 0, count, fields.fraction);
        break;
      case 't': {
        const std::string designators[] = {culture.amDesignator, culture.pmDesignator};
        if (count == 1) {
          const std::string first[] = {designators[0].substr(0, 1), designators[1].substr(0, 1)};
          fields.meridiem = ReadName(text, at, first, 2);
        } else {
          fields.meridiem = ReadName(text, at, designators, 2);
        }
        ok = fields.meridiem >= 0;
        break;
      }
      case '\'':
      case '"': {
        // Moves `p` past the closing quote, so the run length computed above must not be added as
        // well.
        const std::string literal = QuotedLiteral(pattern, p);
        if (!ReadLiteral(text, at, literal)) return false;
        continue;
      }
      case '\\':
        if (p + 1 >= pattern.size() || !ReadLiteral(text, at, pattern.substr(p + 1, 1)))
          return false;
        p += 2;
        continue;
      case '%':
        p += 1;
        continue;
      case 'K':
        // Consumes no text, matching FormatWith, which writes nothing for this letter.
        break;
      case 'z':
        return false;  // no zone offset to read into
      default:
        if (!ReadLiteral(text, at, pattern.substr(p, 1))) return false;
        p += 1;
        continue;
    }
    if (!ok) return false;
    p += count;
  }
  // Text left over after the pattern is a mismatch.
  return at == text.size();
}

// Checks the collected parts and joins them into ticks; `ticks` is untouched when a range check
// fails. Lower bounds of the time parts need no test because ReadNumber yields no negative values.
bool BuildDate(const Fields& fields, std::int64_t& ticks) {
  int hour = fields.hour;
  // A designator turns a 12-hour clock into hours of the day; with a 24-hour field it must agree.
  if (fields.meridiem == 0) {
    // 12 AM becomes hour 0 and 1 PM becomes 13. 13 AM is refused, while 12 PM and 15 PM already
    // name the right hour and stay.
    if (hour > 12) return false;
    if (hour == 12) hour = 0;
  } else if (fields.meridiem == 1 && hour < 12) {
    hour += 12;
  }
  // The order matters: DaysInMonth throws for a month outside 1 to 12, so the month is tested
  // first and the short circuit keeps bad text from raising an exception.
  if (fields.year < 1 || fields.year > 9999 || fields.month < 1 || fields.month > 12 ||
      fields.day < 1 || fields.day > DateTime::DaysInMonth(fields.year, fields.month) ||
      hour > 23 || fields.minute > 59 || fields.second > 59)
    return false;
  ticks = DateToTicks(fields.year, fields.month, fields.day) +
          TimeToTicks(hour, fields.minute, fields.second) + fields.fraction;
  // A weekday named in the text must fit the date: "Tue" with 1970-01-01, a Thursday, fails.
  if (fields.dayOfWeek >= 0 && static_cast<int>(DateTime(ticks).DayOfWeek()) != fields.dayOfWeek)
    return false;
  return true;
}

/// HH:mm[:ss[.fffffff]] with one- or two-digit hours.
bool ReadTime(std::string_view text, std::size_t& at, Fields& fields) {
  // Only the shape is checked here; an hour such as 25 passes and is refused by BuildDate.
  if (!ReadNumber(text, at, 1, 2, fields.hour) || !ReadLiteral(text, at, ":") ||
      !ReadNumber(text, at, 2, 2, fields.minute))
    return false;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!ReadNumber(text, at, 2, 2, fields.second)) return false;
    if (at < text.size() && text[at] == '.') {
      ++at;
      if (!ReadFraction(text, at, 1, 64, fields.fraction)) return false;
    }
  }
  return true;
}

// The zone is optional: with neither Z nor a sign next, this succeeds, consumes nothing and leaves
// hasZone false.
bool ReadZone(std::string_view text, std::size_t& at, Fields& fields) {
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
    fields.hasZone = true;
    return true;
  }
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const bool negative = text[at++] == '-';
    int hours = 0, minutes = 0;
    if (!ReadNumber(text, at, 2, 2, hours)) return false;
    // The colon and the minutes may be left out, so "+02:00", "+0200" and "+02" all give two
    // hours.
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size() && !ReadNumber(text, at, 2, 2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    fields.hasZone = true;
    fields.zoneOffset =
        (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
  }
  return true;
}

bool ParseIso(std::string_view text, Fields& fields) {
  std::size_t at = 0;
  if (!ReadNumber(text, at, 4, 4, fields.year)) return false;
  if (at >= text.size() || (text[at] != '-' && text[at] != '/')) return false;
  const char separator = text[at++];
  // The second separator has to repeat the first, so "2020-01/02" is refused.
  if (!ReadNumber(text, at, 1, 2, fields.month) || !ReadLiteral(text, at, {&separator, 1}) ||
      !ReadNumber(text, at, 1, 2, fields.day))
    return false;
  if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
    ++at;
    while (at < text.size() && text[at] == ' ') ++at;
    if (!ReadTime(text, at, fields)) return false;
  }
  // Tried whether or not a time was read, so "2020-01-01Z" is accepted too.
  if (!ReadZone(text, at, fields)) return false;
  return at == text.size();
}

bool ParseUs(std::string_view text, Fields& fields) {
  std::size_t at = 0;
  if (!ReadNumber(text, at, 1, 2, fields.month) || !ReadLiteral(text, at, "/") ||
      !ReadNumber(text, at, 1, 2, fields.day) || !ReadLiteral(text, at, "/") ||
      !ReadNumber(text, at, 4, 4, fields.year))
    return false;
  if (at < text.size() && text[at] == ' ') {
    while (at < text.size() && text[at] == ' ') ++at;
    if (!ReadTime(text, at, fields)) return false;
    // Looks ahead with a separate position, so the spaces are consumed only if AM or PM really
    // follows.
    std::size_t mark = at;
    while (mark < text.size() && text[mark] == ' ') ++mark;
    const std::string designators[] = {"AM", "PM"};
    const int meridiem = ReadName(text, mark, designators, 2);
    if (meridiem >= 0) {
      fields.meridiem = meridiem;
      at = mark;
    }
  }
  return at == text.size();
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)) {
  if (millisecond < 0 || millisecond > 999)
    throw std::out_of_range("Millisecond must be between 0 and 999.");
  // Added after the check; at most 999 ms on top of a whole second, so the value stays within that
  // second.
  ticks += millisecond * TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month check guards the table index. The year is not checked here; BuildDate and AddMonths
// test it themselves.
int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
  const auto& days = DaysToMonth(year);
  return days[month] - days[month - 1];
}

// Each of these getters repeats the full calendar split. Code needing several parts, such as
// FormatWith and AddMonths, calls ToCivil once instead.
int DateTime::Year() const { return ToCivil(ticks).year; }
int DateTime::Month() const { return ToCivil(ticks).month; }
int DateTime::Day() const { return ToCivil(ticks).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks).dayOfYear; }

Base::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<Base::DayOfWeek>((ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
  // Compares with the room left on either side instead of adding first, so for a value within the
  // range the test itself cannot overflow, however large the amount.
  if (value > MaxTicks - ticks || value < -ticks)
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
  return DateTime(ticks + value);
}

DateTime DateTime::AddMilliseconds(double value) const {
  return Add(TimeSpan::FromMilliseconds(value));
}
DateTime DateTime::AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
DateTime DateTime::AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
DateTime DateTime::AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
DateTime DateTime::AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

// Works on a zero-based month count. From 2024-01-31, adding -2 gives total -2, which becomes
// month 10 of 2023, then November after the increment, and the day drops to 30.
DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000)
    throw std::out_of_range("Months value must be between +/-120000.");
  const Civil civil = ToCivil(ticks);
  const int total = civil.month - 1 + months;
  int year = civil.year + total / 12;
  int month = total % 12;
  // Division and remainder truncate toward zero in C++, so a negative remainder has to borrow a
  // year.
  if (month < 0) {
    month += 12;
    --year;
  }
  ++month;
  if (year < 1 || year > 9999)
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
  const int day = std::min(civil.day, DaysInMonth(year, month));
  // The remainder carries the time of day over unchanged, to the tick.
  return DateTime(DateToTicks(year, month, day) + ticks % TicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
  // This bound keeps years * 12 within the limit AddMonths accepts. 29 February moves to 28
  // February when the target year is not a leap year.
  if (years < -10000 || years > 10000)
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
  return AddMonths(years * 12);
}

std::int64_t DateTime::ToUnixSeconds() const {
  const std::int64_t offset = ticks - UnixEpochTicks;
  // Integer division truncates toward zero, so a negative remainder takes off one more: one tick
  // before 1970 gives 0 - 1 = -1.
  return offset / TicksPerSecond - (offset % TicksPerSecond < 0 ? 1 : 0);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  const std::int64_t offset = ticks - UnixEpochTicks;
  return offset / TicksPerMillisecond - (offset % TicksPerMillisecond < 0 ? 1 : 0);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // The bounds are in seconds and tested before the multiplication, which could otherwise overflow
  // for extreme input. Truncation puts `max` at the last whole second of the range.
  constexpr std::int64_t min = -UnixEpochTicks / TicksPerSecond;
  constexpr std::int64_t max = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  if (seconds < min || seconds > max)
    throw std::out_of_range(
        fmt::format("{} seconds after 1970 is outside the date range.", seconds));
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t min = -UnixEpochTicks / TicksPerMillisecond;
  constexpr std::int64_t max = (MaxTicks - UnixEpochTicks) / TicksPerMillisecond;
  if (milliseconds < min || milliseconds > max)
    throw std::out_of_range(
        fmt::format("{} milliseconds after 1970 is outside the date range.", milliseconds));
  return DateTime(UnixEpochTicks + milliseconds * TicksPerMillisecond);
}

DateTime DateTime::ToLocal(std::int64_t offsetTicks) const {
  // The offset may be any 64-bit value, so the sum is formed in 128 bits and only then held to the
  // range.
  const __int128 local = static_cast<__int128>(ticks) + offsetTicks;
  if (local < 0) return MinValue();
  if (local > MaxTicks) return MaxValue();
  return DateTime(static_cast<std::int64_t>(local));
}

DateTime DateTime::ToUniversal(std::int64_t offsetTicks) const {
  // INT64_MIN has no positive counterpart, and negating it would overflow. INT64_MAX serves as
  // well, since either would end at MaxValue.
  return ToLocal(offsetTicks == INT64_MIN ? INT64_MAX : -offsetTicks);
}

DateTime operator-(DateTime time, TimeSpan span) {
  // The same negation limit as in ToUniversal, but here it throws, as arithmetic outside the range
  // does.
  if (span.Ticks() == INT64_MIN)
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
  return time.AddTicks(-span.Ticks());
}

std::string DateTime::ToString() const { return ToString("G", Culture::Current()); }

std::string DateTime::ToString(std::string_view format) const {
  return ToString(format, Culture::Current());
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
  // Has to live until FormatWith returns, because the pattern may be a view into it.
  std::string storage;
  bool invariant = false;
  const std::string_view pattern = ExpandStandardFormat(format, culture, storage, invariant);
  return FormatWith(*this, pattern, invariant ? Culture::Invariant() : culture);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
  return TryParseExact(text, format, Culture::Invariant(), result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, const Culture& culture,
                             DateTime& result) {
  std::string storage;
  bool invariant = false;
  std::string_view pattern;
  try {
    pattern = ExpandStandardFormat(format, culture, storage, invariant);
    Fields fields;
    std::int64_t ticks = 0;
    if (!ParseWith(text, pattern, invariant ? Culture::Invariant() : culture, fields) ||
        !BuildDate(fields, ticks))
      return false;
    // Assigned only after both steps succeed, which is what leaves the caller's value alone on
    // failure.
    result = DateTime(ticks);
    return true;
  } catch (const std::invalid_argument&) {
    return false;  // a malformed pattern matches nothing
  }
}

bool DateTime::TryParse(std::string_view text, DateTime& result, std::int64_t localOffsetTicks) {
  text = Trim(text, AsciiWhiteSpace);
  Fields fields;
  bool matched = ParseIso(text, fields);
  if (!matched) {
    // A failed attempt may have left parts behind, such as a year or zone, so each form starts
    // from fresh defaults.
    fields = Fields();
    matched = ParseUs(text, fields);
  }
  if (!matched) {
    fields = Fields();
    matched = ParseWith(text, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", Culture::Invariant(), fields);
    // GMT is matched as a quoted literal, which sets no zone, so it is recorded here with an
    // offset of zero.
    fields.hasZone = matched;
  }
  std::int64_t ticks = 0;
  if (!matched || !BuildDate(fields, ticks)) return false;
  if (fields.hasZone) {
    // Subtracting the text's own offset gives UTC, then the local one is added: 10:00 at +02:00
    // with a local offset of one hour becomes 09:00. A result outside the range is refused, not
    // clamped as in ToLocal.
    const __int128 local = static_cast<__int128>(ticks) - fields.zoneOffset + localOffsetTicks;
    if (local < 0 || local > MaxTicks) return false;
    ticks = static_cast<std::int64_t>(local);
  }
  result = DateTime(ticks);
  return true;
}

}  // namespace Base
