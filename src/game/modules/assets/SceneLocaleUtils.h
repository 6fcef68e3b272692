#pragma once

#include <string>

namespace Simmerak::Utilities {

/// Turns the language-neutral names of localized scenes and bundles (those holding "lanXX")
/// into the names of the current language. The language is the process's and survives
/// re-initialisations.
class SceneLocaleUtils {
 public:
  static constexpr const char* Marker = "lanXX";

  /// Takes the localization service's active language.
  static void SetActiveLanguage();
  /// Whether the language has scenes and bundles of its own for the first city.
  static bool IsLocalizeSFLanguage(const std::string& languageName);
  /// "de", "ru", "fr", "es", "it", "cn" for both Chinese variants, "en" for every other.
  static std::string GetCurrentLanguageCode();
  static std::string LocalizedSceneName(const std::string& sceneName);
  static std::string LocalizedBundleName(const std::string& bundle);

 private:
  friend class SceneLocaleUtilsTestAccess;
  static inline std::string currentActiveLanguage = "English";
};

}  // namespace Simmerak::Utilities
