/*
 * Drives the shop window: its tab strip, the gold tab's special pack, the four views and the
 * special offers. OnEnable shows the default view and then a view that was requested while the
 * window waited in the show queue. A view change that is not deferred ends in the tab switcher,
 * which recolours the tabs and brings their labels to one font size. Store and offer events are
 * connected for activeLife, which restarts on each enable and disable. A bought offer leads to a
 * rebuild of the offer cards one frame later.
 */
#include "game/ui/shop/UIShopPanelController.h"

#include <utility>

#include "engine/render/Material.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/OffersGroup.h"
#include "framework/store/IStoreService.h"
#include "framework/ui/service/IUIService.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/EventTracker.h"
#include "game/ui/shop/OfferLooks.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/SpecialOffers.h"
#include "game/ui/shop/UISubscription.h"

namespace Simmerak::UI {

namespace {

constexpr const char* CurrencyVideo = "VideoForCurrency";
constexpr const char* AllPlacements = "ALL";

Save::ItemsSave* Items() {
  Save::SaveData* save = Save::Current();
  return save ? &save->Items() : nullptr;
}

/// Makes a card of the group from the template under the container; false without a template.
template <typename Card>
bool AddGroupCard(const Base::Handle<::Engine::GameObject>& cardTemplate,
                  ::Engine::GameObject& container,
                  const std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup>& group) {
  // A look without a template adds no card, and its group is not marked as presented, since there
  // is nothing for the player to see.
  if (!cardTemplate) return false;
  ::Engine::GameObject& clone = container.Manager().Clone(*cardTemplate, &container, false);
  if (Card* card = clone.GetComponent<Card>()) card->InitializeForGroupOffer(group, false);
  clone.SetActive(true);
  group->MarkAsPresented();
  return true;
}

}  // namespace

// The tab strip.

void UIShopTabSwitcher::Awake() {
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(this, &UIShopTabSwitcher::OnLanguageChanged, Life());
}

void UIShopTabSwitcher::OnLanguageChanged(const Tarvello::Localization::ILanguage*) {
  // Texts of another language have other widths, so the common size is worked out again at the
  // next SetTab; nothing is resized here.
  sizeRefreshed = false;
}

void UIShopTabSwitcher::Destroy() {
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Disconnect(this, &UIShopTabSwitcher::OnLanguageChanged);
}

void UIShopTabSwitcher::SetTab(ShopViewType viewType) {
  // Until a common size is set, each label gets the full range back so that its own fitted size
  // can be measured. A common size left from the former language would otherwise pin minimum and
  // maximum to one value.
  if (!sizeRefreshed)
    for (const UIShopTab& tab : shopTabs) {
      if (!tab.label) continue;
      tab.label->settings.autoSize = true;
      tab.label->settings.minSize = fontSizeMin;
      tab.label->settings.maxSize = fontSizeMax;
      tab.label->Layout();
    }
  // An inactive strip gets its look at once but no common size, so sizeRefreshed stays as it is
  // and the next SetTab on an active strip does any measuring still due.
  if (ActiveAndEnabled())
    StartRoutine(UpdateText(viewType));
  else
    for (const UIShopTab& tab : shopTabs) ApplyLook(tab, tab.type == viewType);
}

void UIShopTabSwitcher::ApplyLook(const UIShopTab& tab, bool active) const {
  if (tab.background) tab.background->sprite = active ? activeTabBackground : inactiveTabBackground;
  if (tab.button) tab.button->SetInteractable(!active);
  if (!tab.label) return;
  tab.label->color = active ? activeTabLabelMat : inactiveTabLabelMat;
  if (::Engine::Font* font = active ? activeTabLabelFont : inactiveTabLabelFont)
    tab.label->settings.font = font;
}

Base::Routine UIShopTabSwitcher::UpdateText(ShopViewType viewType) {
  co_await Base::EndOfFrame{};
  float smallest = fontSizeMax;
  // Finds the smallest fitted size and gives it to all labels. With fitted sizes 36, 28 and 33,
  // minimum and maximum become 28 for each. Measuring follows ApplyLook and Layout because the
  // font of the active tab may change the fit.
  if (!shopTabs.empty() && shopTabs.front().label) smallest = shopTabs.front().label->FittedSize();
  for (const UIShopTab& tab : shopTabs) {
    ApplyLook(tab, tab.type == viewType);
    if (!tab.label) continue;
    tab.label->Layout();
    if (!sizeRefreshed && tab.label->FittedSize() < smallest) smallest = tab.label->FittedSize();
  }
  if (sizeRefreshed) co_return;
  for (const UIShopTab& tab : shopTabs) {
    if (!tab.label) continue;
    tab.label->settings.minSize = smallest;
    tab.label->settings.maxSize = smallest;
  }
  sizeRefreshed = true;
}

void UIShopTabSwitcher::RemapReferences(const ::Engine::CloneMap& map) {
  for (UIShopTab& tab : shopTabs) {
    tab.background = map.Remap(tab.background);
    tab.label = map.Remap(tab.label);
    tab.button = map.Remap(tab.button);
  }
}

// The gold tab.

void UICoinsTabPanel::Refresh() {
  Save::ItemsSave* items = Items();
  // Without a save the pack is shown, as if it had not been bought.
  Shop::SetActive(specialCoinsPack, !items || !items->SpecialCoinsPackBought());
}

void UICoinsTabPanel::SetSpecialCoinsPackBought() {
  if (Save::ItemsSave* items = Items()) items->SetSpecialCoinsPackBought();
  Refresh();
}

// The shop.

void UIShopPanelController::Initialize() {
  UIBaseModalPanel::Initialize();
  const std::pair<Base::Handle<::Engine::Button>, void (UIShopPanelController::*)()> buttons[] = {
      {closeButton, &UIShopPanelController::Close},
      {bundlesButton, &UIShopPanelController::ShowBundlesView},
      {boostsButton, &UIShopPanelController::ShowBoostsView},
      {gemsButton, &UIShopPanelController::ShowGemsView},
      {goldButton, &UIShopPanelController::ShowGoldView},
      {subscriptionButton, &UIShopPanelController::ShowSubscription}};
  for (const auto& [button, method] : buttons)
    if (button) button->Clicked.Connect(this, method, button->Life());
}

void UIShopPanelController::ShowDefault() {
  // The offers are set up before Show, so the window opens with its cards in place.
  if (Shop::SpecialOffersVisible())
    SetupLiveOpsOffers();
  else
    SetSceneObjectState(specialOffersSceneObject, false);
  Tarvello::UI::UIElement::Show();
}

void UIShopPanelController::OnEnable() {
  UIBaseModalPanel::OnEnable();
  HideShopFade();
  // The request is taken out and cleared first, so it is used once. The default view is shown even
  // when a request follows, with its side effect: if it picks the gems tab, the visit is marked.
  std::optional<ShopViewType> requested = std::exchange(requestedView, std::nullopt);
  ShowDefaultShopView();
  // Gems go through their own method because ShowView does not mark the visit.
  if (requested == ShopViewType::GemsView)
    ShowGemsView();
  else if (requested)
    ShowView(*requested);
  if (Tracking::EventTracker* tracker = Shop::EventTracker()) tracker->ShopOpened();
  // Restart drops the connections of an earlier enable, so no event is handled twice.
  activeLife.Restart();
  if (RuvexStore::IStoreService* store = Tarvello::Core::Store())
    store->StoreInitializationSuccess.Connect(
        this, &UIShopPanelController::OnStoreInitializationSuccess, activeLife);
  if (auto* offers = Shop::LiveOffers())
    offers->PurchaseSuccess.Connect(this, &UIShopPanelController::OfferPurchaseSuccess, activeLife);
  // The material comes from a shared library, so the queue changes for everything drawn with it
  // until OnDisable sets the overlay queue; the value it had before is not kept.
  SetParticleQueue(::Engine::Material::HiddenQueue);
  SetSceneObjectState(subscriptionBanner, false);
}

void UIShopPanelController::OnDisable() {
  requestedView.reset();
  // Ends the event connections and also a pending offer rebuild, which runs on activeLife's token.
  activeLife.Restart();
  SetParticleQueue(::Engine::Material::OverlayQueue);
  UIBaseModalPanel::OnDisable();
}

void UIShopPanelController::SetParticleQueue(int renderQueue) {
  if (::Engine::Material* material =
          ::Engine::MaterialLibrary::Shared().Get(particleMaterialToHide))
    material->renderQueue = renderQueue;
}

void UIShopPanelController::ShowSubscription() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* window = ui ? ui->GetWindow<UISubscriptionWindow>() : nullptr)
    window->Tarvello::UI::UIElement::Show();
}

void UIShopPanelController::ShowDefaultShopView() {
  Tracking::DailyLogin* login = Shop::DailyLogin();
  // Order decides: an unclaimed daily reward wins over the gems tab, which wins over the
  // configured view. With the reward claimed and gems not yet visited today, the first opening
  // shows gems and marks the visit, and the next one that day shows defaultShopView.
  if (login && !login->IsRewardClaimed()) {
    ShowBundlesView();
    return;
  }
  if (ShouldShowGemsTab()) {
    ShowGemsView();
    return;
  }
  switch (defaultShopView) {
    case ShopViewType::BundlesView:
      ShowBundlesView();
      break;
    case ShopViewType::BoostsView:
      ShowBoostsView();
      break;
    case ShopViewType::GemsView:
      ShowGemsView();
      break;
    case ShopViewType::GoldView:
      ShowGoldView();
      break;
  }
}

bool UIShopPanelController::ShouldShowGemsTab() const {
  Save::SaveData* save = Save::Current();
  if (save && save->Adverts().IsVideoAdLocked(CurrencyVideo)) return false;
  Tracking::DailyLogin* login = Shop::DailyLogin();
  return login && !login->GemsAdVisitedToday();
}

bool UIShopPanelController::DeferWhileInactive(ShopViewType view) {
  // Only a window that is inactive but queued is deferred; one that is inactive and not queued
  // switches at once. A second request replaces the first, so the latest wins.
  if (Object().ActiveInHierarchy() || !IsRegisteredInShowQueue()) return false;
  requestedView = view;
  return true;
}

void UIShopPanelController::ShowView(ShopViewType view) {
  if (DeferWhileInactive(view)) return;
  SetSceneObjectState(bundlesSceneObject, view == ShopViewType::BundlesView);
  SetSceneObjectState(boostsSceneObject, view == ShopViewType::BoostsView);
  SetSceneObjectState(gemsSceneObject, view == ShopViewType::GemsView);
  SetSceneObjectState(goldSceneObject, view == ShopViewType::GoldView);
  if (tabSwitcher) tabSwitcher->SetTab(view);
}

void UIShopPanelController::ShowBundlesView() { ShowView(ShopViewType::BundlesView); }

void UIShopPanelController::ShowBoostsView() {
  RefreshChildren();
  ShowView(ShopViewType::BoostsView);
}

void UIShopPanelController::ShowGemsView() {
  // This comes before the visit is marked, so a deferred request counts as a visit only once
  // OnEnable replays it.
  if (DeferWhileInactive(ShopViewType::GemsView)) return;
  SetSceneObjectState(bundlesSceneObject, false);
  SetSceneObjectState(boostsSceneObject, false);
  SetSceneObjectState(gemsSceneObject, true);
  SetSceneObjectState(goldSceneObject, false);
  if (Tracking::DailyLogin* login = Shop::DailyLogin()) login->MarkGemsAsVisited();
  if (tabSwitcher) tabSwitcher->SetTab(ShopViewType::GemsView);
}

void UIShopPanelController::ShowGoldView() { ShowView(ShopViewType::GoldView); }

void UIShopPanelController::SetSceneObjectState(const Base::Handle<::Engine::GameObject>& target,
                                                bool state) {
  if (target) target->SetActive(state);
}

void UIShopPanelController::SetupLiveOpsOffers() {
  if (!specialOffersSceneObject) return;
  ::Engine::GameObject& container = *specialOffersSceneObject;
  container.SetActive(true);
  // Deinitialize comes before Destroy so that the cards can drop their connections while they
  // still exist.
  for (UIPanelChild* child : container.GetComponentsInChildren<UIPanelChild>(true))
    child->Deinitialize();
  for (::Engine::GameObject* child : container.Children()) child->Destroy();
  if (auto* offers = Shop::LiveOffers())
    for (const auto& group : offers->GetAvailableOffersGroupsForPlacement(AllPlacements)) {
      if (!group) continue;
      const std::string visual = Shop::GroupVisual(*group);
      // WithOfferLook calls the lambda with a type chosen by the visual. Look names both the card
      // class and the panel member that holds its template, so the two always belong together.
      WithOfferLook(visual, [&](auto look) {
        using Look = decltype(look);
        AddGroupCard<typename Look::Card>(this->*Look::shopTemplate, container, group);
      });
    }
  RebuildOfferLayouts();
  // A second layout pass follows on the next frame, bound to the panel's whole life. activeLife
  // would not do: ShowDefault calls this before the window is shown, and OnEnable restarts
  // activeLife, which would end the pass early.
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->StartRoutine(RefreshVisualsDelayed(Base::Handle<UIShopPanelController>(this)), {},
                       Life().GetToken());
  if (container.Children().empty()) container.SetActive(false);
}

void UIShopPanelController::RebuildOfferLayouts() const {
  if (!specialOffersSceneObject) return;
  ::Engine::GameObject& container = *specialOffersSceneObject;
  if (::Engine::GameObject* parent = container.Parent())
    if (auto* rect = parent->GetComponent<::Engine::RectTransform>())
      ::Engine::Layout::Rebuild(*rect);
  if (auto* rect = container.GetComponent<::Engine::RectTransform>())
    ::Engine::Layout::Rebuild(*rect);
}

Base::Routine UIShopPanelController::RefreshVisualsDelayed(
    Base::Handle<UIShopPanelController> panel) {
  co_await Base::NextFrame{};
  // The handle is checked after the wait because the panel may have been destroyed in between.
  if (panel) panel->RebuildOfferLayouts();
}

void UIShopPanelController::OfferPurchaseSuccess(Tarvello::LiveOps::Offers::Offer&) {
  // The cards hear the same purchase after the shop: rebuilding them now would destroy the
  // bought offer's card before it reports and flies its reward.
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->StartRoutine(RebuildOffersNextFrame(Base::Handle<UIShopPanelController>(this)), {},
                       activeLife.GetToken());
}

Base::Routine UIShopPanelController::RebuildOffersNextFrame(
    Base::Handle<UIShopPanelController> panel) {
  co_await Base::NextFrame{};
  if (panel) panel->SetupLiveOpsOffers();
}

}  // namespace Simmerak::UI
