#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "game/config/FoodFestivals.h"

namespace Engine {
class Label;
}

namespace Simmerak::UI {

/// Shows one reward kind ("softCurrency", "hardCurrency" or a store item id) with its amount.
class UIFoodFestivalRewardObject : public ::Engine::Component {
 public:
  std::string rewardId;
  Base::Handle<::Engine::Label> counter;

  /// Shows every object whose id one of `rewards` names, with that amount (the last one when
  /// several name it), and hides the others.
  static void Fill(const std::vector<Base::Handle<UIFoodFestivalRewardObject>>& objects,
                   const std::vector<Data::FoodFestivalRewardsAmount>& rewards);
};

}  // namespace Simmerak::UI
