#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"

namespace Simmerak::Data {

/// One component of a dish layer: an ingredient id (without level) and a level, or one of the
/// keywords "none", "any", "optional", "keep", "assemble". Level 0 means not fixed.
struct DishComponentData {
  static void Describe(Base::TypeBuilder<DishComponentData> type);
  static constexpr const char* NoneKeyword = "none";
  static constexpr const char* AnyKeyword = "any";
  static constexpr const char* OptionalKeyword = "optional";
  static constexpr const char* KeepKeyword = "keep";
  static constexpr const char* AssembleKeyword = "assemble";

  DishComponentData() = default;
  explicit DishComponentData(std::string componentId, std::int32_t componentLevel = 0)
      : id(std::move(componentId)), level(componentLevel) {}

  bool IsEmpty() const { return id == NoneKeyword; }
  bool IsAnyRequirement() const { return id == AnyKeyword; }
  bool IsOptional() const { return id == OptionalKeyword; }
  bool IsKept() const { return id == KeepKeyword; }
  bool IsAssembled() const { return id == AssembleKeyword; }
  bool IsKeyword() const;
  /// The id with "+" and the level, also for level 0.
  std::string ToString() const;

  bool operator==(const DishComponentData&) const = default;

  std::string id;
  std::int32_t level = 0;
};

/// One layer of a dish: its components.
struct DishLayerData {
  static void Describe(Base::TypeBuilder<DishLayerData> type);

  DishLayerData() = default;
  explicit DishLayerData(std::string first);
  DishLayerData(std::string first, std::string second);
  DishLayerData(std::string first, std::string second, std::string third);
  DishLayerData Clone() const { return *this; }

  std::vector<DishComponentData> components;
};

/// A dish: layers, the bottom one first.
struct DishData {
  static void Describe(Base::TypeBuilder<DishData> type);

  DishData() = default;
  explicit DishData(std::string componentId);

  std::vector<DishLayerData> layers;
};

/// What an assembly spot does: with `requirement` on the spot and `trigger` brought to it,
/// the spot holds `result`.
struct DishAssemblyData {
  static void Describe(Base::TypeBuilder<DishAssemblyData> type);

  DishData requirement;
  DishData trigger;
  DishData result;
};

enum class DishTransitionType : std::int32_t {
  Default = 0,
  /// Burning on a temporal transformer; its time comes from the global tuning.
  Burning = 1,
};

/// One dish transition of a device: `sourceData` becomes `targetData`.
struct TransitionData {
  static void Describe(Base::TypeBuilder<TransitionData> type);

  DishTransitionType transitionType = DishTransitionType::Default;
  DishData sourceData;
  DishData targetData;
};

/// An ingredient with its value per level (what it adds to a served dish's money).
struct IngredientData {
  static void Describe(Base::TypeBuilder<IngredientData> type);

  const std::string& Id() const { return id; }
  /// The localized name, looked up at every call.
  std::string Name() const;
  /// The value at a level from 1; 0 for any other level.
  std::int32_t GetValue(std::int32_t level) const;

  std::string id;
  std::string nameLocaleKey;
  std::vector<std::int32_t> valuesPerLevel;
};

/// Picks the representative ingredient of a dish or transition for the device records.
class DishDataUtility {
 public:
  static std::optional<DishComponentData> GetFirstIngredientId(const DishData& data);
  static std::optional<DishComponentData> GetFirstAddedIngredientId(const TransitionData& data);
  static std::optional<DishComponentData> GetNamedIngredientId(const DishData& data,
                                                               const std::string& name);
};

}  // namespace Simmerak::Data
