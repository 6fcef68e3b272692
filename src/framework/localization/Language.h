#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Base {
class Culture;
template <typename T>
class TypeBuilder;
}  // namespace Base
namespace Tarvello {
class PropertyTree;
}

namespace Tarvello::Localization {

/// A language the game can be shown in.
class ILanguage {
 public:
  virtual ~ILanguage() = default;
  virtual const std::string& Name() const = 0;
  virtual const std::string& TranslatedName() const = 0;
  virtual bool RightToLeft() const = 0;
  virtual const Base::Culture& CultureInfo() const = 0;
};

/// One configured language. Its culture comes from `cultureInfoName`, else from a table by
/// language name, else the invariant culture; a missing name stands for the device's culture.
class Language : public ILanguage {
 public:
  static void Describe(Base::TypeBuilder<Language> type);

  std::string name;
  bool isSupported = false;
  std::string translatedName;
  bool rightToLeft = false;
  std::optional<std::string> cultureInfoName = std::string();

  const std::string& Name() const override { return name; }
  const std::string& TranslatedName() const override { return translatedName; }
  bool RightToLeft() const override { return rightToLeft; }
  const Base::Culture& CultureInfo() const override;

  /// The culture code the table gives for a language name, or "".
  static std::string CultureForLanguageName(const std::string& languageName);

 private:
  mutable const Base::Culture* culture = nullptr;
};

/// Per-font settings for labels.
struct FontConfiguration {
  static void Describe(Base::TypeBuilder<FontConfiguration> type);
  std::string fontName;
  float lineHeightOffset = 1.0f;
  std::vector<std::string> unsupportedLanguages;
};

/// The "localization" configuration node: the languages and how to choose one. The translations
/// live beside it in the same node, one subtree of texts per lower-cased language name.
struct LocalizationConfigNode {
  static void Describe(Base::TypeBuilder<LocalizationConfigNode> type);
  static constexpr const char* ConfigKey = "localization";
  static constexpr const char* DefaultNodeFileName = "Localization Config Node";
  static constexpr const char* TranslationsKey = "languageTranslationsCollection";

  LocalizationConfigNode();

  bool useSystemLanguageDetectionInEditor = false;
  bool markLanguagesAsSupportedInIOSBuild = false;
  std::string languagesSheetUrl;
  std::string languagesDocSheetName = "languages";
  bool forceEditorLanguage = false;
  std::string activeEditorLanguage = "English";
  bool forceDefaultLanguage = false;
  std::string defaultLanguage = "English";
  int googleSheetsDownloaderTimeout = 10;
  bool returnDebugInfoInLocalizedStrings = false;
  std::vector<std::shared_ptr<Language>> languages;
  std::vector<FontConfiguration> fontsConfiguration;

  const FontConfiguration* FontConfigurationFor(const std::string& fontName) const;
};

/// Where the service's texts come from: the node and its translations subtree. Texts are
/// looked up per language (by lower-cased name) and key.
class LocalizationConfigNodeController {
 public:
  /// `translations` is the node's "languageTranslationsCollection" subtree, or null.
  void Load(std::shared_ptr<LocalizationConfigNode> node,
            std::shared_ptr<PropertyTree> translations, bool useUnsupportedLanguages);

  const std::shared_ptr<LocalizationConfigNode>& ConfigNode() const { return configNode; }
  const std::vector<std::shared_ptr<Language>>& LanguagesCache() const { return languagesCache; }
  const std::shared_ptr<PropertyTree>& LocalizationPropertyTree() const {
    return localizationPropertyTree;
  }

 private:
  std::shared_ptr<LocalizationConfigNode> configNode;
  std::vector<std::shared_ptr<Language>> languagesCache;
  std::shared_ptr<PropertyTree> localizationPropertyTree;
};

}  // namespace Tarvello::Localization
