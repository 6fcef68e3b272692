#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Base {

/// The conventions of one language and region for numbers, dates and casing: separators, month
/// and day names, the short and long date and time patterns. The invariant culture is fixed in
/// code; named cultures ("tr-TR", "en-US") take their data from ICU. Cultures are created once
/// and live until the process ends, so references to them stay valid.
///
/// The current culture, which formatting uses unless it is given another, starts as the
/// invariant culture and changes only when the program sets it.
class Culture {
 public:
  static const Culture& Invariant();
  /// The culture named so ("tr-TR", "tr", "en_US"); null when ICU knows no such language.
  static const Culture* Find(std::string_view name);

  /// The culture of the user's environment (the locale variables as ICU reads them); the
  /// invariant culture when they name none or only the POSIX locale.
  static const Culture& System();

  static const Culture& Current();
  static void SetCurrent(const Culture& culture);

  /// "" for the invariant culture, else the name in "ll-RR" form.
  const std::string& Name() const { return name; }
  bool IsInvariant() const { return name.empty(); }
  /// The ICU locale id: "" (the root locale) for the invariant culture.
  const std::string& LocaleId() const { return localeId; }
  /// The two-letter ISO 3166 region: named by the culture or, for a language alone, its most
  /// likely one ("TR" for "tr"); "" for the invariant culture.
  const std::string& Region() const { return region; }

  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";

  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> abbreviatedMonthNames;
  /// Sunday first.
  std::array<std::string, 7> dayNames;
  std::array<std::string, 7> abbreviatedDayNames;
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";

  /// Custom date-time patterns of the standard formats "d", "D", "t" and "T".
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longDatePattern = "dddd, dd MMMM yyyy";
  std::string shortTimePattern = "HH:mm";
  std::string longTimePattern = "HH:mm:ss";

 private:
  Culture() = default;
  friend struct CultureFactory;
  std::string name;
  std::string localeId;
  std::string region;
};

}  // namespace Base
