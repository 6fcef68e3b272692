/*
 * Turns the coin and gem step lists of the animations node into two maps sorted by falling
 * threshold, and picks the step for an amount from them. `Initialize` must run first, since a
 * lookup in an unfilled table logs an error. Both getters share one lookup and differ only in the
 * table they pass.
 */
#include "game/config/AnimationsConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/ConfigNodeBases.h"

namespace Simmerak::Data {

void TopBarAnimData::Describe(Base::TypeBuilder<TopBarAnimData> type) {
  type.Named("Simmerak.Data.TopBarAnimData")
      .Struct()
      .Field("requiredResourceAmount", &TopBarAnimData::requiredResourceAmount)
      .Field("activeRewardsCount", &TopBarAnimData::activeRewardsCount)
      .Field("delayBetweenIconsAppear", &TopBarAnimData::delayBetweenIconsAppear);
}

void AnimationsCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::AnimationsConfigNode>(
      ConfigNodes::AnimationsConfigNode::ConfigKey);
  topBarCoinsAnimData.clear();
  topBarGemsAnimData.clear();
  // `emplace` keeps the first step when two share a threshold. The maps are cleared beforehand, or
  // a second `Initialize` would keep outdated steps.
  for (const TopBarAnimData& step : node->coinsAnimationsData)
    topBarCoinsAnimData.emplace(step.requiredResourceAmount, step);
  for (const TopBarAnimData& step : node->gemsAnimationsData)
    topBarGemsAnimData.emplace(step.requiredResourceAmount, step);
  isInitialized = true;
  if (callback) callback(true);
}

TopBarAnimData AnimationsCoreConfig::Lookup(const Steps& steps, std::int32_t cash,
                                            const char* table) {
  if (steps.empty()) {
    Tarvello::Log::Error(std::string("The ") + table + " animation table has no steps.");
    return {};
  }
  // Thresholds run from high to low, so the first one below `cash` is the largest. With 100, 50
  // and 10, an amount of 60 gives step 50, while exactly 50 gives step 10.
  for (const auto& [threshold, step] : steps)
    if (threshold < cash) return step;
  return steps.rbegin()->second;
}

TopBarAnimData AnimationsCoreConfig::GetTopBarCoinsAnimData(std::int32_t cash) const {
  return Lookup(topBarCoinsAnimData, cash, "coins");
}

TopBarAnimData AnimationsCoreConfig::GetTopBarGemsAnimData(std::int32_t cash) const {
  return Lookup(topBarGemsAnimData, cash, "gems");
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void AnimationsConfigNode::Describe(Base::TypeBuilder<AnimationsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.AnimationsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("coinsAnimationsData", &AnimationsConfigNode::coinsAnimationsData)
      .Field("gemsAnimationsData", &AnimationsConfigNode::gemsAnimationsData);
}

}  // namespace Simmerak::Data::ConfigNodes
