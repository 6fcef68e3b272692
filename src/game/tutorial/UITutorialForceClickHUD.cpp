#include "game/tutorial/UITutorialForceClickHUD.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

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
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/DevDebug.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Tutorial {

namespace {

/// The hand swings between this offset and its place, on real time.
constexpr glm::vec3 HandSwingOffset{60, -30, 0};
constexpr float HandSwingSeconds = 0.5f;

/// The ring picture's faint outer line, as a share of its half-size: the bubble keeps clear of
/// it, so that what is ringed shows whole.
constexpr float FaintLineOfRing = 35.5f / 40;
/// How far inside the screen's edges the bubble stays, in reference pixels.
constexpr float BubbleMargin = 16;
/// How far from the bubble's corners its tail may leave, past their rounding.
constexpr float TailCornerInset = 70;
/// The longest tail, from the bubble's edge to the ring's line, in reference pixels: about twice
/// its width at the base, a short wedge rather than a long thin one across the kitchen.
constexpr float MostTail = 130;
/// How deep the tail's root reaches under the bubble's rim.
constexpr float TailRootDepth = 24;
/// The least height of a bubble fitted to its words, in reference pixels: a one-line step.
constexpr float MinBubbleHeight = 130;
/// Room beyond the words' unwrapped width in a widened bubble, so that they keep to one line.
constexpr float WordsWidthSlack = 8;
/// How many times its drawn width a widened bubble's words take at most: a wider one would read
/// as a banner across a wide screen.
constexpr float MostWidening = 1.4f;
/// How much nearer where its step asks a widened bubble must stand to be taken.
constexpr float NearerBy = 24;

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
                                       float size, float ratio, bool tapEdge) {
  if (!ring) return;
  ring->Object().SetActive(true);
  float drawn = 2 * (size + extendVisualHole);
  ring->SetPosition({position.x, position.y, 0});
  ring->SetLocalScale({1, 1, 1});
  glm::vec2 picture{drawn * ratio * 100, drawn * 100};
  // A ring about a control near the screen's edge (the map's progress bar, the close button of
  // a window) would run off it; it is flattened towards that edge instead, about the same
  // centre, so that all of it shows. About a control at the very edge (the kitchen's timer) it
  // is flattened only as far as its line still passes round the control, and runs off the rest.
  // A ring that only shows (the map's progress bar, with its markers' stars below it) keeps its
  // shape, running off the edge by part of its line and moving off it for the rest, so that it
  // takes in whole what stands round its centre.
  if (const ::Engine::RectTransform* plane = ring->ParentRectTransform()) {
    glm::vec3 at = ring->LocalPosition();
    const float shown = tapEdge ? RingOuterEdge : RingShownShare;
    if (!tapEdge) {
      const glm::vec2 shift =
          ShiftRingOnScreen(picture, {at.x, at.y}, plane->LocalRect(), shown, RingMostShift);
      at += glm::vec3(shift, 0);
      ring->SetLocalPosition(at);
    }
    picture = FitRingOnScreen(picture, {at.x, at.y}, plane->LocalRect(), shown, RingLeastShare);
  }
  ring->SetSizeDelta(picture);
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
    PlaceRing(highlightHole.Get(), position, size, ratio, true);
  else if (highlightHole)
    highlightHole->Object().SetActive(false);
  if (highlightHole2)
    if (auto* picture = highlightHole2->Object().GetComponent<::Engine::Image>())
      picture->type = showFade && additionalHole && secondRingFitted && secondRingRounded
                          ? ::Engine::Image::Type::Sliced
                          : ::Engine::Image::Type::Simple;
  if (showFade && additionalHole && secondRingFitted && highlightHole2) {
    highlightHole2->Object().SetActive(true);
    highlightHole2->SetPosition({positionAdditional.x, positionAdditional.y, 0});
    highlightHole2->SetLocalScale({1, 1, 1});
    const float drawn = 2 * (sizeAdditional + extendVisualHole) * 100;
    highlightHole2->SetSizeDelta({drawn * ratioAdditional, drawn});
  } else if (showFade && additionalHole) {
    PlaceRing(highlightHole2.Get(), positionAdditional, sizeAdditional, ratioAdditional, false);
  } else if (highlightHole2)
    highlightHole2->Object().SetActive(false);
}

std::optional<float> UITutorialHoleCollider::RoundedCorner() const {
  const ::Engine::Image* picture =
      highlightHole2 ? highlightHole2->Object().GetComponent<::Engine::Image>() : nullptr;
  if (!picture || picture->sprite.border.Empty() || picture->sprite.size.x <= 0)
    return std::nullopt;
  // The picture's native size is its sprite's in canvas units.
  return picture->sprite.border.left * picture->NativeSize().x / picture->sprite.size.x;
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
      tutorialPersonPointer(other.tutorialPersonPointer),
      tutorialPersonText(other.tutorialPersonText),
      developerObjects(other.developerObjects),
      cloudButton(other.cloudButton),
      completeCurrentTutorialButton(other.completeCurrentTutorialButton),
      completeAllTutorialsButton(other.completeAllTutorialsButton) {}

void UITutorialForceClickHUD::Initialize() {
  Tarvello::UI::HudWindow::Initialize();
  if (cloudButton) cloudButton->Object().SetActive(false);
  for (const auto& object : developerObjects)
    if (object) object->SetActive(false);
  if (completeCurrentTutorialButton)
    completeCurrentTutorialButton->Clicked.Connect(
        this, &UITutorialForceClickHUD::CompleteCurrentTutorial, developerListeners);
  if (completeAllTutorialsButton)
    completeAllTutorialsButton->Clicked.Connect(
        this, &UITutorialForceClickHUD::CompleteAllTutorials, developerListeners);
  ApplyDeveloperSetting();
  // A configuration downloaded later may turn the developer's build on or off.
  if (Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins())
    if (Tarvello::Plugins::IConfig* config = plugins->Config())
      config->NewConfigDownloaded.Connect(this, &UITutorialForceClickHUD::ApplyDeveloperSetting,
                                          developerListeners);
}

void UITutorialForceClickHUD::Deinitialize() {
  developerListeners.Restart();
  Tarvello::UI::HudWindow::Deinitialize();
}

void UITutorialForceClickHUD::ApplyDeveloperSetting() {
  const bool developer = Data::IsDevDebug();
  for (const auto& object : developerObjects)
    if (object) object->SetActive(developer);
}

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
  FitBubbleToWords();
}

void UITutorialForceClickHUD::FitBubbleToWords(float width) {
  ::Engine::RectTransform* words =
      tutorialPersonText ? tutorialPersonText->Object().GetComponent<::Engine::RectTransform>()
                         : nullptr;
  if (!tutorialPersonImage || !words) return;
  if (bubbleHeight <= 0) {
    bubbleHeight = tutorialPersonImage->SizeDelta().y;
    wordsHeight = words->SizeDelta().y;
    bubbleWidth = tutorialPersonImage->SizeDelta().x;
    wordsWidth = words->SizeDelta().x;
  }
  if (width <= 0) width = wordsWidth;
  tutorialPersonImage->SetSizeDelta({width + bubbleWidth - wordsWidth, bubbleHeight});
  words->SetSizeDelta({width, wordsHeight});
  const float needed = tutorialPersonText->PreferredTextSize().y;
  if (needed <= 0) return;  // nothing measures text here: the bubble keeps its drawn size
  const float rim = bubbleHeight - wordsHeight;
  const float height =
      std::clamp(needed + rim, std::min(MinBubbleHeight, bubbleHeight), bubbleHeight);
  tutorialPersonImage->SetSizeDelta({tutorialPersonImage->SizeDelta().x, height});
  words->SetSizeDelta({width, height - rim});
}

std::optional<RingMark> UITutorialForceClickHUD::Ring(int which) const {
  if (!hole) return std::nullopt;
  const ::Engine::RectTransform* ring =
      which == 1 ? hole->highlightHole.Get() : hole->highlightHole2.Get();
  if (!ring || !ring->Object().ActiveSelf()) return std::nullopt;
  const glm::vec3 at = ring->LocalPosition();
  const ::Engine::Image* picture = ring->Object().GetComponent<::Engine::Image>();
  if (which == 2 && picture && picture->type == ::Engine::Image::Type::Sliced)
    if (const std::optional<float> corner = hole->RoundedCorner()) {
      // The bright line stands in from the picture's edge as far as it does on a round ring.
      const float line = *corner * RingBrightLine;
      return RingMark{{at.x, at.y}, ring->SizeDelta() * 0.5f - glm::vec2(*corner - line), line};
    }
  return RingMark{{at.x, at.y}, ring->SizeDelta() * 0.5f * RingBrightLine};
}

UITutorialForceClickHUD::SightRects UITutorialForceClickHUD::SightsOnPlane() const {
  SightRects boxes;
  const ::Engine::RectTransform* plane =
      tutorialPersonImage ? tutorialPersonImage->ParentRectTransform() : nullptr;
  if (!plane || !bubbleKeepClear) return boxes;
  // Screen points become the overlay's as its holes do (without a camera they stand at screen
  // points).
  const ::Engine::Camera* camera = UICamera();
  auto local = [&](glm::vec2 screen) {
    const glm::vec3 world = camera ? camera->ScreenToWorldPoint({screen, 0}) : glm::vec3(screen, 0);
    const glm::vec3 at = plane->InverseTransformPoint(world);
    return glm::vec2(at.x, at.y);
  };
  auto onPlane = [&](const ScreenBox& box) {
    const glm::vec2 a = local(box.first), b = local(box.second);
    return ::Engine::Rect::FromCorners(glm::min(a, b), glm::max(a, b));
  };
  const KitchenSights sights = bubbleKeepClear();
  for (const ScreenBox& box : sights.keep) boxes.keep.push_back(onPlane(box));
  for (const ScreenBox& box : sights.still) boxes.still.push_back(onPlane(box));
  for (const ScreenBox& box : sights.faces) boxes.faces.push_back(onPlane(box));
  for (const ScreenBox& box : sights.devices) boxes.devices.push_back(onPlane(box));
  return boxes;
}

void UITutorialForceClickHUD::KeepOffNewSights() {
  if (!placedStep || !tutorialPersonImage || !tutorialPersonImage->Object().ActiveSelf()) return;
  const glm::vec3 at = tutorialPersonImage->LocalPosition();
  const glm::vec2 size = tutorialPersonImage->SizeDelta();
  const ::Engine::Rect body =
      ::Engine::Rect::FromCorners(glm::vec2(at) - size * 0.5f, glm::vec2(at) + size * 0.5f);
  for (const ::Engine::Rect& sight : SightsOnPlane().keep) {
    const ::Engine::Rect common = body.Intersect(sight);
    if (common.width > 0 && common.height > 0) {
      PlaceBubble(placedStep->first, placedStep->second);
      return;
    }
  }
}

BubblePlacement UITutorialForceClickHUD::PlaceAtSize(glm::vec2 popupPosition, int pointed,
                                                     std::span<const ::Engine::Rect> keepClear,
                                                     const BubbleManners& manners) const {
  const ::Engine::RectTransform* plane = tutorialPersonImage->ParentRectTransform();
  const glm::vec2 size = tutorialPersonImage->SizeDelta();
  const ::Engine::Rect screen =
      plane ? plane->LocalRect() : ::Engine::Rect{-size.x, -size.y, 2 * size.x, 2 * size.y};
  return Tutorial::PlaceBubble(popupPosition, size, screen, BubbleMargin, keepClear,
                               pointed ? Ring(pointed) : std::nullopt, TailCornerInset, manners);
}

void UITutorialForceClickHUD::PlaceBubble(glm::vec2 popupPosition, int pointed) {
  if (!tutorialPersonImage) return;
  placedStep = std::pair{popupPosition, pointed};
  std::vector<::Engine::Rect> keepClear;
  for (int which : {1, 2})
    if (std::optional<RingMark> ring = Ring(which)) {
      keepClear.push_back(ring->Line(FaintLineOfRing / RingBrightLine).Bounds());
    }
  // What a kitchen's step speaks of stays in sight: the guests' orders, the dishes on the plates,
  // the top bar's counters; the guests' faces where a place allows; and, where the bubble's row
  // allows, the devices the player is about to use.
  const SightRects sights = SightsOnPlane();
  keepClear.insert(keepClear.end(), sights.keep.begin(), sights.keep.end());
  keepClear.insert(keepClear.end(), sights.still.begin(), sights.still.end());
  if (tailWidth <= 0 && tutorialPersonPointer) tailWidth = tutorialPersonPointer->SizeDelta().x;
  const BubbleManners manners{sights.faces, sights.devices, MostTail, tailWidth, TailRootDepth};

  if (handImage && handImage->Object().ActiveSelf()) {
    // The hand swings from its place towards its offset, mirrored with it.
    const glm::vec3 at = handImage->LocalPosition(), flip = handImage->LocalScale();
    const glm::vec2 swing(HandSwingOffset.x * flip.x, HandSwingOffset.y * flip.y);
    const glm::vec2 half = handImage->SizeDelta() * 0.5f;
    const glm::vec2 from(at.x, at.y);
    keepClear.push_back(::Engine::Rect::FromCorners(glm::min(from, from + swing) - half,
                                                    glm::max(from, from + swing) + half));
  }
  FitBubbleToWords();
  BubblePlacement placed = PlaceAtSize(popupPosition, pointed, keepClear, manners);
  // Long words wrapped in a bubble that must move off where the step asks (a right-to-left
  // language's taller lines at 4:3, between the guests' orders and the plates) take fewer,
  // longer lines in a wider, lower bubble, when that one covers less or stands nearer.
  const ::Engine::RectTransform* plane = tutorialPersonImage->ParentRectTransform();
  const float wide = tutorialPersonText ? tutorialPersonText->PreferredTextSize().x : 0;
  const float rimX = bubbleWidth - wordsWidth;
  auto away = [&](const BubblePlacement& at) { return glm::length(at.centre - popupPosition); };
  if (plane && wide > wordsWidth && (placed.covered > 0 || away(placed) > 0)) {
    const float most =
        std::min(plane->LocalRect().width - 2 * BubbleMargin - rimX, wordsWidth * MostWidening);
    const float height = tutorialPersonImage->SizeDelta().y;
    FitBubbleToWords(std::min(wide + WordsWidthSlack, most));
    const BubblePlacement wider = tutorialPersonImage->SizeDelta().y < height
                                      ? PlaceAtSize(popupPosition, pointed, keepClear, manners)
                                      : placed;
    if (wider.ClearerThan(placed) ||
        (!placed.ClearerThan(wider) && away(wider) + NearerBy < away(placed)))
      placed = wider;
    else
      FitBubbleToWords();
  }
  tutorialPersonImage->SetLocalPosition({placed.centre.x, placed.centre.y, 0});

  if (!tutorialPersonPointer) return;
  const bool tail = placed.tail && tutorialPersonImage->Object().ActiveSelf();
  tutorialPersonPointer->Object().SetActive(tail);
  if (!tail) return;
  // The tail's root reaches under the bubble's rim; its tip ends on the ring's line.
  const glm::vec2 along = placed.tailTip - placed.tailBase;
  const float length = glm::length(along);
  const glm::vec2 direction = along / length;
  const glm::vec2 root = placed.tailBase - direction * TailRootDepth;
  tutorialPersonPointer->SetLocalPosition({root.x, root.y, 0});
  if (tailWidth <= 0) tailWidth = tutorialPersonPointer->SizeDelta().x;
  tutorialPersonPointer->SetSizeDelta(
      {TailBaseWidth(length, tailWidth, MostTail), length + TailRootDepth});
  const float degrees = glm::degrees(std::atan2(-direction.x, direction.y));
  tutorialPersonPointer->SetLocalEulerAngles({0, 0, degrees});
}

void UITutorialForceClickHUD::ShowIfHidden() {
  if (IsVisible() || IsShowing()) return;
  Tarvello::UI::HudWindow::Show();
  // A show comes between two updates, and the frame between them would draw the lesson over
  // the loading screen: it is kept out of sight at once. Its taps are left to the window, which
  // opens them as the show ends; the next update holds them back while the screen is covered.
  if (::Engine::CanvasGroup* group = CanvasGroup(); group && LoadingScreenShows()) group->alpha = 0;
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
  if (handImage) handImage->Object().SetActive(hand);
  PlaceBubble(popupPosition, 0);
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
  if (hole)
    hole->SetHole(showFade, {hole1.x, hole1.y, 0}, hole1Size, hole1Ratio, secondHole,
                  {hole2.x, hole2.y, 0}, hole2Size, hole2Ratio, true);
  if (handImage) {
    handImage->Object().SetActive(showHand != ShowHand::None);
    handClock = 0;
    // A hand over an empty first hole would point at the screen's corner, where that hole
    // stands; it points at the ringed second hole instead, from the foot of its ring, so that
    // it leaves what the ring shows (a meter, a counter) in sight: nothing there is to be tapped.
    const bool atSecond = hole1Size <= 0 && secondHole && hole2Size > 0;
    glm::vec3 at = atSecond ? hole2 : hole1;
    if (const ::Engine::RectTransform* ring = hole ? hole->highlightHole2.Get() : nullptr;
        atSecond && ring && ring->Object().ActiveSelf()) {
      const ::Engine::Rect local = ring->LocalRect();
      const glm::vec2 foot{local.Center().x,
                           local.Center().y - local.height * 0.5f * RingBrightLine};
      at = ring->TransformPoint({foot, 0});
    }
    const glm::vec3 atScreen = atSecond ? hole2PositionScreen : hole1PositionScreen;
    handImage->SetPosition({at.x, at.y, 0});
    glm::vec3 scale = handImage->LocalScale();
    glm::vec2 screen = Manager().Screen().Size();
    glm::vec2 flip = HandScale(showHand, {atScreen.x, atScreen.y}, screen, {scale.x, scale.y});
    handImage->SetLocalScale({flip.x, flip.y, 1});
  }
  // A step that only points something out has an empty first hole and rings the second.
  PlaceBubble(popupPosition, hole1Size > 0 ? 1 : secondHole && hole2Size > 0 ? 2 : 0);
  ShowIfHidden();
}

std::optional<std::pair<float, float>> UITutorialForceClickHUD::RingSizeFor(
    glm::vec2 halfAxes) const {
  // A ring's picture is 200 canvas units across per unit of size and visual extension
  // (`UITutorialHoleCollider::PlaceRing`); its bright line a share of that.
  const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(Object());
  const float scale = canvas ? canvas->RootCanvas().scaleFactor : 0;
  if (!hole || scale <= 0 || halfAxes.x <= 0 || halfAxes.y <= 0) return std::nullopt;
  const float size = halfAxes.y / (scale * 100 * RingBrightLine) - hole->extendVisualHole;
  if (size <= 0) return std::nullopt;
  return std::pair{size, halfAxes.x / halfAxes.y};
}

std::optional<float> UITutorialForceClickHUD::RoundedRingCorner() const {
  const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(Object());
  const float scale = canvas ? canvas->RootCanvas().scaleFactor : 0;
  const std::optional<float> corner = hole ? hole->RoundedCorner() : std::nullopt;
  if (!corner || scale <= 0) return std::nullopt;
  return *corner * scale * RingBrightLine;
}

std::optional<glm::vec2> UITutorialForceClickHUD::RingHalfAxes(float size, float ratio) const {
  const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(Object());
  const float scale = canvas ? canvas->RootCanvas().scaleFactor : 0;
  if (!hole || scale <= 0) return std::nullopt;
  const float height = (size + hole->extendVisualHole) * scale * 100 * RingBrightLine;
  return glm::vec2(height * ratio, height);
}

void UITutorialForceClickHUD::HideOverlay() {
  SetButton(false, "", {});
  placedStep.reset();
  if (hole) hole->SetHole(false, {0, 0, 0}, 0, 1, false, {0, 0, 0}, 0, 1, false);
  if (IsVisible() || IsShowing()) Tarvello::UI::HudWindow::Hide();
}

void UITutorialForceClickHUD::Update() {
  Tarvello::UI::HudWindow::Update();
  StayUnderLoadingScreen();
  KeepOffNewSights();
  if (!handAnimatedSceneObject || !handImage || !handImage->Object().ActiveSelf()) return;
  // Real time, so the hand keeps moving while the kitchen is paused.
  handClock += Manager().Time().unscaledDeltaTime;
  float phase = std::fmod(handClock, 2 * HandSwingSeconds) / HandSwingSeconds;
  float t = phase <= 1 ? phase : 2 - phase;
  handAnimatedSceneObject->SetLocalPosition(HandSwingOffset * (1 - t));
}

bool UITutorialForceClickHUD::LoadingScreenShows() const {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  const auto* loading = ui ? dynamic_cast<const Tarvello::UI::UIElement*>(
                                 ui->GetWindow<Tarvello::UI::ILoadingWindow>())
                           : nullptr;
  // Hiding counts too: the loading screen fades out over a kitchen not drawn yet, and a lesson
  // shown then would stand alone on the dark screen.
  return loading && (loading->IsVisible() || loading->IsShowing() || loading->IsHiding());
}

void UITutorialForceClickHUD::StayUnderLoadingScreen() {
  ::Engine::CanvasGroup* group = CanvasGroup();
  if (!group) return;
  const bool covered = LoadingScreenShows();
  // Taps are held back while it is out of sight (a show meanwhile opens them again), and given
  // back once the loading screen has gone, as a shown overlay takes them.
  if (covered) {
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
  } else if (underLoadingScreen) {
    group->alpha = 1;
    group->interactable = group->blocksRaycasts = IsVisible() || IsShowing();
  }
  underLoadingScreen = covered;
}

void UITutorialForceClickHUD::CompleteCurrentTutorial() {
  if (ITutorialModule* module = Modules::Modules::Tutorial()) module->CompleteCurrentTutorial();
}

void UITutorialForceClickHUD::CompleteAllTutorials() {
  if (ITutorialModule* module = Modules::Modules::Tutorial()) module->CompleteAllTutorials();
}

}  // namespace Simmerak::Tutorial
