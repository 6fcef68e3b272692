/*
 * Shows time-limited bundle packs in three places: a HUD widget for live starter pack offers, a
 * window with a pack's bundles, and a button that opens that window. The widget picks its group
 * from the live offers service, while the window, its bundles and the button ask the bundle
 * tracking by pack id. Widget and window each run a one-second countdown on the shared behaviour
 * host and keep its handle, so that a new countdown replaces the old one. Purchases go through the
 * store module, and a success is recorded in the tracking before the bundle is redrawn.
 */
#include "game/ui/shop/UITimedBundlePack.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/localization/Label.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/OffersGroup.h"
#include "framework/store/StoreConfig.h"
#include "framework/ui/service/IUIService.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/TimedBundlePack.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/SpecialOffers.h"

namespace Simmerak::UI {

namespace {

using Tarvello::LiveOps::Offers::OffersGroup;

constexpr const char* AllPlacements = "ALL";
constexpr const char* CountParameter = "count";
constexpr float StepSeconds = 1.0f;

std::vector<std::shared_ptr<OffersGroup>> StarterPackGroups() {
  std::vector<std::shared_ptr<OffersGroup>> groups;
  if (auto* offers = Shop::LiveOffers())
    for (const auto& group : offers->GetAvailableOffersGroupsForPlacement(AllPlacements))
      if (group && Shop::GroupVisual(*group) == SpecialOfferStarterPackObject::Visual)
        groups.push_back(group);
  return groups;
}

// The handle is cleared even when there is no host, so the owner does not keep a stale one.
// Callers also use this before their first start, when the handle is still empty.
void StopOnHost(Base::RoutineHandle& routine) {
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) host->StopRoutine(routine);
  routine = {};
}

}  // namespace

// The HUD widget.

void UITimedBundlePackIndicator::Initialize() {
  // Hidden first, so each early return below, and a search that finds no group, leaves the widget
  // out of sight.
  Shop::SetActive(container, false);
  if (auto* button = container ? container->GetComponent<::Engine::Button>() : nullptr)
    button->Clicked.Connect(this, &UITimedBundlePackIndicator::ShowStarterPackPanel, Life());
  Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial();
  if (!tutorial || !tutorial->IsFirstTutorialFinished() || !Shop::SpecialOffersVisible()) return;
  for (const auto& group : StarterPackGroups()) {
    // ShouldBeActive reads selectedGroup, so the candidate has to be stored before the test. If
    // the first group is used up and the second still has an offer, the second is shown and the
    // third is not looked at.
    selectedGroup = group;
    if (!ShouldBeActive()) continue;
    StopRoutine();
    if (auto* host = Tarvello::Core::EngineBehaviourHost())
      stateRoutine =
          host->StartRoutine(StateUpdateRoutine(Base::Handle<UITimedBundlePackIndicator>(this)), {},
                             Life().GetToken());
    Shop::SetActive(container, true);
    return;
  }
}

void UITimedBundlePackIndicator::Deinitialize() {
  StopRoutine();
  // Disconnected by hand because the connection is bound to the widget's life, not to this call;
  // otherwise a second Initialize could leave the click wired twice.
  if (auto* button = container ? container->GetComponent<::Engine::Button>() : nullptr)
    button->Clicked.Disconnect(this, &UITimedBundlePackIndicator::ShowStarterPackPanel);
}

void UITimedBundlePackIndicator::StopRoutine() { StopOnHost(stateRoutine); }

// One offer below its purchase limit is enough: with two of three bought out the widget stays, and
// a group without offers counts as inactive.
bool UITimedBundlePackIndicator::ShouldBeActive() const {
  if (!selectedGroup || !selectedGroup->IsActive()) return false;
  for (const auto& offer : selectedGroup->Offers())
    if (offer && !offer->IsPurchaseLimitExceeded()) return true;
  return false;
}

void UITimedBundlePackIndicator::UpdateTimedBundlePackTimeLabel(Base::TimeSpan remainingTimeSpan) {
  if (timeLabel)
    timeLabel->SetText(Shop::FormatRemaining(remainingTimeSpan, daysHoursTimeLabelFormat,
                                             hoursMinutesTimeLabelFormat,
                                             minutesSecondsTimeLabelFormat));
}

Base::Routine UITimedBundlePackIndicator::StateUpdateRoutine(
    Base::Handle<UITimedBundlePackIndicator> widget) {
  // The host runs this routine, so the widget is reached through a handle that is tested again
  // after each wait.
  while (widget) {
    std::optional<Base::TimeSpan> remaining =
        widget->selectedGroup ? widget->selectedGroup->GetRemainingAvailabilityTime()
                              : std::nullopt;
    // A group that reports no remaining time is treated like one that is over. The routine then
    // ends, and Initialize is what starts it again.
    if (!widget->ShouldBeActive() || !remaining) {
      Shop::SetActive(widget->container, false);
      co_return;
    }
    widget->UpdateTimedBundlePackTimeLabel(*remaining);
    co_await Base::WaitForRealSeconds{StepSeconds};
  }
}

void UITimedBundlePackIndicator::ShowStarterPackPanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* popup = ui ? ui->GetWindow<UISpecialOfferStarterPackPanel>() : nullptr;
  if (!popup) return;
  if (selectedGroup && selectedGroup->IsActive()) {
    popup->ShowForOffersGroup(selectedGroup);
    return;
  }
  // The group chosen earlier can have ended since, so the first starter pack group available now
  // is opened instead; with none, the tap does nothing.
  std::vector<std::shared_ptr<OffersGroup>> groups = StarterPackGroups();
  if (!groups.empty()) popup->ShowForOffersGroup(groups.front());
}

// One bundle of a pack.

void UITimedBundlePackPresentation::Awake() {
  if (purchaseButton)
    purchaseButton->Clicked.Connect(this, &UITimedBundlePackPresentation::BuyBundle, Life());
}

bool UITimedBundlePackPresentation::BundleItemBought() const {
  Tracking::TimedBundlePack* packs = Shop::TimedBundlePack();
  return packs && packs->IsBundleItemPurchased(targetTimedBundlePackID, targetTimedBundleItemID);
}

void UITimedBundlePackPresentation::Refresh() {
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(targetTimedBundleItemID);
  // The booster count comes from the first dependent item, so without one the method stops before
  // changing any label or the button.
  if (!item || item->dependentItems.empty() || !item->dependentItems.front()) return;
  const int boosters = item->dependentItems.front()->itemCount;
  std::optional<std::string> gems = Shop::BindingParameter(*item, CountParameter);
  if (bundleName) bundleName->SetText(Shop::Localized(item->nameLocalizedStringKey));
  if (boostersLabel) boostersLabel->SetParameter(0, std::to_string(boosters));
  if (gemsLabel) gemsLabel->SetParameter(0, gems.value_or(""));
  Store::IStoreModule* store = Shop::StoreModule();
  if (bundlePriceLabel && store)
    bundlePriceLabel->SetText(store->GetInAppFormattedCost(targetTimedBundleItemID));
  const bool bought = BundleItemBought();
  if (purchaseButton) purchaseButton->SetInteractable(!bought);
  Shop::SetActive(bundleOwnedSceneObject, bought);
}

void UITimedBundlePackPresentation::BuyBundle() {
  if (BundleItemBought()) return;
  Store::IStoreModule* store = Shop::StoreModule();
  if (!store) return;
  // The store can answer after this object is gone, so the callback holds a handle and drops the
  // answer if it no longer resolves.
  Base::Handle<UITimedBundlePackPresentation> self(this);
  store->TryPurchaseInApp(targetTimedBundleItemID, [self](std::string itemId, bool success) {
    if (self) self->BuyBundleCallback(itemId, success);
  });
}

void UITimedBundlePackPresentation::BuyBundleCallback(const std::string& bundleItemId,
                                                      bool success) {
  if (!success) return;
  // Recorded before Refresh, which reads the tracking to disable the button and show the owned
  // mark.
  if (Tracking::TimedBundlePack* packs = Shop::TimedBundlePack())
    packs->SetBundleItemPurchased(targetTimedBundlePackID, bundleItemId);
  Refresh();
}

// The pack's window.

Tracking::TimedBundlePack* UITimedBundlePackPanel::TimedBundles() {
  return Shop::TimedBundlePack();
}

void UITimedBundlePackPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  if (closeButton)
    closeButton->Clicked.Connect(this, &UITimedBundlePackPanel::Close, closeButton->Life());
}

void UITimedBundlePackPanel::Show(const std::string& timedBundlePackID) {
  // The id must be set before showing, because InitWindow and the countdown look the pack up by
  // it.
  SetTimedBundlePackID(timedBundlePackID);
  Tarvello::UI::UIElement::Show();
}

void UITimedBundlePackPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  InitWindow();
}

void UITimedBundlePackPanel::InitWindow() {
  Tracking::TimedBundlePack* packs = TimedBundles();
  // A pack that has ended, or missing tracking, closes the window at once and its bundles are not
  // refreshed.
  if (!packs || !packs->BundleActive(timedBundlePackID)) {
    Close();
    return;
  }
  for (const auto& bundle : uiPackBundle)
    if (bundle) bundle->Refresh();
}

void UITimedBundlePackPanel::OnWillHide() {
  UIBaseStandardPanel::OnWillHide();
  StopOnHost(stateRoutine);
}

void UITimedBundlePackPanel::OnEnabled() {
  UIBaseStandardPanel::OnEnabled();
  // Every showing enables the window again: one countdown at a time, never one per showing.
  StopOnHost(stateRoutine);
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    stateRoutine = host->StartRoutine(
        StateUpdateRoutine(Base::Handle<UITimedBundlePackPanel>(this)), {}, Life().GetToken());
}

void UITimedBundlePackPanel::UpdateStarterPackTimeLabel(Base::TimeSpan remainingTimeSpan) {
  if (starterPackTimeLabel)
    starterPackTimeLabel->SetText(Shop::FormatRemaining(remainingTimeSpan, daysHoursTimeLabelFormat,
                                                        hoursMinutesTimeLabelFormat,
                                                        minutesSecondsTimeLabelFormat));
}

Base::Routine UITimedBundlePackPanel::StateUpdateRoutine(
    Base::Handle<UITimedBundlePackPanel> panel) {
  while (panel) {
    Tracking::TimedBundlePack* packs = TimedBundles();
    // The pack is checked before each label update, so the window closes within about a second of
    // the pack's end.
    if (!packs || !packs->BundleActive(panel->timedBundlePackID)) {
      panel->Close();
      co_return;
    }
    panel->UpdateStarterPackTimeLabel(packs->TimeRemaining(panel->timedBundlePackID));
    co_await Base::WaitForRealSeconds{StepSeconds};
  }
}

// The opener.

void UITimedBundlePackButton::Awake() {
  if (button) button->Clicked.Connect(this, &UITimedBundlePackButton::Open, Life());
}

void UITimedBundlePackButton::OnEnable() {
  Tracking::TimedBundlePack* packs = Shop::TimedBundlePack();
  // Decided once per enabling: a pack that ends while the button is visible leaves it there until
  // the next one, and a tap then opens a window that InitWindow closes again.
  if (button) button->Object().SetActive(packs && packs->BundleActive(timedBundlePackID));
}

void UITimedBundlePackButton::Open() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* panel = ui ? ui->GetWindow<UITimedBundlePackPanel>() : nullptr)
    panel->Show(timedBundlePackID);
}

}  // namespace Simmerak::UI
