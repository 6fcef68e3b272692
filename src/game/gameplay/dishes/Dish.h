#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Gameplay::Restaurants {

/// Highest item level seen per ingredient id.
using LevelCache = std::map<std::string, int>;

/// One ingredient (or keyword) of a dish with its item level. Components share their record
/// with the definition they came from; only `Level` belongs to the component.
class DishComponent {
 public:
  explicit DishComponent(const Records::DishComponentData& data);
  explicit DishComponent(std::shared_ptr<const Records::DishComponentData> data);

  const std::string& Id() const { return data->id; }
  int Level = 0;
  bool IsEmpty() const { return data->IsEmpty(); }
  bool IsAnyRequirement() const { return data->IsAnyRequirement(); }
  bool IsOptional() const { return data->IsOptional(); }
  bool IsKept() const { return data->IsKept(); }
  bool IsAssembled() const { return data->IsAssembled(); }
  bool IsKeyword() const {
    return IsEmpty() || IsAnyRequirement() || IsOptional() || IsKept() || IsAssembled();
  }

  DishComponent Clone() const { return *this; }
  void ResolveLevel(const LevelCache* levelCache);
  std::string ToString() const;

 private:
  std::shared_ptr<const Records::DishComponentData> data;
};

/// A set of components; the first one gives the layer its meaning when it is a keyword.
class DishLayer {
 public:
  DishLayer() = default;
  explicit DishLayer(const Records::DishLayerData& data);
  explicit DishLayer(std::vector<DishComponent> components);

  const std::vector<DishComponent>& Components() const { return components; }
  std::vector<DishComponent>& Components() { return components; }
  bool ContainsComponent(const std::string& componentId) const;
  const DishComponent* TryGetComponent(const std::string& componentId) const;
  /// Throws when a component of that id is already in the layer.
  void AddComponent(DishComponent component);
  std::shared_ptr<DishLayer> Clone() const;
  bool ContainsComponentWithSubstring(const std::string& substring) const;

  static bool IsNullOrEmpty(const DishLayer* layer);
  bool IsOptional() const;
  bool IsKept() const;
  bool IsAssembled() const;
  bool UsesKeywords() const;
  bool MatchesAnyRequirement() const;
  bool HasCommonComponents(const DishLayer* compareWith) const;
  bool Matches(const DishLayer* target) const;
  static bool LayersMatch(const DishLayer* compared, const DishLayer* requirement);
  void ResolveComponentLevels(const LevelCache* levelCache);
  std::string ToString() const;

 private:
  std::vector<DishComponent> components;
  std::unordered_map<std::string, std::size_t> componentDict;
};

using DishLayerPtr = std::shared_ptr<DishLayer>;

/// A dish: an ordered list of layers. Also the form of every requirement (`Matches`).
class Dish {
 public:
  Dish() = default;
  explicit Dish(const Records::DishData& data);
  explicit Dish(std::vector<DishLayerPtr> layers);

  std::vector<DishLayerPtr> Layers;

  std::shared_ptr<Dish> Clone() const;
  /// Whether this dish satisfies `target` taken as a requirement.
  bool Matches(const Dish& target) const;
  bool ContainsComponent(const std::string& componentId) const;
  bool ContainsComponentWithSubstring(const std::string& substring) const;
  bool IsAssembled() const;
  LevelCache GetComponentLevelsData(LevelCache toPopulate = {}) const;
  void ResolveComponentLevels(const LevelCache* levelCache);
  int CalculateValue() const;
  std::string ToString() const;
};

using DishPtr = std::shared_ptr<Dish>;

/// Turns a dish matching `Source` into one shaped like `Target`.
class Transition {
 public:
  explicit Transition(const Records::TransitionData& data);
  Transition(DishPtr source, DishPtr target);

  DishPtr Source;
  DishPtr Target;
  Records::DishTransitionType TransitionType = Records::DishTransitionType::Default;

  bool Matches(const Dish* dish) const;
  /// The applied dish on a match, none otherwise.
  DishPtr TryApply(const Dish* dish, const LevelCache* levelCache) const;
  /// Expects a matching input.
  DishPtr Apply(const Dish& dish, const LevelCache* levelCache) const;
  std::string ToString() const;

 private:
  void ResolveBannedComponents();
  std::map<std::size_t, std::vector<std::string>> bannedComponents;
};

using TransitionPtr = std::shared_ptr<Transition>;

/// Combines the dish on a spot (the requirement) with an arriving dish (the trigger).
class DishAssembly {
 public:
  explicit DishAssembly(const Records::DishAssemblyData& data);

  Transition transition;
  DishPtr trigger;

  bool Matches(const Dish* preAssemblyState, const Dish* assemblyTrigger) const;
  DishPtr TryApply(const Dish* preAssemblyState, const Dish* assemblyTrigger,
                   const LevelCache* levelCache) const;
  DishPtr Apply(const Dish& preAssemblyState, const Dish& assemblyTrigger,
                const LevelCache* levelCache) const;
  std::string ToString() const;
};

class IDishProcessor;
class IDishTarget;

/// One requested move of a dish. The requester fills `dish`, `source` and `sourceSpotIndex`;
/// the target that accepts fills `target` and `targetSpotIndex`.
class DishTransferData {
 public:
  DishTransferData() = default;
  DishTransferData(DishPtr dish, IDishProcessor* source, int sourceSpotIndex)
      : source(source), sourceSpotIndex(sourceSpotIndex), dish(std::move(dish)) {}
  virtual ~DishTransferData() = default;

  IDishProcessor* source = nullptr;
  IDishTarget* target = nullptr;
  int sourceSpotIndex = -1;
  int targetSpotIndex = -1;
  DishPtr dish;
};

class DishAssemblyTransferData final : public DishTransferData {
 public:
  explicit DishAssemblyTransferData(const DishTransferData& from) : DishTransferData(from) {}
  int assemblyIndex = -1;
  DishPtr preAssemblyDish;
};

class TrashTransferData final : public DishTransferData {
 public:
  TrashTransferData() = default;
  explicit TrashTransferData(const DishTransferData& from) : DishTransferData(from) {}
  bool triggerFailCondition = true;
};

using TransferPtr = std::shared_ptr<DishTransferData>;

}  // namespace Simmerak::Gameplay::Restaurants
