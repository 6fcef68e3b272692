#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::CrossPromo {

class CrossPromoService;
class IconDisplay;
class InteractiveIcon;

/// Fills the elements of a UI document that carry the style class "icon" with interactive
/// icons: once every icon taken has its picture, each element shows its icon's picture as its
/// background and passes taps on to it; an element without an icon stays hidden, and so does
/// the document when no element shows. The document is this object's own unless
/// `iconLayoutDocument` names another. Hiding keeps an element's place in the layout.
class InteractiveIconsUiOverlay final : public ::Engine::Component {
 public:
  static void Describe(Base::TypeBuilder<InteractiveIconsUiOverlay> type);
  static constexpr float MmInInch = 25.4f;
  static constexpr const char* IconClassname = "icon";

  /// The most recently created overlay.
  static InteractiveIconsUiOverlay* Instance() { return instance.Get(); }
  /// Raised at the end of every enable.
  static inline Base::Signal<> Init;

  int iconCount = 4;
  bool showIconsOnStart = false;
  bool overrideIconSizeInLayout = false;
  float iconSizeInMm = 15;
  Base::Handle<::Engine::GameObject> iconLayoutDocument;

  /// The document's icon elements, in document order.
  const std::vector<Base::Handle<::Engine::GameObject>>& Icons() const { return icons; }
  /// The icons being shown; none before the first prepare and after an unload.
  const std::optional<std::vector<std::shared_ptr<InteractiveIcon>>>& Ads() const { return ads; }
  /// Canvas units per inch of the document's canvas: the screen's density over its scale.
  float ReferenceDpi() const;

  /// Prepares icons when there are none yet; otherwise shows the document and every element
  /// once the pictures are ready.
  void ShowAll();
  void HideAll();
  /// Lets every icon go and hides everything.
  void UnloadAll();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  /// Routines end with the enable; a prepare cut short may run again at the next.
  void OnDisable() override { preparing = false; }
  void OnDestroy() override;

 private:
  Base::Routine PrepareRoutine();
  Base::Routine ShowWhenReadyRoutine();
  Base::Routine ShowAllWhenReadyRoutine();
  bool DisplaysReady() const;
  void ApplyPictures();
  void RegisterClick(const std::shared_ptr<InteractiveIcon>& icon);
  void ToggleVisibility(bool visible);
  void DestroyAds();

  static inline Base::Handle<InteractiveIconsUiOverlay> instance;
  std::vector<Base::Handle<::Engine::GameObject>> icons;
  std::optional<std::vector<IconDisplay*>> displays;
  std::optional<std::vector<std::shared_ptr<InteractiveIcon>>> ads;
  CrossPromoService* service = nullptr;
  bool preparing = false;
};

}  // namespace Tarvello::CrossPromo
