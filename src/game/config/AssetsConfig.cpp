/*
 * Loads the asset tables for buildings, customers and bundles, and picks customer looks at random
 * with few repeats. `Initialize` rebuilds the tables from four config nodes and drops bundle names
 * that fail the content name check. The random getters take candidate ids from the city data of
 * the current `Configuration`, pass them through one shared roll, then look the result up in the
 * customer table. That roll remembers recent picks in the object, so successive calls influence
 * one another, whichever random getter made them. Special customers are not stored here; their
 * lookup is handed on to the configuration.
 */
#include "game/config/AssetsConfig.h"

#include <algorithm>

#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/Cities.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/Configuration.h"
#include "game/config/SpecialCustomersConfig.h"

namespace Simmerak::Data {

using Tarvello::Log;

bool IsSafeContentName(const std::string& name) {
  // The empty test has to come first, because `front()` on an empty string is undefined.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  // A `std::string` can hold a NUL in its middle, where a C path function would stop reading; the
  // path opened would then be shorter than the name checked.
  if (name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // Walks the segments between slashes. "ui/../x" gives "ui", then "..", and is refused. For a
  // trailing slash `start` equals the size, which `compare` still accepts as an empty segment; one
  // further would throw, hence the loop bound.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    // Compares the whole segment, so names that merely contain dots, such as "a..b", pass.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

void SkelarBundleAssetData::Describe(Base::TypeBuilder<SkelarBundleAssetData> type) {
  // The field names are plain strings tied to member pointers, so renaming a member leaves the
  // described name as it was.
  type.Named("Simmerak.Data.SkelarBundleAssetData")
      .Struct()
      .Field("textureAssetPath", &SkelarBundleAssetData::textureAssetPath)
      .Field("atlasAssetPath", &SkelarBundleAssetData::atlasAssetPath)
      .Field("materialAssetPath", &SkelarBundleAssetData::materialAssetPath)
      .Field("skeletonAssetPath", &SkelarBundleAssetData::skeletonAssetPath);
}

void CustomerAnimationSettings::Describe(Base::TypeBuilder<CustomerAnimationSettings> type) {
  type.Named("Simmerak.Data.CustomerAnimationSettings")
      .Struct()
      .Field("localOffset", &CustomerAnimationSettings::localOffset)
      .Field("postWalkInDelay", &CustomerAnimationSettings::postWalkInDelay)
      .Field("skipWalkAnimationOnExit", &CustomerAnimationSettings::skipWalkAnimationOnExit)
      .Field("loopImpatientAnimation", &CustomerAnimationSettings::loopImpatientAnimation)
      .Field("walkingDirectionMatters", &CustomerAnimationSettings::walkingDirectionMatters)
      .Field("verticalFlip", &CustomerAnimationSettings::verticalFlip);
}

void BuildingAssetsData::Describe(Base::TypeBuilder<BuildingAssetsData> type) {
  type.Named("Simmerak.Data.BuildingAssetsData")
      .Struct()
      .Field("buildingID", &BuildingAssetsData::buildingID)
      .Field("buildingConstructionImageAssetBundleName",
             &BuildingAssetsData::buildingConstructionImageAssetBundleName)
      .Field("buildingConstructionImageAssetName",
             &BuildingAssetsData::buildingConstructionImageAssetName);
}

void CityAssetBundleDataContainer::Describe(Base::TypeBuilder<CityAssetBundleDataContainer> type) {
  type.Named("Simmerak.Data.CityAssetBundleDataContainer")
      .Struct()
      .Field("id", &CityAssetBundleDataContainer::id)
      .Field("assetBundleNames", &CityAssetBundleDataContainer::assetBundleNames);
}

void CustomerAssetsData::Describe(Base::TypeBuilder<CustomerAssetsData> type) {
  type.Named("Simmerak.Data.CustomerAssetsData")
      .Struct()
      .Field("customerId", &CustomerAssetsData::customerId)
      .Field("skelarAssetData", &CustomerAssetsData::skelarAssetData)
      .Field("skinName", &CustomerAssetsData::skinName)
      .Field("isFemale", &CustomerAssetsData::isFemale)
      .Field("animationSettings", &CustomerAssetsData::animationSettings);
}

namespace {
/// Bundle names that would leave the content folders are dropped, with an error.
std::vector<std::string> SafeNames(const std::vector<std::string>& names,
                                   const std::string& owner) {
  // Keeps the order of the accepted names. One refused name costs only itself, not the rest of its
  // owner's list.
  std::vector<std::string> safe;
  for (const std::string& name : names) {
    if (IsSafeContentName(name))
      safe.push_back(name);
    else
      Log::Error("Refusing the bundle name \"" + name + "\" of " + owner + ".");
  }
  return safe;
}
}  // namespace

void AssetsCoreConfig::Initialize(std::function<void(bool)> callback) {
  // These containers are filled by adding, so entries of an earlier run must go first; `emplace`
  // would otherwise keep the old record for a known id. The shared bundle list is assigned whole
  // and needs no clearing.
  buildingAssetsData.clear();
  customerAssetsDictionary.clear();
  customerAssetsList.clear();
  cityAssetBundleNames.clear();
  auto buildings = ConfigNodes::ReadNode<ConfigNodes::BuildingAssetsConfigNode>(
      ConfigNodes::BuildingAssetsConfigNode::ConfigKey);
  for (const BuildingAssetsData& data : buildings->buildingAssetsData)
    buildingAssetsData.emplace(data.buildingID, data);
  auto customers = ConfigNodes::ReadNode<ConfigNodes::CustomerAssetsConfigNode>(
      ConfigNodes::CustomerAssetsConfigNode::ConfigKey);
  for (const Data::CustomerAssetsData& data : customers->customersAssetsData) {
    // Points at the element inside the node but shares ownership of the whole node, so nothing is
    // copied and a look stays valid while someone holds it. The node's vector must not grow or
    // shrink afterwards, as that could move its elements.
    auto shared = std::shared_ptr<const Data::CustomerAssetsData>(customers, &data);
    // The list takes a look only if its id was new, so for a duplicate id the first entry wins and
    // the random pick does not see that customer twice.
    if (customerAssetsDictionary.emplace(data.customerId, shared).second)
      customerAssetsList.push_back(shared);
  }
  auto shared = ConfigNodes::ReadNode<ConfigNodes::SharedAssetBundlesConfigNode>(
      ConfigNodes::SharedAssetBundlesConfigNode::ConfigKey);
  sharedAssetBundleNames = SafeNames(shared->sharedAssetBundleNames, "the shared bundles");
  auto cities = ConfigNodes::ReadNode<ConfigNodes::CityAssetBundlesConfigNode>(
      ConfigNodes::CityAssetBundlesConfigNode::ConfigKey);
  for (const CityAssetBundleDataContainer& city : cities->cityAssetBundles)
    cityAssetBundleNames.emplace(city.id, SafeNames(city.assetBundleNames, "city " + city.id));
  // Set before the callback, so code run from there already finds the config ready. The callback
  // runs before this method returns and may be empty.
  isInitialized = true;
  if (callback) callback(true);
}

void AssetsCoreConfig::Deinitialize() {
  // Forgets the recent picks, which `Initialize` alone does not do. The loaded tables stay until
  // the next `Initialize`.
  recentlyUsedCustomers.clear();
  isInitialized = false;
}

std::vector<std::string> AssetsCoreConfig::GetCityAssetBundleNames(
    const std::string& cityId) const {
  auto found = cityAssetBundleNames.find(cityId);
  // An unknown city and a city whose names were all refused both give an empty list.
  return found == cityAssetBundleNames.end() ? std::vector<std::string>() : found->second;
}

const BuildingAssetsData* AssetsCoreConfig::GetBuildingAssetsData(
    const std::string& buildingId) const {
  auto found = buildingAssetsData.find(buildingId);
  // The pointer leads into the map and holds until the next `Initialize` clears it, so callers
  // should not store it.
  return found == buildingAssetsData.end() ? nullptr : &found->second;
}

std::shared_ptr<const CustomerAssetsData> AssetsCoreConfig::GetCustomerAssetData(
    const std::string& customerId) const {
  auto found = customerAssetsDictionary.find(customerId);
  if (found != customerAssetsDictionary.end()) return found->second;
  // Asking for a customer by id is expected to succeed, so a miss is logged here; the random
  // getters return null for an unknown id without a message of their own.
  Log::Error("No data defined for customer with ID " + customerId);
  return nullptr;
}

namespace {
std::vector<std::string> CityCustomers(const std::string& cityId) {
  Configuration* configuration = Configuration::Current();
  // With no configuration, no cities or an unknown city the result is empty, which makes the roll
  // draw from the whole customer set.
  if (!configuration || !configuration->Cities()) return {};
  auto city = configuration->Cities()->GetCityData(cityId);
  return city ? city->CustomerIds() : std::vector<std::string>();
}
}  // namespace

std::shared_ptr<const CustomerAssetsData> AssetsCoreConfig::GetRandomCustomerAssetData(
    const std::string& cityId) {
  const std::string id = RollCustomerAvoidRepetitions(CityCustomers(cityId));
  // City data and customer assets come from separate sources, so a rolled id may have no look
  // here; the result is then null, though the id still counts as recently used.
  auto found = customerAssetsDictionary.find(id);
  return found == customerAssetsDictionary.end() ? nullptr : found->second;
}

std::shared_ptr<const CustomerAssetsData>
AssetsCoreConfig::GetRandomCustomerAssetDataExcludeSubstring(const std::string& cityId,
                                                             const std::string& substring) {
  std::vector<std::string> candidates = CityCustomers(cityId);
  // Works on the copy returned by `CityCustomers`, so the city's own list keeps its ids.
  std::erase_if(candidates,
                [&](const std::string& id) { return id.find(substring) != std::string::npos; });
  const std::string id = RollCustomerAvoidRepetitions(candidates);
  auto found = customerAssetsDictionary.find(id);
  return found == customerAssetsDictionary.end() ? nullptr : found->second;
}

std::string AssetsCoreConfig::RollCustomerAvoidRepetitions(
    const std::vector<std::string>& candidates) {
  auto isRecent = [this](const std::string& id) {
    return std::find(recentlyUsedCustomers.begin(), recentlyUsedCustomers.end(), id) !=
           recentlyUsedCustomers.end();
  };
  Base::Random& random = Base::Random::Default();
  std::vector<std::string> fresh;
  std::string picked;
  if (!candidates.empty()) {
    for (const std::string& id : candidates)
      if (!isRecent(id)) fresh.push_back(id);
    // When every candidate is recent, repeats are allowed. With three different candidates, none
    // of them recent, the first three picks differ and the fourth can be any of them.
    picked = fresh.empty() ? random.Pick(candidates) : random.Pick(fresh);
  } else {
    Log::Warning("No valid client candidates provided, searching through whole set.");
    for (const auto& look : customerAssetsList)
      if (!isRecent(look->customerId)) fresh.push_back(look->customerId);
    if (!fresh.empty())
      picked = random.Pick(fresh);
    else if (!customerAssetsList.empty())
      picked = random.Pick(customerAssetsList)->customerId;
  }
  // An empty id stands for "nothing picked" and is not remembered.
  if (picked.empty()) {
    Log::Error("No customers meet criteria.");
    return {};
  }
  // Newest at the back, oldest dropped from the front. With at least six different candidates on
  // each call, an id picked now is barred for the next five picks and can return on the sixth.
  recentlyUsedCustomers.push_back(picked);
  while (recentlyUsedCustomers.size() > RecentlyUsedCount) recentlyUsedCustomers.pop_front();
  return picked;
}

std::shared_ptr<SpecialCustomerData> AssetsCoreConfig::GetSpecialCustomerAssetsData(
    const std::string& specialCustomerId) const {
  Configuration* configuration = Configuration::Current();
  // Null when no configuration is current or it has no special customers; otherwise the answer is
  // whatever that config returns.
  if (!configuration || !configuration->SpecialCustomers()) return nullptr;
  return configuration->SpecialCustomers()->GetSpecialCustomerData(specialCustomerId);
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void BuildingAssetsConfigNode::Describe(Base::TypeBuilder<BuildingAssetsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.BuildingAssetsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("buildingAssetsData", &BuildingAssetsConfigNode::buildingAssetsData);
}

void CustomerAssetsConfigNode::Describe(Base::TypeBuilder<CustomerAssetsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.CustomerAssetsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("customersAssetsData", &CustomerAssetsConfigNode::customersAssetsData)
      .Field("assetBundleName", &CustomerAssetsConfigNode::assetBundleName);
}

void SharedAssetBundlesConfigNode::Describe(Base::TypeBuilder<SharedAssetBundlesConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.SharedAssetBundlesConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("sharedAssetBundleNames", &SharedAssetBundlesConfigNode::sharedAssetBundleNames);
}

void CityAssetBundlesConfigNode::Describe(Base::TypeBuilder<CityAssetBundlesConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.CityAssetBundlesConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("cityAssetBundles", &CityAssetBundlesConfigNode::cityAssetBundles);
}

}  // namespace Simmerak::Data::ConfigNodes
