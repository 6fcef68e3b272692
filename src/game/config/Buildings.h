#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

class IBuildingData;

/// The progress points that one building level costs; `id` is the building id with "+level".
struct BuildingLevelDataExternal {
  static void Describe(Base::TypeBuilder<BuildingLevelDataExternal> type);

  std::string id;
  std::int32_t progressPointsRequired = 0;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class BuildingLevelsExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<BuildingLevelsExternalConfigNode> type);
  static constexpr const char* ConfigKey = "BuildingLevelsExternalConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<BuildingLevelDataExternal> buildings;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class IBuildingsConfig : public Modules::IAsyncInit {
 public:
  /// The points a building level costs; 0 (after an error) when none is configured.
  virtual std::int32_t ProgressPointsRequiredForLevel(const std::string& buildingId,
                                                      std::int32_t level) const = 0;
  /// The restaurant or landmark of that id; null after an error.
  virtual std::shared_ptr<IBuildingData> GetBuildingData(const std::string& buildingId) const = 0;
  /// Unlocks in the save every building level that costs nothing.
  virtual void UnlockDefaultContent() = 0;
};

class CoreBuildingsConfig : public IBuildingsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  std::int32_t ProgressPointsRequiredForLevel(const std::string& buildingId,
                                              std::int32_t level) const override;
  std::shared_ptr<IBuildingData> GetBuildingData(const std::string& buildingId) const override;
  void UnlockDefaultContent() override;

 private:
  std::map<std::string, std::map<std::int32_t, std::int32_t>> progressPointsRequirements;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
