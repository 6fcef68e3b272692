/*
 * Checks when a food festival's entry is shown, locked or closed, and when its saved progress
 * starts over. The fixture loads a one-festival configuration, starts a save, installs a fake
 * content state and sets one time on both clocks. Each test moves the time or edits the save
 * record, calls Initialize or RefreshRemainingTimeLabel, and reads the scene objects and the
 * record. Initialize comes before any refresh, and Deinitialize closes each test.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/config/ConfigFixture.h"
#include "game/config/ContentState.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/ui/events/UIFoodFestivalPanels.h"

namespace Simmerak::UI {
namespace {

/// A server clock that has answered.
class ReceivedSource : public Tracking::IServerDateTimeSource {
 public:
  bool WasReceived() const override { return true; }
  Base::DateTime Current() const override { return Base::DateTime::MinValue(); }
  Base::Signal<>& ReceivedSuccessfully() override { return received; }
  Base::Signal<> received;
};

// The festival is open for the first 48 hours of each 168-hour cycle counted from the start date.
// Seven-day steps from 2025-12-29 put cycle starts at midnight on 5 and 12 January 2026, so 5
// January at 09:00 is nine hours into an open festival.
constexpr const char* GrillPartyWeekly = R"({
  "FoodFestivalsBasicConfig": {"foodFestivalsData": [{"foodFestivalId": "GrillParty",
      "restaurantId": "ff.grill_party", "bundleId": "festival_grill_party", "orderId": 0}]},
  "FoodFestivalsGeneralDataExternalConfig": {"levelToUnlockFestivals": 1, "hoursDuration": 48,
      "cycleHoursDuration": 168, "festivalsDatesData": [{"FoodFestivalId": "GrillParty",
      "StartDate": "2025-12-29 00:00:00.0000000"}]}})";

class FestivalIndicator : public Testing::GameTest {
 protected:
  FestivalIndicator() {
    LoadConfiguration(GrillPartyWeekly);
    StartSave();
    // Install hands back the state it replaces; the destructor installs that one again, so the
    // fake does not stay in the shared slot after the test.
    previous = Data::ContentState::Install(content);
    tracking->clock.UseDateTimeSource(std::make_shared<ReceivedSource>());
    SetNow(Base::DateTime(2026, 1, 5, 9, 0, 0));
    ::Engine::GameObject& object = scene.CreateUiObject("Festival");
    indicator = &object.AddComponent<UIFoodFestivalIndicator>();
    indicator->container = &Child(object, "Container");
    indicator->requiredSceneObject = &Child(*indicator->container, "Required");
    indicator->remainingTimeLabel =
        &Child(*indicator->container, "Time").AddComponent<::Engine::Label>();
    indicator->festivalButton =
        &Child(*indicator->container, "Button").AddComponent<::Engine::Button>();
  }
  ~FestivalIndicator() override { Data::ContentState::Install(previous); }

  ::Engine::GameObject& Child(::Engine::GameObject& parent, const std::string& name) {
    ::Engine::GameObject& child = scene.CreateUiObject(name);
    child.SetParent(&parent, false);
    return child;
  }
  // Both clocks must move together: changing just one would leave tracking and the content state
  // disagreeing about the day.
  void SetNow(Base::DateTime now) {
    tracking->clock.now = now;
    content->now = now;
  }
  Save::FoodFestivalSave& Record() { return dataModule->save->FoodFestival(); }

  std::shared_ptr<Testing::FakeContentState> content =
      std::make_shared<Testing::FakeContentState>();
  std::shared_ptr<Data::IContentState> previous;
  UIFoodFestivalIndicator* indicator = nullptr;
};

TEST_F(FestivalIndicator, ANewCycleStartsTheProgressOverOnce) {
  // Setting the flag before Initialize makes the reset visible; on an untouched record the later
  // false would prove nothing.
  Record().FestivalWelcomeSeen();
  indicator->Initialize();
  EXPECT_TRUE(indicator->container->ActiveSelf());
  EXPECT_EQ(Record().GetCurrentFestivalStartTime(), Base::DateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_FALSE(Record().WasFestivalWelcomeSeen());  // the first cycle seen starts afresh

  // The next week's cycle, noticed while the entry stays on screen, clears the progress once.
  Record().FestivalWelcomeSeen();
  SetNow(Base::DateTime(2026, 1, 12, 9, 0, 0));
  indicator->RefreshRemainingTimeLabel();
  EXPECT_FALSE(Record().WasFestivalWelcomeSeen());
  EXPECT_EQ(Record().GetCurrentFestivalStartTime(), Base::DateTime(2026, 1, 12, 0, 0, 0));
  Record().FestivalWelcomeSeen();
  // Three refreshes inside the same cycle must keep the flag, since the stored start time already
  // equals 12 January.
  for (int tick = 0; tick < 3; ++tick) indicator->RefreshRemainingTimeLabel();
  EXPECT_TRUE(Record().WasFestivalWelcomeSeen());
  EXPECT_TRUE(indicator->container->ActiveSelf());
  indicator->Deinitialize();
}

TEST_F(FestivalIndicator, StaysClosedOutsideTheFestivalAndOnceItsRewardIsClaimed) {
  SetNow(Base::DateTime(2026, 1, 8, 9, 0, 0));  // three days into the weekly cycle of two
  indicator->Initialize();
  EXPECT_FALSE(indicator->container->ActiveSelf());
  EXPECT_TRUE(indicator->CurrentFoodFestivalId().empty());

  SetNow(Base::DateTime(2026, 1, 12, 9, 0, 0));
  indicator->RefreshRemainingTimeLabel();
  // Stops the test if the entry is not open, because the closed check below would then pass
  // without the claim mattering.
  ASSERT_TRUE(indicator->container->ActiveSelf());
  Record().RewardClaimed();
  indicator->RefreshRemainingTimeLabel();
  EXPECT_FALSE(indicator->container->ActiveSelf());
  indicator->Deinitialize();
}

TEST_F(FestivalIndicator, TooFewLevelsLockTheEntry) {
  // The configuration asks for one level and this test completes none, so the entry shows the
  // requirement in place of the remaining time.
  indicator->Initialize();
  ASSERT_TRUE(indicator->container->ActiveSelf());
  EXPECT_FALSE(indicator->remainingTimeLabel->Object().ActiveSelf());
  EXPECT_TRUE(indicator->requiredSceneObject->ActiveSelf());
  EXPECT_FALSE(indicator->festivalButton->Interactable());
  indicator->Deinitialize();
}

}  // namespace
}  // namespace Simmerak::UI
