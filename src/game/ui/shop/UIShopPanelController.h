#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class Font;
class GameObject;
class Image;
class Label;
}  // namespace Engine
namespace Tarvello::Localization {
class ILanguage;
}
namespace Tarvello::LiveOps::Offers {
class Offer;
}

namespace Simmerak::UI {

enum class ShopViewType : std::int32_t {
  BundlesView = 0,
  BoostsView = 1,
  GemsView = 2,
  GoldView = 3
};

/// One tab button of the shop.
struct UIShopTab {
  ShopViewType type = ShopViewType::BundlesView;
  Base::Handle<::Engine::Image> background;
  Base::Handle<::Engine::Label> label;
  Base::Handle<::Engine::Button> button;
};

/// The shop's tab strip: the open tab looks raised and cannot be tapped, and all tab labels
/// share one font size, the smallest that fits each, found once per language.
class UIShopTabSwitcher : public ::Engine::Component {
 public:
  std::vector<UIShopTab> shopTabs;
  ::Engine::Sprite activeTabBackground;
  ::Engine::Sprite inactiveTabBackground;
  /// The label colours of the open and the other tabs.
  ::Engine::Color activeTabLabelMat = ::Engine::Color::White();
  ::Engine::Color inactiveTabLabelMat = ::Engine::Color::White();
  ::Engine::Font* activeTabLabelFont = nullptr;
  ::Engine::Font* inactiveTabLabelFont = nullptr;
  float fontSizeMin = 5.0f;
  float fontSizeMax = 50.0f;
  bool sizeRefreshed = false;

  void SetTab(ShopViewType viewType);
  void OnLanguageChanged(const Tarvello::Localization::ILanguage* language);
  void Destroy();
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  Base::Routine UpdateText(ShopViewType viewType);
  void ApplyLook(const UIShopTab& tab, bool active) const;
};

/// The gold tab's panel: hides the one-time special coins pack once it is bought.
class UICoinsTabPanel : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> specialCoinsPack;

  void Refresh();
  void SetSpecialCoinsPackBought();

 protected:
  void OnEnable() override { Refresh(); }
};

/// The shop: four tabs (bundles, boosters, gems, coins) and, for players in the special offers
/// group, a strip of the live offer groups' cards above them. Which tab opens first follows the
/// player's day: the bundles while today's login reward is unclaimed, the gems while their video
/// can still be watched today, else the default view.
class UIShopPanelController : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  ShopViewType defaultShopView = ShopViewType::GemsView;
  Base::Handle<::Engine::GameObject> bundlesSceneObject;
  Base::Handle<::Engine::GameObject> boostsSceneObject;
  Base::Handle<::Engine::GameObject> gemsSceneObject;
  Base::Handle<::Engine::GameObject> goldSceneObject;
  Base::Handle<::Engine::GameObject> shopFadeSceneObject;
  Base::Handle<::Engine::GameObject> specialOffersSceneObject;
  Base::Handle<::Engine::GameObject> specialOfferCyclicTemplateSceneObject;
  Base::Handle<::Engine::GameObject> specialOfferProgressTemplateSceneObject;
  Base::Handle<::Engine::GameObject> specialOfferStarterPackTemplateSceneObject;
  Base::Handle<UIShopTabSwitcher> tabSwitcher;
  /// The shared particle material of effects behind the shop, by name: hidden while the shop
  /// is shown so that no effect shines through it.
  std::string particleMaterialToHide;
  Base::Handle<::Engine::GameObject> subscriptionBanner;
  /// The close button and the four tab buttons, wired when the window initializes.
  Base::Handle<::Engine::Button> closeButton;
  Base::Handle<::Engine::Button> bundlesButton;
  Base::Handle<::Engine::Button> boostsButton;
  Base::Handle<::Engine::Button> gemsButton;
  Base::Handle<::Engine::Button> goldButton;
  /// Opens the subscription's window.
  Base::Handle<::Engine::Button> subscriptionButton;

  ShopViewType DefaultShopView() const { return defaultShopView; }
  ::Engine::GameObject* BundlesSceneObject() const { return bundlesSceneObject.Get(); }
  ::Engine::GameObject* BoostsSceneObject() const { return boostsSceneObject.Get(); }
  ::Engine::GameObject* GemsSceneObject() const { return gemsSceneObject.Get(); }
  ::Engine::GameObject* GoldSceneObject() const { return goldSceneObject.Get(); }
  ::Engine::GameObject* ShopFadeSceneObject() const { return shopFadeSceneObject.Get(); }
  ::Engine::GameObject* SpecialOffersSceneObject() const { return specialOffersSceneObject.Get(); }
  UIShopTabSwitcher* TabSwitcher() const { return tabSwitcher.Get(); }
  const std::string& ParticleMaterialToHide() const { return particleMaterialToHide; }

  void ShowDefault();
  void ShowBundlesView();
  void ShowBoostsView();
  void ShowGemsView();
  void ShowGoldView();
  void ShowDefaultShopView();
  bool ShouldShowGemsTab() const;
  void ShowShopFade() { SetSceneObjectState(shopFadeSceneObject, true); }
  void HideShopFade() { SetSceneObjectState(shopFadeSceneObject, false); }
  static void SetSceneObjectState(const Base::Handle<::Engine::GameObject>& target, bool state);
  void SetupLiveOpsOffers();
  void OnStoreInitializationSuccess() { RefreshChildren(); }
  void OfferPurchaseSuccess(Tarvello::LiveOps::Offers::Offer& offer);
  void Close() { Tarvello::UI::UIElement::Hide(); }
  void ShowSubscription();
  void ProcessBackRequest() override { Close(); }

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowView(ShopViewType view);
  void SetParticleQueue(int renderQueue);
  /// A tab asked for before the window's object became active for this showing (the show can
  /// wait in the window queue); it is opened after the day's first tab, so the opener's choice
  /// wins.
  bool DeferWhileInactive(ShopViewType view);
  static Base::Routine RefreshVisualsDelayed(Base::Handle<UIShopPanelController> panel);
  static Base::Routine RebuildOffersNextFrame(Base::Handle<UIShopPanelController> panel);
  void RebuildOfferLayouts() const;
  std::optional<ShopViewType> requestedView;
  Base::Lifetime activeLife;  // last member, so it ends first
};

}  // namespace Simmerak::UI
