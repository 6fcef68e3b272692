#include <gtest/gtest.h>

#include <string>

#include "SettledStep.h"
#include "app/GameState.h"
#include "framework/kernel/Core.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"

namespace App {
namespace {

using Simmerak::Gameplay::Restaurants::Game;

/// The shipped game from an empty data folder, headless, played into the first level.
class LevelNotice : public Testing::HeadlessGame {
 protected:
  LevelNotice() : HeadlessGame({1280, 720}) {}

  static Game* RunningGame() {
    Simmerak::Flow::IGameplayModule* gameplay = Simmerak::Modules::Modules::Gameplay();
    auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
    if (!restaurant || !restaurant->HasGame() || !restaurant->Game().GameIsRunning())
      return nullptr;
    return &restaurant->Game();
  }
  static Tarvello::UI::MessageDialogWindow* Dialog() {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    if (!ui || !ui->PredefinedWindows()) return nullptr;
    return dynamic_cast<Tarvello::UI::MessageDialogWindow*>(
        ui->PredefinedWindows()->MessageDialogWindow());
  }
  /// Plays on until the level's clock runs, the first lesson's hold included.
  Game* UntilRunning() {
    for (int i = 0; i < 6000; ++i) {
      Game* running = RunningGame();
      const std::string state = DescribeGameState();
      if (running && !running->IsPaused() &&
          state.find(R"("state":"RestaurantState")") != std::string::npos &&
          state.find(R"("LevelHud")") != std::string::npos)
        return running;
      Run(1);
    }
    return nullptr;
  }
};

// A notice that comes over a running level holds it, as the pause panel does, while it shows;
// the pause the level's own lesson or windows may take meanwhile is theirs.
TEST_F(LevelNotice, HoldsTheRunningLevelWhileItShows) {
  Game* level = UntilRunning();
  ASSERT_NE(level, nullptr) << DescribeGameState();
  Tarvello::UI::MessageDialogWindow* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  for (int round = 0; round < 2; ++round) {
    int closed = -1;
    dialog->Show("UIError", "errGeneric", {"UIRetry"}, [&](int button) { closed = button; });
    Run(10);
    EXPECT_TRUE(level->IsHeldByNotice()) << round;
    EXPECT_TRUE(level->IsPaused()) << round << ": the stage must not run on under the notice";
    dialog->ButtonPressed(0);
    Run(60);
    EXPECT_EQ(closed, 0) << round;
    EXPECT_FALSE(level->IsHeldByNotice()) << round;
  }
}

}  // namespace
}  // namespace App
