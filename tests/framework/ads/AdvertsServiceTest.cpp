/*
 * Runs the adverts service against a simulated plug-in layer and checks who gets an ad, who is
 * refused and what each caller hears. A request goes from the test through the service to the
 * plug-in layer, whose events end the ad and bring the answer back into `heard`. Refusals are
 * answered inside the call itself, while played ads answer only after `Run` has moved time on, so
 * the order of entries in `heard` is part of what is tested. The activity's `depth` shows whether
 * each enter was matched by an exit.
 */
#include "framework/ads/adverts/AdvertsService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/activity/IActivityService.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/adverts/AdvertsTypes.h"
#include "framework/integrations/PluginsFixture.h"
#include "framework/integrations/testplugins/TestPluginsService.h"
#include "framework/states/State.h"
#include "framework/store/IStoreService.h"
#include "framework/ui/UITypes.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::Advertisements {
namespace {

using Log = std::vector<std::string>;

/// Counts the blocking activity's enters and exits.
class CountingActivity : public IActivityService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  bool IsEntered() const override { return depth > 0; }
  void Enter(bool, Callback callback) override {
    // The callback runs before `Enter` returns, so whatever waits for the activity goes on within
    // the same call and the tests need no extra time for it.
    ++depth;
    if (callback) callback(true);
  }
  void Exit(bool, Callback callback) override {
    --depth;
    if (callback) callback(true);
  }
  // Rises and falls with no floor, so a surplus exit shows as a value that is too low. Tests may
  // also set it to stand for a hold taken elsewhere.
  int depth = 0;
};

/// A store that knows the listed items and which of them the player owns.
class OwnedItemsStore : public RuvexStore::IStoreService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  bool IsItemDefined(const std::string& id) override { return owned.contains(id); }
  // Indexing adds a missing id as not owned, so asking about an unknown item also makes
  // `IsItemDefined` true for it afterwards.
  bool IsItemPurchased(const std::string& id) override { return owned[id]; }
  void Buy(const std::string& id) {
    // Ownership is stored before the event goes out, so a listener that asks the store in its
    // handler already finds the item purchased.
    owned[id] = true;
    ItemPurchaseSuccess.Raise(id);
  }
  // A key mapped to false is an item the store sells and the player lacks; an absent key is an
  // item the store does not know.
  std::map<std::string, bool> owned;

  // The rest of the store plays no part here.
  std::int64_t GetCurrencyCount(const std::string&) override { return 0; }
  void AddCurrency(const std::string&, std::int64_t) override {}
  bool TryReduceCurrency(const std::string&, std::int64_t) override { return false; }
  void AddConsumableItems(const std::string&, std::int32_t) override {}
  std::int32_t GetItemCount(const std::string&) override { return 0; }
  RuvexStore::StoreState State() const override { return RuvexStore::StoreState::Idle; }
  std::shared_ptr<RuvexStore::ICurrency> DefaultCurrency() override { return nullptr; }
  void InitializeItems(BoolCallback callback) override { callback(true); }
  std::optional<std::map<std::string, std::string>> GetItemParameters(const std::string&) override {
    return std::nullopt;
  }
  void TryItemPurchaseForRealMoney(const std::string& id, ItemCallback callback) override {
    callback(id, false);
  }
  void UnlockStoreItem(const std::string&) override {}
  void RestoreItems(BoolCallback callback) override { callback(false); }
  bool IsItemPurchasedForRealMoney(const std::string&) override { return false; }
  bool IsItemConsumable(const std::string&) override { return false; }
  bool ConsumeItem(const std::string&, std::int32_t) override { return false; }
  std::optional<std::string> GetMinimumSufficientPackToBuyItem(const std::string&,
                                                               const std::string&,
                                                               std::int64_t) override {
    return std::nullopt;
  }
  bool TryItemPurchaseForCurrency(const std::string&, std::int32_t) override { return false; }
  bool TryItemPurchaseForCurrency(const std::string&, const std::string&, std::int32_t) override {
    return false;
  }
  bool IsItemAffordable(const std::string&) override { return false; }
  bool IsItemAffordable(const std::string&, const std::string&) override { return false; }
  bool CanPurchaseForCurrency(const std::string&, const std::string&, std::int64_t) override {
    return false;
  }
  bool CanPurchaseForCurrency(const std::string&, const std::string&) override { return false; }
  bool CanPurchaseForCurrency(const std::string&) override { return false; }
  std::shared_ptr<RuvexStore::ICurrency> GetCurrency(const std::string&) override {
    return nullptr;
  }
  bool IsCurrencyConsumable(const std::string&) override { return true; }
  std::int64_t GetCurrencyCount() override { return 0; }
  void SetCurrencyCount(std::int64_t) override {}
  void SetCurrencyCount(const std::string&, std::int64_t) override {}
  void AddCurrency(std::int64_t) override {}
  bool TryReduceCurrency(std::int64_t) override { return false; }
  std::vector<std::string> GetAllCurrencyIDs() override { return {}; }
  std::int64_t GetItemCurrencyCost(const std::string&) override { return -1; }
  std::int64_t GetItemCurrencyCost(const std::string&, const std::string&) override { return -1; }
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string&) override {
    return nullptr;
  }
  bool IsItemUnlockDependent(const std::string&, const std::string&) override { return false; }
  std::string GetItemFormattedPrice(const std::string&, const std::string&,
                                    RuvexStore::PriceFormat) override {
    return {};
  }
  std::vector<std::string> GetAllItemIDs() override { return {}; }
  std::vector<std::shared_ptr<RuvexStore::IStoreItem>> GetAllItems() override { return {}; }
};

// A section without its outer braces, which `Start` adds so that further sections can follow. The
// three intervals differ on purpose: `menu` shows at the first request, `level` at the third. The
// `pmVariant` is the name under which the plug-in layer reports events, so tests that raise them
// use "MENU" and not "menu".
constexpr const char* Adverts = R"("advertisements":{
  "noAdsStoreItem":"NoAds",
  "interstitials":{"configs":[{"key":"menu","pmVariant":"MENU","interval":0},
                              {"key":"level","pmVariant":"LEVEL","interval":3},
                              {"key":"crosspromo","pmVariant":"CROSS_PROMO","interval":1}]},
  "video":{"configs":[{"key":"coins","pmVariant":"COINS","showFailurePopups":false},
                      {"key":"lives","pmVariant":"LIVES","showFailurePopups":false}]}})";

/// The older adverts service over the simulated plug-in layer, with a counting activity and a
/// store that may own the no-ads item.
class AdvertsServiceTest : public Testing::PluginsFixture {
 protected:
  AdvertsServiceTest() {
    UI::RegisterTypes(registry);
    Advertisements::RegisterTypes(registry);
    Adverts::RegisterTypes(registry);
  }
  ~AdvertsServiceTest() override {
    // The slots hold plain pointers to objects owned by this fixture. They are emptied so that a
    // later test cannot reach freed objects, but only after `Stop`, while the service can still
    // find its neighbours during its own shutdown.
    Stop();
    for (const char* slot : {"Tarvello.Plugins.IPluginsService", "Tarvello.IActivityService",
                             "RuvexStore.IStoreService"})
      Core::SetSlot(slot, nullptr);
  }

  void Stop() {
    // The service goes before the plug-in layer it listens to. The null checks let this run before
    // the first start and again in the destructor, and clearing `heard` gives each `Start` an
    // empty log.
    if (service && service->IsInitialized()) service->Deinitialize();
    if (plugins && plugins->IsInitialized()) plugins->Deinitialize();
    service.reset();
    plugins.reset();
    heard.clear();
  }

  /// Starts a new plug-in layer and service over `Adverts` and the extra sections given.
  void Start(const std::string& extraSections = "") {
    Stop();
    // The comma is added only when something follows. With no extra sections the document is
    // `{"advertisements":{...}}`; with one it is `{"advertisements":{...},"testPlugins":{...}}`.
    UseConfig("{" + std::string(Adverts) + (extraSections.empty() ? "" : ",") + extraSections +
              "}");
    // The order matters: the configuration is in place before the plug-in layer starts, and all
    // three slots are filled before the service initializes and looks for its neighbours.
    plugins = std::make_unique<TestPlugins::TestPluginsService>();
    plugins->Initialize();
    Core::SetSlot("Tarvello.Plugins.IPluginsService",
                  static_cast<Plugins::IPluginsService*>(plugins.get()));
    Core::SetSlot("Tarvello.IActivityService", static_cast<IActivityService*>(&activity));
    Core::SetSlot("RuvexStore.IStoreService", static_cast<RuvexStore::IStoreService*>(&store));
    service = std::make_unique<AdvertsService>();
    service->Initialize();
    // A failed assertion here leaves only `Start`, not the test that called it, so the test would
    // go on with a service that is not initialized.
    ASSERT_TRUE(service->IsInitialized());
  }

  /// Shows interstitial `key` and records what its callback said once the ad is over.
  void ShowInterstitial(const std::string& key) {
    // A refusal is written to `heard` before this call returns; "shown" comes only once the
    // simulated ad has been run to its end.
    service->Interstitials().Show(
        key, [this, key](bool shown) { heard.push_back(key + (shown ? " shown" : " refused")); });
  }
  void ShowVideo(const std::string& key) {
    service->Videos().Show(key, [this](const std::string& video, VideoPlaybackResult result) {
      // Indexed by the numeric value of the result, so the three names must stay in the order of
      // the enumerators, counted from zero.
      static const char* names[] = {"finished", "failed", "canceled"};
      heard.push_back(video + " " + names[static_cast<int>(result)]);
    });
  }

  std::unique_ptr<TestPlugins::TestPluginsService> plugins;
  CountingActivity activity;
  OwnedItemsStore store;
  std::unique_ptr<AdvertsService> service;
  Log heard;
};

TEST_F(AdvertsServiceTest, TheNoAdsItemBlocksInterstitialsOnceWhileVideosStillPlay) {
  // Listed but not owned: the store knows the item when the service starts, and buying it later is
  // a real change.
  store.owned["NoAds"] = false;
  Start();
  ShowInterstitial("menu");
  // Long enough for the simulated ad to open and close; without it the callback would not have
  // been heard yet.
  Run(0.6);
  EXPECT_EQ(heard, Log{"menu shown"});

  // The purchase event comes twice. If the service took a lock for each, the value would be 2 and
  // a single release would leave interstitials blocked.
  store.Buy("NoAds");
  store.Buy("NoAds");
  EXPECT_EQ(service->DisplayRestrictions().Value(), 1) << "one block, however often it is bought";
  EXPECT_EQ(console.Count("BlockAdsAfterInapp"), 1);

  heard.clear();
  ShowInterstitial("menu");
  ShowVideo("coins");
  Run(0.6);
  // Only the interstitial looks at the restriction. Its refusal stands first because it was given
  // at once, while the video answered after its run.
  EXPECT_EQ(heard, (Log{"menu refused", "coins finished"}));
  EXPECT_TRUE(console.Has("Cannot show interstitial 'menu', displaying adverts is blocked"));
  EXPECT_EQ(activity.depth, 0);
}

TEST_F(AdvertsServiceTest, OwningTheNoAdsItemAtStartBlocksFromTheFirstRequest) {
  // No purchase event is raised in this test, so the block can only come from the service asking
  // the store as it starts.
  store.owned["NoAds"] = true;
  Start();
  EXPECT_TRUE(service->DisplayRestrictions().IsLocked());
  ShowInterstitial("menu");
  EXPECT_EQ(heard, Log{"menu refused"});
}

TEST_F(AdvertsServiceTest, AnIntervalLetsThroughEveryNthRequestAndARemoteParameterOverridesIt) {
  struct Case {
    std::string parameters;
    std::string key;
    Log expected;
  };
  // With interval 3 the first two requests are refused, the third is shown and the count begins
  // again, so the fourth is refused. The configured 1 for `crosspromo` is replaced by 2, which
  // shows the second and the fourth. A value that is no number is ignored and `level` keeps its 3.
  // The parameter `CROSSPROMO_INTERVAL` follows the key and not the variant, which is spelled
  // `CROSS_PROMO`.
  const Case cases[] = {
      {"", "level", {"level refused", "level refused", "level shown", "level refused"}},
      {R"("CROSSPROMO_INTERVAL":"2")",
       "crosspromo",
       {"crosspromo refused", "crosspromo shown", "crosspromo refused", "crosspromo shown"}},
      {R"("LEVEL_INTERVAL":"not a number")",
       "level",
       {"level refused", "level refused", "level shown", "level refused"}},
  };
  for (const Case& c : cases) {
    // A new service for each case starts the request counts at zero; counts carried over would
    // shift the expected pattern.
    Start(R"("testPlugins":{"config":{"parameters":{)" + c.parameters + "}}}");
    for (int request = 0; request < 4; ++request) {
      ShowInterstitial(c.key);
      // Each ad is over before the next request, so a refusal here can come only from the interval
      // and not from an ad still on screen.
      Run(0.6);
    }
    EXPECT_EQ(heard, c.expected) << c.key << " " << c.parameters;
  }
}

TEST_F(AdvertsServiceTest, ASecondInterstitialWhileOneShowsIsRefusedAndStillCounts) {
  Start();
  ShowInterstitial("menu");
  ShowInterstitial("menu");
  // The first two are held back by the interval of 3. The third is due, but the menu ad is still
  // showing, so it is refused as well.
  for (int request = 0; request < 3; ++request) ShowInterstitial("level");
  Run(0.6);
  // The refused third request used up its turn. Counting starts afresh, and the next ad comes at
  // the sixth request overall, not at the fourth.
  for (int request = 0; request < 3; ++request) {
    ShowInterstitial("level");
    Run(0.6);
  }
  EXPECT_EQ(heard, (Log{"menu refused", "level refused", "level refused", "level refused",
                        "menu shown", "level refused", "level refused", "level shown"}));
  // Requests held back by their interval never get as far as this message, which is why five
  // refusals at that moment log it only twice.
  EXPECT_EQ(console.Count("Another show interstitial is currently being processed."), 2)
      << "the second menu, and the third level, whose interval had come round";
  EXPECT_EQ(activity.depth, 0);
}

TEST_F(AdvertsServiceTest, AnInterstitialOutcomeWithoutAShowLeavesNoOnesHold) {
  Start();
  activity.depth = 1;  // someone else's hold
  // Both events normally end a show and leave the activity. Here no show is under way, so a
  // service that left without having entered would take `depth` from 1 to -1.
  plugins->Ads()->Interstitial().InterstitialShowFail.Raise("MENU");
  plugins->Ads()->Interstitial().InterstitialHide.Raise("MENU");
  EXPECT_EQ(activity.depth, 1);
  ShowInterstitial("menu");
  Run(0.6);
  EXPECT_EQ(heard, Log{"menu shown"});
  EXPECT_EQ(activity.depth, 1) << "the service's own show enters and leaves once";
}

TEST_F(AdvertsServiceTest, ASecondVideoWhileOneRunsIsRefusedAndTheFirstStillAnswers) {
  Start();
  ShowVideo("coins");
  ShowVideo("lives");
  // A key with no configuration answers as failed at once, and it does not disturb the video that
  // is running.
  ShowVideo("unknown");
  EXPECT_EQ(heard, (Log{"lives failed", "unknown failed"}));
  // Only the running video holds the activity; the two refused ones neither entered nor left it.
  EXPECT_EQ(activity.depth, 1);
  Run(0.6);
  EXPECT_EQ(heard, (Log{"lives failed", "unknown failed", "coins finished"}));
  EXPECT_EQ(activity.depth, 0);
}

TEST_F(AdvertsServiceTest, EachVideoOutcomeAnswersOnceAndLeavesTheActivity) {
  struct Case {
    const char* result;
    const char* heard;
  };
  for (Case c : {Case{"Success", "coins finished"}, Case{"Fail", "coins failed"},
                 Case{"Cancel", "coins canceled"}}) {
    // Tells the simulated layer how to end its video, for example `"showVideoResult":"Cancel"`. It
    // is set through the configuration, so each outcome needs a start of its own.
    Start(std::string(R"("testPlugins":{"ads":{"video":{"showVideoResult":")") + c.result +
          R"("}}})");
    ShowVideo("coins");
    Run(0.6);
    // Comparing the whole log also proves that the answer came once, since a second one would make
    // it longer.
    EXPECT_EQ(heard, Log{c.heard}) << c.result;
    EXPECT_EQ(activity.depth, 0) << c.result;
  }
}

TEST_F(AdvertsServiceTest, AfterDeinitializeThePlugInLayersEventsReachNothing) {
  Start();
  // Both ads are still running when the service is deinitialized. The plug-in layer stays alive,
  // so its events are really raised, and the empty log shows that neither they nor the shutdown
  // itself answered the waiting callbacks.
  ShowVideo("coins");
  ShowInterstitial("menu");
  service->Deinitialize();
  plugins->Ads()->Video().ShowingSuccess.Raise("COINS");
  plugins->Ads()->Interstitial().InterstitialHide.Raise("MENU");
  EXPECT_TRUE(heard.empty());
}

TEST_F(AdvertsServiceTest, TheFirstBannerWithAContextForTheStateThatAdmitsTheWindowIsChosen) {
  Start(R"("testPlugins":{})");
  // The chooser is tested on its own with a hand-made list; from the running service it takes only
  // the display restrictions.
  BannersConfig config;
  auto banner = [](std::string key, std::vector<BannerContext> contexts) {
    BannerConfig made;
    made.key = std::move(key);
    made.pmVariant = made.key;
    made.contexts = std::move(contexts);
    return made;
  };
  // One window list serves both rules: it goes to the excluded windows under `ExcludedWindows` and
  // to the specified ones otherwise. For `None` the list is empty.
  auto context = [](std::string state, WindowContext rule, std::vector<std::string> windows) {
    BannerContext made;
    made.stateKey = std::move(state);
    made.uiWindowContext = rule;
    (rule == WindowContext::ExcludedWindows ? made.excludedWindows : made.specifiedWindows) =
        std::move(windows);
    return made;
  };
  // The order counts, because the first banner that fits wins. `shop` has a context for each of
  // two states, and `anywhere` accepts any window but only in `Level`.
  config.configs = {
      banner("map", {context("Map", WindowContext::ExcludedWindows, {"Shop"})}),
      banner("shop", {context("Map", WindowContext::SpecifiedWindows, {"Shop"}),
                      context("Level", WindowContext::SpecifiedWindows, {"Pause"})}),
      banner("anywhere", {context("Level", WindowContext::None, {})}),
  };
  Banners banners(service->DisplayRestrictions());
  banners.Initialize(config);

  auto& shop = scene.CreateObject("Shop").AddComponent<UI::FocusableWindow>();
  shop.key = "Shop";
  auto& pause = scene.CreateObject("Pause").AddComponent<UI::FocusableWindow>();
  pause.key = "Pause";
  States::State map, level, other;
  map.SetIdentifier("Map");
  level.SetIdentifier("Level");
  other.SetIdentifier("Other");
  struct Case {
    const States::IState* state;
    const UI::Window* window;
    std::string chosen;
  };
  // In `Map` the banner `map` takes no window and `Pause`, since it excludes only `Shop`. In
  // `Level`, `Pause` picks `shop`, which stands before `anywhere`; with no window a specified list
  // cannot match, so `anywhere` is left. In `Other`, and without a state, nothing fits: even the
  // rule `None` needs its state to match.
  const Case cases[] = {
      {&map, nullptr, "map"},   {&map, &shop, "shop"},       {&map, &pause, "map"},
      {&level, &pause, "shop"}, {&level, &shop, "anywhere"}, {&level, nullptr, "anywhere"},
      {&other, nullptr, ""},    {nullptr, &shop, ""},
  };
  for (const Case& c : cases) {
    // Null means that no banner fits; it is compared as an empty string so that both outcomes can
    // share one table.
    const BannerConfig* chosen = banners.TryGetValidBanner(c.state, c.window);
    EXPECT_EQ(chosen ? chosen->key : std::string(), c.chosen)
        << (c.state ? c.state->Identifier() : "no state") << " / "
        << (c.window ? c.window->Key() : "no window");
  }
  banners.Deinitialize();
}

}  // namespace
}  // namespace Tarvello::Advertisements
