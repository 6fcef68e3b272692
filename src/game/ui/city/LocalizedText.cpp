/*
 * Looks the key up in the localization service on each call, so no text is kept here.
 */
#include "game/ui/city/LocalizedText.h"

#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"

namespace Simmerak::UI {

std::string LocalizedText(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

}  // namespace Simmerak::UI
