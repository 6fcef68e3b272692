#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "framework/ui/windows/Window.h"
#include "game/tutorial/BubblePlacement.h"
#include "game/tutorial/TutorialEnvironment.h"

namespace Engine {
class GameObject;
class Transform;
class Label;
class Image;
class Button;
class RectTransform;
}  // namespace Engine

namespace Simmerak::Tutorial {

/// How far a ring may be flattened against the screen's edge, as a share of its size: its bright
/// line then still passes round what it rings rather than across it.
inline constexpr float RingLeastShare = 0.8f;
/// How much of its half-size a ring that only shows keeps on the screen: it keeps its shape,
/// running off the edge with most of its bright line still in sight round what it points at
/// (the map's progress bar and the stars below it, the combo meter's flame reaching to the top),
/// and moves off the edge for the rest, by a third of its reach at most.
inline constexpr float RingShownShare = 0.57f;
inline constexpr float RingMostShift = 1.0f / 3;

/// The darkening of the tutorial overlay with its holes. A tap inside hole 1 passes through to
/// the game below; any other tap is taken and reported to the tutorial module as a tap anywhere.
/// Hole 2 is drawn only.
class UITutorialHoleCollider : public ::Engine::Component,
                               public ::Engine::RaycastFilter,
                               public ::Engine::PointerClickHandler {
 public:
  UITutorialHoleCollider() = default;
  UITutorialHoleCollider(const UITutorialHoleCollider& other);

  Base::Handle<::Engine::Image> image;
  Base::Handle<::Engine::RectTransform> highlightHole;
  Base::Handle<::Engine::RectTransform> highlightHole2;
  float extendVisualHole = 0.2f;
  /// The second ring is already fitted to the screen and drawn as given.
  bool secondRingFitted = false;
  /// The fitted second ring is drawn as a rounded rectangle: its picture in nine slices, the
  /// corners its quarter rounds and the sides stretched between them.
  bool secondRingRounded = false;

  /// The radius of a rounded ring picture's corners in its plane's units: its slice border, as
  /// the nine slices draw it. None when the picture has no slices.
  std::optional<float> RoundedCorner() const;

  glm::vec3 HolePosition() const { return holePosition; }
  float HoleSize() const { return holeSize; }
  float HoleRatio() const { return holeRatio; }

  /// Positions in world units. Without `touchBlockActive` the darkening is switched off and
  /// blocks nothing.
  void SetHole(bool showFade, glm::vec3 position, float size, float ratio, bool additionalHole,
               glm::vec3 positionAdditional, float sizeAdditional, float ratioAdditional,
               bool touchBlockActive);
  /// Whether the overlay takes a tap at this world point: outside the ellipse of hole 1
  /// (half-axes ratio × size and size); its border lets the tap through.
  bool TakesWorldPoint(glm::vec2 world) const;

  bool IsRaycastLocationValid(glm::vec2 screenPoint, const ::Engine::Camera* camera) const override;
  void OnPointerClick(::Engine::PointerEvent& event) override;

 private:
  /// `tapEdge`: the ring marks the edge of what can be tapped (hole 1), so it stays about the
  /// hole; the second ring only shows, and moves off an edge rather than be flattened on it.
  void PlaceRing(::Engine::RectTransform* ring, glm::vec3 position, float size, float ratio,
                 bool tapEdge);

  glm::vec3 holePosition{0, 0, 0};
  float holeSize = 0;
  float holeRatio = 1;
};

/// The tutorial overlay window: darkening with holes, a speaking cook with the step's text, a
/// pointing hand, and a labelled button.
class UITutorialForceClickHUD : public Tarvello::UI::HudWindow, public ITutorialOverlay {
 public:
  UITutorialForceClickHUD() = default;
  UITutorialForceClickHUD(const UITutorialForceClickHUD& other);

  Base::Handle<UITutorialHoleCollider> hole;
  Base::Handle<::Engine::RectTransform> handImage;
  Base::Handle<::Engine::RectTransform> handAnimatedSceneObject;
  Base::Handle<::Engine::RectTransform> tutorialPersonImage;
  /// The bubble's tail, a sibling drawn under it so that its root hides behind the bubble's rim.
  Base::Handle<::Engine::RectTransform> tutorialPersonPointer;
  Base::Handle<::Engine::Label> tutorialPersonText;
  /// Shown only in a developer's build (the plug-in configuration's "IS_DEV_DEBUG").
  std::vector<Base::Handle<::Engine::GameObject>> developerObjects;
  Base::Handle<::Engine::Button> cloudButton;
  /// The developer's controls among `developerObjects`.
  Base::Handle<::Engine::Button> completeCurrentTutorialButton;
  Base::Handle<::Engine::Button> completeAllTutorialsButton;

  /// A box on the kitchen's screen, in its camera's pixels (y up): its lowest and highest corner.
  using ScreenBox = std::pair<glm::vec2, glm::vec2>;
  /// What a kitchen's step speaks of beside its ring, which the bubble keeps clear of: what may
  /// come while a step shows (`keep`: a guest's order, a dish on the plates) and what stays
  /// (`still`: the top bar's counters); the faces of the guests at the counter, which it keeps
  /// off wherever a place allows; and the kitchen's devices, which it slides off where its row
  /// allows.
  struct KitchenSights {
    std::vector<ScreenBox> keep;
    std::vector<ScreenBox> still;
    std::vector<ScreenBox> faces;
    std::vector<ScreenBox> devices;
  };
  /// What the bubble keeps clear of besides the rings and the hand: what a kitchen's step speaks
  /// of beside its ring (the waiting guests' order bubbles, the dishes on the plates), asked for
  /// each time the bubble is placed, and every frame while it shows. It must outlive nothing it
  /// reads, and search no scene: it runs every frame.
  void SetBubbleKeepClear(std::function<KitchenSights()> provider) {
    bubbleKeepClear = std::move(provider);
  }
  bool HasBubbleKeepClear() const { return bool(bubbleKeepClear); }

  void ShowNoHole(glm::vec2 popupPosition, const std::string& localKey, bool showFade, bool hand,
                  bool touchBlockEnable) override;
  void Show(glm::vec2 popupPosition, const std::string& localKey, bool showFade,
            glm::vec3 hole1PositionScreen, float hole1Size, float hole1Ratio, ShowHand showHand,
            bool secondHole, glm::vec3 hole2PositionScreen, float hole2Size,
            float hole2Ratio) override;
  void HideOverlay() override;
  std::optional<std::pair<float, float>> RingSizeFor(glm::vec2 halfAxes) const override;
  std::optional<glm::vec2> RingHalfAxes(float size, float ratio) const override;
  void SetSecondRingFitted(bool fitted) override {
    if (hole) hole->secondRingFitted = fitted;
  }
  std::optional<float> RoundedRingCorner() const override;
  void SetSecondRingRounded(bool rounded) override {
    if (hole) hole->secondRingRounded = rounded;
  }
  using Tarvello::UI::HudWindow::Show;

  void SetButton(bool active, const std::string& label, std::function<void()> action) override;
  void CompleteCurrentTutorial();
  void CompleteAllTutorials();
  /// The developer objects are active exactly in a developer's build.
  void ApplyDeveloperSetting();

  /// The hand's mirroring for a hole at this screen point: (x, y) scale signs.
  static glm::vec2 HandScale(ShowHand showHand, glm::vec2 holeScreen, glm::vec2 screenSize,
                             glm::vec2 unchanged);

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnWillShow() override;
  void Update() override;

 private:
  void SetPerson(glm::vec2 popupPosition, const std::string& localKey);
  /// Makes the bubble as tall as its words need at its drawn width (or, given, at `wordsWidth`
  /// for its words), up to its drawn height, so that a short step leaves room beside its ring for
  /// what it speaks of.
  void FitBubbleToWords(float wordsWidth = 0);
  /// Stands the bubble where the step asks unless it would cover a ring, the hand or what the
  /// step speaks of, and runs its tail to the ring that `pointed` names (1 or 2; 0 for none).
  /// Where no place at its drawn width clears them all and its words wrap, it widens to take
  /// them on fewer lines, as far as the screen allows, if the lower bubble then covers less.
  void PlaceBubble(glm::vec2 popupPosition, int pointed);
  /// The placement for the bubble at its present size, with what it keeps clear of.
  BubblePlacement PlaceAtSize(glm::vec2 popupPosition, int pointed,
                              std::span<const ::Engine::Rect> keepClear,
                              const BubbleManners& manners) const;
  /// Nothing of a lesson shows over the loading screen, nor takes a tap through it: the step
  /// before it points at what is going, the step after it at what has not come yet.
  void StayUnderLoadingScreen();
  /// Whether the loading screen is up, coming or going.
  bool LoadingScreenShows() const;
  /// What the kitchen's step speaks of beside its ring and the kitchen's devices
  /// (`SetBubbleKeepClear`), in the bubble's plane.
  struct SightRects {
    std::vector<::Engine::Rect> keep;
    std::vector<::Engine::Rect> still;
    std::vector<::Engine::Rect> faces;
    std::vector<::Engine::Rect> devices;
  };
  SightRects SightsOnPlane() const;
  /// A guest whose order opens while a step shows (one who was still walking in), or a dish
  /// that lands on the plates, stays in sight: the bubble standing over it is placed again, for
  /// the same step.
  void KeepOffNewSights();
  /// Ring 1 or 2 as the bubble sees it, when it is drawn.
  std::optional<RingMark> Ring(int which) const;
  void ShowIfHidden();

  float handClock = 0;
  /// Where the shown step asked its bubble to stand and the ring it points at, once placed.
  std::optional<std::pair<glm::vec2, int>> placedStep;
  std::function<KitchenSights()> bubbleKeepClear;
  bool underLoadingScreen = false;
  /// The bubble's and its words' sizes as the scene draws them, before the first fit.
  float bubbleHeight = 0, wordsHeight = 0, bubbleWidth = 0, wordsWidth = 0;
  /// The tail picture's width as the scene draws it.
  float tailWidth = 0;
  Base::Lifetime buttonListeners;
  Base::Lifetime developerListeners;
};

}  // namespace Simmerak::Tutorial
