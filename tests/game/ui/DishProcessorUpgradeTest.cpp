/*
 * Drives the kitchen device upgrade panel and its device card with a small configuration and a
 * fresh save. The fixture builds the panel's rows, labels and buttons by hand, because the panel
 * works through pointers to them. Tests present a device, overwrite the panel's upgrade data where
 * they need exact numbers, call UpdatePresentation and read which objects are active. Unlocked
 * levels come from the save, which decides between the comparison, the maximum view and the locked
 * card.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modules/ModuleDoubles.h"
#include "game/save/ProgressSections.h"
#include "game/ui/city/UIDishProcessorUpgradePanel.h"

namespace Simmerak::UI {
namespace {

/// A cooker sold up to level 3.
const char* Kitchen = R"({
  "CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "sf"}]},
  "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
    "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]},
  "sf.r1.Processors.TemporalTransformers": {"core_InstanceType": "Simmerak.Data.ConfigNodes.TemporalTransformersConfigNode",
    "restaurantId": "sf.r1", "temporalTransformers": [
      {"id": "sf.r1.cooker+1", "capacity": 2, "time": 4}, {"id": "sf.r1.cooker+2", "capacity": 2, "time": 3},
      {"id": "sf.r1.cooker+3", "capacity": 3, "time": 3}]},
  "UpgradesExternalConfig": {"upgradesData": [
    {"itemId": "sf.r1.cooker+2", "softCurrencyPrice": 120}, {"itemId": "sf.r1.cooker+3", "softCurrencyPrice": 400}]}
})";

class DishProcessorUpgrade : public Testing::GameTest {
 protected:
  DishProcessorUpgrade() {
    LoadConfiguration(Kitchen);
    save = &StartSave();
    // The module registry outlives a single test, so the destructor clears this double again.
    Modules::ModulesTestAccess::SetGameplay(std::make_shared<Testing::TestGameplayModule>());
    ::Engine::GameObject& object = scene.CreateUiObject("Panel");
    panel = &object.AddComponent<UIDishProcessorUpgradePanel>();
    // Rows are listed in the order they are created here, money, count, time, which is not the
    // order of the enum's numbers.
    for (PropertyType type : {PropertyType::Money, PropertyType::Count, PropertyType::Time}) {
      ::Engine::GameObject& rowObject = object.AddChild("Row");
      auto& row = rowObject.AddComponent<UIDishProcessorUpgradePropertyControl>();
      row.typeOfProperty = type;
      // The row's own object is the one switched off to hide it, and its two children hold the
      // alternative views: the next level's value or the maximum.
      row.mainSceneObject = &rowObject;
      row.levelDifferenceSceneObject = &rowObject.AddChild("Difference");
      row.maximumLevelSceneObject = &rowObject.AddChild("Maximum");
      row.maximumValueLabel = &row.maximumLevelSceneObject->AddComponent<::Engine::Label>();
      row.nextLevelValueLabel = &row.levelDifferenceSceneObject->AddComponent<::Engine::Label>();
      panel->upgradeObjectFeatureControls.emplace_back(&row);
    }
    panel->basePaymentObject = &object.AddChild("Base");
    panel->alternativePaymentObject = &object.AddChild("Alternative");
    panel->basePaymentSoftCurrencyLabel = &object.AddChild("Price").AddComponent<::Engine::Label>();
    panel->upgradeButton = &object.AddChild("Upgrade").AddComponent<::Engine::Button>();
  }
  ~DishProcessorUpgrade() override { Modules::ModulesTestAccess::SetGameplay(nullptr); }

  /// The rows shown, as "type:value" with the next (or the maximum) value.
  std::string Rows() const {
    std::string rows;
    // A hidden row is left out entirely. For a shown one the active child decides which label is
    // read. The number is the enum's value, 0 for count, 1 for money and 2 for time, and every
    // entry ends in a space, the last one too.
    for (const auto& row : panel->upgradeObjectFeatureControls) {
      if (!row->mainSceneObject->ActiveSelf()) continue;
      const bool maximum = row->maximumLevelSceneObject->ActiveSelf();
      rows += std::to_string(static_cast<int>(row->typeOfProperty)) + ":" +
              (maximum ? row->maximumValueLabel : row->nextLevelValueLabel)->Text() + " ";
    }
    return rows;
  }

  Save::SaveData* save = nullptr;
  UIDishProcessorUpgradePanel* panel = nullptr;
};

TEST_F(DishProcessorUpgrade, TheComparisonShowsOnlyWhatChangesAndThePricesTheRecordGives) {
  panel->PresentForDishProcessor("sf.r1.cooker");
  ASSERT_TRUE(panel->DishProcessorData);
  // A reference into the panel, so the edits below reach it directly. UpdatePresentation draws
  // from this record without filling it anew; otherwise these values would be lost.
  auto& data = panel->DishProcessorUpgradeData;
  // Capacity stays 2 and its row is hidden. Time falls from 4 to 3 and the dish price rises from 5
  // to 7, which gives "2:3" and "1:7".
  data.CurrentLevelCapacityProperty = 2, data.NextLevelCapacityProperty = 2;
  data.CurrentLevelTimeProperty = 4, data.NextLevelTimeProperty = 3;
  data.CurrentLevelDishSoftCurrency = 5, data.NextLevelDishSoftCurrency = 7;
  // Differs from the 120 configured for level 2, so the label proves that the price is taken from
  // the record.
  data.BasePaymentSoftCurrency = 150;
  data.CanBeUpgradedByAlternativePayment = true;
  panel->UpdatePresentation();
  EXPECT_EQ(Rows(), "1:7 2:3 ") << "capacity is the same at both levels";
  EXPECT_EQ(panel->basePaymentSoftCurrencyLabel->Text(), "150");
  EXPECT_TRUE(panel->alternativePaymentObject->ActiveSelf()) << "the coins alone do not pay";
  EXPECT_TRUE(panel->upgradeButton->Object().ActiveSelf());

  data.CanBeUpgradedByAlternativePayment = false;  // as the store's own feature answers
  // Neither payment is possible now, so the button disappears instead of staying visible but
  // useless.
  panel->UpdatePresentation();
  EXPECT_FALSE(panel->upgradeButton->Object().ActiveSelf());
}

TEST_F(DishProcessorUpgrade, OnlyTheHighestLevelShowsTheMaximumViewWithoutPrices) {
  // An unlocked level with one still to buy is not the maximum.
  save->UnlockedContent().TryUnlock("sf.r1.cooker", 2);
  panel->PresentForDishProcessor("sf.r1.cooker");
  // Equal times on both sides look like nothing is left to gain, yet level 3 is still for sale.
  // The maximum view must follow the levels, not equal values.
  panel->DishProcessorUpgradeData.CurrentLevelTimeProperty = 3;
  panel->DishProcessorUpgradeData.NextLevelTimeProperty = 3;
  panel->UpdatePresentation();
  EXPECT_TRUE(panel->basePaymentObject->ActiveSelf());

  // The device is not presented again after this unlock, so UpdatePresentation itself has to
  // notice the new level in the save.
  save->UnlockedContent().TryUnlock("sf.r1.cooker", 3);
  panel->DishProcessorUpgradeData.CurrentLevelCapacityProperty = 3;
  panel->UpdatePresentation();
  // The maximum view lists the current values, capacity 3 and time 3. The dish price was never set
  // and is 0, so its row is missing.
  EXPECT_EQ(Rows(), "0:3 2:3 ") << "properties of 0 are not shown";
  EXPECT_FALSE(panel->basePaymentObject->ActiveSelf());
  EXPECT_FALSE(panel->alternativePaymentObject->ActiveSelf());
  EXPECT_FALSE(panel->upgradeButton->Object().ActiveSelf());
}

TEST_F(DishProcessorUpgrade, ALockedDeviceCardShowsItsLockAndTakesNoTap) {
  ::Engine::GameObject& object = scene.CreateUiObject("Card");
  auto& card = object.AddComponent<UIDishProcessorUpgradePresentation>();
  // The oven has no entry in the configuration above; its card depends on the level unlocked in
  // the save.
  card.dishProcessorID = "sf.r1.oven";
  card.lockedSceneObject = &object.AddChild("Locked");
  card.targetButton = &object.AddChild("Button").AddComponent<::Engine::Button>();
  // Each entry pairs a level with the object that pictures it. While the device is locked, none of
  // them may show.
  card.objectLevelPresentationCollection = {{1, &object.AddChild("Level1")},
                                            {2, &object.AddChild("Level2")}};
  card.Refresh();
  EXPECT_TRUE(card.lockedSceneObject->ActiveSelf());
  EXPECT_FALSE(card.targetButton->Interactable());
  EXPECT_FALSE(card.objectLevelPresentationCollection[0].targetSceneObject->ActiveSelf());
  EXPECT_FALSE(card.objectLevelPresentationCollection[1].targetSceneObject->ActiveSelf());

  // Unlocking straight to level 2 must show the level 2 object alone; the pictures replace one
  // another and do not add up.
  save->UnlockedContent().TryUnlock("sf.r1.oven", 2);
  card.Refresh();
  EXPECT_FALSE(card.lockedSceneObject->ActiveSelf());
  EXPECT_TRUE(card.targetButton->Interactable());
  EXPECT_FALSE(card.objectLevelPresentationCollection[0].targetSceneObject->ActiveSelf());
  EXPECT_TRUE(card.objectLevelPresentationCollection[1].targetSceneObject->ActiveSelf());
}

}  // namespace
}  // namespace Simmerak::UI
