/*
 * Gives the windows their small text helpers: error reporting for bad formats, null-tolerant label
 * setting, localization lookups that fall back to the key, and splitting of durations.
 */
#include "game/ui/common/LayoutText.h"

#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"

namespace Simmerak::UI {

void ReportBadLayoutFormat(std::string_view format, const char* what) {
  Tarvello::Log::Error("The layout format \"" + std::string(format) +
                       "\" cannot be filled: " + what);
}

void SetLabel(::Engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

std::string LocalizedFormat(const std::string& key, const std::vector<std::string>& values) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetStringFormat(key, values) : key;
}

std::string Localized(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

// Wraps at the hour: 3725 seconds is 62 whole minutes, which gives 2 here and 5 from
// SecondsComponent. A negative duration gives negative components, since integer division and
// remainder truncate toward zero.
int MinutesComponent(long long totalSeconds) { return static_cast<int>((totalSeconds / 60) % 60); }

int SecondsComponent(long long totalSeconds) { return static_cast<int>(totalSeconds % 60); }

}  // namespace Simmerak::UI
