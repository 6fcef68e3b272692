#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// One step of the top bar's flying-icons table.
struct TopBarAnimData {
  static void Describe(Base::TypeBuilder<TopBarAnimData> type);

  std::int32_t requiredResourceAmount = 0;
  std::int32_t activeRewardsCount = 0;
  std::int32_t delayBetweenIconsAppear = 0;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class AnimationsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AnimationsConfigNode> type);
  static constexpr const char* ConfigKey = "AnimationsConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<TopBarAnimData> coinsAnimationsData;
  std::vector<TopBarAnimData> gemsAnimationsData;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class IAnimationsConfig : public Modules::IAsyncInit {
 public:
  /// The step with the largest threshold below `cash`, else the lowest step; an empty step
  /// (after an error) when the table has none.
  virtual TopBarAnimData GetTopBarCoinsAnimData(std::int32_t cash) const = 0;
  virtual TopBarAnimData GetTopBarGemsAnimData(std::int32_t cash) const = 0;
};

class AnimationsCoreConfig : public IAnimationsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override { isInitialized = false; }

  TopBarAnimData GetTopBarCoinsAnimData(std::int32_t cash) const override;
  TopBarAnimData GetTopBarGemsAnimData(std::int32_t cash) const override;

 private:
  using Steps = std::map<std::int32_t, TopBarAnimData, std::greater<>>;
  static TopBarAnimData Lookup(const Steps& steps, std::int32_t cash, const char* table);

  Steps topBarCoinsAnimData;
  Steps topBarGemsAnimData;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
