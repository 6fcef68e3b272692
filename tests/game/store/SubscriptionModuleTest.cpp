/*
 * Follows a subscription from its purchase record to the daily gifts and the panel that offers
 * them. Tests move the tracking clock by day number; the module compares that day with the days
 * kept in the save section, and a claim holds until the day changes. The fixtures build on each
 * other: first the module over a save, then a purchase service double, a city state and a granting
 * store, and last the windows and the info panel.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/localization/Label.h"
#include "framework/ui/service/UIService.h"
#include "game/addons/ExtensionMethods.h"
#include "game/flow/FakeStates.h"
#include "game/save/MetaSections.h"
#include "game/store/FakePurchases.h"
#include "game/store/RewardManager.h"
#include "game/store/StoreModule.h"
#include "game/store/SubscriptionItemBinding.h"
#include "game/store/SubscriptionModule.h"
#include "game/support/GameFixture.h"
#include "game/ui/shop/SubscriptionInfo.h"
#include "game/ui/shop/UISubscription.h"

namespace Simmerak::Testing {
namespace {

using Base::DateTime;
using Base::TimeSpan;

std::string Document() {
  // One tier with two daily rewards. Type 0 pays the 5 gems by which the claims are checked, and
  // type 3 is replaced by 2 randomly drawn boosters.
  return R"({
    "SubscriptionConfig":{"SubscriptionStoreItemKey":"sub","Tiers":[
      {"DailyRewards":[{"items":[{"type":0,"amount":5}]},{"items":[{"type":3,"amount":2}]}]}]}
  })";
}

class SubscriptionModuleTest : public GameTest {
 protected:
  SubscriptionModuleTest() {
    LoadConfiguration(Document());
    // ResetInstance is static, so the configuration instance is shared between tests. It is
    // dropped after the new document is loaded and again in the destructor, which keeps one test's
    // tiers out of the next.
    Store::SubscriptionConfig::ResetInstance();
    save = &StartSave();
    // Also static: the manager set here expands the random boosters in rewards, and the destructor
    // takes it away again.
    Data::Reward::SetResolver(std::make_shared<Store::RewardManager>());
  }
  ~SubscriptionModuleTest() override {
    Store::SubscriptionConfig::ResetInstance();
    Data::Reward::SetResolver(nullptr);
  }
  /// Midnight of day number `day`, plus `offset`.
  void SetDay(int day, TimeSpan offset = TimeSpan::Zero()) {
    // The offset may be negative, which gives a time shortly before the midnight that starts the
    // day.
    tracking->clock.now = Store::SubscriptionModule::DayZero() + TimeSpan::FromDays(day) + offset;
  }
  Save::SubscriptionSave& Section() { return save->SubscriptionSave(); }
  Save::SaveData* save = nullptr;
  Store::SubscriptionModule module;
};

TEST_F(SubscriptionModuleTest, DayNumbersGoThroughSinglePrecision) {
  SetDay(12700, TimeSpan::FromHours(12));
  EXPECT_EQ(module.GetCurrentDay(), 12700);
  // Near 12701 neighbouring float values are 1/1024 of a day apart, about 84 seconds. Ten seconds
  // before midnight is less than half such a step, so the value rounds up to 12701. Five minutes
  // are more than three steps, so that time stays in day 12700.
  SetDay(12701, -TimeSpan::FromSeconds(10));
  EXPECT_EQ(module.GetCurrentDay(), 12701) << "ten seconds before midnight already counts";
  SetDay(12701, -TimeSpan::FromMinutes(5));
  EXPECT_EQ(module.GetCurrentDay(), 12700);
}

TEST_F(SubscriptionModuleTest, ADailyClaimLastsUntilTheNextDay) {
  SetDay(12700, TimeSpan::FromHours(3));
  // The query also writes. When the current day differs from the stored one it stores the new day
  // and clears the claim, so the flag has to be set after this call, not before.
  EXPECT_TRUE(module.DailyRewardAvailable()) << "a new day resets the claim";
  EXPECT_EQ(Section().LastSavedDay(), 12700);
  Section().SetDailyRewardClaimed(true);
  EXPECT_FALSE(module.DailyRewardAvailable());
  // Counted to the next midnight: 24 - 3 = 21 hours.
  EXPECT_EQ(module.GetTimeToNextDailyReward(), TimeSpan::FromHours(21));
  SetDay(12701, TimeSpan::FromHours(1));
  EXPECT_TRUE(module.DailyRewardAvailable());
  // Cleared by the query just above, not by the clock change itself.
  EXPECT_FALSE(Section().DailyRewardClaimed());
}

TEST_F(SubscriptionModuleTest, TheWeeklyWindowCoversEightDayNumbers) {
  // With day d = 12700 stored, days 12700 to 12707 belong to the window, eight day numbers, and
  // 12708 opens a new one.
  Section().SetLastSavedDayWeekly(12700);
  Section().SetWeeklyRewardClaimed(true);
  SetDay(12707);
  // No time left does not yet mean available: on day d + 7 the countdown already reads zero, but
  // the reward returns on the following day.
  EXPECT_EQ(module.GetTimeToNextWeeklyReward(), TimeSpan::Zero());
  EXPECT_FALSE(module.WeeklyRewardAvailable()) << "day d + 7 is still inside the window";
  SetDay(12708);
  EXPECT_TRUE(module.WeeklyRewardAvailable());
  // As with the daily reward, the query itself moves the stored day and clears the claim.
  EXPECT_EQ(Section().LastSavedDayWeekly(), 12708);
  EXPECT_FALSE(Section().WeeklyRewardClaimed());
}

TEST_F(SubscriptionModuleTest, DailyRewardCopiesAreDrawnOnceAndKept) {
  const auto& first = module.GetCurrentDailyRewards();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].Items().size(), 1u);
  ASSERT_EQ(first[1].Items().size(), 2u) << "the random boosters are drawn for the copy";
  // Copied as a string, so the comparison below does not depend on the list it came from. Asking
  // again must give the same booster and not a new draw.
  const std::string drawn = first[1].Items()[0].parameter;
  EXPECT_EQ(module.GetCurrentDailyRewards()[1].Items()[0].parameter, drawn);

  // The document has no such tier, so rebuilding the list gives an empty one instead of an error.
  // The reference named first is out of date after the rebuild.
  Section().SetCurrentTier(3);
  module.SetupCurrentDailyRewards();
  EXPECT_TRUE(module.GetCurrentDailyRewards().empty()) << "an unconfigured tier grants nothing";
}

/// A subscription module over a purchase service double, in a city, with the game's store
/// module granting.
class SubscriptionClaimTest : public SubscriptionModuleTest {
 protected:
  SubscriptionClaimTest() {
    Tarvello::Core::SetSlot("Tarvello.States.IStateService",
                            static_cast<Tarvello::States::IStateService*>(&states));
    // Rewards can be claimed only in a city, so the tests start in one and change the state where
    // they need a refusal.
    states.current = std::make_shared<Flow::CityState>();
    store->Initialize({});
    Modules::ModulesTestAccess::SetStore(store);
    Modules::ModulesTestAccess::SetSubscription(subscription);
    subscription->RewardClaimed.Connect([this] { ++claims; }, lifetime);
    subscription->SubscriptionStarted.Connect([this] { changes.push_back("started"); }, lifetime);
    subscription->SubscriptionStopped.Connect([this] { changes.push_back("stopped"); }, lifetime);
  }
  ~SubscriptionClaimTest() override {
    // The states double is a member of this fixture and is gone before the base destructor runs,
    // so the slot is emptied here.
    Tarvello::Core::SetSlot("Tarvello.States.IStateService", nullptr);
  }
  // This fixture leaves the shop double in the store slot, so granted gems arrive there. A
  // currency not yet granted reads as 0.
  std::int64_t Gems() { return shop.currencies["Gems"]; }

  FakeStates states;
  // Declared before the subscription member, so it is already constructed when the module receives
  // its address.
  FakePurchases purchases;
  std::shared_ptr<Store::StoreModule> store = std::make_shared<Store::StoreModule>();
  std::shared_ptr<Store::SubscriptionModule> subscription =
      std::make_shared<Store::SubscriptionModule>(&purchases);
  int claims = 0;
  std::vector<std::string> changes;
  Base::Lifetime lifetime;
};

TEST_F(SubscriptionClaimTest, TodaysRewardsAreGrantedOncePerDay) {
  SetDay(12700, TimeSpan::FromHours(8));
  purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(30));
  subscription->ClaimRewards();
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(Section().DailyRewardClaimed());
  EXPECT_TRUE(Section().OneTimeReward()) << "the first claim opens a weekly window";

  subscription->ClaimRewards();
  // Still day 12700, so the 15 hours that have passed change nothing. Two hours later, in day
  // 12701, the gifts are due again: day numbers count, not spans of 24 hours.
  SetDay(12700, TimeSpan::FromHours(23));
  subscription->ClaimRewards();
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(claims, 1);

  SetDay(12701, TimeSpan::FromHours(1));
  subscription->ClaimRewards();
  EXPECT_EQ(Gems(), 10);
  EXPECT_EQ(claims, 2);
}

// The conditions are broken one at a time and put right before the next, so each refusal has a
// single cause: no purchase, another product, an inactive subscription, a restaurant, a state
// switch, a purchase service that has not started.
TEST_F(SubscriptionClaimTest, NothingIsClaimedOutsideACityOrWithoutAnActiveSubscription) {
  SetDay(12700, TimeSpan::FromHours(8));
  subscription->ClaimRewards();
  EXPECT_EQ(claims, 0) << "no subscription";
  auto bought = purchases.Add("other", tracking->clock.now + TimeSpan::FromDays(30));
  subscription->ClaimRewards();
  EXPECT_EQ(claims, 0) << "another product";
  bought = purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(30));
  bought->info->active = false;
  subscription->ClaimRewards();
  EXPECT_EQ(claims, 0) << "an inactive subscription";
  bought->info->active = true;

  states.current = std::make_shared<Flow::RestaurantState>();
  subscription->ClaimRewards();
  EXPECT_EQ(claims, 0) << "in a restaurant";
  states.current = std::make_shared<Flow::CityState>();
  states.switching = true;
  subscription->ClaimRewards();
  EXPECT_EQ(claims, 0) << "during a state switch";
  // Refused attempts must leave the flag unset; otherwise the day's gifts would be lost without
  // having been granted.
  EXPECT_FALSE(Section().DailyRewardClaimed());
  EXPECT_EQ(Gems(), 0);

  states.switching = false;
  purchases.initialized = false;
  subscription->ClaimRewards();
  EXPECT_EQ(claims, 0) << "purchase service not started";
}

TEST_F(SubscriptionClaimTest, TimeLeftIsTheLongestOverThePurchasesAndNeverNegative) {
  SetDay(12700);
  EXPECT_EQ(subscription->GetSubscriptionTimeLeft(), TimeSpan::Zero());
  // Expired a day ago. The result is cut off at zero and not reported as minus one day.
  purchases.Add("sub", tracking->clock.now - TimeSpan::FromDays(1));
  EXPECT_EQ(subscription->GetSubscriptionTimeLeft(), TimeSpan::Zero());
  purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(5));
  purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(2));
  // Has no end date. It must neither break the calculation nor count as endless, so the 5 days
  // remain the longest.
  purchases.Add("sub");
  EXPECT_EQ(subscription->GetSubscriptionTimeLeft(), TimeSpan::FromDays(5));
}

TEST_F(SubscriptionClaimTest, ABoughtSubscriptionClaimsAndCountsAsTrialUntilTheOneTimeFlag) {
  SetDay(12700, TimeSpan::FromHours(8));
  std::vector<std::string> trials;
  // The signal is reached through a static function, not through the binding object created below.
  Store::SubscriptionItemBinding::LogSubscriptionTrial().Connect(
      [&](std::string id) { trials.push_back(id); }, lifetime);
  RuvexStore::StoreItem item;
  item.itemID = "sub";
  item.isInapp = true;
  Store::SubscriptionItemBinding binding;

  auto bought = purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(30));
  bought->baseCost = "4,99";
  // At this point the one-time flag is unset, so the purchase counts as a trial despite its price.
  // The trial check has to come before the claim, because the claim made by the same call sets
  // that flag.
  binding.ItemPurchased(item, *bought);
  EXPECT_EQ(trials.size(), 1u) << "the one-time flag was not yet set";
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(Section().OneTimeReward());

  // With the flag set, the price text decides. A positive amount, with a comma or a point, is a
  // paid purchase. An empty text, zero, text that is not a number and a negative amount all count
  // as a trial.
  for (auto [cost, trial] : {std::pair{"4,99", false},
                             {"4.99", false},
                             {"", true},
                             {"0", true},
                             {"free", true},
                             {"-1", true}}) {
    trials.clear();
    bought->baseCost = cost;
    binding.ItemPurchased(item, *bought);
    EXPECT_EQ(!trials.empty(), trial) << cost;
  }
  EXPECT_EQ(claims, 1) << "later purchases the same day grant nothing more";
}

/// A store that defines only the subscription item, with the binding class the test names.
class SubscriptionStore : public FakeStore {
 public:
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string& id) override {
    if (id != "sub") return nullptr;
    auto item = std::make_shared<RuvexStore::StoreItem>();
    item->itemID = id;
    item->isInapp = true;
    // Read from the member when the item is requested, so a test can change the binding class
    // between two calls.
    item->bindingClassName = bindingClassName;
    return item;
  }
  std::string bindingClassName;
};

TEST_F(SubscriptionClaimTest, OnlyARegisteredSubscriptionBindingHandlesABoughtSubscription) {
  SetDay(12700, TimeSpan::FromHours(8));
  // Hides the fixture member of the same name, the store module; in this test the name means the
  // store double.
  SubscriptionStore store;
  Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                          static_cast<RuvexStore::IStoreService*>(&store));
  auto bought = purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(30));
  RuvexStore::StoreItem item;
  item.itemID = "sub";
  item.isInapp = true;

  store.bindingClassName = "RuvexStore.StoreService";  // a type, but no subscription binding
  subscription->Initialize({});
  Store::SubscriptionModule::ProcessBuySubscription(item, *bought);
  EXPECT_EQ(claims, 0);

  // The module is initialized again after the name changes, and only then is the purchase handled.
  // ProcessBuySubscription is static and is given no module, so it depends on what Initialize has
  // set up.
  store.bindingClassName = "Subscriptions.SubscriptionItemBinding";
  subscription->Initialize({});
  EXPECT_TRUE(subscription->IsInitialized());
  Store::SubscriptionModule::ProcessBuySubscription(item, *bought);
  EXPECT_EQ(claims, 1);
  // The double is a local variable, so the slot must let go of it before the test returns.
  Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                          static_cast<RuvexStore::IStoreService*>(&shop));
}

TEST_F(SubscriptionClaimTest, StartAndStopFollowThePurchaseService) {
  // Adding the purchase is enough to report the start, with no claim or query in between.
  auto bought = purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(30));
  EXPECT_EQ(changes, (std::vector<std::string>{"started"}));
  bought->info->active = false;
  // The update and the end of the restore both follow the same change, yet together they report a
  // single stop.
  purchases.PurchaseUpdated(bought);
  purchases.RestorePurchasesFinished();
  EXPECT_EQ(changes, (std::vector<std::string>{"started", "stopped"}));
}

/// The club's info panel in the scene, beside the gift panel and the club's window registered
/// with the window service.
class SubscriptionInfoTest : public SubscriptionClaimTest {
 protected:
  SubscriptionInfoTest() {
    ui.configNode.mainCanvas.renderMode = 0;
    ui.Initialize();
    Tarvello::Core::SetSlot("Tarvello.UI.IUIService", static_cast<Tarvello::UI::IUIService*>(&ui));
    // The gift panel and the club window are registered under their keys, so that the buttons of
    // the info panel can open them.
    gifts = &Window<UI::UISubscriptionsReceivePanel>("UISubscriptionsReceivePanel");
    club = &Window<UI::UISubscriptionWindow>("UISubscriptionWindow");

    ::Engine::GameObject& root = scene.CreateUiObject("ClubInfo");
    // The panel is built by hand, and its references to buttons, labels and reward lines have to
    // be set here before the first frame updates it.
    info = &root.AddComponent<Subscriptions::SubscriptionInfo>();
    info->headerLabels = &root.AddChild("Header");
    info->buyButton = &ButtonObject(root, "Buy");
    info->claimButton = &ButtonObject(root, "Claim");
    ::Engine::GameObject& price = root.AddChild("Price");
    info->priceLabel = &price.AddComponent<::Engine::Label>();
    priceText = &price.AddComponent<Tarvello::Localization::Label>();
    ::Engine::GameObject& next = root.AddChild("Next");
    next.AddComponent<::Engine::Label>();
    nextText = &next.AddComponent<Tarvello::Localization::Label>();
    nextText->SetKey("subscription.nextReward");
    info->nextRewardsLabelSetter = nextText;
    ::Engine::GameObject& gems = root.AddChild("Gems");
    gemsLine = &gems.AddComponent<::Engine::Label>();
    info->rewardObjects = {&gems.AddComponent<UI::SubscriptionPanelRewardObject>()};
    info->rewardObjects.front()->rewardLabel = gemsLine;
  }
  ~SubscriptionInfoTest() override {
    // The window service is shut down and taken out of its slot while it still exists, since it is
    // a member of this fixture.
    ui.Deinitialize();
    Tarvello::Core::SetSlot("Tarvello.UI.IUIService", nullptr);
  }

  template <typename T>
  T& Window(const std::string& key) {
    T& window = scene.CreateUiObject(key).AddComponent<T>();
    // Set before registration, so the service receives a window that already has its key.
    window.key = key;
    ui.RegisterWindow(&window);
    return window;
  }
  static ::Engine::GameObject& ButtonObject(::Engine::GameObject& parent, const std::string& name) {
    ::Engine::GameObject& object = parent.AddChild(name);
    object.AddComponent<::Engine::Button>();
    return object;
  }
  // The default is 20 steps of 0.05 s, one second of game time, enough here for a window to become
  // visible after a press.
  void Frames(int count = 20) {
    for (int i = 0; i < count; ++i) Step(0.05);
  }
  bool Shown(const Base::Handle<::Engine::GameObject>& object) { return object->ActiveSelf(); }
  void Press(const Base::Handle<::Engine::GameObject>& object) {
    object->GetComponent<::Engine::Button>()->Press();
    Frames();
  }
  std::vector<std::string> NextValues() { return nextText->Controller().parameters; }

  Tarvello::UI::UIService ui;
  UI::UISubscriptionsReceivePanel* gifts = nullptr;
  UI::UISubscriptionWindow* club = nullptr;
  Subscriptions::SubscriptionInfo* info = nullptr;
  Tarvello::Localization::Label* priceText = nullptr;
  Tarvello::Localization::Label* nextText = nullptr;
  ::Engine::Label* gemsLine = nullptr;
};

TEST_F(SubscriptionInfoTest, WithoutTheClubItOffersTheBuyButtonWithThePriceAndOpensTheClub) {
  SetDay(12700, TimeSpan::FromHours(8));
  struct Case {
    const char* price;
    const char* key;
  };
  // A price with an amount is shown through the text key subscriptionPrice with the price as its
  // parameter. The texts 0 and empty fall back to the plain buy caption. A decimal comma must not
  // be mistaken for a missing price.
  for (const Case& c : {Case{"4.99 EUR", "subscriptionPrice"}, Case{"0", "UIButtonBuy"},
                        Case{"", "UIButtonBuy"}, Case{"1,99 USD", "subscriptionPrice"}}) {
    shop.formattedPrice = c.price;
    // Nothing tells the panel that the price has changed; it has to notice by itself within these
    // frames.
    Frames(2);
    EXPECT_TRUE(Shown(info->buyButton)) << c.price;
    EXPECT_FALSE(Shown(info->claimButton)) << c.price;
    EXPECT_FALSE(nextText->Object().ActiveSelf()) << c.price;
    EXPECT_EQ(priceText->Key(), c.key) << c.price;
    if (std::string(c.key) == "subscriptionPrice") {
      EXPECT_EQ(priceText->Controller().parameters.at(0), c.price);
    }
  }
  EXPECT_TRUE(info->wasInAppInitiated);
  EXPECT_EQ(gemsLine->Text(), "5") << "the reward lines show the first tier's gifts";

  Press(info->buyButton);
  EXPECT_TRUE(club->IsVisible());
  EXPECT_FALSE(gifts->IsVisible());
}

TEST_F(SubscriptionInfoTest, TheClubsGiftsAreClaimedOnceADayThroughTheGiftPanel) {
  SetDay(12700, TimeSpan::FromHours(8));
  purchases.Add("sub", tracking->clock.now + TimeSpan::FromDays(30));
  Frames(2);
  EXPECT_FALSE(Shown(info->buyButton));
  ASSERT_TRUE(Shown(info->claimButton)) << "today's gifts are due";
  EXPECT_FALSE(nextText->Object().ActiveSelf());

  Press(info->claimButton);
  ASSERT_TRUE(gifts->IsVisible());
  EXPECT_EQ(claims, 0) << "the panel only opens the gift list";
  // Called directly on the gift panel, since this is the step that claims; the button of the info
  // panel before it only opened the list.
  gifts->OnClaimButton();
  Frames();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(Gems(), 5);
  EXPECT_FALSE(Shown(info->claimButton)) << "the claim redraws the panel at once";
  EXPECT_TRUE(nextText->Object().ActiveSelf());
  EXPECT_EQ(nextText->Key(), "subscription.nextReward");
  // From 08:00 to midnight are 16 hours. The expected text goes through GetFormattedString, so the
  // test checks the time and not the way it is written.
  EXPECT_EQ(NextValues(), (std::vector<std::string>{Addons::ExtensionMethods::GetFormattedString(
                              TimeSpan::FromHours(16))}));

  // 23:30 on the same day, so 30 minutes are left. One frame is enough for the text to follow the
  // clock.
  SetDay(12700, TimeSpan::FromHours(23) + TimeSpan::FromMinutes(30));
  Frames(1);
  EXPECT_EQ(NextValues(), (std::vector<std::string>{Addons::ExtensionMethods::GetFormattedString(
                              TimeSpan::FromMinutes(30))}))
      << "the time to the next gifts counts down";
  SetDay(12701, TimeSpan::FromHours(1));
  Frames(1);
  EXPECT_TRUE(Shown(info->claimButton)) << "the next day's gifts are due";
  Press(info->claimButton);
  gifts->OnClaimButton();
  Frames();
  // The second day adds another 5 gems to the first 5.
  EXPECT_EQ(Gems(), 10);
  EXPECT_EQ(claims, 2);
}

}  // namespace
}  // namespace Simmerak::Testing
