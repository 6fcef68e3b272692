#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/TimeSpan.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/config/Reward.h"
#include "game/modules/IAsyncInit.h"

namespace Tarvello::InAppPurchases {
class IInAppPurchasesService;
class IPurchase;
}  // namespace Tarvello::InAppPurchases
namespace RuvexStore {
class StoreItem;
}

namespace Simmerak::Store {

class SubscriptionItemBinding;

/// One step of the subscription: the rewards of each claimed day.
struct SubscriptionTier {
  static void Describe(Base::TypeBuilder<SubscriptionTier> type);

  std::vector<Data::Reward> DailyRewards;
};

/// The subscription product and its tiers.
class SubscriptionConfig : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<SubscriptionConfig> type);
  static constexpr const char* DefaultConfigKey = "SubscriptionConfig";
  std::string Key() const override { return DefaultConfigKey; }

  /// The node of the loaded configuration, read on first use and kept.
  static const SubscriptionConfig& Instance();
  /// Forgets the kept node (a new configuration was loaded).
  static void ResetInstance();

  std::vector<SubscriptionTier> Tiers;
  /// Both the store item id and the in-app product id.
  std::string SubscriptionStoreItemKey;
  std::int32_t AdditionalSubscriptionsCoinsPercents = 0;
};

/// The subscription's daily rewards (`Modules::Subscription()`). The day counters live in the
/// save records, so the module answers without being started; the registry creates it but never
/// queues it.
class SubscriptionModule : public Modules::IAsyncInit {
 public:
  SubscriptionModule();
  /// Works on the given purchase service instead of the framework's, for as long as it lives.
  explicit SubscriptionModule(Tarvello::InAppPurchases::IInAppPurchasesService* purchases);
  ~SubscriptionModule() override;

  /// Whether the purchase service reports an active purchase of the subscription product.
  static bool IsSubscriptionActive();
  /// Hands a bought subscription to the registered binding, if any.
  static void ProcessBuySubscription(const RuvexStore::StoreItem& storeItem,
                                     const Tarvello::InAppPurchases::IPurchase& purchase);

  /// Days are counted from this date on the server clock.
  static Base::DateTime DayZero();

  Base::Signal<> SubscriptionStarted;
  Base::Signal<> SubscriptionStopped;
  Base::Signal<> RewardClaimed;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override {}

  /// Whether today's rewards are still to claim; a new day resets the claim and saves.
  bool DailyRewardAvailable();
  /// The weekly window spans the saved day through the saved day + 7; after it the claim is
  /// reset and saved.
  bool WeeklyRewardAvailable();
  Base::TimeSpan GetTimeToNextDailyReward() const;
  Base::TimeSpan GetTimeToNextWeeklyReward() const;
  bool IsTrialAvailable() const { return false; }
  /// The longest time left over the subscription's purchases; zero without any.
  Base::TimeSpan GetSubscriptionTimeLeft() const;
  /// In a city, with the subscription active: marks the weekly and one-time flags when the
  /// weekly window is new, grants today's rewards once and raises `RewardClaimed`.
  void ClaimRewards();

  /// Whole days since `DayZero`, taken through single precision as the stored days always were.
  std::int32_t GetCurrentDay() const;
  Base::TimeSpan GetCurrentDayTimeSpan() const;

  /// Today's reward copies, drawn once and kept until refilled, so what is shown is granted.
  const std::vector<Data::Reward>& GetCurrentDailyRewards();
  void SetupCurrentDailyRewards();

 private:
  /// Raises `SubscriptionStarted` or `SubscriptionStopped` when the answer of
  /// `IsSubscriptionActive` changed since the last look.
  void RefreshSubscriptionState();

  static std::shared_ptr<SubscriptionItemBinding>& Binding();
  static Tarvello::InAppPurchases::IInAppPurchasesService* PurchaseService();
  void Follow(Tarvello::InAppPurchases::IInAppPurchasesService* purchases);

  static inline Tarvello::InAppPurchases::IInAppPurchasesService* givenPurchases = nullptr;

  std::vector<Data::Reward> currentRewardsList;
  bool isInitialized = false;
  bool wasActive = false;
  Tarvello::InAppPurchases::IInAppPurchasesService* followed = nullptr;
  Base::Lifetime lifetime;  // last, so it ends first
};

}  // namespace Simmerak::Store
