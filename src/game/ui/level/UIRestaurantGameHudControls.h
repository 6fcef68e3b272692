#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include "base/Handle.h"

#include "base/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Simmerak::UI {

/// The combo level as a row of bars, one per level.
class UIRestaurantGameComboControl : public ::Engine::Component {
 public:
  std::vector<Base::Handle<::Engine::GameObject>> comboLevelBars;

  /// Shows the first `value` bars; a level beyond the bars placed shows them all, and a
  /// negative one none.
  void SetComboLevel(int value);
};

/// The pop-up of a special customer's bonus: one holder per skill, named like the skill, that
/// scales in, rises and fades through the canvas group on its object. A new pop-up replaces the
/// one still rising.
class UIRestaurantGameSpecialCustomerBonusControl : public ::Engine::Component {
 public:
  static constexpr float kRiseDelay = 0.5f;
  static constexpr float kRiseTime = 1.0f;
  static constexpr float kRiseDistance = 200.0f;

  std::vector<Base::Handle<::Engine::GameObject>> bonuses;

  /// Shows the holder named `skillName` alone; every other holder is hidden, also those after
  /// it, so no earlier bonus shows through.
  void ShowBonusHolder(const std::string& skillName);

 private:
  Base::Routine Rise();
  Base::RoutineHandle rising;
  glm::vec2 riseStart{0};
  bool hasRiseStart = false;
};

}  // namespace Simmerak::UI
