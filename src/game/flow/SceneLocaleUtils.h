#pragma once

#include <string>

namespace Simmerak::Flow {

/// The language marker "lanXX" of kitchen, upgrades and bundle names, replaced by the code of
/// the language taken at the last `SetActiveLanguage` (English until then).
class SceneLocaleUtils {
 public:
  static std::string LocalizedSceneName(const std::string& name);
  static void SetActiveLanguage();
  /// "de", "ru", "fr", "es", "it", "cn" for both Chinese variants, "en" for every other.
  static std::string GetCurrentLanguageCode();
  /// The code of a language by its configured name.
  static std::string CodeOf(const std::string& languageName);
};

}  // namespace Simmerak::Flow
