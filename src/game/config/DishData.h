#pragma once

#include <string>
#include <vector>

namespace Simmerak::Data {

/// One ingredient of a dish definition, or one of the five keywords that give a layer its
/// meaning by its first component. `level` 0 means the definition fixes no item level.
struct DishComponentData {
  std::string id;
  int level = 0;

  bool IsEmpty() const { return id == "none"; }
  bool IsAnyRequirement() const { return id == "any"; }
  bool IsOptional() const { return id == "optional"; }
  bool IsKept() const { return id == "keep"; }
  bool IsAssembled() const { return id == "assemble"; }
  bool IsKeyword() const {
    return IsEmpty() || IsAnyRequirement() || IsOptional() || IsKept() || IsAssembled();
  }
};

struct DishLayerData {
  std::vector<DishComponentData> components;
};

/// A dish as configured: an ordered list of layers.
struct DishData {
  std::vector<DishLayerData> layers;
};

enum class DishTransitionType { Default = 0, Burning = 1 };

struct TransitionData {
  DishTransitionType transitionType = DishTransitionType::Default;
  DishData sourceData;
  DishData targetData;
};

struct DishAssemblyData {
  DishData requirement;
  DishData trigger;
  DishData result;
};

}  // namespace Simmerak::Data
