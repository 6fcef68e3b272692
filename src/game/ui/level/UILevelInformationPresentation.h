#pragma once

#include <memory>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Label;
class RectTransform;
}  // namespace Engine
namespace Tarvello::Localization {
class Label;
}
namespace Simmerak::Data {
class LevelData;
}

namespace Simmerak::UI {

enum class LevelRestrictionType { CUSTOMER_COUNT = 0, TIME = 1 };
enum class LevelDontGoalType { DONT_BURN = 0, DONT_BIN = 1, DONT_CANCEL_ORDER = 2 };
enum class LevelGoalType { CASH_COLLECT = 0, LIKE_COLLECT = 1, CUSTOMER_SERVE = 2, DISH_SERVE = 3 };

/// One goal's picture and target number.
class UILevelInformationPresentationGoalControl : public ::Engine::Component {
 public:
  LevelGoalType typeOfLevelGoal = LevelGoalType::CASH_COLLECT;
  Base::Handle<::Engine::GameObject> goalSceneObject;
  Base::Handle<::Engine::Label> goalCountLabel;
  /// A text that explains the goal, with the number as its first value.
  Base::Handle<Tarvello::Localization::Label> goalTooltipLabel;

  void Show(int count);
  void Hide();
};

/// The time limit or the number of customers of a stage; a time shows as minutes and seconds.
class UILevelInformationPresentationRestrictionControl : public ::Engine::Component {
 public:
  bool countValueIsTime = false;
  LevelRestrictionType typeOfLevelRestriction = LevelRestrictionType::CUSTOMER_COUNT;
  Base::Handle<::Engine::GameObject> goalSceneObject;
  Base::Handle<::Engine::Label> goalCountLabel;
  /// A text that explains the limit; a number of customers is its first value, a time is not.
  Base::Handle<Tarvello::Localization::Label> goalTooltipLabel;

  void Show(int count);
  void Hide();
};

/// One rule of a stage, moved into the slot its arrangement gives it.
class UILevelInformationPresentationDontGoalControl : public ::Engine::Component {
 public:
  LevelDontGoalType typeOfLevelDontGoal = LevelDontGoalType::DONT_BURN;
  Base::Handle<::Engine::GameObject> goalSceneObject;
  Base::Handle<::Engine::RectTransform> positionRectTransform;

  void Show(::Engine::RectTransform* position);
  void Hide();
};

/// Where the rules stand when a stage has this many of them.
struct LevelDontGoalPositionSetup {
  int levelDontGoalCount = 0;
  std::vector<Base::Handle<::Engine::RectTransform>> levelDontGoalPositionCollection;
};

/// A stage described before it is played: its restriction, its goal with the target, and its
/// rules laid out by how many apply.
class UILevelInformationPresentation : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> dontGoalsHolder;
  std::vector<Base::Handle<UILevelInformationPresentationRestrictionControl>>
      levelRestrictionControlCollection;
  std::vector<Base::Handle<UILevelInformationPresentationGoalControl>> levelGoalControlCollection;
  std::vector<Base::Handle<UILevelInformationPresentationDontGoalControl>>
      levelDontGoalControlCollection;
  std::vector<LevelDontGoalPositionSetup> levelDontGoalPositionSetupCollection;

  void PresentFor(const std::shared_ptr<Data::LevelData>& levelData);
  void HideAll();
};

}  // namespace Simmerak::UI
