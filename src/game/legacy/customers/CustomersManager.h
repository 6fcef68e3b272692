#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/customers/CustomerAppearance.h"

namespace Engine {
class Sprite;
}

namespace Simmerak::Legacy {

class Customer;
class Dish;
class DynamicDifficultyAdjuster;

/// The catalogue of guests' looks, and the special customers of every city.
class CustomersAppearanceManager : public Engine::Component {
 public:
  static inline Base::Handle<CustomersAppearanceManager> Instance;

  std::vector<SpecialCustomersOfCity> CitiesSpecialCustomers;
  std::vector<CustomerAppearance> customerAppearances;
  Base::Handle<Engine::GameObject> customerTemplate;

  const CustomerAppearance* GetAppearance(const std::string& appearance) const;
  /// The photo of a look; null when no look has that name or its sprite is not loaded.
  const Engine::Sprite* GetCustomerSprite(const std::string& appearance) const;

 protected:
  void Awake() override;
};

/// Runs the guests of one level: the pool of the city's guests made when the level starts, a
/// guest at a random free place at random intervals, each order composed, served dishes routed
/// to who ordered them, finished guests walked out and counted, the time shown, and the level's
/// end found (a win, or a loss with a second-chance offer).
class CustomersManager : public Engine::Component {
 public:
  static constexpr float CUSTOMERS_BLOCK_TIME = 5;
  static constexpr float DEAFULT_CUSTOMERS_WAITING_TIME = 30;
  static constexpr float CUSTOMER_WAITING_TIME_BOOST_AFTER_GIVING_DISH = 0.2f;
  /// An unscripted order holds one dish at most three times the same; beyond that many draws
  /// a repeat is taken as it is.
  static constexpr int MaximumRedraws = 20;

  using Order = std::vector<std::string>;

  static inline Base::Handle<CustomersManager> Instance;

  std::vector<Base::Handle<Engine::GameObject>> customerPositions;
  Base::Handle<Engine::GameObject> entrancePosition;
  std::vector<bool> positionAvailable;
  std::vector<Base::Handle<Customer>> availableCustomers;
  std::vector<Base::Handle<Customer>> specialCustomers;
  std::vector<Base::Handle<Customer>> customers;
  int customersSpawned = 0;
  int customersServiced = 0;
  float timePlayed = 0;
  float timeUntilNextCustomer = 0;
  bool preFinished = false, finished = false;
  bool customersWereOrderedToGoOut = false;
  std::array<std::string, 6> lastSixOrders;
  std::optional<std::string> bannedFood;
  bool gameplayHelperHasAppeared = false;
  bool earningBoosterHasAppeared = false;

  std::vector<Customer*> AvailableCustomers() const;
  std::vector<Customer*> SpecialCustomers() const;
  std::vector<Customer*> CustomersInRestaurant() const;
  bool EndWindowShown() const { return endWindowShown; }
  void SetEndWindowShown(bool value) { endWindowShown = value; }
  bool UsedFailureCanceling() const { return usedFailureCanceling; }
  void SetUsedFailureCanceling(bool value) { usedFailureCanceling = value; }

  /// Brings a guest: `positionInTutorial` is a place or -1 for a random free one; `dishes` a
  /// scripted order (each entry a dish name and its ingredients) or none for a drawn one.
  Customer* NewCustomer(int positionInTutorial, const std::optional<std::vector<Order>>& dishes,
                        bool appearInstantly, const std::string& specialCustomerAppearance);
  /// Sends a finished dish to the first guest who ordered it; false when nobody did.
  bool GiveOutOrder(Dish& dish);
  void SetCustomerPositionAvailable(int positionIndex);
  std::vector<Customer*> GetAllCustomers() const;
  void UpdateCustomersCountUI();
  void WaitForNextCustomer();
  int GetReadyClientIndex() const;
  int GetAvailablePositionIndex() const;
  Customer* GetSpecialCustomer(const std::string& desiredSpecialCustomerAppearance);
  std::vector<float> GetCurrentLevelDishWeights() const { return {1}; }
  void UpdateBannedFood(const Customer& customer);
  void MoveServedCustomersOut();
  void CreateNormalCustomers();
  void CreateSpecialCustomers();
  /// This layer keeps no list of the special customers assigned to a restaurant.
  std::vector<SpecialCustomer> GetSpecialCustomersAssignedToCurrentCity() const { return {}; }
  bool ShouldOrderFrameBeFlipped() const { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Dish* DrawDish(std::array<std::string, 3>& names, int slot);
  Customer* MakeCustomer();
  void HandleLevelEnd();
  void UpdateTimeDisplay();
  void MarkAppeared(const Customer& customer);

  Base::Handle<DynamicDifficultyAdjuster> dynamicDifficultyAdjuster;
  Base::Handle<Engine::GameObject> mainCamera;
  bool endWindowShown = false;
  bool usedFailureCanceling = false;
};

/// Chooses dishes that suit the level and stops one dish from filling every recent order.
class DynamicDifficultyAdjuster : public Engine::Component {
 public:
  static constexpr float USAGE_BASE_CHANCE = 0.6f;
  static constexpr float CHEAP_DISH_CHANCE_GROWTH_PER_RESTAURANT_NUMBER = 0.02f;
  static constexpr float COMPLEX_DISH_CHANCE_GROWTH_PER_RESTAURANT_NUMBER = 0.03f;
  static constexpr float USAGE_CHANCE_GROWTH_PER_LEVEL_STAR = 0.03f;
  static constexpr float DRINK_CHANCE = 0.2f;
  static constexpr float LOW_COMPLEXITY_DISH_CHANCE = 0.5f;
  static constexpr float MEDIUM_COMPLEXITY_DISH_CHANCE = 0.2f;
  static constexpr float HIGH_COMPLEXITY_DISH_CHANCE = 0.1f;

  float usageChance = USAGE_BASE_CHANCE;
  int dominantDishThreshold = 6;

  Dish* GetProperDish(int complexity);
  /// The first name with the highest count, when that count reaches the threshold.
  std::optional<std::string> GetDominantDishName(const std::array<std::string, 6>& orders) const;
  void SetUsageChance();
  int GetStarValueOnLevel(const std::string&, int) const { return 0; }

 protected:
  void Awake() override;
};

}  // namespace Simmerak::Legacy
