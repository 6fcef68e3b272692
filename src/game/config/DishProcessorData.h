/*
 * Pairs the definition of each kitchen device, a container, with a read-only record class over it.
 * A container names its record class through DataType() and makes the record in CreateRecord();
 * the record in turn names the gameplay class through ProcessorType(). DishProcessorRecord
 * supplies the id and names, and small interfaces such as IDishHolderData let code ask for one
 * ability without knowing the device. A record shares its container instead of copying it, so the
 * references its getters return point into the container and last as long as that does.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/DataOperator.h"
#include "game/config/DishData.h"

namespace Simmerak::Data {

// Containers return records and records are built over containers, so one side has to be declared
// first. A shared_ptr return type does not need the complete class.
class IDishProcessorData;

/// How a generator fills its places: one timer for the first free place, one timer for up to
/// `bulkSize` places, or one timer per place.
enum class GenerationType : std::int32_t { Single = 0, Bulk = 1, Parallel = 2 };

/// The definition of one level of one kitchen device, as the configuration holds it. Each
/// container names the record class it becomes.
class IDishProcessorDataContainer {
 public:
  // Virtual so that deleting through a pointer to this interface also destroys the strings and
  // dishes of the actual container.
  virtual ~IDishProcessorDataContainer() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& NameKey() const = 0;
  /// The registered full name of the record class.
  virtual std::string_view DataType() const = 0;
  /// A new record over this container, which `self` shares.
  virtual std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const = 0;
};

/// Fields every device container starts with.
struct DishProcessorDataContainerBase : IDishProcessorDataContainer {
  const std::string& Id() const override { return id; }
  const std::string& NameKey() const override { return nameLocaleKey; }

  // Records read this field and the next directly through their shared pointer to the container,
  // not through the two getters above. A container type used with DishProcessorRecord must
  // therefore have members with these names.
  std::string id;
  std::string nameLocaleKey;
};

// Left at its defaults, this is a Single generator with no time, no capacity and an input
// required.
struct GeneratorDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<GeneratorDataContainer> type);
  // The view refers to a string literal, so it outlives the container. The text must stay equal to
  // the name under which the record class is registered.
  std::string_view DataType() const override { return "Simmerak.Data.GeneratorData"; }
  // `self` arrives as a pointer to the interface, but the record's constructor takes a pointer to
  // this exact container type, so an implementation has to convert it first.
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  // Passed through unchanged by the record's Time(), so any conversion of units is up to the
  // reader of that value.
  std::int32_t time = 0;
  // A container covers one level of the device, so a device that grows from 2 places to 3 needs
  // two containers.
  std::int32_t capacity = 0;
  GenerationType generationType = GenerationType::Single;
  // Matters for GenerationType::Bulk, where a value of 3 lets one timer fill up to three free
  // places.
  std::int32_t bulkSize = 1;
  bool requireInput = true;
  DishData generatedDish;
};

// Holds a list of dishes where GeneratorDataContainer holds one, and has no generation type, bulk
// size or input flag.
struct MultiGeneratorDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<MultiGeneratorDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.MultiGeneratorData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t time = 0;
  std::int32_t capacity = 0;
  // Handed out as it stands; nothing here checks that it matches one of the generated dishes.
  std::string generatedIdForPriceCompare;
  std::vector<DishData> generatedDishes;
};

// Has a bulk size but neither a capacity nor a generation type, so its record does not implement
// IDishHolderData.
struct RefillGeneratorDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<RefillGeneratorDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.RefillGeneratorData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t time = 0;
  std::int32_t bulkSize = 1;
  bool requireInput = true;
  DishData generatedDish;
};

// There is no capacity field: the record answers 1 by itself.
struct AssemblerGeneratorDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<AssemblerGeneratorDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.AssemblerGeneratorData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t requiredComponentsToGenerate = 0;
  std::int32_t time = 0;
  // False by default, unlike in the other two containers with this flag, so a definition that
  // leaves it out means something different here.
  bool requireInput = false;
  // Doubles as the generated dish: the record returns it from both GeneratedDish() and
  // EmptySpot().
  DishData emptySpot;
};

// Transitions are all it adds: with no time or capacity, its record offers neither.
struct TransformerDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<TransformerDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.TransformerData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::vector<TransitionData> transitions;
};

// A transformer's transitions plus a fill limit and the dish that refills it. Both extras are
// reachable through the concrete record class alone, not through an interface.
struct TransformerRefillableDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<TransformerRefillableDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.TransformerRefillableData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t maxFillCount = 0;
  DishData refillDishRequired;
  std::vector<TransitionData> transitions;
};

struct TemporalTransformerDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<TemporalTransformerDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.TemporalTransformerData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t capacity = 0;
  std::int32_t time = 0;
  // Kept apart from the transitions; nothing here ties the two lists together, so a change to one
  // may call for a change to the other.
  std::vector<DishData> validInputs;
  std::vector<TransitionData> transitions;
  // Switches the meaning of the four values below. They have non-zero defaults even when this is
  // false, so test it before using them.
  bool fuelBased = false;
  float fullFuelTime = 16;
  // This default and the two after it are fractions of one, 0.25 and not 25; keep to that scale
  // when setting them.
  float fuelAdditionPercentage = 0.25f;
  float fuelBoostThreshold = 0.5f;
  float boostPerecentage = 0.5f;
};

// Timed like the temporal transformer, but without a capacity, a list of inputs or fuel.
struct DelayedTransformerDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<DelayedTransformerDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.DelayedTransformerData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t time = 0;
  std::vector<TransitionData> transitions;
};

// Has no time, transitions or generated dish: it is described by how much it holds and by one
// required dish.
struct ContainerDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<ContainerDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.ContainerData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t capacity = 0;
  DishData requirement;
};

struct AssemblySpotDataContainer : DishProcessorDataContainerBase {
  static void Describe(Base::TypeBuilder<AssemblySpotDataContainer> type);
  std::string_view DataType() const override { return "Simmerak.Data.AssemblySpotData"; }
  std::shared_ptr<IDishProcessorData> CreateRecord(
      std::shared_ptr<const IDishProcessorDataContainer> self) const override;

  std::int32_t capacity = 0;
  // Ids rather than pointers: nothing here checks that they name existing devices.
  std::vector<std::string> fakeDependencyIds;
  DishData emptySpot;
  std::vector<DishAssemblyData> assembliesData;
};

/// The read-only record of one level of one kitchen device.
class IDishProcessorData {
 public:
  // Each record also derives from DataOperator and often from several interfaces. Virtual
  // destructors on all of them allow deletion through any of these bases.
  virtual ~IDishProcessorData() = default;
  virtual const std::string& Id() const = 0;
  /// The localized name, looked up at every call.
  virtual std::string Name() const = 0;
  virtual const std::string& NameLocaleKey() const = 0;
  /// The registered full name of the device class that the kitchen builds from this record
  /// (its one constructor argument), such as "Simmerak.Gameplay.Restaurants.Generator".
  virtual std::string_view ProcessorType() const = 0;
};

/// A device whose income stands for one ingredient.
class IIngredientGeneratorData {
 public:
  virtual ~IIngredientGeneratorData() = default;
  // The optional may be empty, so test it before use. TemporalTransformerData does not implement
  // this interface although it has transitions.
  virtual std::optional<DishComponentData> GeneratedIngredient() const = 0;
};
// For the assembler generator and the assembly spot the answer is the empty spot, so "generated"
// here does not always mean a dish made by a timer.
class IDishGeneratorDataProvider {
 public:
  virtual ~IDishGeneratorDataProvider() = default;
  virtual const DishData& GeneratedDish() const = 0;
};
// Separate from the single-dish interface: MultiGeneratorData implements this one and not the
// other, so code that handles all generators has to ask for both.
class IDishesGeneratorDataProvider {
 public:
  virtual ~IDishesGeneratorDataProvider() = default;
  virtual const std::vector<DishData>& GeneratedDishes() const = 0;
};
class ITemporalProcessorData {
 public:
  virtual ~ITemporalProcessorData() = default;
  virtual std::int32_t Time() const = 0;
};
// RefillGeneratorData and DelayedTransformerData are not holders, so a dynamic_cast of them to
// this interface gives null.
class IDishHolderData {
 public:
  virtual ~IDishHolderData() = default;
  virtual std::int32_t Capacity() const = 0;
};
// Implemented by the four transformer records, which lets code walk their transitions without
// telling them apart.
class IDishTransitionDataProvider {
 public:
  virtual ~IDishTransitionDataProvider() = default;
  virtual const std::vector<TransitionData>& Transitions() const = 0;
};
class IDishAssemblyDataProvider {
 public:
  virtual ~IDishAssemblyDataProvider() = default;
  virtual const std::vector<DishAssemblyData>& AssembliesData() const = 0;
};
class IDishFakeDependencyProcessorProvider {
 public:
  virtual ~IDishFakeDependencyProcessorProvider() = default;
  virtual const std::vector<std::string>& FakeDependencyIds() const = 0;
};

/// The record base: the container's id and name.
template <typename C>
class DishProcessorRecord : public DataOperator<C>, public IDishProcessorData {
 public:
  using DataOperator<C>::DataOperator;
  // `this->` is required because the base class depends on C, and a bare `data` would not be
  // looked up there. The concrete records below derive from a fixed specialization and can use
  // `data` directly. The pointer is not checked, so a record must be built over a non-null
  // container.
  const std::string& Id() const override { return this->data->id; }
  std::string Name() const override;
  const std::string& NameLocaleKey() const override { return this->data->nameLocaleKey; }
};

/// Looks a name key up in the active language.
std::string LocalizedText(const std::string& key);

// Defined below LocalizedText because that function must be declared before the template uses it:
// lookup through the std::string argument searches namespace std, not this one.
template <typename C>
std::string DishProcessorRecord<C>::Name() const {
  return LocalizedText(this->data->nameLocaleKey);
}

// The inherited constructor takes a shared pointer to a const GeneratorDataContainer, so the
// record can read the definition but not alter it.
class GeneratorData : public DishProcessorRecord<GeneratorDataContainer>,
                      public IIngredientGeneratorData,
                      public IDishGeneratorDataProvider,
                      public ITemporalProcessorData,
                      public IDishHolderData {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.Generator";
  }
  std::optional<DishComponentData> GeneratedIngredient() const override;
  const DishData& GeneratedDish() const override { return data->generatedDish; }
  std::int32_t Time() const override { return data->time; }
  std::int32_t Capacity() const override { return data->capacity; }
  // The return type is qualified because the method's own name hides the enum inside the class.
  // `Data::` still finds the namespace, since lookup before `::` ignores the inherited Data()
  // method.
  Data::GenerationType GenerationType() const { return data->generationType; }
  std::int32_t BulkSize() const { return data->bulkSize; }
  bool RequireInput() const { return data->requireInput; }
};

// Offers its dishes as a list and so has no GeneratedDish(); code looking for
// IDishGeneratorDataProvider will not find this record.
class MultiGeneratorData : public DishProcessorRecord<MultiGeneratorDataContainer>,
                           public IIngredientGeneratorData,
                           public IDishesGeneratorDataProvider,
                           public ITemporalProcessorData,
                           public IDishHolderData {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.MultiGenerator";
  }
  /// Null for a multi-generator without variants.
  std::optional<DishComponentData> GeneratedIngredient() const override;
  const std::vector<DishData>& GeneratedDishes() const override { return data->generatedDishes; }
  std::int32_t Time() const override { return data->time; }
  std::int32_t Capacity() const override { return data->capacity; }
  const std::string& GeneratedIdForPriceCompare() const { return data->generatedIdForPriceCompare; }
};

class RefillGeneratorData : public DishProcessorRecord<RefillGeneratorDataContainer>,
                            public IDishGeneratorDataProvider,
                            public ITemporalProcessorData {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.RefillGenerator";
  }
  const DishData& GeneratedDish() const override { return data->generatedDish; }
  std::int32_t Time() const override { return data->time; }
  // Readable through this class alone: no interface here carries the bulk size or the input flag.
  std::int32_t BulkSize() const { return data->bulkSize; }
  bool RequireInput() const { return data->requireInput; }
};

class AssemblerGeneratorData : public DishProcessorRecord<AssemblerGeneratorDataContainer>,
                               public IDishGeneratorDataProvider,
                               public IDishHolderData {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.AssemblerGenerator";
  }
  const DishData& GeneratedDish() const override { return data->emptySpot; }
  /// Always 1.
  std::int32_t Capacity() const override { return 1; }
  void SetCapacity(std::int32_t) {}
  std::int32_t RequiredComponentsToGenerate() const { return data->requiredComponentsToGenerate; }
  // Not an override: the class does not implement ITemporalProcessorData, so code that finds timed
  // devices through that interface passes this one by.
  std::int32_t Time() const { return data->time; }
  bool RequireInput() const { return data->requireInput; }
  const DishData& EmptySpot() const { return data->emptySpot; }
};

class TransformerData : public DishProcessorRecord<TransformerDataContainer>,
                        public IIngredientGeneratorData,
                        public IDishTransitionDataProvider {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.Transformer";
  }
  std::optional<DishComponentData> GeneratedIngredient() const override;
  // Returns the container's own vector, not a copy; keep the record or its SharedData() alive
  // while iterating.
  const std::vector<TransitionData>& Transitions() const override { return data->transitions; }
};

class TransformerRefillableData : public DishProcessorRecord<TransformerRefillableDataContainer>,
                                  public IIngredientGeneratorData,
                                  public IDishTransitionDataProvider {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.TransformerRefillable";
  }
  std::optional<DishComponentData> GeneratedIngredient() const override;
  const std::vector<TransitionData>& Transitions() const override { return data->transitions; }
  std::int32_t MaxFillCount() const { return data->maxFillCount; }
  const DishData& RefillDishRequired() const { return data->refillDishRequired; }
};

// Combines time, capacity and transitions, the only record here to implement all three interfaces.
class TemporalTransformerData : public DishProcessorRecord<TemporalTransformerDataContainer>,
                                public ITemporalProcessorData,
                                public IDishHolderData,
                                public IDishTransitionDataProvider {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.TemporalTransformer";
  }
  std::int32_t Time() const override { return data->time; }
  std::int32_t Capacity() const override { return data->capacity; }
  const std::vector<TransitionData>& Transitions() const override { return data->transitions; }
  const std::vector<DishData>& ValidInputs() const { return data->validInputs; }
  bool FuelBased() const { return data->fuelBased; }
  // This and the next three getters return the container's values without looking at FuelBased(),
  // so a device without fuel still reports 16 here by default.
  float FullFuelTime() const { return data->fullFuelTime; }
  float FuelAdditionPercentage() const { return data->fuelAdditionPercentage; }
  float FuelBoostThreshold() const { return data->fuelBoostThreshold; }
  float BoostPerecentage() const { return data->boostPerecentage; }
};

class DelayedTransformerData : public DishProcessorRecord<DelayedTransformerDataContainer>,
                               public IIngredientGeneratorData,
                               public ITemporalProcessorData,
                               public IDishTransitionDataProvider {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.DelayedTransformer";
  }
  std::optional<DishComponentData> GeneratedIngredient() const override;
  std::int32_t Time() const override { return data->time; }
  const std::vector<TransitionData>& Transitions() const override { return data->transitions; }
};

// Capacity is its one shared ability; the required dish has to be read through this class.
class ContainerData : public DishProcessorRecord<ContainerDataContainer>, public IDishHolderData {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.Container";
  }
  std::int32_t Capacity() const override { return data->capacity; }
  const DishData& Requirement() const { return data->requirement; }
};

class AssemblySpotData : public DishProcessorRecord<AssemblySpotDataContainer>,
                         public IDishGeneratorDataProvider,
                         public IDishHolderData,
                         public IDishAssemblyDataProvider,
                         public IDishFakeDependencyProcessorProvider {
 public:
  using DishProcessorRecord::DishProcessorRecord;
  std::string_view ProcessorType() const override {
    return "Simmerak.Gameplay.Restaurants.AssemblySpot";
  }
  // The same object as EmptySpot(), so code that knows just the provider interface can still get
  // the dish of an unfilled spot.
  const DishData& GeneratedDish() const override { return data->emptySpot; }
  // Comes from the definition, in contrast to the assembler generator's fixed 1, so it can differ
  // between levels.
  std::int32_t Capacity() const override { return data->capacity; }
  const std::vector<DishAssemblyData>& AssembliesData() const override {
    return data->assembliesData;
  }
  const std::vector<std::string>& FakeDependencyIds() const override {
    return data->fakeDependencyIds;
  }
  const DishData& EmptySpot() const { return data->emptySpot; }
};

}  // namespace Simmerak::Data
