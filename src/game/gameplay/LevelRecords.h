#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/DishData.h"
#include "game/config/DishProcessorData.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelSummaryData.h"
#include "game/config/RestaurantGameEnums.h"
#include "game/config/SpecialCustomersConfig.h"

namespace Simmerak::Data {
class LevelData;
}

/// What the kitchen rules read of the game configuration: device records by kind, the stage, the
/// restaurant, landmarks, special customers and their skill strengths. The game flow fills them
/// from the configuration's records when it enters a level; the rules never reach past them.
namespace Simmerak::Gameplay::Restaurants::Records {

using Data::DishAssemblyData;
using Data::DishComponentData;
using Data::DishData;
using Data::DishLayerData;
using Data::DishTransitionType;
using Data::LeveledItemData;
using Data::LevelSummaryData;
using Data::RestaurantGameFailCondition;
using Data::RestaurantGameGoal;
using Data::RestaurantGameRestriction;
using Data::SpecialCustomersSettings;
using Data::TransitionData;
using Data::Enums::HasFlag;

/// The device class a record configures; fixed by the record kind.
enum class DishProcessorType {
  Generator,
  MultiGenerator,
  RefillGenerator,
  AssemblerGenerator,
  Transformer,
  TransformerRefillable,
  DelayedTransformer,
  TemporalTransformer,
  Container,
  AssemblySpot,
};

using Data::GenerationType;

/// A kitchen device record. `Id` is the full content id, possibly with a "+level" suffix.
class IDishProcessorData {
 public:
  virtual ~IDishProcessorData() = default;
  virtual DishProcessorType ProcessorType() const = 0;

  std::string Id;
  std::string Name;
  std::string NameLocaleKey;
};

/// Records whose device makes one dish from nothing (for assemblers, their empty spot).
class IDishGeneratorDataProvider {
 public:
  virtual ~IDishGeneratorDataProvider() = default;
  virtual const DishData& GeneratedDish() const = 0;
};

class IDishesGeneratorDataProvider {
 public:
  virtual ~IDishesGeneratorDataProvider() = default;
  virtual const std::vector<DishData>& GeneratedDishes() const = 0;
};

class IDishFakeDependencyProcessorProvider {
 public:
  virtual ~IDishFakeDependencyProcessorProvider() = default;
  /// Absent when the record names none.
  virtual const std::optional<std::vector<std::string>>& FakeDependencyIds() const = 0;
};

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

class GeneratorData final : public IDishProcessorData, public IDishGeneratorDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::Generator; }
  const DishData& GeneratedDish() const override { return generatedDish; }

  DishData generatedDish;
  int Capacity = 0;
  int Time = 0;
  GenerationType generationType = GenerationType::Single;
  int BulkSize = 0;
  bool RequireInput = false;
};

class MultiGeneratorData final : public IDishProcessorData, public IDishesGeneratorDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::MultiGenerator; }
  const std::vector<DishData>& GeneratedDishes() const override { return generatedDishes; }

  std::vector<DishData> generatedDishes;
  int Capacity = 0;
  int Time = 0;
};

class RefillGeneratorData final : public IDishProcessorData, public IDishGeneratorDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::RefillGenerator; }
  const DishData& GeneratedDish() const override { return generatedDish; }

  DishData generatedDish;
  int Time = 0;
  int BulkSize = 0;
  bool RequireInput = false;
};

class AssemblerGeneratorData final : public IDishProcessorData, public IDishGeneratorDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::AssemblerGenerator; }
  const DishData& GeneratedDish() const override { return EmptySpot; }

  int RequiredComponentsToGenerate = 0;
  int Time = 0;
  bool RequireInput = false;
  int Capacity = 1;
  DishData EmptySpot;
};

class TransformerData final : public IDishProcessorData, public IDishTransitionDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::Transformer; }
  const std::vector<TransitionData>& Transitions() const override { return transitions; }

  std::vector<TransitionData> transitions;
};

class TransformerRefillableData final : public IDishProcessorData,
                                        public IDishTransitionDataProvider {
 public:
  DishProcessorType ProcessorType() const override {
    return DishProcessorType::TransformerRefillable;
  }
  const std::vector<TransitionData>& Transitions() const override { return transitions; }

  int MaxFillCount = 0;
  DishData RefillDishRequired;
  std::vector<TransitionData> transitions;
};

class DelayedTransformerData final : public IDishProcessorData, public IDishTransitionDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::DelayedTransformer; }
  const std::vector<TransitionData>& Transitions() const override { return transitions; }

  std::vector<TransitionData> transitions;
  int Time = 0;
};

class TemporalTransformerData final : public IDishProcessorData,
                                      public IDishTransitionDataProvider {
 public:
  DishProcessorType ProcessorType() const override {
    return DishProcessorType::TemporalTransformer;
  }
  const std::vector<TransitionData>& Transitions() const override { return transitions; }

  int Capacity = 0;
  int Time = 0;
  std::vector<DishData> ValidInputs;
  std::vector<TransitionData> transitions;
  bool FuelBased = false;
  float FullFuelTime = 0;
  float FuelAdditionPercentage = 0;
  float FuelBoostThreshold = 0;
  float BoostPerecentage = 0;
};

class ContainerData final : public IDishProcessorData {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::Container; }

  int Capacity = 0;
  DishData Requirement;
};

class AssemblySpotData final : public IDishProcessorData,
                               public IDishGeneratorDataProvider,
                               public IDishFakeDependencyProcessorProvider,
                               public IDishAssemblyDataProvider {
 public:
  DishProcessorType ProcessorType() const override { return DishProcessorType::AssemblySpot; }
  const DishData& GeneratedDish() const override { return EmptySpot; }
  const std::optional<std::vector<std::string>>& FakeDependencyIds() const override {
    return fakeDependencyIds;
  }
  const std::vector<DishAssemblyData>& AssembliesData() const override { return assembliesData; }

  int Capacity = 0;
  DishData EmptySpot;
  std::vector<DishAssemblyData> assembliesData;
  std::optional<std::vector<std::string>> fakeDependencyIds;
};

/// One stage of a restaurant level, as the rules read it. `record` is the configuration's own
/// stage record when the level came from the configuration.
struct LevelData {
  std::shared_ptr<Data::LevelData> record;
  std::string RestaurantId;
  int LevelIndex = 0;
  int StageIndex = 0;
  int PlayTime = 0;
  bool UseTimeLimit = false;
  int CustomersCount = 8;
  int CustomerWaitingTime = 60;
  int OrdersPlaced = 20;
  float IngredientRatio = 0.6f;
  std::vector<std::string> ThroughputIds;
  std::vector<float> ThroughputShares;
  RestaurantGameRestriction GameRestriction = RestaurantGameRestriction::None;
  RestaurantGameGoal GoalType = RestaurantGameGoal::None;
  RestaurantGameFailCondition FailCondition = RestaurantGameFailCondition::None;
  int CustomersToWin = 0;
  int DishesToWin = 0;
  int CashToWin = 0;
  int LikesToWin = 0;
  bool NoCanceledOrders = false;
  bool DontBin = false;
  bool DontBurn = false;
  int HardReward = 0;
};

/// One row of the combo table.
struct ComboData {
  float TimeLimit = 0;
  int CumulatedSoftCurrencyBonus = 0;
};

/// What the level reads of a restaurant record.
struct RestaurantData {
  std::string Id;
  std::string SceneName;
  std::vector<std::string> DishProcessorIds;
  int LevelGroupCount = 0;
  bool IsFoodFestival = false;
};

/// What the level reads of a landmark record.
struct LandmarkData {
  std::string Id;
  std::string SpecialCustomerID;
  int CurrentLevel = 0;
};

struct FoodFestivalRewardsAmount {
  std::string rewardId;
  int amount = 0;
};

/// What the level reads of a special customer record.
struct SpecialCustomerData {
  std::string Id;
  std::string SkillTypeName;
  std::string AudioClipName;
};

}  // namespace Simmerak::Gameplay::Restaurants::Records
