#pragma once

#include <memory>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
class RawImage;
}  // namespace Engine

namespace Tarvello::CrossPromo {

class InteractiveIcon;

/// Shows one interactive icon in a raw image. The displays of a process load their icons in
/// one shared order, lowest `priority` first (in the order they were queued among equals), once
/// the service has icons; each tap passes the click on and replaces the icon with the next.
class InteractiveIconsUiSingleDisplay final : public ::Engine::Component,
                                              public ::Engine::PointerClickHandler {
 public:
  static void Describe(Base::TypeBuilder<InteractiveIconsUiSingleDisplay> type);

  bool loadAdAtStart = true;
  int priority = 1;
  Base::Handle<::Engine::RawImage> image;
  Base::Handle<::Engine::CanvasGroup> canvasGroup;

  Base::Signal<InteractiveIconsUiSingleDisplay&> Shown;
  Base::Signal<InteractiveIconsUiSingleDisplay&> Hidden;

  bool IsVisible() const { return visible; }
  const std::shared_ptr<InteractiveIcon>& Ad() const { return ad; }
  void Show();
  void Hide();
  void NextAd();
  /// Stops the display's routines and lets its icon go.
  void Unload();
  void OnPointerClick(::Engine::PointerEvent& event) override;
  /// The displays waiting for their first icon, in the order they will load.
  static std::vector<InteractiveIconsUiSingleDisplay*> QueuedInOrder();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { Unload(); }

 private:
  struct Queued {
    int priority;
    long long order;
    Base::Handle<InteractiveIconsUiSingleDisplay> display;
  };
  Base::Routine StartRoutine();
  Base::Routine DequeueRoutine();
  Base::Routine LoadRoutine();
  Base::Routine NextIconRoutine();
  /// Waits until the icon is ready, then shows its picture.
  Base::Routine ShowWhenReady();
  void ChangeVisibility(bool value);

  static inline std::vector<Queued> initQueue;
  static inline long long queued = 0;
  static inline bool alreadyStartedInit = false;
  std::shared_ptr<InteractiveIcon> ad;
  bool forceHide = false;
  bool visible = false;
};

/// Fades a group of single displays in and out together: shown while any of them is.
class IconContainer final : public ::Engine::Component {
 public:
  static void Describe(Base::TypeBuilder<IconContainer> type);
  Base::Handle<::Engine::CanvasGroup> canvasGroup;
  const std::vector<InteractiveIconsUiSingleDisplay*>& Icons() const { return icons; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShown(InteractiveIconsUiSingleDisplay& display);
  void OnHidden(InteractiveIconsUiSingleDisplay& display);
  std::vector<InteractiveIconsUiSingleDisplay*> icons;
  Base::Lifetime subscriptions;
};

}  // namespace Tarvello::CrossPromo
