#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Simmerak::UI {

/// The layer over every window on which coins and gems fly from the middle of the screen to
/// the city's counters. Its icons are placed in the scene and reused; each one that arrives
/// counts the counter up by one share.
class UIAnimationsPanel : public UIBaseHUDPanel, public IRewardAnimationsPanel {
 public:
  static constexpr float FlightSeconds = 0.6f;

  std::vector<Base::Handle<::Engine::GameObject>> coins;
  std::vector<Base::Handle<::Engine::GameObject>> gems;
  Base::Handle<::Engine::RectTransform> centerTransform;
  /// Where the gems land: over the gem counter of the city's top bar.
  Base::Handle<::Engine::RectTransform> gemsTarget;
  /// Fixed steps between two icons.
  float DelayBetweenIconsAppear = 3;
  int ActiveCoinsRewardsCount = 0;
  int ActiveGemsRewardsCount = 0;

  int PlacedCoinIcons() const override { return static_cast<int>(coins.size()); }
  int PlacedGemIcons() const override { return static_cast<int>(gems.size()); }
  void PlayAnimation(int cashAmount, int gemsAmount, bool currentCityCoins,
                     int forceAnimationLevel) override;
  void OnCoinAnimationEnd(int index);
  void OnGemAnimationEnd(int index);

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnDisable() override;

 private:
  Base::Routine Fly(bool currentCityCoins);
  Base::Routine FlyIcon(::Engine::GameObject* icon, glm::vec3 from, glm::vec3 to, bool coin,
                        int index);
  glm::vec3 Target(bool coin, bool currentCityCoins) const;

  Base::RoutineHandle flying;
  std::vector<Base::RoutineHandle> flights;
};

}  // namespace Simmerak::UI
