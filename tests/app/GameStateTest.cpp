/*
 * Follows a headless game by searching the single JSON line from DescribeGameState for exact
 * fragments. Each wait steps one frame at a time up to a bound, and the check after it reports the
 * state if the fragment never came. The reminder test goes on to the notification centre behind
 * the native bridge and raises the window's pause event by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SettledStep.h"
#include "app/Application.h"
#include "app/GameState.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "desktop/DeviceStandIns.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Window.h"
#include "engine/scene/SceneManager.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/native/NotificationCenter.h"
#include "framework/kernel/Core.h"

namespace App {
namespace {

/// The shipped game from an empty data folder, headless: the driver's `state` line follows the
/// player from the start-up to the city map and into the first level.
class GameState : public Testing::HeadlessGame {
 protected:
  GameState() : HeadlessGame({1280, 720}) {}
  // Plain substring search: a fragment spanning several fields relies on their order and on there
  // being no spaces. The trailing comma in `"lives":5,` keeps it from matching 50.
  bool Says(const std::string& part) { return DescribeGameState().find(part) != std::string::npos; }
};

TEST_F(GameState, FollowsANewPlayerFromTheStartUpToTheMap) {
  Run(1);
  EXPECT_EQ(DescribeGameState(),
            R"({"state":null,"city":null,"restaurant":null,"level":null,"stage":null,)"
            R"("coins":null,"gems":null,"lives":null,"tutorial":null,"windows":[],"special":null})")
      << "nothing is known before the framework runs";
  // At 1/60 second a frame, 3000 frames are 50 seconds of game time. Running out does not fail
  // here; the assertion below does that.
  for (int i = 0; i < 3000 && !Says(R"("state":"CityState")"); ++i) Run(1);
  ASSERT_TRUE(Says(R"("state":"CityState")")) << DescribeGameState();
  EXPECT_TRUE(Says(R"("city":"sf",)")) << DescribeGameState();
  EXPECT_TRUE(Says(R"("coins":0,)")) << DescribeGameState();
  EXPECT_TRUE(Says(R"("lives":5,)")) << DescribeGameState();
  EXPECT_TRUE(Says(R"("UICityHUD")")) << DescribeGameState();
  // A new player's first tutorial takes them into the café's first level.
  for (int i = 0; i < 3000 && !Says(R"("state":"RestaurantState")"); ++i) Run(1);
  EXPECT_TRUE(Says(R"("state":"RestaurantState","city":"sf","restaurant":"sf.r1_pancakes_cafe",)"
                   R"("level":1,"stage":1,)"))
      << DescribeGameState();
  // The closing brace ties the match to the last field of the line.
  EXPECT_TRUE(Says(R"("special":null})")) << "the first level brings no special customer";
}

TEST_F(GameState, MinimisingTheGameSchedulesItsRemindersOnTheDevice) {
  for (int i = 0; i < 3000 && !Says(R"("state":"CityState")"); ++i) Run(1);
  ASSERT_TRUE(Says(R"("state":"CityState")")) << DescribeGameState();
  auto* centre = dynamic_cast<Desktop::NotificationCenterStandIn*>(
      Tarvello::Native::NativeBridge<Tarvello::Native::Notifications::INotificationCenter>::Get());
  ASSERT_NE(centre, nullptr);
  EXPECT_TRUE(centre->Scheduled().empty()) << "nothing is scheduled while the game is in front";

  game->Window().PauseChanged.Raise(true);
  Run(2);
  // A new player's reminders: the four welcome-back ones at least, on the game's channel.
  EXPECT_GE(centre->Scheduled().size(), 4u);
  // Must hold before the next line dereferences the channel.
  ASSERT_TRUE(centre->GetNotificationChannel("ember_banquet"));
  EXPECT_EQ(centre->GetNotificationChannel("ember_banquet")->importance, 4);
  // Over an empty list this loop would check nothing; the count above guards against that.
  for (const auto& reminder : centre->Scheduled()) {
    EXPECT_FALSE(reminder.text.empty());
    EXPECT_EQ(reminder.smallIcon, "icon_0");
    EXPECT_EQ(reminder.number, 1);
  }

  game->Window().PauseChanged.Raise(false);
  Run(2);
  EXPECT_TRUE(centre->Scheduled().empty()) << "coming back cancels them";
}

}  // namespace
}  // namespace App
