/*
 * Builds a restaurant's upgrade widgets by hand and checks that what they show follows the
 * player's unlocked levels and coins. The fixture loads a one-cooker configuration, starts a save
 * and installs a content state, and its helper assembles an upgrade object with its looks and
 * caption. A test changes the save, calls Refresh on the object or Show on the popup, and then
 * reads which child objects are active and what the labels say. The save, the gameplay module and
 * the content state are shared through global registries, so the fixture sets them up before any
 * widget exists and undoes its own installs at the end.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/ui/windows/Hierarchy.h"
#include "game/config/IdUtility.h"
#include "game/config/UpgradeData.h"
#include "game/modules/ModuleDoubles.h"
#include "game/modules/ModulesContentState.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/ui/city/UIRestaurantUpgradePopups.h"
#include "game/ui/city/UIRestaurantUpgradesPanel.h"

namespace Simmerak::UI {
namespace {

using Data::LeveledItemData;

/// A cooker with two upgrades (levels 2 and 3) at 120 and 400 coins, 10 coins a gem.
const char* Kitchen = R"({
  "CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "sf"}]},
  "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
    "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]},
  "sf.r1.Processors.TemporalTransformers": {"core_InstanceType": "Simmerak.Data.ConfigNodes.TemporalTransformersConfigNode",
    "restaurantId": "sf.r1", "temporalTransformers": [
      {"id": "sf.r1.cooker+1", "capacity": 2, "time": 4}, {"id": "sf.r1.cooker+2", "capacity": 2, "time": 3},
      {"id": "sf.r1.cooker+3", "capacity": 3, "time": 3}]},
  "UpgradesExternalConfig": {"upgradesData": [
    {"itemId": "sf.r1.cooker+2", "softCurrencyPrice": 120}, {"itemId": "sf.r1.cooker+3", "softCurrencyPrice": 400}]},
  "GlobalExternalConfigNode": {"softToHardCurrencyConversion": 10}
})";

class RestaurantUpgrades : public Testing::GameTest {
 protected:
  RestaurantUpgrades() {
    // The configuration goes in before the save starts, so the cooker's levels and prices are
    // known to whatever reads them from then on.
    LoadConfiguration(Kitchen);
    save = &StartSave();
    Modules::ModulesTestAccess::SetGameplay(std::make_shared<Testing::TestGameplayModule>());
    // Install hands back the state it replaces. It is kept so that the destructor can put it back
    // and later tests do not see this fixture's state.
    previousState = Data::ContentState::Install(std::make_shared<Modules::ModulesContentState>());
    ::Engine::GameObject& canvasObject = scene.CreateUiObject("Canvas");
    canvas = &canvasObject.AddComponent<::Engine::Canvas>();
    hierarchy = std::make_unique<Tarvello::UI::TransformHierarchy>(
        canvasObject.AddChild("SafeArea"), canvas);
  }
  ~RestaurantUpgrades() override {
    // Dropped by hand because members are otherwise destroyed only after this body, when the
    // content state has been swapped back and the gameplay module removed.
    hierarchy.reset();
    Data::ContentState::Install(previousState);
    Modules::ModulesTestAccess::SetGameplay(nullptr);
  }

  /// An upgrade object for the cooker with `looks` level looks and a caption.
  UIRestaurantUpgradeObject& Cooker(int looks) {
    ::Engine::GameObject& object = scene.CreateUiObject("Cooker");
    auto& cooker = object.AddComponent<UIRestaurantUpgradeObject>();
    // The id has no level suffix, while the configuration lists the levels as "+1" to "+3". The
    // widget finds its upgrades from this base id.
    cooker.upgradedItemId = "sf.r1.cooker";
    cooker.lockedRepresentation = &object.AddChild("Locked");
    cooker.recommendedLabel = &object.AddChild("Recommended");
    // Look i stands for level i + 1, so three looks fit the cooker's three levels, and look 0 is
    // the one shown before any upgrade.
    for (int i = 0; i < looks; ++i)
      cooker.levelRepresentations.emplace_back(&object.AddChild("Look" + std::to_string(i)));
    ::Engine::GameObject& caption = object.AddChild("Caption");
    auto& label = caption.AddComponent<UIRestaurantUpgradeLabel>();
    label.lockedObject = &caption.AddChild("Locked");
    label.completedObject = &caption.AddChild("Completed");
    label.availableObject = &caption.AddChild("Price");
    // The price text sits on the "Price" object itself and the two price backgrounds are its
    // children, so hiding that object takes all of them off the screen. Their own active flags may
    // still differ, and ActiveSelf reads only those.
    label.label = &label.availableObject->AddComponent<::Engine::Label>();
    label.affordableObject = &label.availableObject->AddChild("Pill");
    label.unaffordableObject = &label.availableObject->AddChild("Short");
    cooker.label = &label;
    // Initialize runs once every reference above is set. LockUpgrades has its answer right after
    // it, before the first Refresh.
    cooker.Initialize();
    return cooker;
  }

  /// Which looks show: "locked", "look N" for each shown level look, "mark" for the
  /// recommended mark, then the caption's state.
  static std::string Shown(const UIRestaurantUpgradeObject& cooker) {
    // The whole state goes into one string, so a single comparison also catches a look that should
    // have been hidden. Level 2 unlocked with level 3 recommended reads "look 1 mark caption 400".
    std::string shown;
    if (cooker.lockedRepresentation->ActiveSelf()) shown += "locked ";
    for (std::size_t i = 0; i < cooker.levelRepresentations.size(); ++i)
      if (cooker.levelRepresentations[i]->ActiveSelf()) shown += "look " + std::to_string(i) + " ";
    if (cooker.recommendedLabel->ActiveSelf()) shown += "mark ";
    const UIRestaurantUpgradeLabel& label = *cooker.label;
    // The three caption states are tested one by one, not as alternatives. Two active at once
    // would give "caption lockedcaption 120", which matches no expected string.
    if (label.lockedObject->ActiveSelf()) shown += "caption locked";
    if (label.completedObject->ActiveSelf()) shown += "caption completed";
    if (label.availableObject->ActiveSelf()) shown += "caption " + label.label->Text();
    return shown;
  }

  // Points at the save that StartSave returned; the fixture does not own it.
  Save::SaveData* save = nullptr;
  std::shared_ptr<Data::IContentState> previousState;
  ::Engine::Canvas* canvas = nullptr;
  std::unique_ptr<Tarvello::UI::TransformHierarchy> hierarchy;
};

TEST_F(RestaurantUpgrades, AnObjectShowsItsNextUpgradeAndTheMarkOnlyWhenThatOneIsRecommended) {
  UIRestaurantUpgradeObject& cooker = Cooker(3);
  ASSERT_FALSE(cooker.LockUpgrades());
  const std::vector<LeveledItemData> present{LeveledItemData("sf.r1.cooker", 1)};
  struct Case {
    // A suggested item carries the level present in the restaurant, where 0 means absent. A
    // recommended item carries the level to upgrade to, so level 2 is the upgrade at 120 coins.
    std::vector<LeveledItemData> suggested, recommended;
    // Highest level unlocked in the save, where 1 means no upgrade yet. All rows share one save
    // and unlocks are not taken back, so this number must not fall from one row to the next.
    int unlockedLevel;
    std::string shown;
    // Position of the offered upgrade in the upgrade list: 0 for level 2 and 1 for level 3. It is
    // -1 when none is on offer, because the object is locked or completed.
    int visibleIndex;
  };
  const Case cases[] = {
      // Absent from the restaurant at the last stage: locked, whatever it offers.
      {{LeveledItemData("sf.r1.cooker", 0)}, {}, 1, "locked caption locked", -1},
      {present, {}, 1, "look 0 caption 120", 0},
      {present, {LeveledItemData("sf.r1.cooker", 2)}, 1, "look 0 mark caption 120", 0},
      // A later upgrade recommended does not mark the one on offer.
      {present, {LeveledItemData("sf.r1.cooker", 3)}, 1, "look 0 caption 120", 0},
      {present, {LeveledItemData("sf.r1.cooker", 3)}, 2, "look 1 mark caption 400", 1},
      // Not among the suggested items: logged, and still shown from its upgrades.
      {{}, {}, 2, "look 1 caption 400", 1},
      {present, {}, 3, "look 2 caption completed", -1},
  };
  for (const Case& c : cases) {
    // Starts at 2 because level 1 is the base, so a row with level 1 unlocks nothing. Later rows
    // ask again for levels already unlocked, and the result is ignored for that reason.
    for (int level = 2; level <= c.unlockedLevel; ++level)
      save->UnlockedContent().TryUnlock("sf.r1.cooker", level);
    cooker.Refresh(c.suggested, c.recommended);
    EXPECT_EQ(Shown(cooker), c.shown) << "unlocked up to " << c.unlockedLevel;
    EXPECT_EQ(cooker.VisibleIndex(), c.visibleIndex) << c.shown;
  }
}

// The price on offer is greyed while the coins held fall short of it, and a tap still offers
// the upgrade (for all coins plus gems).
TEST_F(RestaurantUpgrades, AnUpgradeThatTheCoinsCannotPayForShowsItsPriceGreyed) {
  UIRestaurantUpgradeObject& cooker = Cooker(3);
  const UIRestaurantUpgradeLabel& label = *cooker.label;
  int selected = 0;
  // Declared after the counter that the lambda captures by reference, so the lifetime holding the
  // subscription goes out of scope first.
  Base::Lifetime life;
  cooker.OnSelected.Connect([&] { ++selected; }, life);
  struct Case {
    int coinsAdded;
    bool affordable;
  };
  // The amounts add up to 50, 119, 120 and 120 coins. One coin short is still greyed, the exact
  // price is affordable, and a refresh with no new coins changes nothing.
  for (const Case& c : {Case{50, false}, Case{69, false}, Case{1, true}, Case{0, true}}) {
    save->Items().AddSoftCurrency("sf", c.coinsAdded, "test");
    cooker.Refresh({LeveledItemData("sf.r1.cooker", 1)}, {});
    const int coins = save->Items().GetSoftCurrencyCount("sf");
    EXPECT_EQ(label.affordableObject->ActiveSelf(), c.affordable) << coins << " coins for 120";
    EXPECT_EQ(label.unaffordableObject->ActiveSelf(), !c.affordable) << coins << " coins for 120";
  }
  // 120 less 100 leaves 20 coins, so the price must turn grey again: the state is worked out at
  // each Refresh and does not stick once affordable.
  ASSERT_TRUE(save->Items().TryReduceSoftCurrency("sf", 100));
  cooker.Refresh({LeveledItemData("sf.r1.cooker", 1)}, {});
  ASSERT_TRUE(label.unaffordableObject->ActiveSelf());
  cooker.Select();
  EXPECT_EQ(selected, 1);
}

// Two looks cannot cover the base level and two upgrades. The mismatch locks the object even
// though the item is present at level 1, and Select then raises no OnSelected.
TEST_F(RestaurantUpgrades, LooksThatDoNotMatchTheUpgradesKeepTheObjectLockedAndATapOpensNothing) {
  UIRestaurantUpgradeObject& cooker = Cooker(2);
  EXPECT_TRUE(cooker.LockUpgrades());
  int selected = 0;
  Base::Lifetime life;
  cooker.OnSelected.Connect([&] { ++selected; }, life);
  cooker.Refresh({LeveledItemData("sf.r1.cooker", 1)}, {});
  EXPECT_EQ(Shown(cooker), "locked caption locked");
  cooker.Select();
  EXPECT_EQ(selected, 0);
}

TEST_F(RestaurantUpgrades, AnIndicatorHidesWhatTheUpgradeLeavesAsItIs) {
  ::Engine::GameObject& object = scene.CreateUiObject("Time");
  auto& indicator = object.AddComponent<UIPropertyUpgradeIndicator>();
  indicator.preUpgradeValueLabel = &object.AddChild("Before").AddComponent<::Engine::Label>();
  indicator.postUpgradeValueLabel = &object.AddChild("After").AddComponent<::Engine::Label>();
  struct Case {
    int before, after;
    bool shown;
  };
  // Equal values hide the whole object, whatever the value. Zero alone is no reason to hide, since
  // 0 to 2 is a change and shows, and a falling value such as 4 to 3 shows too.
  for (const Case& c : {Case{0, 0, false}, Case{3, 3, false}, Case{4, 3, true}, Case{0, 2, true}}) {
    indicator.Refresh(c.before, c.after);
    EXPECT_EQ(object.ActiveSelf(), c.shown) << c.before << " to " << c.after;
    if (c.shown) {
      EXPECT_EQ(indicator.postUpgradeValueLabel->Text(), std::to_string(c.after));
    }
  }
}

// One popup is shown twice, first with 50 coins against a price of 120 and then with 150, so the
// second Show must undo what the first one set.
TEST_F(RestaurantUpgrades, ThePopupOffersAllCoinsPlusGemsWhenTheCoinsFallShort) {
  save->Items().AddSoftCurrency("sf", 50, "test");
  ::Engine::GameObject& object = scene.CreateUiObject("UpgradePopup");
  auto& popup = object.AddComponent<UIRestaurantUpgradePopup>();
  popup.key = "UpgradePopup";
  auto label = [&](const char* name) {
    return &object.AddChild(name).AddComponent<::Engine::Label>();
  };
  popup.nameLabel = label("Name");
  popup.baseCostCoinsLabel = label("Price");
  popup.alternativeCostParent = &object.AddChild("Alternative");
  popup.alternativeCostCoinsLabel = label("AlternativeCoins");
  popup.alternativeCostGemsLabel = label("AlternativeGems");
  // The window joins the hierarchy, is bound to it and is initialised before the first Show, with
  // its labels already in place.
  hierarchy->AddWindow(popup);
  popup.BindToHierarchy(*hierarchy, 5, true);
  popup.TryInitialize();

  UIRestaurantUpgradeObject& cooker = Cooker(3);
  // Refresh comes before the list is read; entry 0 is the upgrade to level 2, at 120 coins.
  cooker.Refresh({LeveledItemData("sf.r1.cooker", 1)}, {});
  popup.Show(cooker.Upgrades()[0]);
  EXPECT_EQ(popup.baseCostCoinsLabel->Text(), "120");
  // Only the green channel is compared: 0 while the coins fall short and 1 once they cover the
  // price.
  EXPECT_EQ(popup.baseCostCoinsLabel->color.g, 0) << "the price is red";
  EXPECT_TRUE(popup.alternativeCostParent->ActiveSelf());
  EXPECT_EQ(popup.alternativeCostCoinsLabel->Text(), "50");
  EXPECT_EQ(popup.alternativeCostGemsLabel->Text(), "7") << "70 coins short at 10 a gem";

  // 50 plus 100 makes 150 coins, enough for 120, so the coins-plus-gems offer has to disappear.
  save->Items().AddSoftCurrency("sf", 100, "test");
  popup.Show(cooker.Upgrades()[0]);
  EXPECT_EQ(popup.baseCostCoinsLabel->color.g, 1);
  EXPECT_FALSE(popup.alternativeCostParent->ActiveSelf());
}

}  // namespace
}  // namespace Simmerak::UI
