/*
 * Builds, adds, formats and parses spans held as one signed 64-bit tick count. Results are checked
 * for range before they are stored: the part constructors and `TryParse` add up in 128 bits, the
 * unit factories test the double before converting it, and the operators use overflow-detecting
 * built-ins. `ToString` and `TryParse` both work on an unsigned-style magnitude with the sign kept
 * apart, so the most negative span needs no special case in either.
 */
#include "base/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Base {
namespace {

// Comes to 10675199 whole days; the last partial day is left to the final range check in
// `TryParse`.
constexpr std::int64_t MaxDays = INT64_MAX / TimeSpan::TicksPerDay;
// A second has 10^7 ticks, so seven decimals express a tick exactly.
constexpr int FractionDigits = 7;

// Range is tested before the cast, as converting an out-of-range double to an integer is
// undefined. The cast drops any part of a tick.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
  const double ticks = value * static_cast<double>(ticksPerUnit);
  // 2^63 is the first double past the range; NaN fails both comparisons.
  if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t CheckedTicks(__int128 ticks) {
  if (ticks > INT64_MAX || ticks < INT64_MIN)
    throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
  return static_cast<std::int64_t>(ticks);
}

void SkipWhite(std::string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
}

// `digits` is kept beside `value` because leading zeros matter in a fraction: "5" and "05" have
// the same value but mean different amounts.
struct Piece {
  std::int64_t value = 0;
  int digits = 0;
};

}  // namespace

// Parts may be negative or beyond their usual range and are simply summed: (1, -30, 0) is 1800
// seconds. The 128-bit cast is needed because a large `hours` times 3600 and then 10^7 no longer
// fits 64 bits.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks(CheckedTicks((static_cast<__int128>(hours) * 3600 + minutes * 60LL + seconds) *
                         TicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(CheckedTicks(
          ((static_cast<__int128>(days) * 86400 + hours * 3600LL + minutes * 60LL + seconds) *
               1000 +
           milliseconds) *
          TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const { return ticks < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const {
  // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
  if (ticks == INT64_MIN)
    throw std::overflow_error("Negating the minimum value of a TimeSpan is invalid.");
  return TimeSpan(-ticks);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.ticks, b.ticks, &sum))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a.ticks, b.ticks, &difference))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(difference);
}

std::string TimeSpan::ToString(std::string_view format) const {
  const bool negative = ticks < 0;
  // Subtracting in unsigned arithmetic gives the right magnitude even for `INT64_MIN`, 2^63, where
  // a signed negation would overflow.
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks) : ticks;
  const std::uint64_t days = magnitude / TicksPerDay;
  const unsigned hours = magnitude / TicksPerHour % 24;
  const unsigned minutes = magnitude / TicksPerMinute % 60;
  const unsigned seconds = magnitude / TicksPerSecond % 60;
  const unsigned fraction = magnitude % TicksPerSecond;
  std::string text = negative ? "-" : "";
  // For -15,000,000 ticks this branch gives "-00:00:01.5000000", "g" gives "-0:00:01.5" and "G"
  // gives "-0:00:00:01.5000000".
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (days) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction) text += fmt::format(".{:07}", fraction);
  } else if (format == "g") {
    if (days) text += fmt::format("{}:", days);
    text += fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction) {
      std::string digits = fmt::format("{:07}", fraction);
      // `fraction` is not zero here, so there is a digit other than '0' to find. Padding to seven
      // digits first keeps the leading zeros that set the scale.
      digits.erase(digits.find_last_not_of('0') + 1);
      text += "." + digits;
    }
  } else if (format == "G") {
    text += fmt::format("{}:{:02}:{:02}:{:02}.{:07}", days, hours, minutes, seconds, fraction);
  } else {
    throw std::invalid_argument(fmt::format("Unknown time span format \"{}\".", format));
  }
  return text;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
  std::size_t at = 0;
  SkipWhite(text, at);
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  std::vector<Piece> pieces;
  std::string separators;
  // Reads numbers and the marks between them without deciding what they mean. Each separator is
  // followed by another piece, so `pieces` holds one more entry than `separators` has characters.
  while (true) {
    Piece piece;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Eighteen digits stay below 10^18, so `value` cannot overflow; leading zeros count toward
      // the limit.
      if (piece.digits == 18) return false;  // beyond every field's range
      piece.value = piece.value * 10 + (text[at++] - '0');
      ++piece.digits;
    }
    // Turns away empty text, a lone "-", a trailing separator as in "12:" and two in a row.
    if (piece.digits == 0) return false;
    pieces.push_back(piece);
    if (at < text.size() && (text[at] == ':' || text[at] == '.')) {
      separators += text[at++];
      continue;
    }
    break;
  }
  SkipWhite(text, at);
  if (at != text.size()) return false;

  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
  Piece fraction;
  // The caller must list no more fields than there are pieces; the separator patterns below
  // guarantee that.
  auto take = [&](std::initializer_list<std::int64_t*> fields) {
    std::size_t i = 0;
    for (std::int64_t* field : fields) *field = pieces[i++].value;
  };
  // The separators alone decide the layout. "1:02:03" is hours, minutes and seconds, while
  // "1.02:03" is days, hours and minutes, and a fourth colon-separated part makes the first one
  // days.
  if (separators.empty()) {
    take({&days});
  } else if (separators == ":") {
    take({&hours, &minutes});
  } else if (separators == "::") {
    take({&hours, &minutes, &seconds});
  } else if (separators == ":::") {
    take({&days, &hours, &minutes, &seconds});
  } else if (separators == ".:") {
    take({&days, &hours, &minutes});
  } else if (separators == ".::") {
    take({&days, &hours, &minutes, &seconds});
  } else if (separators == "::." || separators == ".::." || separators == ":::.") {
    if (separators == "::.")
      take({&hours, &minutes, &seconds});
    else
      take({&days, &hours, &minutes, &seconds});
    fraction = pieces.back();
  } else {
    return false;
  }
  // Must precede the sum below: the products for hours, minutes and seconds are 64-bit and could
  // overflow with unchecked values.
  if (days > MaxDays || hours > 23 || minutes > 59 || seconds > 59) return false;
  // More decimals than a tick can hold are refused rather than rounded.
  if (fraction.digits > FractionDigits) return false;
  std::int64_t fractionTicks = fraction.value;
  // Scales the digits to ticks: ".5" becomes 5,000,000 and ".05" becomes 500,000. With no fraction
  // the value stays 0.
  for (int digit = fraction.digits; digit < FractionDigits; ++digit) fractionTicks *= 10;

  const __int128 magnitude = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour +
                             minutes * TicksPerMinute + seconds * TicksPerSecond + fractionTicks;
  // The sign covers the whole span, so "-1.12:00" is minus 36 hours. Applying it before the range
  // check lets the minimum value through, whose magnitude is one more than the maximum.
  const __int128 value = negative ? -magnitude : magnitude;
  if (value > INT64_MAX || value < INT64_MIN) return false;
  result = TimeSpan(static_cast<std::int64_t>(value));
  return true;
}

}  // namespace Base
