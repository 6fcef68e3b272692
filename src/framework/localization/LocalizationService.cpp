/*
 * Chooses a language at start, looks up texts for it, checks whether fonts can show it and tells
 * observers when it changes. Initialization loads the configuration into the controller, settles
 * on a language name in a property and then activates that language through the same path a later
 * change takes. The text getters all end in one lookup, which supplies a substitute text when
 * nothing is found. Font checks scan the texts of a language and remember the outcome per font
 * name. While initialized, the service is also the source behind LocalizedStrings.
 */
#include "framework/localization/LocalizationService.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "base/Culture.h"
#include "base/Format.h"
#include "base/Text.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/localization/Font.h"
#include "framework/utility/TextUtility.h"

namespace Tarvello::Localization {

namespace {
constexpr const char* kLanguageMissing =
    "Language to set is null, or the used language identifier is incorrect and the language is not "
    "defined in Config";

std::string Lower(const std::string& text) {
  return Base::ToLower(text, Base::Culture::Invariant());
}

// Case-sensitive, unlike the search for a configured language by name.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

// The marker places this service after the data service because OnInitialize asks for that service
// to obtain the property holding the language name.
void LocalizationService::Describe(Base::TypeBuilder<LocalizationService> type) {
  type.Named("Tarvello.Localization.LocalizationService")
      .Module("Tarvello.Localization")
      .Inherits<AsyncCoreService>()
      .Implements<ILocalizationService>()
      .Marker(InitializeAfterServices{{"Tarvello.Data.IDataService"}});
}

// The default detector reads the system culture when it is called, not when the service is
// constructed.
LocalizationService::LocalizationService()
    : deviceLanguage(
          [] { return DeviceLanguage{LanguageNameForCulture(Base::Culture::System())}; }) {}

// `stringSource` is a member, so its address must not stay registered after the service is gone.
// The comparison leaves a source that someone else has set in the meantime untouched.
LocalizationService::~LocalizationService() {
  if (LocalizedStrings::Source() == &stringSource) LocalizedStrings::SetSource(nullptr);
}

bool LocalizationService::StringSource::TryGetString(std::string_view key,
                                                     std::string& text) const {
  return service.TryGetString(std::string(key), text);
}
std::string LocalizationService::StringSource::GetString(std::string_view key) const {
  return service.GetString(std::string(key));
}
std::string LocalizationService::StringSource::GetStringFormat(
    std::string_view key, const std::vector<std::string>& parameters) const {
  return service.GetStringFormat(std::string(key), parameters);
}
void LocalizationService::StringSource::SetActiveLanguage(std::string_view language) {
  service.SetActiveLanguage(std::string(language));
}

std::string LocalizationService::ServiceTypeName() const {
  return "Tarvello.Localization.LocalizationService";
}

// Only stores the values; they take effect when OnInitialize runs. A node given here keeps
// OnInitialize from reading the configuration, translations included.
void LocalizationService::SetConfig(std::shared_ptr<LocalizationConfigNode> node,
                                    std::shared_ptr<PropertyTree> translations) {
  pendingNode = std::move(node);
  pendingTranslations = std::move(translations);
}

// Works in two passes, so an exact code wins over a mere language match. "zh-HK" gives
// "ChineseTraditional" in the first pass. "de-AT" matches no full code, but its part before the
// hyphen, "de", gives "German" in the second. "nn-NO" matches neither, as the table has "nb-NO",
// and gives "". The candidates must be spelled as in the culture table, or their code comes back
// empty and they can never match.
std::string LocalizationService::LanguageNameForCulture(const Base::Culture& culture) {
  const std::string name = culture.Name();
  const std::string language = name.substr(0, name.find('-'));
  // An empty language part must stop here, since it would equal the empty code of a candidate that
  // is not in the table.
  if (language.empty()) return "";
  for (const char* candidate : {"English",    "Arabic",  "ChineseSimplified", "ChineseTraditional",
                                "Danish",     "Dutch",   "Finnish",           "French",
                                "German",     "Hindi",   "Indonesian",        "Italian",
                                "Korean",     "Malay",   "Norwegian",         "Polish",
                                "Portuguese", "Russian", "Spanish",           "Swedish",
                                "Thai",       "Turkish", "Vietnamese",        "Japanese"}) {
    const std::string code = Language::CultureForLanguageName(candidate);
    if (code == name) return candidate;
  }
  // Compares only the parts before the hyphen, so "zh-SG" ends at "ChineseSimplified".
  for (const char* candidate : {"English",    "Arabic",    "ChineseSimplified",
                                "Danish",     "Dutch",     "Finnish",
                                "French",     "German",    "Hindi",
                                "Indonesian", "Italian",   "Korean",
                                "Malay",      "Norwegian", "Polish",
                                "Portuguese", "Russian",   "Spanish",
                                "Swedish",    "Thai",      "Turkish",
                                "Vietnamese", "Japanese"}) {
    const std::string code = Language::CultureForLanguageName(candidate);
    if (code.substr(0, code.find('-')) == language) return candidate;
  }
  return "";
}

// ---- Life cycle ------------------------------------------------------------------------------

void LocalizationService::OnInitialize(std::function<void(bool)> finished) {
  if (!pendingNode)
    if (Config* config = Core::GetConfig()) {
      // Reached only without a node from SetConfig. The translations come from a subtree of the
      // same configuration section.
      pendingNode =
          config->GetConfigNode<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey);
      if (auto section = config->GetPropertyTree(LocalizationConfigNode::ConfigKey))
        pendingTranslations = section->GetPropertyTree(LocalizationConfigNode::TranslationsKey);
    }
  // A default node stands in when none was found, so the controller's node can be dereferenced
  // below. Passing false keeps unsupported languages out of the list.
  controller.Load(pendingNode ? pendingNode : std::make_shared<LocalizationConfigNode>(),
                  pendingTranslations, false);
  // Set before the check for an empty language list, so LocalizedStrings has a source in that case
  // too. With no active language, a lookup then returns the key itself.
  LocalizedStrings::SetSource(&stringSource);
  const LocalizationConfigNode& node = *controller.ConfigNode();
  if (node.languages.empty()) {
    finished(true);
    return;
  }
  const std::string starting = ResolveStartingLanguage();
  Log::Info(fmt::format("Resolved initial language identifier: '{}'.", starting));

  if (Data::IDataService* data = Core::Data()) {
    dataContainerKey = data->DefaultLocalContainerKey();
    // The steps below read the property's value rather than `starting`, because the property may
    // hold a different name.
    activeLanguageProperty =
        data->GetProperty<std::string>(LanguagePropertyKey, starting, dataContainerKey);
  }
  // Covers both a missing data service and a null property from it. ApplyFallback dereferences the
  // property without a check.
  if (!activeLanguageProperty)
    activeLanguageProperty = std::make_shared<SmartProperty<std::string>>(starting);
  Log::Info(fmt::format("Language identifier after save: '{}'.", activeLanguageProperty->Value()));

  ApplyFallback();
  Log::Info(
      fmt::format("Language identifier after fallback: '{}'.", activeLanguageProperty->Value()));

  const std::string identifier = activeLanguageProperty->Value();
  Log::Info(fmt::format("Starting localization with language identifier '{}'.", identifier));
  // The name is empty when ApplyFallback found no supported language. That is logged and no
  // language becomes active, yet initialization still reports success.
  if (const ILanguage* language = identifier.empty() ? nullptr : GetLanguage(identifier))
    SetActiveLanguage(language);
  else
    Log::Error(kLanguageMissing);
  finished(true);
}

// A forced default wins over the device. Otherwise the device's language is used, and the default
// only when there is no detector or it gives an empty name. The result need not be a supported
// language; ApplyFallback deals with that.
std::string LocalizationService::ResolveStartingLanguage() const {
  const LocalizationConfigNode& node = *controller.ConfigNode();
  if (node.forceDefaultLanguage) return node.defaultLanguage;
  const std::string device = deviceLanguage ? deviceLanguage().name : std::string();
  return device.empty() ? node.defaultLanguage : device;
}

// Needs a loaded controller and an existing property. It leaves a supported name alone, otherwise
// tries the default language, then the first language with "english" in its name, then the first
// supported one, and finally stores an empty name.
void LocalizationService::ApplyFallback() {
  const auto& supported = controller.LanguagesCache();
  // Ignores case, so a stored "english" is accepted for "English". Activating the language later
  // writes the configured spelling back to the property.
  auto names = [&](const std::string& name) {
    return std::any_of(supported.begin(), supported.end(), [&](const auto& language) {
      return Base::EqualsIgnoreCase(language->name, name);
    });
  };
  if (names(activeLanguageProperty->Value())) return;
  const std::string& fallback = controller.ConfigNode()->defaultLanguage;
  if (names(fallback)) {
    activeLanguageProperty->SetValue(fallback);
    return;
  }
  // A substring search, so a name such as "British English" qualifies as well.
  for (const auto& language : supported)
    if (Lower(language->name).find("english") != std::string::npos) {
      activeLanguageProperty->SetValue(language->name);
      return;
    }
  activeLanguageProperty->SetValue(supported.empty() ? std::string() : supported.front()->name);
}

void LocalizationService::OnDeinitialize(std::function<void()> finished) {
  std::vector<ILanguageChangeObserver*> observers;
  {
    // The list is copied because unregistering erases from it. The loop runs after the lock is
    // released, since each unregistration takes the lock itself.
    std::lock_guard lock(observersLock);
    observers = languageChangeObservers;
  }
  for (ILanguageChangeObserver* observer : observers) UnregisterILanguageChangeObserver(observer);
  if (LocalizedStrings::Source() == &stringSource) LocalizedStrings::SetSource(nullptr);
  finished();
}

// ---- Languages -------------------------------------------------------------------------------

const ILanguage* LocalizationService::GetLanguage(const std::string& languageName) {
  // Searches the whole node instead of the filtered list, so that an unsupported language can be
  // told apart from an unknown one in the log. Both give null.
  const LocalizationConfigNode* node = controller.ConfigNode().get();
  if (node)
    for (const auto& language : node->languages) {
      if (!language || !Base::EqualsIgnoreCase(language->name, languageName)) continue;
      // The first entry with a matching name decides; a later entry of the same name is not tried.
      if (!language->isSupported) {
        Log::Warning(fmt::format("Language `{}` is in config, but is unsupported.", languageName));
        return nullptr;
      }
      return language.get();
    }
  Log::Error(fmt::format(
      "There's no language with identifier: '{}' in the Localization Config Node.", languageName));
  return nullptr;
}

void LocalizationService::SetActiveLanguage(const ILanguage* language) {
  if (!language) {
    // The return below keeps a null language from being dereferenced should Throw come back.
    Exceptions::Throw(
        std::invalid_argument(fmt::format("{} (Parameter 'language')", kLanguageMissing)));
    return;
  }
  // Setting the active language again is a no-op: nothing is stored and nobody is notified.
  if (language == activeLanguage) return;
  const auto& cache = controller.LanguagesCache();
  // Compares addresses, so the object must be one the controller loaded. Another ILanguage with
  // the same name is refused.
  const bool cached = std::any_of(cache.begin(), cache.end(),
                                  [&](const auto& known) { return known.get() == language; });
  const LocalizationConfigNode* node = controller.ConfigNode().get();
  const bool configured =
      node && std::any_of(node->languages.begin(), node->languages.end(), [&](const auto& known) {
        return known && Base::EqualsIgnoreCase(known->name, language->Name());
      });
  if (!cached || !configured) {
    Log::Error(fmt::format("Attempting to set language '{}' but it is not defined in Config",
                           language->Name()));
    return;
  }
  // Set before anyone is notified, so an observer that asks for a text during its callback gets
  // the new language. The pointer does not own the language; the controller's shared pointers keep
  // it alive.
  activeLanguage = language;
  // Lets a language be set when initialization ended early, as it does with no configured
  // languages, and so made no property.
  if (!activeLanguageProperty)
    activeLanguageProperty = std::make_shared<SmartProperty<std::string>>(language->Name());
  activeLanguageProperty->SetValue(language->Name());
  {
    std::lock_guard lock(observersLock);
    const std::vector<ILanguageChangeObserver*> observers = languageChangeObservers;
    for (ILanguageChangeObserver* observer : observers) observer->OnLanguageChanged(activeLanguage);
  }
  // Raised after the observers have been called, so handlers of this event run last.
  LanguageChanged.Raise(GetLanguage(activeLanguage->Name()));
}

// An unknown or unsupported name is logged by GetLanguage and reaches the other overload as null,
// which raises its invalid-argument error.
void LocalizationService::SetActiveLanguage(const std::string& languageName) {
  SetActiveLanguage(GetLanguage(languageName));
}

void LocalizationService::SetActiveLanguage(const DeviceLanguage& language) {
  SetActiveLanguage(GetLanguage(language.name));
}

// Lists supported languages only, in configuration order.
std::vector<std::string> LocalizationService::GetAllLanguageNames() const {
  std::vector<std::string> names;
  for (const auto& language : controller.LanguagesCache()) names.push_back(language->name);
  return names;
}

// The pointers are borrowed from the controller's list; callers must not delete them.
std::vector<const ILanguage*> LocalizationService::GetAllLanguages() const {
  std::vector<const ILanguage*> languages;
  for (const auto& language : controller.LanguagesCache()) languages.push_back(language.get());
  return languages;
}

// ---- Texts -----------------------------------------------------------------------------------

bool LocalizationService::Lookup(const std::string& key, const ILanguage* language,
                                 std::string& value, const char* caller) {
  // `value` is written on every path, failures included, so callers can show it without looking at
  // the result. The debug setting changes only the text returned on failure.
  const bool debugInfo =
      controller.ConfigNode() && controller.ConfigNode()->returnDebugInfoInLocalizedStrings;
  // The one failure that logs nothing.
  if (key.empty()) {
    value = debugInfo ? "key is empty" : "";
    return false;
  }
  if (!language) {
    Log::Warning(fmt::format("Language passed to '{}' is null.", caller));
    value = debugInfo ? "language is null / " + key : key;
    return false;
  }
  // Subtrees are stored under lower-cased language names, while the key is used exactly as given.
  // A missing collection, subtree or key falls through to the same warning.
  if (const auto& translations = controller.LocalizationPropertyTree())
    if (auto texts = translations->GetPropertyTree(Lower(language->Name())))
      if (auto text = texts->GetProperty(key)) {
        value = text->Value();
        return true;
      }
  Log::Warning(
      fmt::format("Key '{}' not found in localization data for '{}'", key, language->Name()));
  // For the key "menu_play" in English this gives "key not found in lang English / menu_play" with
  // debug information on, and plain "menu_play" with it off.
  value = debugInfo ? "key not found in lang " + language->Name() + " / " + key : key;
  return false;
}

// Before a language is active this takes the null-language path of Lookup and hands back the key.
bool LocalizationService::TryGetString(const std::string& key, std::string& value) {
  return Lookup(key, activeLanguage, value, "TryGetString");
}

bool LocalizationService::TryGetString(const std::string& key, const std::string& languageName,
                                       std::string& value) {
  return Lookup(key, GetLanguage(languageName), value, "TryGetString");
}

bool LocalizationService::TryGetString(const std::string& key, const ILanguage* language,
                                       std::string& value) {
  return Lookup(key, language, value, "TryGetString");
}

// Drops the success flag, so a missing text shows up as its key. Callers that must tell the two
// apart need TryGetString.
std::string LocalizationService::GetString(const std::string& key) {
  std::string value;
  TryGetString(key, value);
  return value;
}

std::string LocalizationService::GetString(const std::string& key,
                                           const std::string& languageName) {
  std::string value;
  TryGetString(key, languageName, value);
  return value;
}

std::string LocalizationService::GetString(const std::string& key, const ILanguage* language) {
  std::string value;
  TryGetString(key, language, value);
  return value;
}

bool LocalizationService::TryGetStringFormat(const std::string& key, std::string& value,
                                             const std::vector<std::string>& values) {
  std::string text;
  if (!Lookup(key, activeLanguage, text, "TryGetStringFormat")) {
    // The substitute text is returned unformatted, so braces in a key are never parsed as
    // placeholders.
    value = text;
    return false;
  }
  std::vector<Base::FormatArgument> arguments;
  for (const std::string& item : values) arguments.push_back(Base::MakeFormatArgument(item));
  value = Base::FormatArguments(Base::Culture::Current(), text, arguments);
  return true;
}

std::string LocalizationService::GetStringFormat(const std::string& key,
                                                 const std::vector<std::string>& values) {
  std::string value;
  TryGetStringFormat(key, value, values);
  return value;
}

// Only the first character decides: an empty text, or one starting with a Latin letter, comes back
// unchanged even if right-to-left letters follow.
std::string LocalizationService::ApplyBiDi(const std::string& text) {
  // Display order and Arabic letter forms are made by the engine's text layout, which shapes
  // every text it draws; reordering here as well would turn right-to-left runs back around. The
  // mark keeps a text that starts with a right-to-left letter a right-to-left paragraph.
  if (!text.empty() && TextUtility::IsCharacterRAndAlCat(std::string_view(text), 0))
    return RightToLeftMark + text;
  return text;
}

std::vector<std::string> LocalizationService::GetAllStrings(const ILanguage* language) {
  std::vector<std::string> texts;
  const auto& translations = controller.LocalizationPropertyTree();
  // A null language, absent translations and a missing subtree all give an empty list. The font
  // check then has nothing to scan and counts the language as supported.
  if (!language || !translations) return texts;
  auto subtree = translations->GetPropertyTree(Lower(language->Name()));
  if (!subtree) return texts;
  subtree->Properties().ForEach([&](const std::string&, const std::shared_ptr<PropertyLeaf>& leaf) {
    // A null leaf becomes an empty string, so there is one text per property.
    texts.push_back(leaf ? leaf->Value() : std::string());
  });
  return texts;
}

std::vector<std::string> LocalizationService::GetAllStrings() {
  return GetAllStrings(activeLanguage);
}

std::vector<std::string> LocalizationService::GetAllLocales(const std::string& languageName) {
  return GetAllStrings(GetLanguage(languageName));
}

std::vector<std::string> LocalizationService::GetAllLocales() { return GetAllStrings(); }

// ---- Fonts -----------------------------------------------------------------------------------

bool LocalizationService::ScanTextForFont(const IFont& font, const std::string& text) {
  // The scan steps through UTF-16 units, and a character above 0xFFFF takes two of them. In "Hi
  // {0}!" the letters, the space and the exclamation mark are checked against the font, but not
  // the 0, because a value will replace it.
  const std::u16string units = Base::ToUtf16(text);
  bool inPlaceholder = false;
  bool warned = false;
  // Malformed brackets are reported at most once per text and do not make the font fail.
  auto warn = [&] {
    if (warned) return;
    warned = true;
    Log::Warning(fmt::format("Incorrect curly brackets sequence in phrase '{}'", text));
  };
  for (std::size_t i = 0; i < units.size();) {
    const char32_t c = Base::CodePointAtUtf16(units, i);
    const std::size_t width = c > 0xFFFF ? 2 : 1;
    const bool doubled = i + 1 < units.size() && units[i + 1] == units[i];
    if (c == '{' || c == '}') {
      // A doubled bracket stands for one literal bracket that will be drawn, so the font must have
      // it. Both units are skipped together, or the second would be taken for a placeholder
      // bracket.
      if (doubled) {
        if (inPlaceholder) warn();
        if (!font.HasCharacter(c)) {
          Log::Warning(fmt::format("Unsupported character '{}' ({}) in text \"{}\"",
                                   Base::ToUtf8(std::u16string(1, units[i])),
                                   static_cast<std::uint32_t>(c), text));
          return false;
        }
        i += 2;
        continue;
      }
      if (c == '{') {
        if (inPlaceholder) warn();
        // Characters go unchecked from here until a single closing bracket.
        inPlaceholder = true;
      } else if (inPlaceholder) {
        inPlaceholder = false;
      } else {
        warn();
      }
      ++i;
      continue;
    }
    if (!inPlaceholder && !font.HasCharacter(c)) {
      Log::Warning(fmt::format("Unsupported character '{}' ({}) in text \"{}\"",
                               Base::ToUtf8(units.substr(i, width)), static_cast<std::uint32_t>(c),
                               text));
      return false;
    }
    // Stepping by the full width keeps the index from landing in the middle of a surrogate pair.
    i += width;
  }
  return true;
}

// Null arguments raise an error, so callers must rule them out first. The configured exclusions
// are consulted before the remembered results, and the texts are scanned only when neither
// answers. The first text with an unsupported character ends the scan.
bool LocalizationService::FontSupportsLanguage(const IFont* font, const ILanguage* language) {
  if (!language) {
    Exceptions::Throw(std::invalid_argument("Language cannot be null (Parameter 'language')"));
    return false;
  }
  if (!font) {
    Exceptions::Throw(std::invalid_argument("Font to validate cannot be null (Parameter 'font')"));
    return false;
  }
  const std::string name = language->Name();
  if (const LocalizationConfigNode* node = controller.ConfigNode().get())
    if (const FontConfiguration* settings = node->FontConfigurationFor(font->Name()))
      if (Contains(settings->unsupportedLanguages, name)) return false;
  // Results are kept by font name, so two fonts of the same name share them. They are not
  // recomputed here if the translations change.
  FontValidationData& cache = fontSupport[font->Name()];
  if (Contains(cache.checkedLanguages, name)) return Contains(cache.supportedLanguage, name);
  // Recorded before the scan, so that an early return of false is remembered too. A language that
  // is checked but not listed as supported means failure on the next call.
  cache.checkedLanguages.push_back(name);
  for (const std::string& text : GetAllStrings(language))
    if (!ScanTextForFont(*font, text)) return false;
  cache.supportedLanguage.push_back(name);
  return true;
}

// A name that GetLanguage cannot resolve arrives as null and raises an error instead of simply
// returning false.
bool LocalizationService::ValidateFont(const IFont* font, const std::string& languageName) {
  return FontSupportsLanguage(font, GetLanguage(languageName));
}

const IFont* LocalizationService::ValidateFontForCurrentLanguage(const IFont* sourceFont) {
  // The null checks come first because FontSupportsLanguage raises an error on null. The default
  // font is returned without being checked against the language.
  if (activeLanguage && sourceFont && FontSupportsLanguage(sourceFont, activeLanguage))
    return sourceFont;
  return Fonts::Default();
}

// ---- Observers -------------------------------------------------------------------------------

void LocalizationService::RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
  if (!observer) return;
  {
    std::lock_guard lock(observersLock);
    // An observer is listed once however often it registers, but its callback runs on each
    // registration.
    if (std::find(languageChangeObservers.begin(), languageChangeObservers.end(), observer) ==
        languageChangeObservers.end())
      languageChangeObservers.push_back(observer);
  }
  // Called after the lock is released, so the observer may register or unregister from inside the
  // callback without meeting a lock held here.
  observer->OnRegisteredToLanguageChanges();
}

// The callback runs even if the observer was never registered, so it must tolerate that. As in
// registration, the lock covers only the change to the list.
void LocalizationService::UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
  if (!observer) return;
  {
    std::lock_guard lock(observersLock);
    std::erase(languageChangeObservers, observer);
  }
  observer->OnUnregisteredFromLanguageChanges();
}

}  // namespace Tarvello::Localization
