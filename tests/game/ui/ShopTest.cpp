/*
 * Checks what the shop picks to show, from gems packs and tabs to sprites, links and city-entry
 * offers, and when a purchase lets go of the top bar. In the purchase tests Buy goes to a store
 * double that keeps the callback; the test then answers it by hand and reads the animation
 * manager's wait flag. The widgets reach the store and the UI module through the module registry,
 * which the fixture fills before any of them is made and clears afterwards. The remaining tests
 * pass tables of facts to free functions and need no scene.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include <map>
#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "framework/offers/OffersGroup.h"
#include "framework/store/StoreConfig.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/store/FakePurchases.h"
#include "game/store/IStoreModule.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/common/UIModule.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/SpecialOffers.h"
#include "game/ui/shop/UIAdditionalShopPanel.h"
#include "game/ui/shop/UIShopItems.h"
#include "game/ui/shop/UIShopPanelController.h"
#include "game/ui/shop/UISubscription.h"

namespace Simmerak::UI {
namespace {

/// A store module over a table of store items; purchases answer as told.
class ItemsStore : public Store::IStoreModule {
 public:
  std::map<std::string, std::shared_ptr<RuvexStore::StoreItem>> items;
  // Ids of purchases that were let through, in order. It also serves as the answer to
  // GetPendingPurchases.
  std::vector<std::string> inAppStarted;
  // Callback of the latest purchase let through; each new one replaces it. It is empty until then,
  // so a test calls it only after a Buy that reached this point.
  PurchaseCallback lastCallback;

  // Makes a fresh item even when the id is taken, so items from an earlier round do not linger.
  // The returned reference stays valid while others are added, because a map does not move its
  // elements.
  std::shared_ptr<RuvexStore::StoreItem>& Add(const std::string& id) {
    auto& item = items[id];
    item = std::make_shared<RuvexStore::StoreItem>();
    item->itemID = id;
    return item;
  }
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string& id) const override {
    auto found = items.find(id);
    return found == items.end() ? nullptr : found->second;
  }
  void TryPurchaseInApp(const std::string& id, PurchaseCallback callback) override {
    // As the module does: an item not sold for money gets no answer.
    auto item = items.count(id) ? items.at(id) : nullptr;
    // Only a known item that is not sold for money stops here. An unknown id goes on and is
    // recorded like a real purchase.
    if (item && !item->isInapp) return;
    inAppStarted.push_back(id);
    lastCallback = std::move(callback);
  }
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  int GetItemCount(const std::string&) const override { return 0; }
  bool IsItemAffordable(const std::string&) const override { return false; }
  int GetItemCost(const std::string&) const override { return 5; }
  bool TryPurchaseItem(const std::string&) override { return false; }
  bool TryPurchaseLives() override { return false; }
  void HandleNotEnoughGems(int, Action) override {}
  bool TryConsumeItem(const std::string&, int) override { return false; }
  void WatchAdvertForReward(const std::string&, VideoCallback) override {}
  // The return type is a reference, so there is no null to give back as DishProcessor does; a test
  // that came here would fail with an exception.
  Store::RewardManager& RewardManager() override { throw std::logic_error("not used"); }
  Store::DishProcessors::DishProcessor* DishProcessor() override { return nullptr; }
  bool TryPurchaseUpgrade(const Data::IUpgradeData&) override { return false; }
  std::string GetFormattedBaseCostForItem(const std::string&) const override { return "1.99"; }
  std::string GetInAppFormattedCost(const std::string&) const override { return "1.99 EUR"; }
  const std::vector<std::string>& GetPendingPurchases() const override { return inAppStarted; }
  void ReportOfferPurchase(const Tarvello::LiveOps::Offers::Offer&, const std::string&) override {}
  void ReportOfferVirtualPurchase(const Tarvello::LiveOps::Offers::Offer&,
                                  const std::string&) override {}
};

std::shared_ptr<RuvexStore::BindingParameter> Parameter(std::string name, std::string value) {
  auto parameter = std::make_shared<RuvexStore::BindingParameter>();
  parameter->name = std::move(name);
  parameter->value = std::move(value);
  return parameter;
}

class Shop : public Tarvello::UI::Testing::WindowFixture {
 protected:
  Shop() {
    // Both modules are in the registry before the UI module is initialised, and the widgets the
    // tests make later find them there.
    Modules::ModulesTestAccess::SetStore(store);
    Modules::ModulesTestAccess::SetUI(ui);
    ui->Initialize({});
  }
  ~Shop() override { Modules::ModulesTestAccess::Clear(); }

  /// Gems packs of these counts, in this order ("x" does not parse).
  void GemsPacks(UIAdditionalShopPanel& popup, const std::vector<std::string>& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
      // Ids run Gems0, Gems1 and so on, the same for every popup, so calling this again replaces
      // the packs in the store. The position in the list is the index the popup reports as its
      // offer.
      const std::string id = "Gems" + std::to_string(i);
      store->Add(id)->bindingParameters = {Parameter("currency", "Gems"),
                                           Parameter("count", counts[i])};
      popup.gemsPacksIds.push_back(id);
    }
  }

  UIAnimationsManager& Animations() { return *ui->AnimationsManager(); }

  std::shared_ptr<ItemsStore> store = std::make_shared<ItemsStore>();
  std::shared_ptr<UIModule> ui = std::make_shared<UIModule>();
};

// The popup picks the first pack with strictly more gems than are missing, then the pack after it.
// With 40 missing, the pack of 40 is not above it, "x" has no number, and 220 wins at index 2 with
// 700 at index 3 as the second offer. With 220 missing, 700 wins and, having no neighbour after
// it, pairs with itself.
TEST_F(Shop, TheGemsPopupOffersTheFirstPackAboveTheShortfallAndTheNextOne) {
  struct Case {
    int missing;
    int primary;
    int secondary;
  };
  // A pack that merely equals the shortfall does not cover it; the last pack pairs with itself;
  // a pack whose count is not a number never wins (the one after a winner is its neighbour).
  for (Case c : {Case{0, 0, 1}, Case{39, 0, 1}, Case{40, 2, 3}, Case{219, 2, 3}, Case{220, 3, 3},
                 Case{699, 3, 3}}) {
    // A new popup for each case, so indices chosen in one case cannot pass for the answer of the
    // next.
    auto& popup = Make<UIAdditionalShopPanel>("Gems" + std::to_string(c.missing));
    GemsPacks(popup, {"40", "x", "220", "700"});
    popup.GetBestGemsOffers(c.missing);
    EXPECT_EQ(popup.primaryOfferIndex, c.primary) << c.missing;
    EXPECT_EQ(popup.secondaryOfferIndex, c.secondary) << c.missing;
  }
  auto& popup = Make<UIAdditionalShopPanel>("GemsNone");
  GemsPacks(popup, {"40", "220"});
  // Set to something other than the default, so that an index left alone can be told from one
  // reset to 0.
  popup.primaryOfferIndex = 1;
  popup.GetBestGemsOffers(220);  // no pack covers it: the last choice stays
  EXPECT_EQ(popup.primaryOfferIndex, 1);
  EXPECT_EQ(popup.secondaryOfferIndex, 0);
}

TEST_F(Shop, TheDefaultViewOpensItsOwnTabGoldIncluded) {
  struct Case {
    ShopViewType view;
    const char* open;
  };
  for (Case c :
       {Case{ShopViewType::BundlesView, "Bundles"}, Case{ShopViewType::BoostsView, "Boosts"},
        Case{ShopViewType::GemsView, "Gems"}, Case{ShopViewType::GoldView, "Gold"}}) {
    auto& shop = Make<UIShopPanelController>(std::string("Shop") + c.open);
    std::map<std::string, ::Engine::GameObject*> tabs;
    for (const char* name : {"Bundles", "Boosts", "Gems", "Gold"})
      tabs[name] = &shop.Object().AddChild(name);
    shop.bundlesSceneObject = tabs["Bundles"];
    shop.boostsSceneObject = tabs["Boosts"];
    shop.gemsSceneObject = tabs["Gems"];
    shop.goldSceneObject = tabs["Gold"];
    shop.defaultShopView = c.view;
    // Without a day to go by (no daily login), the default view decides.
    shop.ShowDefaultShopView();
    // All four tabs are checked for each view, so opening the right one is not enough: the other
    // three must be closed.
    for (const auto& [name, tab] : tabs)
      EXPECT_EQ(tab->ActiveSelf(), name == c.open) << c.open << " default, tab " << name;
  }
}

TEST_F(Shop, ABundleReleasesTheTopBarWhenItsPurchaseFailsOrPaysNoGems) {
  auto& bundle = scene.CreateUiObject("Bundle").AddComponent<UIShopBundle>();
  bundle.id = "Bundle";
  store->Add("Bundle")->isInapp = true;

  bundle.Buy();
  // The flag is up from Buy until the store answers.
  EXPECT_TRUE(Animations().GetWaitForAnimation());
  // The test plays the store's part here: the item's id, and false for a failed purchase.
  store->lastCallback("Bundle", false);
  EXPECT_FALSE(Animations().GetWaitForAnimation());

  bundle.hardCurrencyAmount = 0;  // a bundle of boosters only: no gems fly, nothing holds the bar
  bundle.Buy();
  store->lastCallback("Bundle", true);
  EXPECT_FALSE(Animations().GetWaitForAnimation());
}

TEST_F(Shop, ACardForAnItemNotSoldForMoneyNeverHoldsTheTopBar) {
  auto& pack = scene.CreateUiObject("Pack").AddComponent<UIShopCurrency>();
  pack.id = "GemsForGems";
  store->Add("GemsForGems")->isInapp = false;
  // The store double returns without keeping the callback, so no answer will ever come. A flag
  // raised by this Buy would have nothing to lower it, so it must not be raised at all.
  pack.Buy();
  EXPECT_TRUE(store->inAppStarted.empty());
  EXPECT_FALSE(Animations().GetWaitForAnimation());
}

TEST_F(Shop, ACurrencyPackReleasesTheTopBarBeforeItsAnimation) {
  auto& pack = scene.CreateUiObject("Pack").AddComponent<UIShopCurrency>();
  pack.id = "Coins";
  auto& item = store->Add("Coins");
  item->isInapp = true;
  item->bindingClassName = "Simmerak.Store.CoinsPackItemBinding";
  // The purchase itself will succeed, but its count cannot be read as a number, so there are no
  // coins to fly and no landing that could release the bar.
  item->bindingParameters = {Parameter("count", "not a number")};
  int succeeded = 0;
  pack.OnPurchaseSucceeded.Connect([&] { ++succeeded; }, pack.Life());
  pack.Buy();
  ASSERT_EQ(store->inAppStarted, std::vector<std::string>{"Coins"});
  store->lastCallback("Coins", true);
  EXPECT_FALSE(Animations().GetWaitForAnimation());  // nothing to fly: the bar is free again
  EXPECT_EQ(succeeded, 1);
  // A second purchase that fails leaves the count at one: the signal is raised for success only.
  pack.Buy();
  store->lastCallback("Coins", false);
  EXPECT_EQ(succeeded, 1);
}

// The material library is shared by the whole program, so it is emptied before and after to keep
// other tests' materials out of this one and this one's out of theirs.
TEST_F(Shop, HidesItsParticleMaterialOnlyWhileItIsShown) {
  ::Engine::MaterialLibrary::Shared().Clear();
  auto& shop = Make<UIShopPanelController>("ShopSparkles");
  shop.particleMaterialToHide = "CitySparkles";
  shop.Show();
  Settle();
  ASSERT_TRUE(shop.Object().ActiveInHierarchy());
  // The library was empty at the start, so finding the material shows that the shop's appearance
  // put it there.
  const ::Engine::Material* material = ::Engine::MaterialLibrary::Shared().Find("CitySparkles");
  ASSERT_NE(material, nullptr);
  EXPECT_TRUE(material->Hidden());
  shop.Hide();
  Settle();
  EXPECT_FALSE(shop.Object().ActiveInHierarchy());
  // Hiding the shop gives the material the overlay queue again. The pointer from before is still
  // good, since the library is not cleared until the end.
  EXPECT_EQ(material->renderQueue, ::Engine::Material::OverlayQueue);
  ::Engine::MaterialLibrary::Shared().Clear();
}

TEST_F(Shop, AnOfferSchemeOutsideItsPicturesKeepsThePreviousSprite) {
  ::Engine::Sprite red;
  red.name = "red";
  red.size = {4, 4};
  ::Engine::SceneAssets assets;
  // Knows just one picture and gives null for the rest, so "missing" is a valid list entry with no
  // sprite behind it.
  assets.findSprite = [&](std::string_view id) { return id == "red" ? &red : nullptr; };
  scene.Manager().SetAssets(assets);
  auto& image = scene.CreateUiObject("Ribbon").AddComponent<::Engine::Image>();
  image.sprite.name = "before";
  const Base::Handle<::Engine::Image> ribbon(&image);
  const std::vector<std::string> pictures = {"red", "missing"};
  // An index from offer data below or past the list, or a picture no atlas has.
  for (int index : {-1, 2, 1}) {
    EXPECT_FALSE(SetSpriteFromList(ribbon, pictures, index)) << index;
    EXPECT_EQ(image.sprite.name, "before") << index;
  }
  EXPECT_TRUE(SetSpriteFromList(ribbon, pictures, 0));
  EXPECT_EQ(image.sprite.name, "red");
}

// A card is told of purchases by offer and must act on its own alone. Its offer holds no coins or
// gems, so no landing icon will lower the flag and the card has to do so itself, after a success
// as after a failure.
TEST_F(Shop, AnOfferOfBoostersOnlyReleasesTheTopBarOnItsOwnPurchaseAlone) {
  using Tarvello::LiveOps::Offers::Offer;
  auto boosters = std::make_shared<Offer>();
  boosters->id = "boosters";
  boosters->contents->iapId = "OfferBoosters";
  store->Add("OfferBoosters")->isInapp = true;
  auto& card = scene.CreateUiObject("Offer").AddComponent<OfferObject>();
  card.Initialize(boosters, nullptr, true);
  Animations().SetWaitForAnimation(true);  // as the purchase set it
  // A default offer, so it does not carry the id of the card's own.
  Offer other;
  card.OfferPurchaseSuccess(other);
  EXPECT_TRUE(Animations().GetWaitForAnimation()) << "another offer's card holds the bar";
  card.OfferPurchaseSuccess(*boosters);
  EXPECT_FALSE(Animations().GetWaitForAnimation()) << "no coins or gems fly to release it";
  Animations().SetWaitForAnimation(true);
  card.OfferPurchaseFailed(*boosters);
  EXPECT_FALSE(Animations().GetWaitForAnimation());
}

TEST(ShopLinks, OnlyWebAddressesFromTheConfigurationOpen) {
  const std::string fallback = "https://example.invalid/privacy";
  struct Case {
    const char* configured;
    std::string opened;
  };
  // An empty or refused address gives the fallback, so the caller still gets an address to open.
  // The last one begins like a web address but holds blanks, and is refused for that.
  for (Case c : {Case{"https://example.invalid/p", "https://example.invalid/p"},
                 Case{"http://example.invalid/p", "http://example.invalid/p"}, Case{"", fallback},
                 Case{"file:///etc/passwd", fallback}, Case{"javascript:alert(1)", fallback},
                 Case{"https://a.invalid/x; rm -rf ~", fallback}})
    EXPECT_EQ(ChooseLinkAddress(c.configured, fallback), c.opened) << c.configured;
}

/// A purchase of a product in a given state.
class StatePurchase : public Testing::FakePurchase {
 public:
  Tarvello::InAppPurchases::PurchaseState State() const override { return state; }
  // The braces give the enum's zero value until a case sets its own state.
  Tarvello::InAppPurchases::PurchaseState state{};
};

// Product and state must both fit. A success for "Gems" says nothing about "Club", and a pending
// or unspecified state for "Club" keeps the window waiting.
TEST(ShopSubscription, TheWindowWaitsForThisProductsSuccessOrFailure) {
  using State = Tarvello::InAppPurchases::PurchaseState;
  struct Case {
    const char* product;
    State state;
    SubscriptionAnswer answer;
  };
  for (Case c : {Case{"Club", State::Pending, SubscriptionAnswer::NotYet},
                 Case{"Club", State::Unspecified, SubscriptionAnswer::NotYet},
                 Case{"Gems", State::Succeeded, SubscriptionAnswer::NotYet},
                 Case{"Gems", State::Failed, SubscriptionAnswer::NotYet},
                 Case{"Club", State::Failed, SubscriptionAnswer::Failed},
                 Case{"Club", State::Succeeded, SubscriptionAnswer::Succeeded}}) {
    StatePurchase purchase;
    purchase.product = std::make_shared<Testing::FakeProduct>(c.product);
    purchase.state = c.state;
    EXPECT_EQ(ReadSubscriptionAnswer(&purchase, "Club"), c.answer)
        << c.product << " " << static_cast<int>(c.state);
  }
  // No purchase at all reads as not answered yet, not as a failure.
  EXPECT_EQ(ReadSubscriptionAnswer(nullptr, "Club"), SubscriptionAnswer::NotYet);
}

// A login reward waiting at start-up wins over everything, even with purchases off. Otherwise
// offers must be visible and purchases on, and the first group in list order that was never
// presented and has a "visual" entry is taken.
TEST(ShopCityEntryOffer, TheGreetingOrElseTheFirstNewGroupWithALookIsOffered) {
  using Tarvello::LiveOps::Offers::OffersGroup;
  // Builds a group; a null look leaves the "visual" entry out altogether, which differs from an
  // empty one.
  auto group = [](const char* id, const char* visual, bool presented) {
    auto made = std::make_shared<OffersGroup>();
    made->identifier = id;
    if (visual) made->metadata.Set("visual", visual);
    // Having a time of first presentation is what marks a group as already seen.
    if (presented) made->Data().timestampOfFirstPresentation = Base::DateTime(2026, 1, 5, 9, 0, 0);
    return made;
  };
  const auto seen = group("seen", "cyclic", true);
  const auto plain = group("plain", nullptr, false);
  const auto progress = group("progress", "progress", false);
  const auto starter = group("starter", "starter_pack", false);
  const auto banner = group("banner", "banner", false);
  // The null entry, the seen group and the one without a look all have to be passed over. Both
  // groups after them would do, and "progress" wins because it comes first.
  const std::vector<std::shared_ptr<OffersGroup>> groups = {nullptr, seen, plain, progress,
                                                            starter};
  using Kind = CityEntryOffer::Kind;
  struct Case {
    const char* what;
    // Fields a case leaves out keep their defaults, so a case without offersVisible is one where
    // offers are hidden.
    CityEntryOfferFacts facts;
    Kind kind;
    std::shared_ptr<OffersGroup> group;
    // Empty whenever no live offer is chosen, for the greeting too.
    const char* visual;
  };
  const Case cases[] = {
      {"a group presented before, or without a look, is passed over",
       {.offersVisible = true, .groups = groups},
       Kind::LiveOffer,
       progress,
       "progress"},
      {"in-app purchases off",
       {.inAppPurchasesOff = true, .offersVisible = true, .groups = groups},
       Kind::None,
       nullptr,
       ""},
      {"the player's group does not see offers", {.groups = groups}, Kind::None, nullptr, ""},
      {"no new group with a look",
       {.offersVisible = true, .groups = {seen, plain}},
       Kind::None,
       nullptr,
       ""},
      {"a look no popup shows is the entry's offer all the same",
       {.offersVisible = true, .groups = {banner, starter}},
       Kind::LiveOffer,
       banner,
       "banner"},
      {"at start-up the waiting login reward comes first",
       {.atStartUp = true, .loginRewardWaiting = true, .offersVisible = true, .groups = groups},
       Kind::LoginGreeting,
       nullptr,
       ""},
      {"it does so with offers hidden too",
       {.atStartUp = true, .loginRewardWaiting = true, .inAppPurchasesOff = true},
       Kind::LoginGreeting,
       nullptr,
       ""},
      {"at start-up with the reward claimed",
       {.atStartUp = true, .offersVisible = true, .groups = groups},
       Kind::LiveOffer,
       progress,
       "progress"},
      {"back from a level the waiting reward does not greet",
       {.loginRewardWaiting = true, .offersVisible = true, .groups = groups},
       Kind::LiveOffer,
       progress,
       "progress"},
  };
  for (const Case& c : cases) {
    const CityEntryOffer offer = ChooseCityEntryOffer(c.facts);
    EXPECT_EQ(offer.kind, c.kind) << c.what;
    // Compares pointers, so the very group from the list must come back, not one with an equal
    // identifier.
    EXPECT_EQ(offer.group, c.group) << c.what;
    EXPECT_EQ(offer.visual, c.visual) << c.what;
  }
}

TEST(ShopText, ANumberParsesOnlyWhole) {
  EXPECT_EQ(UI::Shop::ParseInt("220"), 220);
  EXPECT_EQ(UI::Shop::ParseInt("-3"), -3);
  // Nothing is parsed in part: "12a" does not give 12, and a leading blank is refused. 2147483648
  // is one above the largest 32-bit int and gives no value instead of wrapping round.
  for (const char* text : {"", "12a", " 12", "2147483648", "x"})
    EXPECT_FALSE(UI::Shop::ParseInt(text).has_value()) << text;
}

}  // namespace
}  // namespace Simmerak::UI
