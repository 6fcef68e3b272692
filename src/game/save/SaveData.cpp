/*
 * Builds the save sections in a fixed order, marks the object ready and only then calls back.
 * Current prefers the object being built and otherwise takes the data module's, if initialized.
 * Deinitialize clears the ready flag but keeps the sections, so references to them stay valid.
 */
#include "game/save/SaveData.h"

#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailySections.h"
#include "game/save/DeviceSections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"

namespace Simmerak::Save {

namespace {
SaveData* creating = nullptr;
}

SaveData::SaveData() = default;

SaveData::~SaveData() {
  // Runs before the members are destroyed, so the other sections still exist. After an explicit
  // Deinitialize this is a second call.
  if (rateMePopup) rateMePopup->Deinitialize();
}

void SaveData::Initialize(Callback callback) {
  // While the sections are made they may already ask one another (through `Current`).
  creating = this;
  // Order matters: a constructor may reach only sections made before it, as the accessors
  // dereference their pointers untested.
  unlockedContent = std::make_unique<UnlockedContentSave>();
  items = std::make_unique<ItemsSave>();
  cities = std::make_unique<CitiesSave>();
  local = std::make_unique<LocalSave>();
  // Is handed the local section, which must exist by now.
  notifications = std::make_unique<NotificationsSave>(*local);
  restaurants = std::make_unique<RestaurantsSave>();
  timedBundlePack = std::make_unique<TimedBundlePackSave>();
  extraJobs = std::make_unique<ExtraJobsSave>();
  ui = std::make_unique<UISave>();
  foodFestival = std::make_unique<FoodFestivalSave>();
  achievements = std::make_unique<AchievementsSave>();
  cumulativeQuests = std::make_unique<CumulativeQuestsSave>();
  dailyLogin = std::make_unique<DailyLoginSave>();
  tracking = std::make_unique<TrackingSave>();
  adverts = std::make_unique<AdvertsSave>();
  dailyQuests = std::make_unique<DailyQuestsSave>();
  tutorials = std::make_unique<TutorialsSave>();
  boosters = std::make_unique<BoostersSave>();
  subscriptionSave = std::make_unique<Save::SubscriptionSave>();
  rateMePopup = std::make_unique<RateMePopupSave>();
  rateMePopup->Initialize();
  creating = nullptr;
  initialized = true;
  if (callback) callback(true);
}

void SaveData::Deinitialize() {
  if (rateMePopup) rateMePopup->Deinitialize();
  initialized = false;
}

SaveData* Current() {
  // During Initialize the module path below would give null, since initialized is not set yet.
  if (creating) return creating;
  Modules::IDataModule* data = Modules::Modules::Data();
  SaveData* save = data ? data->SaveData() : nullptr;
  return save && save->IsInitialized() ? save : nullptr;
}

}  // namespace Simmerak::Save
