#pragma once

#include <cstdint>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class ScrollRect;
}  // namespace Engine
namespace Tarvello::UI {
class Window;
}

namespace Simmerak::UI {

/// Scrolls a list smoothly until an entry is in view; a drag by the player ends it.
class UIScrollRectFocusOnObject : public ::Engine::Component {
 public:
  static constexpr float PositionAccuracy = 0.01f;

  Base::Handle<::Engine::ScrollRect> targetScrollRect;
  float scrollSmoothTime = 1;

  void ScrollToObject(::Engine::GameObject* target);
  bool IsScrollActive() const { return isScrollActive; }
  float TargetNormalizedHorizontalPosition() const { return targetHorizontal; }
  float TargetNormalizedVerticalPosition() const { return targetVertical; }

 protected:
  void Update() override;

 private:
  void ComputeTargets(::Engine::GameObject& target);

  bool isScrollActive = false;
  float targetHorizontal = 0, targetVertical = 0;
  float horizontalVelocity = 0, verticalVelocity = 0;
};

/// Puts a scroll view at fixed normalised positions at a chosen moment: when created, enabled,
/// started, or each time its parent window has shown.
class UISetScrollRectParameters : public ::Engine::Component {
 public:
  enum class ActivationEventType : std::int32_t {
    Awake = 0,
    OnEnable = 1,
    OnVisible = 2,
    Start = 3
  };

  ActivationEventType activationEvent = ActivationEventType::Awake;
  Base::Handle<Tarvello::UI::Window> onVisibleParentWindow;
  bool setNormalizedHorizontalPosition = false;
  float normalizedHorizontalPositionToSet = 0;
  bool setNormalizedVerticalPosition = false;
  float normalizedVerticalPositionToSet = 0;
  Base::Handle<::Engine::ScrollRect> targetScrollRect;

  /// Applies the positions now, whatever the activation event.
  void RefreshScroll();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override { ApplyFor(ActivationEventType::Start); }
  void OnDestroy() override { windowLife.Restart(); }

 private:
  void ApplyFor(ActivationEventType event);
  void OnVisible() { ApplyFor(ActivationEventType::OnVisible); }

  Base::Lifetime windowLife;
};

}  // namespace Simmerak::UI
