#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Flow {
enum class LevelEndType : std::int32_t;
}

namespace Simmerak::Tracking {

/// The game's analytics events, recorded on the device only: each event, with a snapshot of
/// the player's balances, boosters and upgrades, goes to the information log and to an
/// in-memory list that the tester console shows.
class EventTracker : public Modules::IAsyncInit {
 public:
  using Value = std::variant<std::string, std::int32_t, bool>;
  /// Keys and values in insertion order; setting a key again replaces its value in place.
  class Parameters {
   public:
    void Set(const std::string& key, Value value);
    const Value* Find(const std::string& key) const;
    const std::vector<std::pair<std::string, Value>>& Entries() const { return entries; }

   private:
    std::vector<std::pair<std::string, Value>> entries;
  };

  /// One analytics event: its name and its own parameters.
  struct EventData {
    EventData(std::string id, Parameters parameters)
        : id(std::move(id)), parameters(std::move(parameters)) {}
    std::string id;
    Parameters parameters;
  };

  EventTracker();
  ~EventTracker() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  /// Raised with the whole log after each event.
  Base::Signal<const std::vector<std::string>&> LogChanged;

  /// The most entries the log keeps: past it the oldest go, so a long run's log stays a size
  /// that the console can show.
  static constexpr std::size_t MaxLogEntries = 50;

  /// The log of this run; it starts with the console's start line.
  const std::vector<std::string>& Logs();
  /// Empties the log in place, start line too, without raising `LogChanged`.
  void ClearLogs() { logs.clear(); }
  void ReportEvent(const EventData& event);
  Parameters GetCommonAttributes();
  Parameters DefaultParameters() const { return {}; }
  /// The running level's parameters; empty outside a level.
  Parameters LevelParameters() const;
  void UpdateCommonAttributes() {}

  // Events called directly by other parts of the game.
  void AdView(const std::string& action, const std::string& location, const std::string& rewardType,
              int rewardAmount);
  void RateUsPopupShow(int order, const std::string& version);
  void RateUsClicked(const std::string& clickType, const std::string& version);
  void ShopOpened();
  void ShopItemClicked(const std::string& currency, const std::string& price,
                       const std::string& productId);
  void LogSubscriptionTrial(const std::string& productId);

  /// Upgrades bought so far; computed once per process from the save, then counted up.
  static int TotalUpgrades() { return totalUpgrades; }
  static void ResetTotalUpgradesForTests() { totalUpgrades = -1; }

 private:
  void LogEvent(const std::string& id, const Parameters& parameters);
  void OnRestaurantInitialized(std::string restaurantId);
  void OnLevelEnd(Flow::LevelEndType type);
  void OnInAppPurchase(std::string type, std::string itemId, std::string baseCost,
                       std::string grossAmount, std::string currency, std::string placement);
  void OnVirtualPayment(std::string item, int price, std::string location, std::string type);
  void OnUpgradeTracked(std::string id, int costAmount, int coinPrice, int gemPrice);
  void OnSoftCurrencyChanged(std::string cityId, int balance, int change, std::string source);
  void OnHardCurrencyAdded(int amount, std::string source);
  void OnConsumableItemAdded(std::string itemId, int amount, std::string source);
  void OnTutorialStepStarted(const std::string& stepName, int stepNumber);
  static int CountUnlockedUpgrades();

  std::vector<std::string> logs;
  bool logsStarted = false;
  std::string lastDisplayedVideoProvider;
  bool isInitialized = false;
  int boostersUsedInLevel = 0;
  static inline int totalUpgrades = -1;
  Base::Lifetime levelEvents;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
