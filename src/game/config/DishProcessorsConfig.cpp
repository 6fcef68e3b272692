/*
 * Registers the fields of device containers and nodes for reflection, turns containers into
 * runtime records and serves the records by ID. Initialize asks each configuration node for its
 * containers, lets each container create its own kind of record, and fills a map by full ID as
 * well as a list of level-less IDs per restaurant. The lookup methods and UnlockDefaultContent
 * work on that result, so Initialize has to run before them. The container pointer handed to a
 * record co-owns the configuration node, which ties the node's lifetime to whoever keeps that
 * pointer.
 */
#include "game/config/DishProcessorsConfig.h"

#include <algorithm>
#include <exception>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DishProcessorNodes.h"
#include "game/config/IdCache.h"
#include "game/config/IdUtility.h"
#include "game/config/UpgradesConfig.h"

namespace Simmerak::Data {

using Tarvello::Log;

// The strings are the registered names and are independent of the C++ members. Renaming a member
// leaves the registered name unchanged until its string is edited as well.
void GeneratorDataContainer::Describe(Base::TypeBuilder<GeneratorDataContainer> type) {
  type.Named("Simmerak.Data.GeneratorDataContainer")
      .Struct()
      .Field("id", &GeneratorDataContainer::id, IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &GeneratorDataContainer::nameLocaleKey)
      .Field("time", &GeneratorDataContainer::time)
      .Field("capacity", &GeneratorDataContainer::capacity)
      .Field("generationType", &GeneratorDataContainer::generationType)
      .Field("bulkSize", &GeneratorDataContainer::bulkSize)
      .Field("requireInput", &GeneratorDataContainer::requireInput)
      .Field("generatedDish", &GeneratorDataContainer::generatedDish);
}

// The container chooses the record class, so Initialize needs no switch over device families.
// `self` must be this same container as a shared pointer, because a plain `this` could not pass on
// shared ownership.
std::shared_ptr<IDishProcessorData> GeneratorDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  // static_pointer_cast makes no run-time check. It holds because Initialize calls
  // container->CreateRecord(container), so the object behind `self` is of the class whose method
  // is running.
  return std::make_shared<GeneratorData>(
      std::static_pointer_cast<const GeneratorDataContainer>(self));
}

// generatedIdForPriceCompare belongs with generatedDishes: MultiGeneratorData::GeneratedIngredient
// uses it to pick an ingredient from the first dish in that list.
void MultiGeneratorDataContainer::Describe(Base::TypeBuilder<MultiGeneratorDataContainer> type) {
  type.Named("Simmerak.Data.MultiGeneratorDataContainer")
      .Struct()
      .Field("id", &MultiGeneratorDataContainer::id,
             IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &MultiGeneratorDataContainer::nameLocaleKey)
      .Field("time", &MultiGeneratorDataContainer::time)
      .Field("capacity", &MultiGeneratorDataContainer::capacity)
      .Field("generatedIdForPriceCompare", &MultiGeneratorDataContainer::generatedIdForPriceCompare)
      .Field("generatedDishes", &MultiGeneratorDataContainer::generatedDishes);
}

// A standard exception thrown while the record is built ends up in the catch block of Initialize,
// which logs it and goes on with the next container.
std::shared_ptr<IDishProcessorData> MultiGeneratorDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<MultiGeneratorData>(
      std::static_pointer_cast<const MultiGeneratorDataContainer>(self));
}

// Registers neither capacity nor generationType, which GeneratorDataContainer has. A member takes
// part in the registration only through its own Field line.
void RefillGeneratorDataContainer::Describe(Base::TypeBuilder<RefillGeneratorDataContainer> type) {
  type.Named("Simmerak.Data.RefillGeneratorDataContainer")
      .Struct()
      .Field("id", &RefillGeneratorDataContainer::id,
             IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &RefillGeneratorDataContainer::nameLocaleKey)
      .Field("time", &RefillGeneratorDataContainer::time)
      .Field("bulkSize", &RefillGeneratorDataContainer::bulkSize)
      .Field("requireInput", &RefillGeneratorDataContainer::requireInput)
      .Field("generatedDish", &RefillGeneratorDataContainer::generatedDish);
}

std::shared_ptr<IDishProcessorData> RefillGeneratorDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<RefillGeneratorData>(
      std::static_pointer_cast<const RefillGeneratorDataContainer>(self));
}

// Unlike the other generator containers, this one registers no generated dish; it has the required
// components and an empty spot instead.
void AssemblerGeneratorDataContainer::Describe(
    Base::TypeBuilder<AssemblerGeneratorDataContainer> type) {
  type.Named("Simmerak.Data.AssemblerGeneratorDataContainer")
      .Struct()
      .Field("id", &AssemblerGeneratorDataContainer::id,
             IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &AssemblerGeneratorDataContainer::nameLocaleKey)
      .Field("requiredComponentsToGenerate",
             &AssemblerGeneratorDataContainer::requiredComponentsToGenerate)
      .Field("time", &AssemblerGeneratorDataContainer::time)
      .Field("requireInput", &AssemblerGeneratorDataContainer::requireInput)
      .Field("emptySpot", &AssemblerGeneratorDataContainer::emptySpot);
}

// The result converts to the interface pointer, yet the control block made by make_shared still
// destroys it as an AssemblerGeneratorData.
std::shared_ptr<IDishProcessorData> AssemblerGeneratorDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<AssemblerGeneratorData>(
      std::static_pointer_cast<const AssemblerGeneratorDataContainer>(self));
}

// The order of transitions carries meaning, because TransformerData::GeneratedIngredient looks
// only at the first one.
void TransformerDataContainer::Describe(Base::TypeBuilder<TransformerDataContainer> type) {
  type.Named("Simmerak.Data.TransformerDataContainer")
      .Struct()
      .Field("id", &TransformerDataContainer::id, IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &TransformerDataContainer::nameLocaleKey)
      .Field("transitions", &TransformerDataContainer::transitions);
}

std::shared_ptr<IDishProcessorData> TransformerDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<TransformerData>(
      std::static_pointer_cast<const TransformerDataContainer>(self));
}

// Repeats the three fields of TransformerDataContainer and adds maxFillCount and
// refillDishRequired. The two registrations are separate, so a field added to one does not appear
// in the other.
void TransformerRefillableDataContainer::Describe(
    Base::TypeBuilder<TransformerRefillableDataContainer> type) {
  type.Named("Simmerak.Data.TransformerRefillableDataContainer")
      .Struct()
      .Field("id", &TransformerRefillableDataContainer::id,
             IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &TransformerRefillableDataContainer::nameLocaleKey)
      .Field("maxFillCount", &TransformerRefillableDataContainer::maxFillCount)
      .Field("refillDishRequired", &TransformerRefillableDataContainer::refillDishRequired)
      .Field("transitions", &TransformerRefillableDataContainer::transitions);
}

// The cast must name this very class. A cast to another container class would compile too, since
// they share the interface, but reading through the result would be undefined behaviour.
std::shared_ptr<IDishProcessorData> TransformerRefillableDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<TransformerRefillableData>(
      std::static_pointer_cast<const TransformerRefillableDataContainer>(self));
}

// The fuel fields are registered whether or not fuelBased is set, and nothing here checks their
// ranges or ties them to that flag.
void TemporalTransformerDataContainer::Describe(
    Base::TypeBuilder<TemporalTransformerDataContainer> type) {
  type.Named("Simmerak.Data.TemporalTransformerDataContainer")
      .Struct()
      .Field("id", &TemporalTransformerDataContainer::id,
             IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &TemporalTransformerDataContainer::nameLocaleKey)
      .Field("capacity", &TemporalTransformerDataContainer::capacity)
      .Field("time", &TemporalTransformerDataContainer::time)
      .Field("validInputs", &TemporalTransformerDataContainer::validInputs)
      .Field("transitions", &TemporalTransformerDataContainer::transitions)
      .Field("fuelBased", &TemporalTransformerDataContainer::fuelBased)
      .Field("fullFuelTime", &TemporalTransformerDataContainer::fullFuelTime)
      .Field("fuelAdditionPercentage", &TemporalTransformerDataContainer::fuelAdditionPercentage)
      .Field("fuelBoostThreshold", &TemporalTransformerDataContainer::fuelBoostThreshold)
      .Field("boostPerecentage", &TemporalTransformerDataContainer::boostPerecentage);
}

std::shared_ptr<IDishProcessorData> TemporalTransformerDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<TemporalTransformerData>(
      std::static_pointer_cast<const TemporalTransformerDataContainer>(self));
}

// One time is registered for the whole device beside its transitions, whereas
// TransformerDataContainer registers no time of its own.
void DelayedTransformerDataContainer::Describe(
    Base::TypeBuilder<DelayedTransformerDataContainer> type) {
  type.Named("Simmerak.Data.DelayedTransformerDataContainer")
      .Struct()
      .Field("id", &DelayedTransformerDataContainer::id,
             IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &DelayedTransformerDataContainer::nameLocaleKey)
      .Field("time", &DelayedTransformerDataContainer::time)
      .Field("transitions", &DelayedTransformerDataContainer::transitions);
}

std::shared_ptr<IDishProcessorData> DelayedTransformerDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<DelayedTransformerData>(
      std::static_pointer_cast<const DelayedTransformerDataContainer>(self));
}

// Registers a capacity and a requirement, but no time, dish or transitions.
void ContainerDataContainer::Describe(Base::TypeBuilder<ContainerDataContainer> type) {
  type.Named("Simmerak.Data.ContainerDataContainer")
      .Struct()
      .Field("id", &ContainerDataContainer::id)
      .Field("nameLocaleKey", &ContainerDataContainer::nameLocaleKey)
      .Field("capacity", &ContainerDataContainer::capacity)
      .Field("requirement", &ContainerDataContainer::requirement);
}

std::shared_ptr<IDishProcessorData> ContainerDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<ContainerData>(
      std::static_pointer_cast<const ContainerDataContainer>(self));
}

// emptySpot is registered under the same name in AssemblerGeneratorDataContainer, but the two are
// independent entries and have to be changed separately.
void AssemblySpotDataContainer::Describe(Base::TypeBuilder<AssemblySpotDataContainer> type) {
  type.Named("Simmerak.Data.AssemblySpotDataContainer")
      .Struct()
      .Field("id", &AssemblySpotDataContainer::id, IdFieldAttribute{IdAttributeType::DishProcessor})
      .Field("nameLocaleKey", &AssemblySpotDataContainer::nameLocaleKey)
      .Field("capacity", &AssemblySpotDataContainer::capacity)
      .Field("fakeDependencyIds", &AssemblySpotDataContainer::fakeDependencyIds)
      .Field("emptySpot", &AssemblySpotDataContainer::emptySpot)
      .Field("assembliesData", &AssemblySpotDataContainer::assembliesData);
}

// A further device family needs this pair of methods on its container and also a node class whose
// Containers() returns it, since Initialize reaches containers only through nodes.
std::shared_ptr<IDishProcessorData> AssemblySpotDataContainer::CreateRecord(
    std::shared_ptr<const IDishProcessorDataContainer> self) const {
  return std::make_shared<AssemblySpotData>(
      std::static_pointer_cast<const AssemblySpotDataContainer>(self));
}

// generatedDish is a single member, so there is no empty list to guard against. The utility
// decides whether there is an ingredient, and its optional is passed on unchanged.
std::optional<DishComponentData> GeneratorData::GeneratedIngredient() const {
  return DishDataUtility::GetFirstIngredientId(data->generatedDish);
}

// Only the first dish counts, and within it the ingredient is chosen by
// generatedIdForPriceCompare, not by position. With dishes A and B, B never affects the result.
std::optional<DishComponentData> MultiGeneratorData::GeneratedIngredient() const {
  // front() on an empty vector is undefined behaviour, so a device without dishes has to return
  // here.
  if (data->generatedDishes.empty()) return std::nullopt;
  return DishDataUtility::GetNamedIngredientId(data->generatedDishes.front(),
                                               data->generatedIdForPriceCompare);
}

namespace {
// Gives the transforming records below one common rule: the first transition decides, and no
// transitions means no value. With two transitions configured, swapping them can change the
// answer, while editing the second cannot.
std::optional<DishComponentData> FirstAdded(const std::vector<TransitionData>& transitions) {
  if (transitions.empty()) return std::nullopt;
  return DishDataUtility::GetFirstAddedIngredientId(transitions.front());
}
}  // namespace

std::optional<DishComponentData> TransformerData::GeneratedIngredient() const {
  return FirstAdded(data->transitions);
}

// The refill settings play no part in the answer, so it follows the same rule as for a plain
// transformer.
std::optional<DishComponentData> TransformerRefillableData::GeneratedIngredient() const {
  return FirstAdded(data->transitions);
}

std::optional<DishComponentData> DelayedTransformerData::GeneratedIngredient() const {
  return FirstAdded(data->transitions);
}

// --- Reader --------------------------------------------------------------------------------

void DishProcessorsCoreConfig::Initialize(std::function<void(bool)>) {
  // Results gather in locals and reach the members only after the loops. A repeated call therefore
  // replaces the earlier content and does not add to it, and an exception that escapes the loops
  // leaves the members as they were.
  std::vector<std::string> ids;
  std::map<std::string, std::shared_ptr<IDishProcessorData>> byId;
  std::map<std::string, std::vector<std::string>> perRestaurant;
  for (const auto& node : ConfigNodes::ConfigNodeUtility::FindAllDishProcessorConfigNodes()) {
    for (const auto& container : node->Containers()) {
      // The try block covers a single container, so a bad one costs only its own registration and
      // the remaining containers and nodes are still read. The Containers() call itself lies
      // outside it.
      try {
        // The container is passed to its own method because the pointer, unlike `this` inside the
        // method, carries the shared ownership of the node.
        auto record = container->CreateRecord(container);
        // A container that yields no record is passed over without a log entry; record->Id() below
        // needs a non-null record.
        if (!record) continue;
        ids.push_back(record->Id());
        // emplace leaves an existing entry untouched and returns false, so the first device with
        // an ID wins. The throw jumps to the catch below and thereby also skips the restaurant's
        // list. The map spans all restaurants: if nodes for "diner" and "cafe" both yield a record
        // "grill", only the one met first is stored.
        if (!byId.emplace(record->Id(), record).second)
          throw std::invalid_argument("A device with the ID " + record->Id() +
                                      " is already defined.");
        // operator[] creates the list on first use. This line is reached only once a record has
        // been stored, so a restaurant without a stored record gets no entry.
        auto& list = perRestaurant[node->RestaurantId()];
        const std::string stripped = IdUtility::StripItemLevel(container->Id());
        // Devices that differ only in level share one stripped ID, so three levels of one device
        // add a single entry, at the position of the first. The linear search keeps configuration
        // order, which a set sorted by ID would lose.
        if (std::find(list.begin(), list.end(), stripped) == list.end()) list.push_back(stripped);
      } catch (const std::exception& error) {
        // The message takes its details from the container, because no record exists when
        // CreateRecord was what failed.
        Log::Error("Instantiating dish processor " + container->Id() + " as type " +
                   std::string(container->DataType()) + " failed.\n" + error.what());
      }
    }
  }
  // The locals are not used again, so moving them avoids copying whole containers. The flag is set
  // last, when the lookup data is in place.
  allDishProcessorIds = std::move(ids);
  records = std::move(byId);
  idsByRestaurant = std::move(perRestaurant);
  isInitialized = true;
}

// Records handed out earlier stay valid, because their callers hold shared pointers. Lookups by ID
// find nothing from here until Initialize runs again.
void DishProcessorsCoreConfig::Deinitialize() {
  allDishProcessorIds.clear();
  records.clear();
  isInitialized = false;
}

// `data` is assigned in either case: a miss sets it to null, so a value the caller had in it
// before does not survive.
bool DishProcessorsCoreConfig::TryGetDishProcessorData(
    const std::string& fullId, std::shared_ptr<IDishProcessorData>& data) const {
  auto found = records.find(fullId);
  data = found == records.end() ? nullptr : found->second;
  // Initialize stores no null records, so false means that the ID is not registered.
  return data != nullptr;
}

// Logs an error on a miss but still returns null, so the caller has to check the result. Use
// TryGetDishProcessorData where a missing ID is expected.
std::shared_ptr<IDishProcessorData> DishProcessorsCoreConfig::GetDishProcessorData(
    const std::string& fullId) const {
  std::shared_ptr<IDishProcessorData> data;
  if (!TryGetDishProcessorData(fullId, data))
    Log::Error("No data defined for processor with ID " + fullId);
  return data;
}

// Joins ID and level into the full ID under which records are stored. A miss returns null without
// a log entry, unlike the overload above, so this one can be used to test whether a level exists.
std::shared_ptr<IDishProcessorData> DishProcessorsCoreConfig::GetDishProcessorData(
    const std::string& id, std::int32_t level) const {
  std::shared_ptr<IDishProcessorData> data;
  // The returned flag can be ignored, because `data` is null after a miss.
  TryGetDishProcessorData(IdUtility::AppendItemLevel(id, level), data);
  return data;
}

// Returns a copy, so the caller may change it freely. The IDs have their level stripped and need
// the overload with a level to find a record. An unknown restaurant gives an empty vector, not an
// error.
std::vector<std::string> DishProcessorsCoreConfig::GetDishProcessorIdsForRestaurant(
    const std::string& restaurantId) const {
  auto found = idsByRestaurant.find(restaurantId);
  return found == idsByRestaurant.end() ? std::vector<std::string>() : found->second;
}

// Goes through the registered records, so it has an effect only after Initialize has filled them.
void DishProcessorsCoreConfig::UnlockDefaultContent() {
  Configuration* configuration = Configuration::Current();
  // Without a current configuration or its upgrades nothing can be asked about defaults, so the
  // method returns with no content unlocked. The first test also guards the pointer used by the
  // second.
  if (!configuration || !configuration->Upgrades()) return;
  IContentState& state = ContentState::Current();
  // The map keys are full IDs, so each level of a device is tested and unlocked on its own. The
  // result of TryUnlock is not used.
  for (const auto& [id, record] : records)
    if (configuration->Upgrades()->IsUnlockedByDefault(id)) state.TryUnlock(id);
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

// The registered parent is Tarvello::ConfigNode, although the C++ class derives from the
// TypeEncodedConfigNode template.
void GeneratorsConfigNode::Describe(Base::TypeBuilder<GeneratorsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.GeneratorsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &GeneratorsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("generators", &GeneratorsConfigNode::generators);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>> GeneratorsConfigNode::Containers()
    const {
  // lock() yields an empty pointer when no shared_ptr owns the node, where shared_from_this()
  // would throw std::bad_weak_ptr. The returned pointers then refer to the node without keeping it
  // alive. Converting to const void drops the node type, so ShareContainers depends only on the
  // element type.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, generators);
}

void MultiGeneratorsConfigNode::Describe(Base::TypeBuilder<MultiGeneratorsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.MultiGeneratorsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &MultiGeneratorsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("multiGenerators", &MultiGeneratorsConfigNode::multiGenerators);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
MultiGeneratorsConfigNode::Containers() const {
  // The local owner goes away on return, but by then each returned pointer holds its own
  // reference. An empty device list returns no pointers and so keeps nothing alive.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, multiGenerators);
}

// restaurantId is tagged as a Restaurant ID, while the id of the containers in the list is tagged
// as a DishProcessor ID.
void RefillGeneratorsConfigNode::Describe(Base::TypeBuilder<RefillGeneratorsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.RefillGeneratorsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &RefillGeneratorsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("refillGenerators", &RefillGeneratorsConfigNode::refillGenerators);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
RefillGeneratorsConfigNode::Containers() const {
  // In a const method weak_from_this() refers to a const node, so the result gives read access to
  // the devices and no way to change them.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, refillGenerators);
}

void AssemblerGeneratorsConfigNode::Describe(
    Base::TypeBuilder<AssemblerGeneratorsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.AssemblerGeneratorsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &AssemblerGeneratorsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("assemblerGenerators", &AssemblerGeneratorsConfigNode::assemblerGenerators);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
AssemblerGeneratorsConfigNode::Containers() const {
  // Three devices give three pointers with one common reference count. The node is freed only when
  // the last of them and all other owners are gone.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, assemblerGenerators);
}

void TransformersConfigNode::Describe(Base::TypeBuilder<TransformersConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.TransformersConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &TransformersConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("transformers", &TransformersConfigNode::transformers);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>> TransformersConfigNode::Containers()
    const {
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, transformers);
}

// The field name "transformers" is also registered by TransformersConfigNode, so only the type
// name tells the two registrations apart.
void TransformersRefillableConfigNode::Describe(
    Base::TypeBuilder<TransformersRefillableConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.TransformersRefillableConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &TransformersRefillableConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("transformers", &TransformersRefillableConfigNode::transformers);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
TransformersRefillableConfigNode::Containers() const {
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, transformers);
}

void TemporalTransformersConfigNode::Describe(
    Base::TypeBuilder<TemporalTransformersConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.TemporalTransformersConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &TemporalTransformersConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("temporalTransformers", &TemporalTransformersConfigNode::temporalTransformers);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
TemporalTransformersConfigNode::Containers() const {
  // A new vector is built on each call, so a caller that needs the list repeatedly does better to
  // keep the result.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, temporalTransformers);
}

void DelayedTransformersConfigNode::Describe(
    Base::TypeBuilder<DelayedTransformersConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.DelayedTransformersConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &DelayedTransformersConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("delayedTransformers", &DelayedTransformersConfigNode::delayedTransformers);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
DelayedTransformersConfigNode::Containers() const {
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, delayedTransformers);
}

void ContainersConfigNode::Describe(Base::TypeBuilder<ContainersConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.ContainersConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &ContainersConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("containers", &ContainersConfigNode::containers);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>> ContainersConfigNode::Containers()
    const {
  // The argument below is the member vector `containers`, not a recursive call of this method; the
  // names differ only in case.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, containers);
}

void AssemblySpotsConfigNode::Describe(Base::TypeBuilder<AssemblySpotsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.AssemblySpotsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Implements<IDishProcessorsConfigNode>()
      .Field("restaurantId", &AssemblySpotsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("assemblySpots", &AssemblySpotsConfigNode::assemblySpots);
}

std::vector<std::shared_ptr<const IDishProcessorDataContainer>>
AssemblySpotsConfigNode::Containers() const {
  // The pointers follow the order of assemblySpots, and Initialize registers the devices in that
  // same order.
  std::shared_ptr<const void> owner = weak_from_this().lock();
  return ShareContainers(owner, assemblySpots);
}

}  // namespace Simmerak::Data::ConfigNodes
