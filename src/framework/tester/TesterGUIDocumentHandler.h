#pragma once

#include <string>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Engine {
class Canvas;
class CanvasScaler;
}  // namespace Engine

namespace Tarvello::TesterGUI {

/// The look of the menu's panel, read from the build's panel-settings scene: how dense it is
/// drawn (a larger reference DPI draws it smaller) and its drawing order within the menu's band.
class PanelSettings : public ::Engine::Component {
 public:
  float referenceDpi = 160;
  int sortingOrder = 0;
};

/// The persistent host of the menu's document: one scene object "TesterGUI" kept across scene
/// loads, with a canvas in a band of its own above every window and below the desktop's own
/// overlays (payment sheet, advert card, consent dialog), which keep their clicks. While it shows
/// the document it owns the pointer (its background covers the screen) and the keys, so the
/// world and the windows beneath take nothing; Escape closes the menu.
class TesterGUIDocumentHandler : public ::Engine::Component, public ::Engine::KeyDownHandler {
 public:
  static constexpr const char* TesterGUISceneObjectName = "TesterGUI";
  /// The menu's band: above every window's canvas, below the desktop overlays (31900 and up).
  static constexpr int SortingBand = 30000;
  static constexpr const char* SceneFolder = "Tester/";

  /// The one host: the first in the loaded scenes, else made.
  static TesterGUIDocumentHandler& Instance();
  static TesterGUIDocumentHandler* Existing() { return instance.Get(); }
  static void ShowStatic();
  static void HideStatic();

  /// The document's root; null before the document check succeeded.
  ::Engine::GameObject* Doc() const { return doc.Get(); }
  bool IsShowing() const { return isShowing; }
  bool ShowUIDocument();
  void HideUIDocument();
  /// The panel's density; the scale slider sets it.
  void SetReferenceDpi(float dpi);
  float ReferenceDpi() const;

  bool OnKeyDown(int key) override;

  bool showOnStart = false;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool CheckDocument();
  void ApplyScale();

  static inline Base::Handle<TesterGUIDocumentHandler> instance;
  Base::Handle<::Engine::GameObject> doc;
  Base::Handle<::Engine::Canvas> canvas;
  Base::Handle<::Engine::CanvasScaler> scaler;
  float referenceDpi = 160;
  bool wasChecked = false;
  bool isShowing = false;
  bool isDocumentValid = false;
};

}  // namespace Tarvello::TesterGUI
