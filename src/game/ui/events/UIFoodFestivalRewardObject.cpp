/*
 * Draws a list of rewards onto a fixed set of display objects by matching their reward ids.
 */
#include "game/ui/events/UIFoodFestivalRewardObject.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace Simmerak::UI {

void UIFoodFestivalRewardObject::Fill(
    const std::vector<Base::Handle<UIFoodFestivalRewardObject>>& objects,
    const std::vector<Data::FoodFestivalRewardsAmount>& rewards) {
  // Everything is hidden first, so an object whose reward is absent from this list can't stay
  // visible from an earlier call.
  for (const auto& object : objects)
    if (object) object->Object().SetActive(false);
  for (const auto& object : objects) {
    if (!object) continue;
    for (const Data::FoodFestivalRewardsAmount& reward : rewards) {
      if (reward.rewardId != object->rewardId) continue;
      object->Object().SetActive(true);
      if (object->counter) object->counter->SetText(std::to_string(reward.amount));
    }
  }
}

}  // namespace Simmerak::UI
