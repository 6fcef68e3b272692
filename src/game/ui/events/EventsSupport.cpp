/*
 * Gives the event windows short, null-tolerant ways into the save data, tracking, animations,
 * localization and city configuration. The module getters ask the module registry again on each
 * call and keep nothing, so a module that starts later is found by the next call. Functions that
 * return text have a plain fallback instead of null.
 */
#include "game/ui/events/EventsSupport.h"

#include "engine/scene/GameObject.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/tracking/ITrackingModule.h"
#include "game/ui/IUIModule.h"

namespace Simmerak::UI::Events {

namespace {

constexpr const char* StartingCity = "sf";

}  // namespace

Save::SaveData* Save() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

Tracking::DailyLogin* DailyLogin() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->DailyLogin() : nullptr;
}

Tracking::IAchievementSubmodule* Achievements() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->AchievementSubmodule() : nullptr;
}

Tracking::ICumulativeQuestsSubmodule* CumulativeQuests() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->CumulativeQuestsSubmodule() : nullptr;
}

UIAnimationsManager* Animations() {
  IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

std::string LocalizedFormat(const std::string& key, const std::vector<std::string>& values) {
  if (auto* localization = Tarvello::Core::Localization())
    return localization->GetStringFormat(key, values);
  // Without the service the text is the key and its values joined by spaces: key "reward" with "3"
  // and "5" gives "reward 3 5".
  std::string text = key;
  for (const std::string& value : values) text += " " + value;
  return text;
}

std::string LastUnlockedCityId() {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (configuration && configuration->Cities())
    if (auto city = configuration->Cities()->GetLastUnlockedCityData()) return city->Id();
  // Reached when the configuration, its city table or an unlocked city is missing, so callers get
  // an id in those cases too.
  return StartingCity;
}

// An empty handle is skipped, so a window can leave an optional scene object unassigned.
void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace Simmerak::UI::Events
