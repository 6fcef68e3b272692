/*
 * Declares the lessons played inside a level, each a TutorialBase whose step hook does the work
 * and whose EndingAction, where there is one, undoes or concludes it. The step hooks defined for
 * these classes always return true, even when something they wanted to frame is missing. Outlines,
 * buttons and kitchen objects are read by the lessons and not set by them, whereas the guest
 * handles are filled by the step that brings the guest.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "game/legacy/tutorials/TutorialBase.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace Simmerak::Legacy {

// These types are named only in handles and pointers here, so declaring them is enough and keeps
// the kitchen headers out of this one.
class Customer;
class Dish;
class Transformer;

/// A lesson of one step that stops time and frames one icon of the level's HUD.
class OneStepIconTutorial : public TutorialBase {
 public:
  // The icon to fall back on: the derived lessons return it when the HUD cannot be asked for
  // theirs.
  Base::Handle<Engine::RectTransform> iconToHighlight;

  virtual Engine::RectTransform* GetIconToHighlightRectTransform() const {
    return iconToHighlight.Get();
  }
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;

 private:
  Base::Routine FrameIcon(Base::Handle<Engine::RectTransform> icon);
};

// This lesson and the three after it change only the icon lookup. Stopping time, framing and
// ending come from OneStepIconTutorial.
class DontBurnTutorial : public OneStepIconTutorial {
 public:
  Engine::RectTransform* GetIconToHighlightRectTransform() const override;
};
class DontTrashTutorial : public OneStepIconTutorial {
 public:
  Engine::RectTransform* GetIconToHighlightRectTransform() const override;
};
class NoLosingCustomersTutorial : public OneStepIconTutorial {
 public:
  Engine::RectTransform* GetIconToHighlightRectTransform() const override;
};
class TimerTutorial : public OneStepIconTutorial {
 public:
  Engine::RectTransform* GetIconToHighlightRectTransform() const override;
};

/// The first lesson: guests wait for ever while it runs.
class FirstTutorial : public TutorialBase {
 public:
  // Raised when the lesson starts and lowered when it is destroyed. Its ending leaves the flag
  // alone.
  static inline bool DontLetCustomersWalkOut = false;

  Base::Handle<Engine::RectTransform> firstCustomerOutline;
  Base::Handle<Engine::RectTransform> secondCustomerOutline;
  Base::Handle<Transformer> firstDonutFryer;
  // Both guests are empty until step 3 brings them, so code that uses them has to accept an empty
  // handle.
  Base::Handle<Customer> firstCustomer;
  Base::Handle<Customer> secondCustomer;

  void StartTutorial(Transformer* transformer) override;
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;

 protected:
  // A static outlives the object, so without this the flag would carry over to whatever is played
  // next.
  void OnDestroy() override { DontLetCustomersWalkOut = false; }
};

class ComboTutorial : public TutorialBase {
 public:
  // The order of the list matters, because only the first coffee machine in it is given coffee.
  std::vector<Base::Handle<Dish>> dishesToBeReadyAtStart;
  Base::Handle<Customer> customer;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;

 private:
  void PrepareDishes();
};

class DishAdditionTutorial : public TutorialBase {
 public:
  Base::Handle<Customer> customer;
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
};

class BurgerAdditionTutorial : public TutorialBase {
 public:
  // Framed by the additional mask from the first step until the ending.
  Base::Handle<Engine::RectTransform> cheeseStackOutline;
  Base::Handle<Customer> customer;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

class SecondRestaurantTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::RectTransform> customerOutline;
  Base::Handle<Transformer> grill;
  Base::Handle<Customer> customer;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;

 protected:
  // Runs the ending if the lesson is destroyed while it is the current one, so that the guest and
  // the second frame are not left as they were.
  void OnDestroy() override;
};

class FoodFestivalGameTutorial : public TutorialBase {
 public:
  Base::Handle<Transformer> pepper;
  // Held from the first step on, and held again by the ending.
  Base::Handle<Customer> firstCustomer;

  void StartTutorial(Transformer* transformer) override;
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;

 protected:
  void OnDestroy() override;
};

class BurnedFoodTutorial : public TutorialBase {
 public:
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

class LikeMechanicTutorial : public TutorialBase {
 public:
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

// Leads to a loss: its ending fails the level after restoring what the first step changed.
class LosingDishGoalTutorial : public TutorialBase {
 public:
  // Switched off while the lesson runs and on again as it ends. It may be empty.
  Base::Handle<Engine::GameObject> uiShade;
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

// Adds nothing of its own to a step and keeps the base ending.
class LifeLosingTutorial : public TutorialBase {
 public:
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int) override { return true; }
};

class PauseTutorial : public TutorialBase {
 public:
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
};

/// The offer of a second chance before a loss. Its button grants what the offer names (30
/// seconds more, 3 more guests, or play on) and cancels the loss; ending the lesson any other
/// way lets the loss stand.
class SecondChanceTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> useBoostButton;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;

 private:
  void UseSecondChance();
  // Set by a click on the button and read in EndingAction. False means that the loss stands.
  bool used = false;
};

class SpecialCustomerTutorialSecondPhase;

// The first half of a lesson in two parts. Its ending plans the second half, but only for a
// variant that has a text for it.
class SpecialCustomerTutorial : public TutorialBase {
 public:
  Base::Handle<Customer> customerInScene;

  // With Variant "A" this gives "ATutorial", and the second phase gives "ATutorialSecondPhase", so
  // one class serves many variants.
  std::string GetTutorialStepIdentifier() const override { return Variant + "Tutorial"; }
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

class SpecialCustomerTutorialSecondPhase : public TutorialBase {
 public:
  // Chooses which bonus label is framed: the gameplay helper's when true, the earning booster's
  // when false. It has to be set before the first step begins.
  bool CustomerIsGameplayHelper = false;

  std::string GetTutorialStepIdentifier() const override { return Variant + "TutorialSecondPhase"; }
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

}  // namespace Simmerak::Legacy
