#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"
#include "game/legacy/tutorials/TutorialManager.h"

namespace Engine {
class BoxCollider2D;
class Button;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Simmerak::Legacy {

class Transformer;

/// A lesson of the kitchen: a fixed list of steps, each with its visuals (pointer, text and
/// frame) and, for a step that waits for a tap in the kitchen, the collider to tap. The base
/// runs the step protocol: it turns the shade on, shows each step with its text, lets the class
/// act at the start of each step, reports the step, lets one button through the shade, and ends.
class TutorialBase : public Engine::Component {
 public:
  struct Step {
    Base::Handle<Engine::BoxCollider2D> Collider;
    Base::Handle<Engine::GameObject> Visuals;
    Base::Handle<Engine::RectTransform> Outline;

    void SetActive(bool shouldItBeActive) const;
  };

  TutorialKind Kind = TutorialKind::None;
  std::vector<Step> steps;
  glm::vec2 OriginalButtonToProceedPosition{0, 0};
  Base::Handle<Engine::Transform> originalParent;
  float CameraRatio = 1;
  std::string Variant;

  /// The step on screen; none before the start and after the end.
  const Step* CurrentStep() const;
  std::optional<int> CurrentStepIndex() const { return currentStep; }

  virtual std::string GetTutorialStepIdentifier() const;
  virtual void EndingAction();
  virtual void StartTutorial(Transformer* transformer);
  /// True shows and reports the step that begins; false leaves it hidden.
  virtual bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) = 0;

  void ProceedToNextStep(Transformer* transformer);
  void ProceedToNextStep() { ProceedToNextStep(nullptr); }
  /// The click listener of a button let through.
  void ProceedToNextStepByButton() { ProceedToNextStep(nullptr); }
  void EndTutorialImmediately();
  void AllowButtonToProceedInTutorial(Engine::Button* button, bool worldPositionStays);
  void ReleaseButtonFromTutorial(Engine::Button* button, bool worldPositionStays);
  void AllowButtonToProceedInTutorialWithDelay(Engine::Button* button, bool worldPositionStays);
  void SetCityCanvasPosition(glm::vec2 newPosition);

 protected:
  /// The key of a step's text: "Tutorial", the identifier without "Tutorial", the number.
  std::string StepTextKey(int stepNumber) const;

 private:
  Base::Routine AllowButtonToProceedInTutorialDelay(Base::Handle<Engine::Button> button,
                                                    bool worldPositionStays);
  std::optional<int> currentStep;
};

}  // namespace Simmerak::Legacy
