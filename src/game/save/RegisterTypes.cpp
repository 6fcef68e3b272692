/*
 * Registers the save record types and the property cells that hold them. AddRecord handles a
 * record that a section loads under its own key, while types that are only parts of a record are
 * added alone, ahead of the record they belong to.
 */
#include "game/save/RegisterTypes.h"

#include "framework/data/properties/PropertyCell.h"
#include "game/save/AdvertRecords.h"
#include "game/save/DailyRecords.h"
#include "game/save/DeviceRecords.h"
#include "game/save/MetaRecords.h"
#include "game/save/ProgressRecords.h"
#include "game/save/WealthRecords.h"

namespace Simmerak::Save {

namespace {

// LoadRecord asks the data service for a property of std::shared_ptr<R>, so the cell is registered
// for the pointer and not for R itself.
template <typename R>
void AddRecord(Base::Registry& registry) {
  registry.Add<R>();
  Tarvello::Data::RegisterPropertyCell<std::shared_ptr<R>>(registry);
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  // These two are the values in the maps of RestaurantsContainer. They are reached through that
  // record and have no key of their own, hence no cell.
  registry.Add<RestaurantsContainer::LevelGroupSaveData>();
  registry.Add<RestaurantsContainer::RestaurantSaveData>();
  AddRecord<RestaurantsContainer>(registry);
  AddRecord<UnlockedContentContainer>(registry);
  AddRecord<CitiesContainer>(registry);
  AddRecord<SoftCurrencyContainer>(registry);
  AddRecord<BoostersSaveDataContainer>(registry);
  registry.Add<VideoAdsContainer::VideoAdData>();
  registry.Add<VideoAdsContainer::ProgressiveAdsData>();
  AddRecord<VideoAdsContainer>(registry);
  AddRecord<DailyLoginContainer>(registry);
  AddRecord<DailyQuestsSaveData>(registry);
  AddRecord<CumulativeQuestSaveDataContainer>(registry);
  AddRecord<ExtraJobDataContainer>(registry);
  registry.Add<TimedBundle>();
  AddRecord<TimedBundleDataContainer>(registry);
  AddRecord<FoodFestivalSaveDataContainer>(registry);
  AddRecord<AchievementSaveDataContainer>(registry);
  AddRecord<TutorialsSaveDataContainer>(registry);
  AddRecord<TrackingSaveDataContainer>(registry);
  AddRecord<UIDataContainer>(registry);
  AddRecord<SubscriptionSaveDataContainer>(registry);
  AddRecord<LocalSettingsContainer>(registry);
  AddRecord<NotificationsSaveDataContainer>(registry);
  AddRecord<RateMePopupSaveDataContainer>(registry);
  AddRecord<ABTestSaveDataContainer>(registry);
}

}  // namespace Simmerak::Save
