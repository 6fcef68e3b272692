/*
 * Drives a lesson from its first step to its end. `StartTutorial` puts the shade up and enters
 * `ProceedToNextStep`, which hides the old step, prepares the new one and asks the class's hook
 * whether to show it. A click on a button let through leads back into `ProceedToNextStep`, as does
 * an awaited tap reported by `TutorialManager`. Past the last step, `EndingAction` tells the
 * manager, which is then free for another lesson.
 */
#include "game/legacy/tutorials/TutorialBase.h"

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/scene/SceneHelpers.h"
#include "game/legacy/tracking/DataTrackingHandler.h"

namespace Simmerak::Legacy {

namespace {

// A camera of this orthographic size gives a `CameraRatio` of 1; half the size gives 2.
constexpr float CameraRatioReference = 1739.44f;
/// World units to the overlay's units, for a frame put over a kitchen device.
constexpr float WorldToOverlay = 512;

// The search restarts at the front after each erase, so a match formed by the joined ends goes
// too. `word` must not be empty: an empty search matches at 0 every time and the loop would not
// end.
std::string WithoutWord(std::string text, const std::string& word) {
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word))
    text.erase(at, word.size());
  return text;
}

}  // namespace

void TutorialBase::Step::SetActive(bool shouldItBeActive) const {
  if (Visuals) Visuals->SetActive(shouldItBeActive);
  if (TutorialManager::Instance) TutorialManager::Instance->SetMaskRectTransform(Outline.Get());
}

const TutorialBase::Step* TutorialBase::CurrentStep() const {
  if (!currentStep || *currentStep < 0 || *currentStep >= static_cast<int>(steps.size()))
    return nullptr;
  return &steps[static_cast<std::size_t>(*currentStep)];
}

std::string TutorialBase::GetTutorialStepIdentifier() const { return std::string(NameOf(Kind)); }

// The identifier "MapTutorial" with number 1 gives "TutorialMap1".
std::string TutorialBase::StepTextKey(int stepNumber) const {
  return "Tutorial" + WithoutWord(GetTutorialStepIdentifier(), "Tutorial") +
         std::to_string(stepNumber);
}

void TutorialBase::EndingAction() {
  if (TutorialManager::Instance) TutorialManager::Instance->TutorialFinish(Kind, Variant);
  currentStep.reset();
}

void TutorialBase::StartTutorial(Transformer* transformer) {
  if (TutorialManager* manager = TutorialManager::Instance.Get()) {
    manager->SetShadeActivity(true, false);
    manager->HeavyControlledPhaseIsOn = true;
  }
  // Set before the first step begins, since that step's hook may already place a frame by
  // `CameraRatio`. Without a camera, or at size 0, the earlier value stays.
  if (Engine::Camera* camera = Engine::Camera::Main(Manager()))
    if (camera->orthographicSize != 0)
      CameraRatio = CameraRatioReference / camera->orthographicSize;
  ProceedToNextStep(transformer);
}

void TutorialBase::ProceedToNextStep(Transformer* transformer) {
  const int index = currentStep.value_or(-1);
  if (index != -1)
    if (const Step* step = CurrentStep()) step->SetActive(false);
  // With three steps the index runs 0, 1, 2, and the next call finds 2 >= 2 and ends the lesson.
  // An empty list ends it at once, as -1 >= -1.
  if (index >= static_cast<int>(steps.size()) - 1) {
    EndingAction();
    return;
  }
  currentStep = index + 1;
  Step& step = steps[static_cast<std::size_t>(index + 1)];
  // Text numbers count from 1: on entering step 0 `index` is still -1, so the key gets -1 + 2 = 1.
  if (step.Visuals)
    if (auto* label = step.Visuals->GetComponentInChildren<Engine::Label>(true))
      if (auto* localization = Tarvello::Core::Localization())
        label->SetText(localization->GetString(StepTextKey(index + 2)));
  // A device at (0.5, 0.25) puts the frame at (256, 128). Its collider becomes the one whose tap
  // moves the lesson on.
  if (transformer) {
    const glm::vec3 at = transformer->GetTransform().Position();
    if (step.Outline) step.Outline->SetAnchoredPosition(glm::vec2(at) * WorldToOverlay);
    step.Collider = transformer->Object().GetComponent<Engine::BoxCollider2D>();
  }
  if (ExecuteSpecialActionsAtTheBeginningOfStep(index + 1)) {
    step.SetActive(true);
    if (DataTrackingHandler::Instance)
      DataTrackingHandler::Instance->TutorialStep(GetTutorialStepIdentifier(), index + 2);
  }
}

void TutorialBase::EndTutorialImmediately() {
  if (const Step* step = CurrentStep()) step->SetActive(false);
  EndingAction();
}

void TutorialBase::AllowButtonToProceedInTutorial(Engine::Button* button, bool worldPositionStays) {
  if (!button) return;
  // Position and parent are read before the move, which can change both. There is one slot for
  // each, so release a button before letting the next one through.
  auto* rect = dynamic_cast<Engine::RectTransform*>(&button->GetTransform());
  if (rect) OriginalButtonToProceedPosition = rect->AnchoredPosition();
  originalParent = button->GetTransform().ParentTransform();
  if (TutorialManager::Instance && TutorialManager::Instance->NonBlockedCanvas)
    button->Object().SetParent(&TutorialManager::Instance->NonBlockedCanvas->Object(),
                               worldPositionStays);
  button->Clicked.Connect(this, &TutorialBase::ProceedToNextStepByButton, Life());
}

void TutorialBase::ReleaseButtonFromTutorial(Engine::Button* button, bool worldPositionStays) {
  if (!button) return;
  // The parent goes back first, because an anchored position is relative to the parent.
  if (originalParent) button->Object().SetParent(&originalParent->Object(), worldPositionStays);
  button->Clicked.Disconnect(this, &TutorialBase::ProceedToNextStepByButton);
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(&button->GetTransform()))
    rect->SetAnchoredPosition(OriginalButtonToProceedPosition);
}

void TutorialBase::AllowButtonToProceedInTutorialWithDelay(Engine::Button* button,
                                                           bool worldPositionStays) {
  StartRoutine(AllowButtonToProceedInTutorialDelay(button, worldPositionStays));
}

Base::Routine TutorialBase::AllowButtonToProceedInTutorialDelay(Base::Handle<Engine::Button> button,
                                                                bool worldPositionStays) {
  co_await Base::NextFrame{};
  AllowButtonToProceedInTutorial(button.Get(), worldPositionStays);
}

void TutorialBase::SetCityCanvasPosition(glm::vec2 newPosition) {
  if (auto* helper = Manager().FindComponent<ContentPositionHelper>(true))
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&helper->GetTransform()))
      rect->SetAnchoredPosition(newPosition);
}

}  // namespace Simmerak::Legacy
