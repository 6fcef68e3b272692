/*
 * Declares the config nodes that carry global and booster tuning, and the readers that serve it to
 * the game. Callers use the read-only interfaces, while the setters exist only on the concrete
 * readers. Initialize replaces a reader's values with the node's; until then the getters return
 * the defaults written here. Nodes and readers repeat the same defaults, so a change to one
 * belongs in the other as well.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/StringIntPair.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data::ConfigNodes {

/// The tuning that the whole game shares: lives, currency conversion, customers and dishes.
class GlobalExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<GlobalExternalConfigNode> type);
  // The key under which GlobalCoreConfig::Initialize asks for the node; Key() must return the same
  // text.
  static constexpr const char* ConfigKey = "GlobalExternalConfigNode";
  std::string Key() const override { return ConfigKey; }

  std::int32_t maximumPlayerLivesCount = 0;
  std::int32_t lifeRegenerationTimeInSeconds = 0;
  // An hour of the day in UTC, from 0 to 23.
  std::int32_t utcHourDailyLoginReset = 0;
  std::int32_t softToHardCurrencyConversion = 20;
  float customerPatienceThreshold = 0.5f;
  float completedDishTimePercentageBonus = 0.5f;
  float dishMoveSpeed = 1;
  float customerInitializationDelay = 2;
  float customerStartGameOffset = 2;
  // Seconds by device level, the first entry being level 1; levels past the end use the last
  // entry.
  std::vector<float> dishBurningTimes{7, 9, 11};
  // Used in place of dishBurningTimes in the tutorial restaurant. The lists may differ in length,
  // as each lookup is bounded by the list it uses.
  std::vector<float> tutorialDishBurningTimes{16, 20};
};

/// Booster amounts and the progress points at which boosters unlock.
class BoostersConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<BoostersConfigNode> type);
  // Unlike the global node's key, this one is not the class name, so renaming the class must leave
  // it alone.
  static constexpr const char* ConfigKey = "BoostersConfig";
  std::string Key() const override { return ConfigKey; }

  std::int32_t AdditionalTimeAmount = 30;
  std::int32_t AdditionalCustomersAmount = 3;
  // This and the next two amounts are in seconds: 900, 1800 and 3600 are 15, 30 and 60 minutes.
  std::int32_t InfinityLifeTimeSmallAmount = 900;
  std::int32_t InfinityLifeTimeAmount = 1800;
  std::int32_t InfinityLifeTimeBigAmount = 3600;
  // Each key is a booster id and each value the progress it needs; a booster without a pair has no
  // requirement.
  std::vector<StringIntPair> unlockRequirements;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

// Read-only view of the global tuning. It has no setters, so code that holds only this interface
// cannot change the values.
class IGlobalConfig : public Modules::IAsyncInit {
 public:
  virtual std::int32_t MaximumPlayerLivesCount() const = 0;
  virtual std::int32_t LifeRegenerationTimeInSeconds() const = 0;
  virtual std::int32_t UTCHourDailyLoginReset() const = 0;
  virtual std::int32_t SoftToHardCurrencyConversion() const = 0;
  virtual float CustomerPatienceThreshold() const = 0;
  virtual float CompletedDishTimePercentageBonus() const = 0;
  virtual float DishMoveSpeed() const = 0;
  virtual float CustomerInitializationDelay() const = 0;
  virtual float CustomerStartGameOffset() const = 0;
  /// Seconds a finished dish takes to burn on a device of that level (from 1); the tutorial
  /// times while the first restaurant is played.
  virtual float GetDishBurningTime(std::int32_t processorLevel) const = 0;
};

// Keeps its own set of values, filled by Initialize from GlobalExternalConfigNode. The getters do
// not check isInitialized, so callers that need configured values must wait for Initialize.
class GlobalCoreConfig : public IGlobalConfig {
 public:
  /// The restaurant whose burning times are the tutorial ones.
  static constexpr const char* TutorialRestaurantId = "sf.r1_pancakes_cafe";

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  // Drops only the flag; the values stay readable until the next Initialize overwrites them.
  void Deinitialize() override { isInitialized = false; }

  std::int32_t MaximumPlayerLivesCount() const override { return maximumPlayerLivesCount; }
  // Stores the value as given: the range of 1 to 99 is declared on the config node, not here. As
  // with the other setters, the change lasts until the next Initialize.
  void SetMaximumPlayerLivesCount(std::int32_t value) { maximumPlayerLivesCount = value; }
  std::int32_t LifeRegenerationTimeInSeconds() const override {
    return lifeRegenerationTimeInSeconds;
  }
  void SetLifeRegenerationTimeInSeconds(std::int32_t value) {
    lifeRegenerationTimeInSeconds = value;
  }
  std::int32_t UTCHourDailyLoginReset() const override { return utcHourDailyLoginReset; }
  // Expects an hour from 0 to 23, the range declared for the node's field.
  void SetUTCHourDailyLoginReset(std::int32_t value) { utcHourDailyLoginReset = value; }
  std::int32_t SoftToHardCurrencyConversion() const override {
    return softToHardCurrencyConversion;
  }
  void SetSoftToHardCurrencyConversion(std::int32_t value) { softToHardCurrencyConversion = value; }
  float CustomerPatienceThreshold() const override { return customerPatienceThreshold; }
  void SetCustomerPatienceThreshold(float value) { customerPatienceThreshold = value; }
  float CompletedDishTimePercentageBonus() const override {
    return completedDishTimePercentageBonus;
  }
  void SetCompletedDishTimePercentageBonus(float value) {
    completedDishTimePercentageBonus = value;
  }
  float DishMoveSpeed() const override { return dishMoveSpeed; }
  void SetDishMoveSpeed(float value) { dishMoveSpeed = value; }
  float CustomerInitializationDelay() const override { return customerInitializationDelay; }
  void SetCustomerInitializationDelay(float value) { customerInitializationDelay = value; }
  float CustomerStartGameOffset() const override { return customerStartGameOffset; }
  void SetCustomerStartGameOffset(float value) { customerStartGameOffset = value; }
  float GetDishBurningTime(std::int32_t processorLevel) const override;
  /// The same choice for a known restaurant, without asking the gameplay module.
  float GetDishBurningTime(std::int32_t processorLevel, const std::string& restaurantId) const;

 private:
  // Same values as in GlobalExternalConfigNode, so lookups made before Initialize already find a
  // time.
  std::vector<float> dishBurningTimes{7, 9, 11};
  std::vector<float> tutorialDishBurningTimes{16, 20};
  bool isInitialized = false;
  std::int32_t maximumPlayerLivesCount = 0;
  std::int32_t lifeRegenerationTimeInSeconds = 0;
  std::int32_t utcHourDailyLoginReset = 0;
  std::int32_t softToHardCurrencyConversion = 20;
  float customerPatienceThreshold = 0.5f;
  float completedDishTimePercentageBonus = 0.5f;
  float dishMoveSpeed = 1;
  float customerInitializationDelay = 2;
  float customerStartGameOffset = 2;
};

// Read-only view of the booster settings. The infinity life amounts come in seconds and, through
// the methods with Minutes in their names, in whole minutes.
class IBoostersConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& BoosterIds() const = 0;
  virtual std::int32_t AdditionalTimeAmount() const = 0;
  virtual std::int32_t AdditionalCustomersAmount() const = 0;
  virtual std::int32_t InfinityLifeTimeAmount() const = 0;
  virtual std::int32_t InfinityLifeMinutesTimeAmount() const = 0;
  virtual std::int32_t InfinityLifeTimeSmallAmount() const = 0;
  virtual std::int32_t InfinityLifeMinutesTimeSmallAmount() const = 0;
  virtual std::int32_t InfinityLifeTimeBigAmount() const = 0;
  virtual std::int32_t InfinityLifeMinutesTimeBigAmount() const = 0;
  /// False (requirement 0) for a booster that progress never unlocks.
  virtual bool TryGetUnlockRequirement(const std::string& boosterId,
                                       std::int32_t& requirement) const = 0;
};

// Holds the amounts and unlock requirements that Initialize reads from BoostersConfigNode. The
// list of booster ids is fixed in code and does not come from the config.
class BoostersCoreConfig : public IBoostersConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override { isInitialized = false; }

  // Refers to the reader's own list, so the result must not outlive the reader.
  const std::vector<std::string>& BoosterIds() const override { return boosterIds; }
  std::int32_t AdditionalTimeAmount() const override { return additionalTimeAmount; }
  void SetAdditionalTimeAmount(std::int32_t value) { additionalTimeAmount = value; }
  std::int32_t AdditionalCustomersAmount() const override { return additionalCustomersAmount; }
  void SetAdditionalCustomersAmount(std::int32_t value) { additionalCustomersAmount = value; }
  std::int32_t InfinityLifeTimeAmount() const override { return infinityLifeTimeAmount; }
  void SetInfinityLifeTimeAmount(std::int32_t value) { infinityLifeTimeAmount = value; }
  // Integer division drops a started minute: 1800 seconds give 30, but 90 give 1.
  std::int32_t InfinityLifeMinutesTimeAmount() const override {
    return infinityLifeTimeAmount / 60;
  }
  std::int32_t InfinityLifeTimeSmallAmount() const override { return infinityLifeTimeSmallAmount; }
  void SetInfinityLifeTimeSmallAmount(std::int32_t value) { infinityLifeTimeSmallAmount = value; }
  // Rounds down as well: the default of 900 seconds gives 15 minutes, and anything from 0 to 59
  // seconds gives 0.
  std::int32_t InfinityLifeMinutesTimeSmallAmount() const override {
    return infinityLifeTimeSmallAmount / 60;
  }
  std::int32_t InfinityLifeTimeBigAmount() const override { return infinityLifeTimeBigAmount; }
  void SetInfinityLifeTimeBigAmount(std::int32_t value) { infinityLifeTimeBigAmount = value; }
  // Derived on each call, so a value set through SetInfinityLifeTimeBigAmount shows up here at
  // once; the default of 3600 gives 60.
  std::int32_t InfinityLifeMinutesTimeBigAmount() const override {
    return infinityLifeTimeBigAmount / 60;
  }
  bool TryGetUnlockRequirement(const std::string& boosterId,
                               std::int32_t& requirement) const override;

 private:
  // Holds the six boosters that festival rewards can draw at random, plus the three infinity life
  // boosters and BoostInstantOrder. The spelling must match the ids used there and in the unlock
  // requirements.
  std::vector<std::string> boosterIds{"BoostDontBurn",          "BoostMoreCustomers",
                                      "BoostAdditionalSeconds", "BoostNextChance",
                                      "BoostInstaCook",         "BoostMultiplicationMoney",
                                      "BoostInfinityLifeSmall", "BoostInfinityLife",
                                      "BoostInfinityLifeBig",   "BoostInstantOrder"};
  std::int32_t additionalTimeAmount = 30;
  std::int32_t additionalCustomersAmount = 3;
  std::int32_t infinityLifeTimeSmallAmount = 900;
  std::int32_t infinityLifeTimeAmount = 1800;
  std::int32_t infinityLifeTimeBigAmount = 3600;
  // Built from the node's pairs for lookup by booster id; empty until Initialize runs, so no
  // booster has a requirement before that.
  std::map<std::string, std::int32_t> unlockRequirements;
  bool isInitialized = false;
};

/// Created with the other readers and never initialized; nothing sets or reads its value.
class IPlayerConfig {
 public:
  // Virtual so that an implementation can be destroyed through a pointer to this interface.
  virtual ~IPlayerConfig() = default;
  virtual std::int32_t PlayerLives() const = 0;
};

class PlayerConfig : public IPlayerConfig {
 public:
  std::int32_t PlayerLives() const override { return playerLives; }

 private:
  std::int32_t playerLives = 0;
};

}  // namespace Simmerak::Data
