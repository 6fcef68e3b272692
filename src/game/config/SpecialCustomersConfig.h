/*
 * Holds the special customers of the game and the numbers behind their skills. Customer records
 * arrive in one config node per city and the skill tuning in a single node with a fixed key;
 * `SpecialCustomerData` wraps a record with getters and landmark lookups.
 * `SpecialCustomersCoreConfig` keeps the wrapped customers, their bundles, the id list and the
 * tuning in memory and serves them through `ISpecialCustomersConfig`. Its getters answer at once
 * from that memory, so `Initialize` has to run before they have anything to return.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/AssetsConfig.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/DataOperator.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

// Forward declarations are enough here, since both types appear in this header just as references
// and as `shared_ptr` targets.
class CityData;
class LandmarkData;

/// The definition of one special customer.
struct SpecialCustomerDataContainer {
  static void Describe(Base::TypeBuilder<SpecialCustomerDataContainer> type);

  std::string id;
  // The `LocaleKey` members hold keys, not display text. `DescriptionKey()` hands its key out
  // unchanged, while `Name()` and `SkillName()` build a string and return it by value.
  std::string nameLocaleKey;
  std::string skillNameLocaleKey;
  std::string descriptionLocaleKey;
  std::string descriptionShortLocaleKey;
  SkelarBundleAssetData skelarAssetData;
  CustomerAnimationSettings animationSettings;
  std::string portraitAssetPath;
  std::string skillTypeName;
  std::string audioClipName;
  bool isFemale = false;
};

/// The skill tuning table. Per-level arrays hold one value per skill level (landmark levels
/// 1 to 3); `ValueAt` reads them safely.
struct SpecialCustomersSettings {
  static void Describe(Base::TypeBuilder<SpecialCustomersSettings> type);

  /// The entry for a skill level held between 0 and 2; 0 (after an error) for an array
  /// without entries.
  static float ValueAt(const std::vector<float>& values, std::int32_t skillLevel);
  // The twin for whole counts. The element type of the array picks the overload, so changing a
  // field between float and int32 also changes the type its readers get.
  static std::int32_t ValueAt(const std::vector<std::int32_t>& values, std::int32_t skillLevel);

  // The arrays start empty, so one that was not filled reads as 0 through `ValueAt`. The single
  // numbers start at the defaults written here and hold for every skill level alike.
  std::vector<float> slowWaitingTimeMultiplier;
  float slowWaitingTimeDuration = 10;
  std::vector<float> additionalWaitingTimeValues;
  float additionalWaitingTimeDuration = 0;
  std::vector<std::int32_t> doubleLikesCustomerCount;
  float stopTimeDuration = 10;
  std::vector<std::int32_t> extraCustomersAmount;
  float doubleMoneyDuration = 10;
  std::vector<float> doubleComboBonusDuration;
  std::vector<std::int32_t> extraMoneyAfterLevel;
  std::vector<std::int32_t> extraGemsAfterLevel;
  std::vector<std::int32_t> extraMoneyForCustomerAmount;
  float extraMoneyForCustomerDuration = 15;
  std::vector<std::int32_t> extraMoneyForDrinkAmount;
  float extraMoneyForDrinkDuration = 15;
  // Here the amount is one number and the duration varies by level, the reverse of the customer
  // and drink bonuses above.
  std::int32_t extraMoneyForDishAmount = 3;
  std::vector<float> extraMoneyForDishDuration;
  // A factor shared by the skill levels; what varies by level is the duration in the array below.
  // The cooking and drinks factors are split the same way.
  float slowComboTimeMultiplier = 0.8f;
  std::vector<float> slowComboDuration;
  float fasterCookingTimeMultiplier = 1.2f;
  std::vector<float> fasterCookingDuration;
  std::vector<std::int32_t> helpingHandAmount;
  std::vector<float> comboNoResetDuration;
  std::vector<float> automaticDuration;
  float fasterDrinksTimeMultiplier = 1.2f;
  std::vector<float> fasterDrinksDuration;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

/// A city's special customers: `cityId` + ".SpecialCustomers".
class SpecialCustomersConfigNode : public TypeEncodedConfigNode<SpecialCustomersConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomersConfigNode> type);
  // Built from `cityId` at each call: "Rome" gives "Rome.SpecialCustomers". The id must therefore
  // be set before the node is stored or looked up by its key.
  std::string Key() const override { return cityId + ".SpecialCustomers"; }

  std::string cityId;
  std::vector<SpecialCustomerDataContainer> dataContainers;
};

// The tuning table is not tied to a city, so its key is a constant. It is static as well, which
// lets a reader ask for the node without having an instance.
class SpecialCustomersSettingsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomersSettingsConfigNode> type);
  static constexpr const char* ConfigKey = "SpecialCustomersSettings";
  std::string Key() const override { return ConfigKey; }

  SpecialCustomersSettings settings;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// A special customer: a named guest whose skill gives a bonus in a level.
class SpecialCustomerData : public DataOperator<SpecialCustomerDataContainer> {
 public:
  using DataOperator::DataOperator;

  // The getters that return references point into the wrapped record, so the text must be copied
  // if it is to outlive that record.
  const std::string& Id() const { return data->id; }
  std::string Name() const;
  std::string SkillName() const;
  const std::string& DescriptionKey() const { return data->descriptionLocaleKey; }
  const std::string& DescriptionShortKey() const { return data->descriptionShortLocaleKey; }
  const SkelarBundleAssetData& SkelarAssetData() const { return data->skelarAssetData; }
  const CustomerAnimationSettings& AnimationSettings() const { return data->animationSettings; }
  const std::string& PortraitAssetPath() const { return data->portraitAssetPath; }
  const std::string& SkillTypeName() const { return data->skillTypeName; }
  const std::string& AudioClipName() const { return data->audioClipName; }
  bool IsFemale() const { return data->isFemale; }
  std::string BundleName() const;

  /// The landmark of the first city (in city order) that brings this customer; null if none.
  std::shared_ptr<LandmarkData> GetLandmarkData() const;
  // Looks in the given city alone, whereas `GetLandmarkData` goes through the cities in order.
  std::shared_ptr<LandmarkData> GetLandmarkDataFromCity(const CityData& cityData) const;
  bool IsCustomerAssignedToLandmark(const LandmarkData& landmarkData) const;
};

class ISpecialCustomersConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& AllSpecialCustomersIds() const = 0;
  /// Null (after a warning) for an unknown id.
  virtual std::shared_ptr<SpecialCustomerData> GetSpecialCustomerData(
      const std::string& specialCustomerId) const = 0;
  virtual std::string GetSpecialCustomerBundleId(const std::string& specialCustomerId) const = 0;
  virtual const SpecialCustomersSettings& Settings() const = 0;
};

class SpecialCustomersCoreConfig : public ISpecialCustomersConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  // Lowers the flag and keeps the loaded data, so the id list and the settings still read as
  // before until something refills them.
  void Deinitialize() override { isInitialized = false; }

  // Refers to the member itself, not to a copy: a caller that holds the reference sees later
  // changes to the list.
  const std::vector<std::string>& AllSpecialCustomersIds() const override {
    return allSpecialCustomersIds;
  }
  std::shared_ptr<SpecialCustomerData> GetSpecialCustomerData(
      const std::string& specialCustomerId) const override;
  std::string GetSpecialCustomerBundleId(const std::string& specialCustomerId) const override;
  const SpecialCustomersSettings& Settings() const override { return settings; }

 private:
  // Shared ownership lets a customer that was handed out live on after its map entry is gone.
  std::map<std::string, std::shared_ptr<SpecialCustomerData>> specialCustomersData;
  std::map<std::string, std::string> specialCustomersBundles;
  std::vector<std::string> allSpecialCustomersIds;
  SpecialCustomersSettings settings;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
