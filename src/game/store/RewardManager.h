#pragma once

#include <string>
#include <vector>

#include "game/config/Reward.h"

namespace Simmerak::Store {

/// Grants rewards into the save records and resolves the configuration's reward definitions:
/// the named item sets of "PredefiniedItemsConfig" (read once, when it is made) and the random
/// boosters, drawn from `RandomBoosters`.
class RewardManager : public Data::IRewardItemsResolver {
 public:
  RewardManager();
  explicit RewardManager(std::vector<Data::PredefinedItems> sets);

  /// Grants the reward's resolved items under `source`: the first hard-currency item only, every
  /// soft-currency item (to every unlocked city, or to the last unlocked one), every store item;
  /// each amount times `multiplier`.
  void ApplyReward(const Data::Reward& reward, const std::string& source,
                   bool softCurrencyForAllUnlocked, int multiplier) const;

  bool TryGetPredefinedItems(const std::string& patternName,
                             std::vector<Data::Item>& items) const override;
  void UnpackGenerateBoosters(std::vector<Data::Item>& items) const override;

  std::vector<std::string> RandomBoosters;

 private:
  std::vector<Data::PredefinedItems> predefinedItems;
};

}  // namespace Simmerak::Store
