#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include "base/Handle.h"

#include "base/Routine.h"
#include "engine/scene/Component.h"

#include "base/Lifetime.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace Engine
namespace Simmerak::Gameplay::Restaurants {
class Game;
}

namespace Simmerak::UI {

/// The money a combo paid, shown a moment over the combo bar.
class MoneyGainPrompt : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> label;
  Base::Handle<::Engine::CanvasGroup> canvasGroup;
};

/// The combo level as a row of bars, one per level, with the time left at that level as a
/// fill; when a combo ends with money, the money slides down from the bar and fades.
class UIRestaurantGameComboControl : public ::Engine::Component {
 public:
  static constexpr float PromptTime = 1.5f;
  static constexpr float PromptDrop = 50.0f;

  std::vector<Base::Handle<::Engine::GameObject>> comboLevelBars;
  Base::Handle<::Engine::Image> comboTimerFillImage;
  Base::Handle<MoneyGainPrompt> moneyGainPrompt;

  /// Follows the combo of `game` from now on (none: only shows level 0), starting at level 0.
  void Bind(Gameplay::Restaurants::Game* game);
  /// Shows the first `value` bars; a level beyond the bars placed shows them all, and a
  /// negative one none.
  void SetComboLevel(int value);
  void SetComboTimerFill(float progress);
  void HandleComboLevelChanged(int currentLevel);
  void HandleComboEnded(int level, int money);

 protected:
  void Start() override;

 private:
  Base::Routine Fill();
  Base::Routine Prompt(int money);

  glm::vec2 defaultMoneyPromptPosition{0, 0};
  bool promptPositionKept = false;
  Base::RoutineHandle filling, prompting;
  Base::Lifetime bound;
};

/// One bonus of the special customers' pop-up; its object is named like the skill it shows.
/// Its label's text takes the bonus's value as its first parameter.
class UIRestaurantGameSpecialCustomerBonusHolder : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> valueLabel;

  void SetValue(const std::string& valueToReplace);
};

/// The pop-up of a special customer's bonus over the customer: the holder named like the skill
/// shows alone, scales in, then rises and fades. A new pop-up replaces the one still rising.
class UIRestaurantGameSpecialCustomerBonusControl : public ::Engine::Component {
 public:
  static constexpr float kScaleInTime = 0.5f;
  static constexpr float kRiseDelay = 0.5f;
  static constexpr float kRiseTime = 1.0f;
  static constexpr float kRiseDistance = 200.0f;

  Base::Handle<::Engine::CanvasGroup> canvasGroup;
  Base::Handle<::Engine::GameObject> visualHolder;
  std::vector<Base::Handle<UIRestaurantGameSpecialCustomerBonusHolder>> bonuses;

  /// Shows the holder named `skillName` alone with `valueToReplace`, over `customerView` (in
  /// the kitchen's world) when one is given; every other holder is hidden, also those after
  /// it, so no earlier bonus shows through.
  void ShowBonusHolder(const ::Engine::GameObject* customerView, const std::string& skillName,
                       const std::string& valueToReplace);

 private:
  /// The linked group, else the one on the pop-up's own object.
  ::Engine::CanvasGroup* Group() const;
  void PlaceOver(const ::Engine::GameObject& customerView);
  Base::Routine Rise();
  Base::RoutineHandle rising;
  glm::vec2 riseStart{0};
  bool hasRiseStart = false;
};

}  // namespace Simmerak::UI
