/*
 * Shows interactive icons in canvas elements. Displays that load at start join one static queue,
 * and a shared routine waits for the service to have icons, then starts their loads by priority. A
 * load takes an icon, shows it and reveals the element once its texture exists; a tap passes the
 * click on and swaps in another icon. ChangeVisibility is where a display's state and signals
 * change, and IconContainer follows those signals to show or hide its group.
 */
#include "framework/crosspromo/InteractiveIconsUi.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "engine/media/RawImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/InteractiveIcons.h"
#include "framework/kernel/Core.h"

namespace Tarvello::CrossPromo {
namespace {

CrossPromoService* Service() { return Core::GetService<CrossPromoService>(); }

// False while the service is not running, so a waiting routine can poll it from the beginning.
bool IconsAvailable() {
  CrossPromoService* service = Service();
  return service && service->IsAdAvailable(AdUnit::InteractiveIcon);
}

// Null when there is no service, no ad, or an ad of another class.
std::shared_ptr<InteractiveIcon> TakeIcon() {
  CrossPromoService* service = Service();
  return service
             ? std::dynamic_pointer_cast<InteractiveIcon>(service->GetAd(AdUnit::InteractiveIcon))
             : nullptr;
}

// The returned pointer shares an empty owner, so it points at the component without owning it, and
// releasing it deletes nothing.
template <typename T>
std::shared_ptr<T> Attach(::Engine::GameObject* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

}  // namespace

void InteractiveIconsUiSingleDisplay::Describe(
    Base::TypeBuilder<InteractiveIconsUiSingleDisplay> type) {
  type.Named("Tarvello.CrossPromo.InteractiveIconsUiSingleDisplay")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<InteractiveIconsUiSingleDisplay>)
      .Field("loadAdAtStart", &InteractiveIconsUiSingleDisplay::loadAdAtStart)
      .Field("priority", &InteractiveIconsUiSingleDisplay::priority);
}

void InteractiveIconsUiSingleDisplay::Awake() {
  // The flag is shared by all displays. Clearing it lets a display created after an earlier batch
  // start a new dequeue; otherwise it would queue and never be served.
  alreadyStartedInit = false;
  if (!image) image = Object().GetComponent<::Engine::RawImage>();
  if (!canvasGroup) canvasGroup = Object().GetComponent<::Engine::CanvasGroup>();
}

// The base method must be named in full, because this class's own StartRoutine hides it.
void InteractiveIconsUiSingleDisplay::Start() { Component::StartRoutine(StartRoutine()); }

Base::Routine InteractiveIconsUiSingleDisplay::StartRoutine() {
  ChangeVisibility(false);
  if (!loadAdAtStart) co_return;
  initQueue.push_back({priority, queued++, this});
  if (!alreadyStartedInit) co_await Base::WaitForRoutine{Component::StartRoutine(DequeueRoutine())};
}

// Sorts a copy and leaves the queue as it is. Displays queued with priorities 1, 0, 1 come out as
// second, first, third; entries whose handle is empty are left out.
std::vector<InteractiveIconsUiSingleDisplay*> InteractiveIconsUiSingleDisplay::QueuedInOrder() {
  std::vector<Queued> sorted = initQueue;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Queued& a, const Queued& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });
  std::vector<InteractiveIconsUiSingleDisplay*> displays;
  for (const Queued& entry : sorted)
    if (entry.display) displays.push_back(entry.display.Get());
  return displays;
}

Base::Routine InteractiveIconsUiSingleDisplay::DequeueRoutine() {
  alreadyStartedInit = true;
  co_await Base::WaitUntil{[] { return IconsAvailable(); }};
  const std::vector<InteractiveIconsUiSingleDisplay*> displays = QueuedInOrder();
  // Emptied before the loads start, so another dequeue that was waiting too finds nothing and
  // loads no display twice.
  initQueue.clear();
  // The loads are not awaited one by one: priority decides who asks for an icon first, not whose
  // picture appears first. Each routine runs on its own display, so that display's Unload stops
  // it.
  for (InteractiveIconsUiSingleDisplay* display : displays)
    display->Component::StartRoutine(display->LoadRoutine());
}

Base::Routine InteractiveIconsUiSingleDisplay::LoadRoutine() {
  co_await Base::WaitUntil{[] { return Service() != nullptr; }};
  ad = TakeIcon();
  // Without an icon the element stays hidden until NextAd or Show asks again.
  if (!ad) co_return;
  ad->Show();
  co_await Base::WaitForRoutine{Component::StartRoutine(ShowWhenReady())};
}

Base::Routine InteractiveIconsUiSingleDisplay::ShowWhenReady() {
  // The wait holds on to its own icon, since `ad` may be replaced meanwhile. Destroying the old
  // icon marks it unloaded, which ends this wait without revealing anything.
  std::shared_ptr<InteractiveIcon> icon = ad;
  co_await Base::WaitUntil{[icon] { return icon->IsReady() || icon->IsUnloaded(); }};
  if (!icon->IsReady()) co_return;
  if (image) image->texture = icon->Tex();
  ChangeVisibility(true);
}

Base::Routine InteractiveIconsUiSingleDisplay::NextIconRoutine() {
  std::shared_ptr<InteractiveIcon> old = ad;
  // The new icon is taken while the old one is still registered, because the controller refuses a
  // game whose icon is not yet unloaded. The replacement is therefore for a different game, or
  // there is none and the element stays hidden.
  ad = TakeIcon();
  if (old) old->Destroy();
  ChangeVisibility(false);
  if (!ad) co_return;
  ad->Show();
  co_await Base::WaitForRoutine{Component::StartRoutine(ShowWhenReady())};
}

void InteractiveIconsUiSingleDisplay::Update() {
  // The texture is copied every frame because an animated icon changes it as it cycles.
  if (ad && ad->IsReady() && image) image->texture = ad->Tex();
}

void InteractiveIconsUiSingleDisplay::OnPointerClick(::Engine::PointerEvent&) {
  // The click must come before the swap, which replaces `ad`. A tap without an icon only asks for
  // one.
  if (ad) ad->Click();
  Component::StartRoutine(NextIconRoutine());
}

void InteractiveIconsUiSingleDisplay::NextAd() { Component::StartRoutine(NextIconRoutine()); }

void InteractiveIconsUiSingleDisplay::Show() {
  // Cleared first, or ChangeVisibility would still force the element to stay hidden.
  forceHide = false;
  // This asks the icon whether its picture was shown, not whether the element is visible. After
  // Hide the icon still counts as visible, so the same one returns.
  if (!ad || !ad->IsVisible()) {
    Component::StartRoutine(NextIconRoutine());
    return;
  }
  if (image) image->texture = ad->Tex();
  ChangeVisibility(true);
}

void InteractiveIconsUiSingleDisplay::Hide() {
  // Stays set until Show, so an icon that finishes loading in between does not reveal the element.
  forceHide = true;
  ChangeVisibility(false);
}

void InteractiveIconsUiSingleDisplay::Unload() {
  // The routines stop first, so none can take or show an icon after this one is let go.
  StopAllRoutines();
  if (ad) ad->Destroy();
  ad.reset();
}

// Signals on every call, even if nothing changed. A request to show while `forceHide` is set ends
// as hidden and raises Hidden.
void InteractiveIconsUiSingleDisplay::ChangeVisibility(bool value) {
  visible = value && !forceHide;
  if (::Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = visible ? 1 : 0;
    group->interactable = visible;
  }
  if (visible)
    Shown.Raise(*this);
  else
    Hidden.Raise(*this);
}

void IconContainer::Describe(Base::TypeBuilder<IconContainer> type) {
  type.Named("Tarvello.CrossPromo.IconContainer")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<IconContainer>);
}

void IconContainer::Awake() {
  if (!canvasGroup) canvasGroup = Object().GetComponent<::Engine::CanvasGroup>();
  // Collected once, so a display added below this object later is not followed.
  icons = Object().GetComponentsInChildren<InteractiveIconsUiSingleDisplay>(true);
}

void IconContainer::OnEnable() {
  for (InteractiveIconsUiSingleDisplay* display : icons) {
    display->Shown.Connect(this, &IconContainer::OnShown, subscriptions);
    display->Hidden.Connect(this, &IconContainer::OnHidden, subscriptions);
  }
}

// Drops the connections, so enabling again does not connect each display twice.
void IconContainer::OnDisable() { subscriptions.Restart(); }

void IconContainer::OnShown(InteractiveIconsUiSingleDisplay&) {
  if (::Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 1;
    group->interactable = true;
  }
}

void IconContainer::OnHidden(InteractiveIconsUiSingleDisplay&) {
  // The sender updated its own state before raising the signal, so this scan already sees it
  // hidden. With one of three displays still visible, the group stays.
  for (const InteractiveIconsUiSingleDisplay* display : icons)
    if (display->IsVisible()) return;
  if (::Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0;
    group->interactable = false;
  }
}

}  // namespace Tarvello::CrossPromo
