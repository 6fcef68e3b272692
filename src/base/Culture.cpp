/*
 * Builds cultures from ICU's locale data and keeps them for the rest of the run. `Find` turns a
 * name into a locale, refuses languages ICU has no data for, and returns the one cached object for
 * that locale, building it on first request. Names, symbols and date patterns are copied into
 * plain UTF-8 strings, the patterns after conversion to the formatter's own letters. The current
 * culture is a bare atomic pointer, with null standing for the invariant one.
 */
#include "base/Culture.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace Base {

// Fills a new culture's fields directly. Whatever ICU cannot supply keeps the value the new object
// started with.
struct CultureFactory {
  static std::unique_ptr<Culture> MakeInvariant();
  static std::unique_ptr<Culture> MakeNamed(const icu::Locale& locale);
};

namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// Compares the language alone, so a known language with an unlisted region still passes. Without
// this test ICU would quietly fall back to another locale's data for an unknown language.
bool LanguageHasData(const icu::Locale& locale) {
  std::int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (std::int32_t i = 0; i < count; ++i)
    if (std::string_view(available[i].getLanguage()) == locale.getLanguage()) return true;
  return false;
}

/// Rewrites an ICU date pattern in the pattern letters that our formatter reads.
std::string ConvertPattern(const icu::UnicodeString& icuPattern) {
  const std::string pattern = Utf8(icuPattern);
  std::string result;
  for (std::size_t at = 0; at < pattern.size();) {
    const char letter = pattern[at];
    if (letter == '\'') {
      const std::size_t end = pattern.find('\'', at + 1);
      // Quoted text is copied with its quotes so that its letters are not read as fields. An
      // unclosed quote runs to the end of the pattern, and a doubled quote, ICU's literal
      // apostrophe, becomes a backslash escape.
      const std::string quoted = pattern.substr(at, end == std::string::npos ? end : end - at + 1);
      result += quoted == "''" ? "\\'" : quoted;
      at += quoted.size();
      continue;
    }
    std::size_t count = 1;
    while (at + count < pattern.size() && pattern[at + count] == letter) ++count;
    at += count;
    switch (letter) {
      case 'y':
        // ICU's single "y" means the full year, so only a count of two gives the short form:
        // "EEEE, MMMM d, y" becomes "dddd, MMMM d, yyyy".
        result += count == 2 ? "yy" : "yyyy";
        break;
      case 'M':
      case 'L':
        result += std::string(std::min<std::size_t>(count, 4), 'M');
        break;
      case 'd':
      case 'H':
      case 'h':
      case 'm':
      case 's':
        result += std::string(std::min<std::size_t>(count, 2), letter);
        break;
      case 'k':
        result += std::string(std::min<std::size_t>(count, 2), 'H');
        break;
      case 'K':
        result += std::string(std::min<std::size_t>(count, 2), 'h');
        break;
      case 'E':
      case 'c':
      case 'e':
        result += count >= 4 ? "dddd" : "ddd";
        break;
      case 'a':
        result += "tt";
        break;
      default:
        // Letters without a counterpart are dropped. Other characters are copied byte by byte,
        // which keeps multi-byte UTF-8 separators whole.
        if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) break;
        result.append(count, letter);
    }
  }
  // Dropped fields (eras, zones) may leave separators at the ends.
  const std::size_t first = result.find_first_not_of(" ,");
  if (first == std::string::npos) return {};
  return result.substr(first, result.find_last_not_of(" ,") - first + 1);
}

// Takes ownership of `format` and deletes it. A null pointer or a format of another class gives an
// empty pattern, which `MakeNamed` treats as nothing to store.
std::string PatternOf(icu::DateFormat* format) {
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format);
  std::string pattern;
  if (simple) {
    icu::UnicodeString icuPattern;
    pattern = ConvertPattern(simple->toPattern(icuPattern));
  }
  delete format;
  return pattern;
}

std::mutex cacheMutex;
// Keyed by ICU's locale name and guarded by `cacheMutex`. Entries are not removed or replaced, so
// the pointers `Find` hands out stay good while the map lives.
std::map<std::string, std::unique_ptr<Culture>, std::less<>> cache;
std::atomic<const Culture*> current{nullptr};

}  // namespace

std::unique_ptr<Culture> CultureFactory::MakeInvariant() {
  std::unique_ptr<Culture> culture(new Culture());
  culture->monthNames = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
  culture->abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  culture->dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                       "Thursday", "Friday", "Saturday"};
  culture->abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return culture;
}

std::unique_ptr<Culture> CultureFactory::MakeNamed(const icu::Locale& locale) {
  std::unique_ptr<Culture> culture(new Culture());
  culture->localeId = locale.getName();
  culture->name = locale.getLanguage();
  if (*locale.getCountry()) culture->name += std::string("-") + locale.getCountry();
  culture->region = locale.getCountry();
  // A name without a region gets the likeliest one: "tr" keeps the name "tr" but has the region
  // "TR". The lookup works on a copy, so the locale used for the data below stays as requested.
  if (culture->region.empty()) {
    icu::Locale likely = locale;
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    if (U_SUCCESS(status)) culture->region = likely.getCountry();
  }

  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols numbers(locale, status);
  if (U_SUCCESS(status)) {
    using Symbol = icu::DecimalFormatSymbols;
    culture->decimalSeparator = Utf8(numbers.getSymbol(Symbol::kDecimalSeparatorSymbol));
    culture->groupSeparator = Utf8(numbers.getSymbol(Symbol::kGroupingSeparatorSymbol));
    culture->negativeSign = Utf8(numbers.getSymbol(Symbol::kMinusSignSymbol));
    culture->nanSymbol = Utf8(numbers.getSymbol(Symbol::kNaNSymbol));
    culture->positiveInfinitySymbol = Utf8(numbers.getSymbol(Symbol::kInfinitySymbol));
    culture->negativeInfinitySymbol = culture->negativeSign + culture->positiveInfinitySymbol;
  }

  // ICU calls do nothing when handed a status that already holds a failure, so it must be cleared
  // before reuse.
  status = U_ZERO_ERROR;
  const icu::DateFormatSymbols dates(locale, status);
  if (U_SUCCESS(status)) {
    using Symbols = icu::DateFormatSymbols;
    std::int32_t count = 0;
    const icu::UnicodeString* months = dates.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
    // The bound of 12 matters because ICU can list a thirteenth month for some calendars.
    for (std::int32_t i = 0; i < count && i < 12; ++i) culture->monthNames[i] = Utf8(months[i]);
    months = dates.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    for (std::int32_t i = 0; i < count && i < 12; ++i)
      culture->abbreviatedMonthNames[i] = Utf8(months[i]);
    // ICU's weekday lists start with an empty entry, then Sunday.
    const icu::UnicodeString* days = dates.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
    for (std::int32_t i = 1; i < count && i <= 7; ++i) culture->dayNames[i - 1] = Utf8(days[i]);
    days = dates.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    for (std::int32_t i = 1; i < count && i <= 7; ++i)
      culture->abbreviatedDayNames[i - 1] = Utf8(days[i]);
    const icu::UnicodeString* amPm = dates.getAmPmStrings(count);
    if (count >= 2) {
      culture->amDesignator = Utf8(amPm[0]);
      culture->pmDesignator = Utf8(amPm[1]);
    }
  }

  // Overwrites a field only with a usable pattern, so a failed lookup leaves the earlier value in
  // place.
  auto keep = [](std::string& field, std::string pattern) {
    if (!pattern.empty()) field = std::move(pattern);
  };
  keep(culture->shortDatePattern,
       PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)));
  keep(culture->longDatePattern,
       PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale)));
  keep(culture->shortTimePattern,
       PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)));
  // The medium style has seconds but no time zone, which the longer ICU styles add.
  keep(culture->longTimePattern,
       PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale)));
  return culture;
}

const Culture& Culture::Invariant() {
  static const std::unique_ptr<Culture> invariant = CultureFactory::MakeInvariant();
  return *invariant;
}

const Culture* Culture::Find(std::string_view name) {
  if (name.empty()) return &Invariant();
  std::string tag(name);
  // Language tags use hyphens, so "en_US" is accepted as "en-US" and both spellings reach the same
  // cache entry.
  for (char& c : tag)
    if (c == '_') c = '-';
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus() || !*locale.getLanguage() || !LanguageHasData(locale))
    return nullptr;

  std::lock_guard lock(cacheMutex);
  auto& slot = cache[locale.getName()];
  // Built while the lock is held, so two threads asking for the same locale cannot build it twice.
  // If building throws, the slot stays empty and the next call tries again.
  if (!slot) slot = CultureFactory::MakeNamed(locale);
  return slot.get();
}

const Culture& Culture::System() {
  const icu::Locale& locale = icu::Locale::getDefault();
  // ICU reads the C and POSIX locales as en_US_POSIX.
  if (std::string_view(locale.getVariant()) == "POSIX") return Invariant();
  UErrorCode status = U_ZERO_ERROR;
  // Going through a tag and `Find` gives the same cached object that a request by name would, so
  // the two can be compared by address.
  const std::string tag = locale.toLanguageTag<std::string>(status);
  const Culture* culture = U_SUCCESS(status) ? Find(tag) : nullptr;
  return culture ? *culture : Invariant();
}

const Culture& Culture::Current() {
  const Culture* culture = current.load(std::memory_order_acquire);
  return culture ? *culture : Invariant();
}

void Culture::SetCurrent(const Culture& culture) {
  // Only the address is stored, so the culture must outlive its time as the current one; those
  // from `Find` and `Invariant` are kept in static storage.
  current.store(&culture, std::memory_order_release);
}

}  // namespace Base
