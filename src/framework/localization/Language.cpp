/*
 * Resolves the culture of a language, registers the localization types for reflection and filters
 * the configured languages into the list the service may choose from. A language finds its culture
 * on the first request and keeps the pointer, going from its own code to a table by name and then
 * to the invariant culture. The configuration node starts out with one language and one font
 * entry. Its controller has an empty language list until Load has run with a node.
 */
#include "framework/localization/Language.h"

#include <algorithm>
#include <map>

#include "base/Culture.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello::Localization {

namespace {
constexpr const char* kModule = "Tarvello.Localization";
constexpr float kArialLineHeightOffset = 0.94873f;

// Built on the first call and then shared by reference. Each language name appears once, so the
// linear search has at most one match.
const std::vector<std::pair<std::string, std::string>>& CultureTable() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"English", "en-US"},
      {"Arabic", "ar-SA"},
      {"ChineseSimplified", "zh-CN"},
      {"ChineseTraditional", "zh-HK"},
      {"Danish", "da-DK"},
      {"Dutch", "nl-NL"},
      {"Finnish", "fi-FI"},
      {"French", "fr-FR"},
      {"German", "de-DE"},
      {"Hindi", "hi-IN"},
      {"Indonesian", "id-ID"},
      {"Italian", "it-IT"},
      {"Korean", "ko-KR"},
      {"Malay", "ms-MY"},
      {"Norwegian", "nb-NO"},
      {"Polish", "pl-PL"},
      {"Portuguese", "pt-PT"},
      {"Russian", "ru-RU"},
      {"Spanish", "es-ES"},
      {"Swedish", "sv-SE"},
      {"Thai", "th-TH"},
      {"Turkish", "tr-TR"},
      {"Vietnamese", "vi-VN"},
      {"Japanese", "ja-JP"}};
  return table;
}
}  // namespace

void Language::Describe(Base::TypeBuilder<Language> type) {
  type.Named("Tarvello.Localization.Language")
      .Module(kModule)
      .Field("name", &Language::name)
      .Field("isSupported", &Language::isSupported)
      .Field("translatedName", &Language::translatedName)
      .Field("rightToLeft", &Language::rightToLeft)
      .Field("cultureInfoName", &Language::cultureInfoName);
}

// The comparison is exact, including case: "German" gives "de-DE", while "german" gives "".
std::string Language::CultureForLanguageName(const std::string& languageName) {
  for (const auto& [language, code] : CultureTable())
    if (language == languageName) return code;
  return "";
}

const Base::Culture& Language::CultureInfo() const {
  // Resolved once per object, so a change to `name` or `cultureInfoName` after the first call has
  // no effect on the culture returned.
  if (culture) return *culture;
  // An absent code and an empty code differ. Absent takes the current culture here, while empty,
  // the default, goes on to the table by name.
  if (!cultureInfoName) {
    culture = &Base::Culture::Current();
    return *culture;
  }
  // With an empty code, the name "Polish" gives "pl-PL"; a name that is not in the table leaves
  // the code empty.
  const std::string code =
      cultureInfoName->empty() ? CultureForLanguageName(name) : *cultureInfoName;
  // An empty code is never passed to Find. Both an empty and an unknown code end at the invariant
  // culture, so there is something to return by reference in every case.
  const Base::Culture* found = code.empty() ? nullptr : Base::Culture::Find(code);
  culture = found ? found : &Base::Culture::Invariant();
  return *culture;
}

void FontConfiguration::Describe(Base::TypeBuilder<FontConfiguration> type) {
  type.Named("Tarvello.Localization.FontConfiguration")
      .Module(kModule)
      .Struct()
      .Field("fontName", &FontConfiguration::fontName)
      .Field("lineHeightOffset", &FontConfiguration::lineHeightOffset)
      .Field("unsupportedLanguages", &FontConfiguration::unsupportedLanguages);
}

// `isSupported` keeps its default of false on this entry, so Load takes it into its list only when
// unsupported languages are asked for.
LocalizationConfigNode::LocalizationConfigNode() {
  auto english = std::make_shared<Language>();
  english->name = "English";
  english->translatedName = "English";
  english->cultureInfoName = "en-US";
  languages.push_back(english);
  fontsConfiguration.push_back(FontConfiguration{"Arial", kArialLineHeightOffset, {}});
}

void LocalizationConfigNode::Describe(Base::TypeBuilder<LocalizationConfigNode> type) {
  type.Named("Tarvello.Localization.LocalizationConfigNode")
      .Module(kModule)
      .Field("useSystemLanguageDetectionInEditor",
             &LocalizationConfigNode::useSystemLanguageDetectionInEditor)
      .Field("markLanguagesAsSupportedInIOSBuild",
             &LocalizationConfigNode::markLanguagesAsSupportedInIOSBuild)
      .Field("languagesSheetUrl", &LocalizationConfigNode::languagesSheetUrl)
      .Field("languagesDocSheetName", &LocalizationConfigNode::languagesDocSheetName)
      .Field("forceEditorLanguage", &LocalizationConfigNode::forceEditorLanguage)
      .Field("activeEditorLanguage", &LocalizationConfigNode::activeEditorLanguage)
      .Field("forceDefaultLanguage", &LocalizationConfigNode::forceDefaultLanguage)
      .Field("defaultLanguage", &LocalizationConfigNode::defaultLanguage)
      .Field("googleSheetsDownloaderTimeout",
             &LocalizationConfigNode::googleSheetsDownloaderTimeout)
      .Field("returnDebugInfoInLocalizedStrings",
             &LocalizationConfigNode::returnDebugInfoInLocalizedStrings)
      .Field("languages", &LocalizationConfigNode::languages)
      .Field("fontsConfiguration", &LocalizationConfigNode::fontsConfiguration);
}

// Matches the name exactly and returns the first entry, or null when the font has no settings. The
// pointer leads into `fontsConfiguration`, so it must not be kept across a change to that vector.
const FontConfiguration* LocalizationConfigNode::FontConfigurationFor(
    const std::string& fontName) const {
  for (const FontConfiguration& font : fontsConfiguration)
    if (font.fontName == fontName) return &font;
  return nullptr;
}

void LocalizationConfigNodeController::Load(std::shared_ptr<LocalizationConfigNode> node,
                                            std::shared_ptr<PropertyTree> translations,
                                            bool useUnsupportedLanguages) {
  configNode = std::move(node);
  localizationPropertyTree = std::move(translations);
  // Cleared before the null check, so a load without a node leaves no languages behind from an
  // earlier one.
  languagesCache.clear();
  if (!configNode) return;
  // Null entries are dropped here, which lets users of the list dereference without checking. The
  // list shares the node's own objects in the node's order: the service compares languages by
  // address and may fall back to the first one.
  for (const auto& language : configNode->languages)
    if (language && (useUnsupportedLanguages || language->isSupported))
      languagesCache.push_back(language);
}

}  // namespace Tarvello::Localization
