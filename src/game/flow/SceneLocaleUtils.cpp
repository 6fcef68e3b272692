/*
 * Turns marked scene and bundle names into those of the current language, using one code shared by
 * the whole process, which `SetActiveLanguage` must refresh after a language change.
 */
#include "game/flow/SceneLocaleUtils.h"

#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/Language.h"

namespace Simmerak::Flow {

namespace {

constexpr const char* kMarker = "lanXX";
// A static inside the function is set up on first use, so the code is ready even for callers that
// run during static initialization.
std::string& CurrentCode() {
  static std::string code = "en";
  return code;
}

}  // namespace

std::string SceneLocaleUtils::CodeOf(const std::string& languageName) {
  if (languageName == "German") return "de";
  if (languageName == "Russian") return "ru";
  if (languageName == "French") return "fr";
  if (languageName == "Spanish") return "es";
  if (languageName == "Italian") return "it";
  if (languageName == "ChineseSimplified" || languageName == "ChineseTraditional" ||
      languageName == "Chinese")
    return "cn";
  return "en";
}

void SceneLocaleUtils::SetActiveLanguage() {
  auto* localization = Tarvello::Core::Localization();
  const auto* language = localization ? localization->ActiveLanguage() : nullptr;
  // A missing service or language resets the code to English; the previous code isn't kept.
  CurrentCode() = language ? CodeOf(language->Name()) : "en";
}

std::string SceneLocaleUtils::GetCurrentLanguageCode() { return CurrentCode(); }

// With the code "de", "Kitchen_lanXX" becomes "Kitchen_de". Just the first marker is replaced, and
// a name without one comes back unchanged.
std::string SceneLocaleUtils::LocalizedSceneName(const std::string& name) {
  const std::size_t at = name.find(kMarker);
  if (at == std::string::npos) return name;
  std::string localized = name;
  localized.replace(at, std::string(kMarker).size(), CurrentCode());
  return localized;
}

}  // namespace Simmerak::Flow
