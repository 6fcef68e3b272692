#pragma once

#include <memory>

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Save {

class UnlockedContentSave;
class ItemsSave;
class CitiesSave;
class LocalSave;
class NotificationsSave;
class RestaurantsSave;
class TimedBundlePackSave;
class ExtraJobsSave;
class UISave;
class FoodFestivalSave;
class AchievementsSave;
class CumulativeQuestsSave;
class DailyLoginSave;
class TrackingSave;
class AdvertsSave;
class DailyQuestsSave;
class TutorialsSave;
class BoostersSave;
class RateMePopupSave;
class SubscriptionSave;

/// The player's progress: twenty sections, each owning one record kept as a data-service
/// property under a fixed key. A section changes its record in place and saves it before the
/// changing operation returns. Every start of the data module builds a new `SaveData` from the
/// stored records, creating missing ones with their defaults without saving them.
class SaveData : public Modules::IAsyncInit {
 public:
  SaveData();
  ~SaveData() override;

  bool IsInitialized() const override { return initialized; }
  /// Creates every section; never fails.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  UnlockedContentSave& UnlockedContent() const { return *unlockedContent; }
  ItemsSave& Items() const { return *items; }
  CitiesSave& Cities() const { return *cities; }
  LocalSave& Local() const { return *local; }
  NotificationsSave& Notifications() const { return *notifications; }
  RestaurantsSave& Restaurants() const { return *restaurants; }
  TimedBundlePackSave& TimedBundlePack() const { return *timedBundlePack; }
  ExtraJobsSave& ExtraJobs() const { return *extraJobs; }
  UISave& UI() const { return *ui; }
  FoodFestivalSave& FoodFestival() const { return *foodFestival; }
  AchievementsSave& Achievements() const { return *achievements; }
  CumulativeQuestsSave& CumulativeQuests() const { return *cumulativeQuests; }
  DailyLoginSave& DailyLogin() const { return *dailyLogin; }
  TrackingSave& Tracking() const { return *tracking; }
  AdvertsSave& Adverts() const { return *adverts; }
  DailyQuestsSave& DailyQuests() const { return *dailyQuests; }
  TutorialsSave& Tutorials() const { return *tutorials; }
  BoostersSave& Boosters() const { return *boosters; }
  RateMePopupSave& RateMePopup() const { return *rateMePopup; }
  Save::SubscriptionSave& SubscriptionSave() const { return *subscriptionSave; }

 private:
  std::unique_ptr<UnlockedContentSave> unlockedContent;
  std::unique_ptr<ItemsSave> items;
  std::unique_ptr<CitiesSave> cities;
  std::unique_ptr<LocalSave> local;
  std::unique_ptr<NotificationsSave> notifications;
  std::unique_ptr<RestaurantsSave> restaurants;
  std::unique_ptr<TimedBundlePackSave> timedBundlePack;
  std::unique_ptr<ExtraJobsSave> extraJobs;
  std::unique_ptr<UISave> ui;
  std::unique_ptr<FoodFestivalSave> foodFestival;
  std::unique_ptr<AchievementsSave> achievements;
  std::unique_ptr<CumulativeQuestsSave> cumulativeQuests;
  std::unique_ptr<DailyLoginSave> dailyLogin;
  std::unique_ptr<TrackingSave> tracking;
  std::unique_ptr<AdvertsSave> adverts;
  std::unique_ptr<DailyQuestsSave> dailyQuests;
  std::unique_ptr<TutorialsSave> tutorials;
  std::unique_ptr<BoostersSave> boosters;
  std::unique_ptr<Save::SubscriptionSave> subscriptionSave;
  std::unique_ptr<RateMePopupSave> rateMePopup;
  bool initialized = false;
};

/// The save records of the running game (`Modules::Data()->SaveData()`), or null.
SaveData* Current();

}  // namespace Simmerak::Save
