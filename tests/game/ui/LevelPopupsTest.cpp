/*
 * Drives the booster offer and the out-of-lives popup through their handlers and checks which
 * callbacks run, what is spent and whether the window stays open. The offer tests put a
 * BoosterStore in the module registry, so the counts the panel shows and spends come from a map
 * the test edits. Visibility is read only after Settle, because a show or a press needs it to take
 * effect. The popup tests count callback runs in local variables across several showings.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include <map>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/store/IStoreModule.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UIBuyBoostPanel.h"
#include "game/ui/level/UIOutOfLives.h"

namespace Simmerak::UI {
namespace {

class LevelPopups : public Tarvello::UI::Testing::WindowFixture {};

/// A store that owns a count of each booster and spends from it.
class BoosterStore : public Store::IStoreModule {
 public:
  // An id that is absent counts as none owned, so a test lists only what it needs. The test edits
  // the map between presses through its own shared pointer.
  std::map<std::string, int> owned;
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  int GetItemCount(const std::string& id) const override {
    auto found = owned.find(id);
    return found == owned.end() ? 0 : found->second;
  }
  bool IsItemAffordable(const std::string&) const override { return false; }
  int GetItemCost(const std::string&) const override { return 9; }
  bool TryPurchaseItem(const std::string&) override { return false; }
  bool TryPurchaseLives() override { return false; }
  void HandleNotEnoughGems(int, Action) override {}
  bool TryConsumeItem(const std::string& id, int amount) override {
    // The check comes before any write: with none owned and an amount of 1, 0 < 1 refuses and the
    // map gains no entry. With one owned, the entry stays in the map at 0.
    if (GetItemCount(id) < amount) return false;
    owned[id] -= amount;
    return true;
  }
  void WatchAdvertForReward(const std::string&, VideoCallback) override {}
  // A reference must be returned and there is no manager to refer to, so a call throws and fails
  // the test on the spot.
  Store::RewardManager& RewardManager() override { throw std::logic_error("not used"); }
  Store::DishProcessors::DishProcessor* DishProcessor() override { return nullptr; }
  void TryPurchaseInApp(const std::string&, PurchaseCallback) override {}
  bool TryPurchaseUpgrade(const Data::IUpgradeData&) override { return false; }
  std::string GetFormattedBaseCostForItem(const std::string&) const override { return {}; }
  std::string GetInAppFormattedCost(const std::string&) const override { return {}; }
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string&) const override {
    return nullptr;
  }
  const std::vector<std::string>& GetPendingPurchases() const override { return pending; }
  void ReportOfferPurchase(const Tarvello::LiveOps::Offers::Offer&, const std::string&) override {}
  void ReportOfferVirtualPurchase(const Tarvello::LiveOps::Offers::Offer&,
                                  const std::string&) override {}
  // A member rather than a local, because GetPendingPurchases returns a reference that has to
  // outlive the call.
  std::vector<std::string> pending;
};

TEST_F(LevelPopups, TheBoosterOfferGrantsItsUseOnlyWhenABoosterWasSpent) {
  auto store = std::make_shared<BoosterStore>();
  // Set before the panel exists, so that the panel's requests to the registry reach this store.
  Modules::ModulesTestAccess::SetStore(store);
  auto& offer = Make<UIBuyBoostPanel>("BuyBoost");
  // The lambdas hold references to these locals, so they must not run once the test body has
  // ended.
  int uses = 0;
  int cancels = 0;
  offer.Show(
      "BoostAdditionalSeconds", Data::Enums::RestaurantGameFailCondition::None, [&] { ++uses; },
      [&] { ++cancels; });
  Settle();
  offer.UseButtonClicked();  // none owned: nothing spent, nothing granted, the offer stays
  Settle();
  EXPECT_EQ(uses, 0);
  EXPECT_TRUE(offer.IsVisible());

  // The same showing is pressed again. The refused press must have kept its callbacks, or uses
  // would stay at 0.
  store->owned["BoostAdditionalSeconds"] = 1;
  offer.UseButtonClicked();
  Settle();
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(store->GetItemCount("BoostAdditionalSeconds"), 0);
  EXPECT_TRUE(offer.IsHidden());
  offer.ExitButtonClicked();  // the showing's callbacks are gone with it
  EXPECT_EQ(cancels, 0);
  // A failed EXPECT does not leave the test early, so this line still runs after one and the next
  // test does not find this store.
  Modules::ModulesTestAccess::SetStore(nullptr);
}

// The offer shows the one booster it offers, with the count its badge gives: how many the player
// owns, on green, and a red badge at none.
TEST_F(LevelPopups, TheBoosterOfferShowsItsBoosterWithTheCountOwnedOnItsBadge) {
  auto store = std::make_shared<BoosterStore>();
  Modules::ModulesTestAccess::SetStore(store);
  auto& offer = Make<UIBuyBoostPanel>("BuyBoost");
  // Two tiles for one offered booster, so that the other can be seen switched off. The order fixes
  // the indexes used below: 0 is BoostMoreCustomers, 1 is BoostAdditionalSeconds.
  for (const char* id : {"BoostMoreCustomers", "BoostAdditionalSeconds"}) {
    ::Engine::GameObject& picture = offer.Object().AddChild(id);
    auto& badge = picture.AddComponent<UIBoostAmountDisplay>();
    badge.boosterId = id;
    badge.background = &picture.AddChild("Count").AddComponent<::Engine::Image>();
    badge.label = &badge.background->Object().AddChild("Value").AddComponent<::Engine::Label>();
    offer.boostUI.push_back({&badge});
  }
  auto badge = [&](int index) { return offer.boostUI[index].uiBoostAmountDisplay.Get(); };
  const ::Engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
  struct Case {
    int owned;
    const char* count;
    ::Engine::Color tint;
  };
  // The count falls from 2 to 0 on the same panel, so the second pass also proves that a new
  // showing reads the count again and recolours a badge that was green.
  for (auto [owned, count, tint] : {Case{2, "2", green}, Case{0, "0", red}}) {
    store->owned["BoostMoreCustomers"] = owned;
    offer.Show("BoostMoreCustomers", Data::Enums::RestaurantGameFailCondition::None, {}, {});
    Settle();
    EXPECT_TRUE(badge(0)->Object().ActiveSelf());
    EXPECT_FALSE(badge(1)->Object().ActiveSelf()) << "only the booster offered shows";
    EXPECT_EQ(badge(0)->label->Text(), count);
    EXPECT_EQ(badge(0)->background->color, tint) << owned << " owned";
    // Closed before the next pass, so that a fresh showing reads each count. Both callbacks were
    // left empty, and closing has to work without them.
    offer.ExitButtonClicked();
    Settle();
  }
  Modules::ModulesTestAccess::SetStore(nullptr);
}

// One popup goes through three showings that share two counters: cancelled, shown without
// callbacks, and ended by a reward. The totals carry over, so the last cancels of 1 still dates
// from the first showing.
TEST_F(LevelPopups, OutOfLivesRunsEachShowingsCallbackOnceAndNoOlderOne) {
  auto& popup = Make<UIOutOfLives>("OutOfLives");
  int restarts = 0;
  int cancels = 0;
  // Opened by a lost level's restart, and closed.
  popup.Show([&] { ++restarts; }, [&] { ++cancels; });
  Settle();
  popup.ExitButtonClicked();
  Settle();
  EXPECT_EQ(cancels, 1);
  // Closing must drop the restart too, although only the cancel ran.
  EXPECT_FALSE(popup.HasCallbacks());

  // Opened again with a plain window show, as a counter's button does: a paid-out video must
  // not run the old restart.
  popup.Tarvello::UI::UIElement::Show();
  Settle();
  popup.HideAfterReceiveAdsReward();
  Settle();
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(popup.IsHidden());

  popup.Show([&] { ++restarts; }, [&] { ++cancels; });
  Settle();
  // The reward runs the restart and uses up the showing, so the exit press right after it, with no
  // Settle between, must not run the cancel as well.
  popup.HideAfterReceiveAdsReward();
  popup.ExitButtonClicked();
  Settle();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(LevelPopups, OutOfLivesCloseButtonRunsTheCancel) {
  ::Engine::GameObject& object = scene.CreateUiObject("OutOfLives");
  auto& popup = object.AddComponent<UIOutOfLives>();
  popup.key = "OutOfLives";
  // Assigned before TryInitialize, so the popup already has its button when it sets itself up. The
  // press below then reaches the cancel without a direct call to ExitButtonClicked.
  popup.closeButton = &object.AddChild("Close").AddComponent<::Engine::Button>();
  hierarchy->AddWindow(popup);
  popup.BindToHierarchy(*hierarchy, 5, true);
  popup.TryInitialize();
  int cancels = 0;
  popup.Show({}, [&] { ++cancels; });
  Settle();
  popup.closeButton->Press();
  Settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(popup.IsHidden());
}

}  // namespace
}  // namespace Simmerak::UI
