#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/config/DishData.h"

namespace Simmerak::Data {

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

enum class GenerationType { Single = 0, Bulk = 1, Parallel = 2 };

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

}  // namespace Simmerak::Data
