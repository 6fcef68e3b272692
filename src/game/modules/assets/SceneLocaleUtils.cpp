/*
 * Rewrites names that hold the language marker, using a two-letter code derived from one
 * process-wide language name. SetActiveLanguage copies that name from the localization service,
 * and later lookups read the copy, so a language change shows in names only after it is called
 * again.
 */
#include "game/modules/assets/SceneLocaleUtils.h"

#include <array>
#include <string_view>

#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/Language.h"

namespace Simmerak::Utilities {

namespace {

// Replaces every marker and leaves a name without one unchanged. In German, "a_lanXX_lanXX"
// becomes "a_de_de".
std::string ReplaceMarker(std::string name) {
  const std::string code = SceneLocaleUtils::GetCurrentLanguageCode();
  const std::string_view marker = SceneLocaleUtils::Marker;
  // The search resumes behind the inserted code, so replaced text is not scanned again.
  for (std::size_t at = name.find(marker); at != std::string::npos;
       at = name.find(marker, at + code.size()))
    name.replace(at, marker.size(), code);
  return name;
}

}  // namespace

void SceneLocaleUtils::SetActiveLanguage() {
  auto* localization = Tarvello::Core::Localization();
  const Tarvello::Localization::ILanguage* language =
      localization ? localization->ActiveLanguage() : nullptr;
  // Without a service or an active language the previous name stays.
  if (language) currentActiveLanguage = language->Name();
}

bool SceneLocaleUtils::IsLocalizeSFLanguage(const std::string& languageName) {
  static constexpr std::array<std::string_view, 8> Localized = {
      "German",  "English", "ChineseSimplified", "Russian", "ChineseTraditional", "French",
      "Spanish", "Italian"};
  // The match is exact and case-sensitive: "german" is not found.
  for (std::string_view name : Localized)
    if (name == languageName) return true;
  return false;
}

std::string SceneLocaleUtils::GetCurrentLanguageCode() {
  const std::string& language = currentActiveLanguage;
  if (language == "German") return "de";
  if (language == "Russian") return "ru";
  if (language == "French") return "fr";
  if (language == "Spanish") return "es";
  if (language == "Italian") return "it";
  if (language == "ChineseSimplified" || language == "ChineseTraditional") return "cn";
  return "en";
}

std::string SceneLocaleUtils::LocalizedSceneName(const std::string& sceneName) {
  return ReplaceMarker(sceneName);
}

std::string SceneLocaleUtils::LocalizedBundleName(const std::string& bundle) {
  return ReplaceMarker(bundle);
}

}  // namespace Simmerak::Utilities
