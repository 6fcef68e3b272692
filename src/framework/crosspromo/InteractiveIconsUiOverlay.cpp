/*
 * Fills the marked elements of a layout with interactive icons. Enabling collects the elements,
 * sizes them if asked and hides them; preparing waits for the service, takes a set of icons,
 * starts their displays and connects taps. Once all displays are ready, the pictures are applied
 * and elements without one stay hidden. `icons` and `displays` run in parallel, so an index means
 * the same element in both. The displays are raw pointers into icons that `ads` keeps alive, so
 * DestroyAds has to clear them together.
 */
#include "framework/crosspromo/InteractiveIconsUiOverlay.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Background.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/InteractiveIcons.h"
#include "framework/crosspromo/SafeArea.h"
#include "framework/kernel/Core.h"
#include "framework/tester/elements/UIStyles.h"

namespace Tarvello::CrossPromo {
namespace {

CrossPromoService* LookUpService() { return Core::GetService<CrossPromoService>(); }

/// Passes taps on an icon element to the icon it shows now.
class IconClick final : public ::Engine::Component, public ::Engine::PointerClickHandler {
 public:
  // Weak, so an element does not keep a destroyed icon alive; once the icon is gone, taps on the
  // element do nothing.
  std::weak_ptr<InteractiveIcon> icon;
  void OnPointerClick(::Engine::PointerEvent&) override {
    if (std::shared_ptr<InteractiveIcon> shown = icon.lock()) shown->Click();
  }
};

/// Shows or hides an element and what it holds without giving up its place in the layout.
void SetVisible(::Engine::GameObject& element, bool visible) {
  auto* group = element.GetComponent<::Engine::CanvasGroup>();
  // The group is added on first use, so layouts need not bring one.
  if (!group) group = &element.AddComponent<::Engine::CanvasGroup>();
  group->alpha = visible ? 1 : 0;
  group->interactable = visible;
  // A hidden element must also let taps through to whatever lies behind it.
  group->blocksRaycasts = visible;
}

}  // namespace

void InteractiveIconsUiOverlay::Describe(Base::TypeBuilder<InteractiveIconsUiOverlay> type) {
  type.Named("Tarvello.CrossPromo.InteractiveIconsUiOverlay")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&::Engine::SceneTypes::AttachTo<InteractiveIconsUiOverlay>)
      .Field("showIconsOnStart", &InteractiveIconsUiOverlay::showIconsOnStart)
      .Field("overrideIconSizeInLayout", &InteractiveIconsUiOverlay::overrideIconSizeInLayout)
      .Field("iconSizeInMm", &InteractiveIconsUiOverlay::iconSizeInMm);
}

void InteractiveIconsUiOverlay::Awake() {
  instance = this;
  // May be null this early; PrepareRoutine looks the service up again.
  service = LookUpService();
}

// Gives layout units per inch: the canvas multiplies units by its scale, so the screen's dpi is
// divided by it. At 320 dpi and scale 2 this is 160, and a 10 mm icon becomes about 63 units at
// 25.4 mm to the inch. A scale of zero or less falls back to the plain dpi, which avoids dividing
// by zero.
float InteractiveIconsUiOverlay::ReferenceDpi() const {
  ::Engine::GameObject& document = iconLayoutDocument ? *iconLayoutDocument : Object();
  const float dpi = Manager().Screen().dpi;
  const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(document);
  const float scale = canvas ? canvas->RootCanvas().scaleFactor : 1;
  return scale > 0 ? dpi / scale : dpi;
}

void InteractiveIconsUiOverlay::OnEnable() {
  if (!iconLayoutDocument) iconLayoutDocument = &Object();
  ::Engine::GameObject& root = *iconLayoutDocument;
  // Rebuilt on each enabling, since the elements may have changed in the meantime.
  icons.clear();
  for (TesterGUI::StyleClasses* styles :
       root.GetComponentsInChildren<TesterGUI::StyleClasses>(true))
    if (TesterGUI::StyleClasses::Has(styles->Object(), IconClassname))
      icons.push_back(&styles->Object());
  iconCount = static_cast<int>(icons.size());
  if (!displays) displays.emplace(static_cast<std::size_t>(iconCount), nullptr);
  // Enabling again keeps the slots already filled: going from three elements to four adds one
  // empty slot, and going to two cuts the last.
  displays->resize(static_cast<std::size_t>(iconCount), nullptr);
  if (overrideIconSizeInLayout) {
    const float size = ReferenceDpi() * iconSizeInMm / MmInInch;
    for (const Base::Handle<::Engine::GameObject>& icon : icons) {
      if (!icon) continue;
      if (auto* rect = ::Engine::ComponentCast<::Engine::RectTransform>(&icon->Transform())) {
        rect->SetSizeWithCurrentAnchors(::Engine::RectTransform::Axis::Horizontal, size);
        rect->SetSizeWithCurrentAnchors(::Engine::RectTransform::Axis::Vertical, size);
      }
      // A layout group takes sizes from these values, so they are set along with the rect.
      if (auto* layout = icon->GetComponent<::Engine::LayoutElement>()) {
        layout->minWidth = layout->preferredWidth = size;
        layout->minHeight = layout->preferredHeight = size;
      }
    }
  }
  for (SafeArea* area : root.GetComponentsInChildren<SafeArea>(true)) area->IgnorePicking();
  // Everything stays hidden until there are pictures to show.
  ToggleVisibility(false);
  Init.Raise();
  // Enabling again while icons are held brings them back after the hiding above. On a first
  // enabling there are none, and Start or ShowAll prepares them.
  if (ads) StartRoutine(ShowWhenReadyRoutine());
}

void InteractiveIconsUiOverlay::Start() {
  // ShowAll may have started the preparation already, so both conditions are checked here too.
  if (showIconsOnStart && !ads && !preparing) StartRoutine(PrepareRoutine());
}

Base::Routine InteractiveIconsUiOverlay::PrepareRoutine() {
  preparing = true;
  co_await Base::WaitUntil{[this] {
    // Looked up again on each poll, so a service that starts later is still found.
    service = LookUpService();
    return service && service->IsAdAvailable(AdUnit::InteractiveIcon);
  }};
  ads = service->GetAdsInBulk<InteractiveIcon>(iconCount);
  // Fewer icons than elements may come back, and entries may be null; the slots left over stay
  // empty.
  for (int index = 0; index < iconCount && index < static_cast<int>(ads->size()); ++index) {
    const std::shared_ptr<InteractiveIcon>& icon = (*ads)[static_cast<std::size_t>(index)];
    if (!icon) continue;
    // Show creates the display, so it must run before Display() is read. The slot in turn must be
    // filled before RegisterClick, which searches the slots for the icon.
    icon->Show();
    (*displays)[static_cast<std::size_t>(index)] = icon->Display();
    RegisterClick(icon);
  }
  // Cleared only after `ads` is set, so at every moment one of the two tells ShowAll not to
  // prepare again.
  preparing = false;
  StartRoutine(ShowWhenReadyRoutine());
}

void InteractiveIconsUiOverlay::RegisterClick(const std::shared_ptr<InteractiveIcon>& icon) {
  // The first element whose display shows this game takes its taps; a second icon of the same
  // game lands on that element too.
  for (std::size_t index = 0; index < displays->size() && index < icons.size(); ++index) {
    IconDisplay* display = (*displays)[index];
    // The ids match because Show passed the icon's own id to its display.
    if (!display || display->Id() != icon->Id()) continue;
    if (!icons[index]) return;
    ::Engine::GameObject& element = *icons[index];
    // An element keeps its click component from an earlier set of icons, so it is pointed at the
    // new icon instead of getting a second one.
    auto* click = element.GetComponent<IconClick>();
    if (!click) click = &element.AddComponent<IconClick>();
    click->icon = icon;
    return;
  }
}

// Empty slots do not count, but a single display still loading holds back the whole set.
bool InteractiveIconsUiOverlay::DisplaysReady() const {
  if (!displays) return true;
  for (const IconDisplay* display : *displays)
    if (display && !display->IsReady()) return false;
  return true;
}

Base::Routine InteractiveIconsUiOverlay::ShowWhenReadyRoutine() {
  // Even if all displays are ready at once, nothing is applied before the next frame.
  co_await Base::NextFrame{};
  co_await Base::WaitUntil{[this] { return DisplaysReady(); }};
  ApplyPictures();
}

void InteractiveIconsUiOverlay::ApplyPictures() {
  bool anyVisible = false;
  for (std::size_t index = 0; index < icons.size(); ++index) {
    if (!icons[index]) continue;
    ::Engine::GameObject& element = *icons[index];
    // The bound is checked because the two lists are separate; an element beyond the last slot
    // counts as having no icon.
    IconDisplay* display = index < displays->size() ? (*displays)[index] : nullptr;
    if (display) ::Engine::SetBackgroundImage(element, display->Tex());
    // Reading the image back decides visibility, so an element whose display has no texture is
    // hidden. With five elements and three loaded icons, the last two disappear.
    const bool visible = display && ::Engine::BackgroundImage(element);
    SetVisible(element, visible);
    anyVisible = anyVisible || visible;
  }
  // With no picture at all the whole layout is hidden, so an empty frame neither shows nor takes
  // taps.
  if (iconLayoutDocument) SetVisible(*iconLayoutDocument, anyVisible);
}

void InteractiveIconsUiOverlay::ShowAll() {
  // Preparing ends by applying the pictures, so this path shows the icons without a further call.
  if (!ads) {
    // One prepare at a time: a second would take a second set of icons and lose the first.
    if (!preparing) StartRoutine(PrepareRoutine());
    return;
  }
  StartRoutine(ShowAllWhenReadyRoutine());
}

Base::Routine InteractiveIconsUiOverlay::ShowAllWhenReadyRoutine() {
  co_await Base::NextFrame{};
  co_await Base::WaitUntil{[this] { return DisplaysReady(); }};
  // Turns on every element, unlike ApplyPictures, which goes by whether there is a picture.
  ToggleVisibility(true);
}

// Keeps the icons and their textures, so ShowAll can bring them back without asking the service
// again.
void InteractiveIconsUiOverlay::HideAll() { ToggleVisibility(false); }

void InteractiveIconsUiOverlay::ToggleVisibility(bool visible) {
  if (iconLayoutDocument) SetVisible(*iconLayoutDocument, visible);
  for (const Base::Handle<::Engine::GameObject>& icon : icons)
    if (icon) SetVisible(*icon, visible);
}

void InteractiveIconsUiOverlay::DestroyAds() {
  // Makes a repeated call harmless, such as OnDestroy after UnloadAll.
  if (!ads) return;
  for (const std::shared_ptr<InteractiveIcon>& icon : *ads)
    if (icon) icon->Destroy();
  // Releasing the set may free the displays, and it also lets ShowAll prepare a new one.
  ads.reset();
  // The icons' pictures went with them: no element may draw them, nor a slot point at them.
  if (displays) std::fill(displays->begin(), displays->end(), nullptr);
  for (const Base::Handle<::Engine::GameObject>& icon : icons)
    if (icon) ::Engine::SetBackgroundImage(*icon, {});
}

void InteractiveIconsUiOverlay::UnloadAll() {
  DestroyAds();
  ToggleVisibility(false);
}

void InteractiveIconsUiOverlay::OnDestroy() { DestroyAds(); }

}  // namespace Tarvello::CrossPromo
