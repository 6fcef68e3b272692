/*
 * Declares the asset records for customers, buildings and city bundles, the nodes that carry them,
 * and the config that serves them. The nodes hold plain lists; `AssetsCoreConfig` turns these into
 * maps by id, plus an ordered customer list for random picks. Callers work through `IAssetsConfig`
 * and run `Initialize` before asking for anything. Customer looks are handed out as shared
 * pointers, building records as plain pointers into the config, and city bundle names as copies.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

// A forward declaration is enough, since this header only names the type inside a `shared_ptr`
// return; code that uses the object needs its full definition.
class SpecialCustomerData;

/// Skeletal-animation asset paths of a customer figure.
struct SkelarBundleAssetData {
  static void Describe(Base::TypeBuilder<SkelarBundleAssetData> type);

  std::string textureAssetPath;
  std::string atlasAssetPath;
  std::string materialAssetPath;
  std::string skeletonAssetPath;
};

/// Walk and flip settings of a customer figure.
struct CustomerAnimationSettings {
  static void Describe(Base::TypeBuilder<CustomerAnimationSettings> type);

  // Zero offset, zero delay and cleared flags are the defaults of a figure created without
  // settings.
  glm::vec2 localOffset{0, 0};
  float postWalkInDelay = 0;
  bool skipWalkAnimationOnExit = false;
  bool loopImpatientAnimation = false;
  bool walkingDirectionMatters = false;
  bool verticalFlip = false;
};

struct BuildingAssetsData {
  static void Describe(Base::TypeBuilder<BuildingAssetsData> type);

  // The accessors return references into the record, so they last only as long as the record does.
  const std::string& BuildingID() const { return buildingID; }
  const std::string& BuildingConstructionImageAssetBundleName() const {
    return buildingConstructionImageAssetBundleName;
  }
  const std::string& BuildingConstructionImageAssetName() const {
    return buildingConstructionImageAssetName;
  }

  std::string buildingID;
  std::string buildingConstructionImageAssetBundleName;
  std::string buildingConstructionImageAssetName;
};

struct CityAssetBundleDataContainer {
  static void Describe(Base::TypeBuilder<CityAssetBundleDataContainer> type);

  std::string id;
  // Names as configured, not yet checked; `AssetsCoreConfig` filters them while loading.
  std::vector<std::string> assetBundleNames;
};

/// The look of one ordinary customer.
struct CustomerAssetsData {
  static void Describe(Base::TypeBuilder<CustomerAssetsData> type);

  const std::string& CustomerId() const { return customerId; }
  const SkelarBundleAssetData& SkelarAssetData() const { return skelarAssetData; }
  const std::string& SkinName() const { return skinName; }
  bool IsFemale() const { return isFemale; }
  const CustomerAnimationSettings& AnimationSettings() const { return animationSettings; }

  std::string customerId;
  // Held by value, so a look carries its paths and settings with it and needs no second lookup.
  SkelarBundleAssetData skelarAssetData;
  std::string skinName;
  bool isFemale = false;
  CustomerAnimationSettings animationSettings;
};

/// True for a bundle or scene name that stays inside the content folders: not empty, not
/// absolute, no ".." segment and no backslash. Names come from a document that remote patches
/// can change, so they are checked before they become paths.
bool IsSafeContentName(const std::string& name);

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class BuildingAssetsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<BuildingAssetsConfigNode> type);
  static constexpr const char* ConfigKey = "BuildingAssetsConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<BuildingAssetsData> buildingAssetsData;
};

class CustomerAssetsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CustomerAssetsConfigNode> type);
  // Spelled with "Customers", unlike the class name. The node is read by this text, so it has to
  // match the configuration and not the class.
  static constexpr const char* ConfigKey = "CustomersAssetsConfig";
  std::string Key() const override { return ConfigKey; }

  std::string assetBundleName;
  std::vector<CustomerAssetsData> customersAssetsData;
};

class SharedAssetBundlesConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<SharedAssetBundlesConfigNode> type);
  static constexpr const char* ConfigKey = "SharedAssetBundlesConfig";
  std::string Key() const override { return ConfigKey; }

  // Raw names as well; code that reads the node directly instead of through `IAssetsConfig`
  // bypasses the name check.
  std::vector<std::string> sharedAssetBundleNames;
};

class CityAssetBundlesConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CityAssetBundlesConfigNode> type);
  static constexpr const char* ConfigKey = "CityAssetBundlesConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<CityAssetBundleDataContainer> cityAssetBundles;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class IAssetsConfig : public Modules::IAsyncInit {
 public:
  // The method has the same name as the struct and hides it inside the class, so the type must be
  // written as `Data::CustomerAssetsData` here and in the implementing class.
  virtual const std::vector<std::shared_ptr<const Data::CustomerAssetsData>>& CustomerAssetsData()
      const = 0;
  virtual const std::vector<std::string>& SharedAssetBundleNames() const = 0;
  virtual std::vector<std::string> GetCityAssetBundleNames(const std::string& cityId) const = 0;
  /// Null for a building that is not configured.
  virtual const BuildingAssetsData* GetBuildingAssetsData(const std::string& buildingId) const = 0;
  // Not `const`, unlike the lookups by id: a random pick is remembered and changes what later
  // calls return.
  virtual std::shared_ptr<const Data::CustomerAssetsData> GetRandomCustomerAssetData(
      const std::string& cityId) = 0;
  virtual std::shared_ptr<const Data::CustomerAssetsData>
  GetRandomCustomerAssetDataExcludeSubstring(const std::string& cityId,
                                             const std::string& substring) = 0;
  virtual std::shared_ptr<const Data::CustomerAssetsData> GetCustomerAssetData(
      const std::string& customerId) const = 0;
  // Hands out a non-const record, unlike the getters for ordinary customers, so a caller is able
  // to change what it receives.
  virtual std::shared_ptr<SpecialCustomerData> GetSpecialCustomerAssetsData(
      const std::string& specialCustomerId) const = 0;
};

class AssetsCoreConfig : public IAssetsConfig {
 public:
  /// How many recent looks a random pick avoids.
  static constexpr std::size_t RecentlyUsedCount = 5;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  const std::vector<std::shared_ptr<const Data::CustomerAssetsData>>& CustomerAssetsData()
      const override {
    return customerAssetsList;
  }
  // Returns the config's own list, which the next `Initialize` replaces; a caller that needs the
  // old names must copy them.
  const std::vector<std::string>& SharedAssetBundleNames() const override {
    return sharedAssetBundleNames;
  }
  std::vector<std::string> GetCityAssetBundleNames(const std::string& cityId) const override;
  const BuildingAssetsData* GetBuildingAssetsData(const std::string& buildingId) const override;
  std::shared_ptr<const Data::CustomerAssetsData> GetRandomCustomerAssetData(
      const std::string& cityId) override;
  std::shared_ptr<const Data::CustomerAssetsData> GetRandomCustomerAssetDataExcludeSubstring(
      const std::string& cityId, const std::string& substring) override;
  std::shared_ptr<const Data::CustomerAssetsData> GetCustomerAssetData(
      const std::string& customerId) const override;
  std::shared_ptr<SpecialCustomerData> GetSpecialCustomerAssetsData(
      const std::string& specialCustomerId) const override;

  /// Picks a customer id, avoiding the five most recent picks where the candidates allow it;
  /// "" (after an error) when nothing can be picked.
  std::string RollCustomerAvoidRepetitions(const std::vector<std::string>& candidates);

 private:
  // Holds ids, not looks, with the newest at the back and at most `RecentlyUsedCount` of them
  // after a roll. The same id can appear twice when there are few candidates.
  std::deque<std::string> recentlyUsedCustomers;
  std::vector<std::string> sharedAssetBundleNames;
  // Stores copies of the records, so the building node need not outlive loading; the customer
  // looks below keep their node alive instead.
  std::map<std::string, BuildingAssetsData> buildingAssetsData;
  std::map<std::string, std::shared_ptr<const Data::CustomerAssetsData>> customerAssetsDictionary;
  // The same pointers as in the dictionary, one per customer id, in configured order. The roll
  // draws from this list when it gets no candidates, so both must be filled together.
  std::vector<std::shared_ptr<const Data::CustomerAssetsData>> customerAssetsList;
  // Holds only names that passed the check. A city whose names were all refused still has an
  // entry, with an empty list.
  std::map<std::string, std::vector<std::string>> cityAssetBundleNames;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
