#include "game/tutorial/UITutorialForceClickHUD.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/service/IUIService.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Tutorial {

namespace {

/// The hand swings between this offset and its place, on real time.
constexpr glm::vec3 HandSwingOffset{60, -30, 0};
constexpr float HandSwingSeconds = 0.5f;

::Engine::Camera* UICamera() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  return ui ? ui->Camera() : nullptr;
}

}  // namespace

// ---- UITutorialHoleCollider

UITutorialHoleCollider::UITutorialHoleCollider(const UITutorialHoleCollider& other)
    : ::Engine::Component(other),
      image(other.image),
      highlightHole(other.highlightHole),
      highlightHole2(other.highlightHole2),
      extendVisualHole(other.extendVisualHole) {}

void UITutorialHoleCollider::PlaceRing(::Engine::RectTransform* ring, glm::vec3 position,
                                       float size, float ratio) {
  if (!ring) return;
  ring->Object().SetActive(true);
  float drawn = 2 * (size + extendVisualHole);
  ring->SetPosition({position.x, position.y, 0});
  ring->SetLocalScale({1, 1, 1});
  ring->SetSizeDelta({drawn * ratio * 100, drawn * 100});
}

void UITutorialHoleCollider::SetHole(bool showFade, glm::vec3 position, float size, float ratio,
                                     bool additionalHole, glm::vec3 positionAdditional,
                                     float sizeAdditional, float ratioAdditional,
                                     bool touchBlockActive) {
  if (image) image->Object().SetActive(touchBlockActive);
  holeRatio = ratio;
  holePosition = position;
  holeSize = size;
  if (!image) return;
  image->color = showFade ? ::Engine::Color{0, 0, 0, 0.745f} : ::Engine::Color{0, 0, 0, 0};
  bool ring1 = showFade && size > 0;
  if (ring1)
    PlaceRing(highlightHole.Get(), position, size, ratio);
  else if (highlightHole)
    highlightHole->Object().SetActive(false);
  if (showFade && additionalHole)
    PlaceRing(highlightHole2.Get(), positionAdditional, sizeAdditional, ratioAdditional);
  else if (highlightHole2)
    highlightHole2->Object().SetActive(false);
}

bool UITutorialHoleCollider::TakesWorldPoint(glm::vec2 w) const {
  if (holeRatio == 1) {
    float dx = holePosition.x - w.x, dy = holePosition.y - w.y;
    return dx * dx + dy * dy + holePosition.z * holePosition.z > holeSize * holeSize;
  }
  float a = holeRatio * holeSize, b = holeSize;
  if (a == 0 || b == 0) return w.x != holePosition.x || w.y != holePosition.y;
  float dx = w.x - holePosition.x, dy = w.y - holePosition.y;
  return dx * dx / (a * a) + dy * dy / (b * b) > 1;
}

bool UITutorialHoleCollider::IsRaycastLocationValid(glm::vec2 screenPoint,
                                                    const ::Engine::Camera*) const {
  // The hole was placed through the window service's camera, so a tap is measured through it
  // too (the overlay canvas itself may have none).
  if (const ::Engine::Camera* camera = UICamera()) {
    glm::vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return TakesWorldPoint({world.x, world.y});
  }
  // Without one the hole stands at a screen point and its size counts in hundreds of the
  // canvas's reference pixels, as its ring is drawn.
  float unit = 100;
  if (const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(Object()))
    unit *= canvas->RootCanvas().scaleFactor;
  if (unit <= 0) return true;
  const glm::vec2 centre(holePosition.x, holePosition.y);
  return TakesWorldPoint(centre + (screenPoint - centre) / unit);
}

void UITutorialHoleCollider::OnPointerClick(::Engine::PointerEvent&) {
  if (ITutorialModule* module = Modules::Modules::Tutorial()) module->OnTutorialTapAnywhere();
}

// ---- UITutorialForceClickHUD

UITutorialForceClickHUD::UITutorialForceClickHUD(const UITutorialForceClickHUD& other)
    : Tarvello::UI::HudWindow(other),
      hole(other.hole),
      handImage(other.handImage),
      handAnimatedSceneObject(other.handAnimatedSceneObject),
      tutorialPersonImage(other.tutorialPersonImage),
      tutorialPersonText(other.tutorialPersonText),
      cloudButton(other.cloudButton) {}

void UITutorialForceClickHUD::OnWillShow() {
  Tarvello::UI::HudWindow::OnWillShow();
  if (::Engine::CanvasGroup* group = CanvasGroup()) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

void UITutorialForceClickHUD::SetPerson(glm::vec2 popupPosition, const std::string& localKey) {
  if (!tutorialPersonImage) return;
  if (localKey.empty()) {
    tutorialPersonImage->Object().SetActive(false);
    return;
  }
  tutorialPersonImage->Object().SetActive(true);
  tutorialPersonImage->SetLocalPosition({popupPosition.x, popupPosition.y, 0});
  if (tutorialPersonText) {
    auto* locale = Tarvello::Core::Localization();
    tutorialPersonText->SetText(locale ? locale->GetString(localKey) : localKey);
  }
}

void UITutorialForceClickHUD::PointBubbleAt(const glm::vec3* holeWorld) {
  if (!tutorialPersonImage) return;
  const bool up = holeWorld && holeWorld->y > tutorialPersonImage->Position().y;
  glm::vec3 scale = tutorialPersonImage->LocalScale();
  if ((scale.y < 0) == up) return;
  tutorialPersonImage->SetLocalScale({scale.x, -scale.y, scale.z});
  ::Engine::GameObject& bubble = tutorialPersonImage->Object();
  for (int i = 0; i < bubble.ChildCount(); ++i) {
    ::Engine::Transform& child = bubble.Child(i).Transform();
    glm::vec3 childScale = child.LocalScale();
    child.SetLocalScale({childScale.x, -childScale.y, childScale.z});
    // The words move with the flipped body; the button keeps its place under the bubble.
    if (cloudButton && &child == &cloudButton->GetTransform()) {
      glm::vec3 at = child.LocalPosition();
      child.SetLocalPosition({at.x, -at.y, at.z});
    }
  }
}

void UITutorialForceClickHUD::ShowIfHidden() {
  if (!IsVisible() && !IsShowing()) Tarvello::UI::HudWindow::Show();
}

void UITutorialForceClickHUD::SetButton(bool active, const std::string& label,
                                        std::function<void()> action) {
  if (!cloudButton) return;
  cloudButton->Object().SetActive(active);
  buttonListeners.Restart();
  if (!active) return;
  for (::Engine::Label* text : cloudButton->Object().GetComponentsInChildren<::Engine::Label>())
    text->SetText(label);
  if (action) cloudButton->Clicked.Connect(std::move(action), buttonListeners);
}

void UITutorialForceClickHUD::ShowNoHole(glm::vec2 popupPosition, const std::string& localKey,
                                         bool showFade, bool hand, bool touchBlockEnable) {
  SetButton(false, "", {});
  if (hole) hole->SetHole(showFade, {0, 0, 0}, 0, 1, false, {0, 0, 0}, 0, 1, touchBlockEnable);
  if (tutorialPersonImage) {
    // A message always shows the cook, even with an empty text.
    tutorialPersonImage->Object().SetActive(true);
    tutorialPersonImage->SetLocalPosition({popupPosition.x, popupPosition.y, 0});
  }
  if (!localKey.empty()) SetPerson(popupPosition, localKey);
  PointBubbleAt(nullptr);
  if (handImage) handImage->Object().SetActive(hand);
  ShowIfHidden();
}

glm::vec2 UITutorialForceClickHUD::HandScale(ShowHand showHand, glm::vec2 holeScreen,
                                             glm::vec2 screenSize, glm::vec2 unchanged) {
  switch (showHand) {
    case ShowHand::Left:
      return {-1, 1};
    case ShowHand::Right:
      return {1, 1};
    case ShowHand::Calculated:
      return {holeScreen.x > screenSize.x * 0.5f ? -1.0f : 1.0f,
              holeScreen.y < screenSize.y * 0.2f ? -1.0f : 1.0f};
    case ShowHand::None:
      break;
  }
  return unchanged;
}

void UITutorialForceClickHUD::Show(glm::vec2 popupPosition, const std::string& localKey,
                                   bool showFade, glm::vec3 hole1PositionScreen, float hole1Size,
                                   float hole1Ratio, ShowHand showHand, bool secondHole,
                                   glm::vec3 hole2PositionScreen, float hole2Size,
                                   float hole2Ratio) {
  SetButton(false, "", {});
  SetPerson(popupPosition, localKey);
  ::Engine::Camera* camera = UICamera();
  glm::vec3 hole1 =
      camera ? camera->ScreenToWorldPoint({hole1PositionScreen.x, hole1PositionScreen.y, 0})
             : hole1PositionScreen;
  glm::vec3 hole2 =
      camera ? camera->ScreenToWorldPoint({hole2PositionScreen.x, hole2PositionScreen.y, 0})
             : hole2PositionScreen;
  // A step that only points something out has an empty first hole and rings the second.
  const glm::vec3* pointed = hole1Size > 0                 ? &hole1
                             : secondHole && hole2Size > 0 ? &hole2
                                                           : nullptr;
  PointBubbleAt(pointed);
  if (hole)
    hole->SetHole(showFade, {hole1.x, hole1.y, 0}, hole1Size, hole1Ratio, secondHole,
                  {hole2.x, hole2.y, 0}, hole2Size, hole2Ratio, true);
  if (handImage) {
    handImage->Object().SetActive(showHand != ShowHand::None);
    handClock = 0;
    handImage->SetPosition({hole1.x, hole1.y, 0});
    glm::vec3 scale = handImage->LocalScale();
    glm::vec2 screen = Manager().Screen().Size();
    glm::vec2 flip = HandScale(showHand, {hole1PositionScreen.x, hole1PositionScreen.y}, screen,
                               {scale.x, scale.y});
    handImage->SetLocalScale({flip.x, flip.y, 1});
  }
  ShowIfHidden();
}

void UITutorialForceClickHUD::HideOverlay() {
  SetButton(false, "", {});
  if (hole) hole->SetHole(false, {0, 0, 0}, 0, 1, false, {0, 0, 0}, 0, 1, false);
  if (IsVisible() || IsShowing()) Tarvello::UI::HudWindow::Hide();
}

void UITutorialForceClickHUD::Update() {
  Tarvello::UI::HudWindow::Update();
  if (!handAnimatedSceneObject || !handImage || !handImage->Object().ActiveSelf()) return;
  // Real time, so the hand keeps moving while the kitchen is paused.
  handClock += Manager().Time().unscaledDeltaTime;
  float phase = std::fmod(handClock, 2 * HandSwingSeconds) / HandSwingSeconds;
  float t = phase <= 1 ? phase : 2 - phase;
  handAnimatedSceneObject->SetLocalPosition(HandSwingOffset * (1 - t));
}

void UITutorialForceClickHUD::CompleteCurrentTutorial() {
  if (ITutorialModule* module = Modules::Modules::Tutorial()) module->CompleteCurrentTutorial();
}

void UITutorialForceClickHUD::CompleteAllTutorials() {
  if (ITutorialModule* module = Modules::Modules::Tutorial()) module->CompleteAllTutorials();
}

}  // namespace Simmerak::Tutorial
