#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/config/RestaurantGameEnums.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace Engine
namespace Simmerak::Gameplay::Restaurants {
class Game;
}

namespace Simmerak::UI {

class UIProgressableValueControl;
class UIRestaurantGameComboControl;
class UIRestaurantGameSpecialCustomerBonusControl;

struct RestaurantGameFailConditionIconRecord {
  Data::Enums::RestaurantGameFailCondition failConditionType{};
  Base::Handle<::Engine::GameObject> iconSceneObject;
};

struct RestaurantGameGoalIconRecord {
  Data::Enums::RestaurantGameGoal gameGoalType{};
  Base::Handle<::Engine::GameObject> iconSceneObject;
};

struct RestaurantGameRestrictionIconRecord {
  Data::Enums::RestaurantGameRestriction gameRestrictionType{};
  Base::Handle<::Engine::GameObject> iconSceneObject;
};

/// The level being played, or none outside a level.
Gameplay::Restaurants::Game* CurrentGame();

/// The time or the customers still to come, with the icon of the level's restriction.
class UIRestaurantGameRestrictionControl : public ::Engine::Component {
 public:
  std::string gameRestrictionLabelTimeFormat = "{0}:{1:D2}";
  Base::Handle<::Engine::Label> gameRestrictionLabel;
  std::vector<RestaurantGameRestrictionIconRecord> restaurantGameRestrictionIcons;

  /// Follows this game's clock and customers until the next bind.
  void Bind(Gameplay::Restaurants::Game* game);
  void RefreshPresentation();
  void RefreshRestrictionIcon();
  void RefreshRestrictionLabel();
  ::Engine::GameObject* GetRestrictionLabelSceneObject() const;
  ::Engine::GameObject* GetGameRestrictionIconSceneObject(
      Data::Enums::RestaurantGameRestriction type) const;

 private:
  Gameplay::Restaurants::Game* game = nullptr;
  Base::Lifetime bound;
};

/// The progress towards the level's goal, with the goal's icon; crossing the target plays the
/// goal-reached animation and particles once per crossing.
class UIRestaurantGameProgressControl : public ::Engine::Component {
 public:
  static constexpr const char* GoalAchievedState = "GoalAchieved";

  Base::Handle<UIProgressableValueControl> progressableValueControl;
  /// Plays `GoalAchievedState`; without that clip of its own it is given a short pulse.
  Base::Handle<::Engine::Animator> animator;
  Base::Handle<::Engine::GameObject> particles;
  std::vector<RestaurantGameGoalIconRecord> restaurantGameGoalIconCollection;
  int progressToWin = 0;
  bool wonAnimPlayed = false;

  void Bind(Gameplay::Restaurants::Game* game);
  void RefreshPresentation();
  void RefreshGameGoalIcon();
  void RefreshProgressControl();
  /// Shows `current` progress; reaching `progressToWin` from below celebrates.
  void ShowProgress(int current);

 private:
  Gameplay::Restaurants::Game* game = nullptr;
  Base::Lifetime bound;
};

/// The in-level top bar: restriction, progress, combo, the ways the level can be lost and the
/// special customers' bonus pop-up.
class UIRestaurantGameHUDTopBar : public ::Engine::Component {
 public:
  Base::Handle<UIRestaurantGameRestrictionControl> gameRestrictionControl;
  Base::Handle<UIRestaurantGameProgressControl> gameProgressControl;
  Base::Handle<UIRestaurantGameComboControl> gameComboControl;
  std::vector<RestaurantGameFailConditionIconRecord> restaurantGameFailConditionIcons;
  Base::Handle<UIRestaurantGameSpecialCustomerBonusControl> specialCustomerBonusControl;

  /// Binds every control to the level being played and refreshes them.
  void Initialize();
  void Deinitialize() {}
  void RefreshGameFailConditionIcon();
  ::Engine::GameObject* GetGameFailConditionIconSceneObject(
      Data::Enums::RestaurantGameFailCondition type) const;
  void OnBoostUsagePress(const std::string& boosterId);

 private:
  Base::Lifetime bound;
};

/// The window over a running level: the top bar, the pause button and the particles over
/// devices that are new in this level, which wait for the level's start.
class UIRestaurantGameHUD : public UIBaseHUDPanel {
 public:
  Base::Handle<::Engine::Button> pauseGameButton;
  Base::Handle<::Engine::Label> activeGameplayHelperBonusLabel;
  Base::Handle<::Engine::Label> activeEarningBoosterBonusLabel;
  Base::Handle<UIRestaurantGameHUDTopBar> hudTopBar;
  Base::Handle<::Engine::GameObject> inGameBoostsNode;
  Base::Handle<::Engine::GameObject> newItemParticles;
  Base::Handle<::Engine::GameObject> newItemParticlesHolder;
  std::vector<Base::Handle<::Engine::GameObject>> particleSystemsToPlayOnStart;

  ::Engine::Button* PauseGameButton() const { return pauseGameButton.Get(); }
  UIRestaurantGameHUDTopBar* HUDTopBar() const { return hudTopBar.Get(); }

  void ShowPauseGamePanel();
  void SetStartParticlesVisible(bool visible);
  /// Queues a particle effect over a device that is new in this level, at its place on screen.
  void CreateParticleForPresentation(const ::Engine::GameObject& processor);
  void PlayParticles();
  void SetGameplayHelperText(const std::string& text);
  void SetEarningBoosterText(const std::string& text);

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  /// Binds the top bar to the level being played; a retry builds a new level under the
  /// same window.
  void BindLevel();

  Base::Lifetime levelLife;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
