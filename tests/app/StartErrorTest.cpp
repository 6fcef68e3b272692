#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SettledStep.h"
#include "app/Application.h"
#include "app/Framework.h"
#include "app/GameState.h"
#include "app/TitleScreen.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "framework/kernel/config/ConfigTools.h"

namespace App {
namespace {

constexpr const char* DialogMessage = "MessageDialog/Frame/Body/Well/Content/Message";

Options Settings(const Engine::Testing::ScratchFolder& data) {
  Options options;
  options.headless = true;
  options.size = {1280, 720};
  options.dataDir = data.Path();
  options.content = SIMMERAK_CONTENT;
  options.drawEachFrame = false;
  return options;
}

std::string Shown(Application& game, const char* path) {
  Engine::GameObject* object = game.Scenes().Find(path);
  Engine::Label* label = object ? object->GetComponent<Engine::Label>() : nullptr;
  return label ? label->Text() : "";
}

// A configuration the game cannot start with is told in the error popup, never left as a start
// that sits on its loading screen with a line in the log; a start that fails in a service, which
// takes the windows down with it, is told by the title window. Either way quitting ends it.
TEST(StartError, AStartThatCannotFinishShowsTheErrorPopup) {
  struct Case {
    const char* patch;
    const char* shownIn;
  };
  const Case cases[] = {
      {R"({"states":{"initialState":"NoSuchState"}})", DialogMessage},
      {R"({"states":{"states":[{"type":"Simmerak.Flow.NoSuchState","identifier":"InitState"}]}})",
       DialogMessage},
      {R"({"gameHostClient":{"webRequestType":"No.Such.Request"}})", TitleScreen::WelcomeText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    Base::VirtualClock clock;
    Base::Clock::SetCurrent(&clock);
    Tarvello::ConfigTools::SetLocalPatch(c.patch);
    {
      Engine::Testing::ScratchFolder data;
      Application game(Settings(data));
      const std::string failed = "Something went wrong while starting the game. Please try again.";
      for (int i = 0; i < 3000 && Shown(game, c.shownIn) != failed; ++i) {
        Base::MainThread::WaitForPosted(5);
        Testing::SettledStep(game, clock);
      }
      EXPECT_EQ(Shown(game, c.shownIn), failed) << DescribeGameState();
      EXPECT_TRUE(game.Framework().Stop()) << "quitting from the popup must end the game";
    }
    Tarvello::ConfigTools::SetLocalPatch("");
    Base::Clock::SetCurrent(nullptr);
  }
}

// A patched number outside what its use allows is the shipped value instead, so neither the lives
// the player starts with nor the save made with them take it.
TEST(StartError, AMaximumOfLivesOutOfRangeKeepsTheShippedOne) {
  for (const char* value : {R"("five")", "1e300", "-5", "0"}) {
    SCOPED_TRACE(value);
    Base::VirtualClock clock;
    Base::Clock::SetCurrent(&clock);
    Engine::Testing::ScratchFolder data;
    for (bool patched : {true, false}) {
      Tarvello::ConfigTools::SetLocalPatch(
          patched ? std::string(R"({"GlobalExternalConfigNode":{"maximumPlayerLivesCount":)") +
                        value + "}}"
                  : std::string());
      Application game(Settings(data));
      for (int i = 0; i < 3000 && DescribeGameState().find("RestaurantState") == std::string::npos;
           ++i) {
        Base::MainThread::WaitForPosted(5);
        Testing::SettledStep(game, clock);
      }
      // Leaving the first level half played, as the first run does, costs one life.
      EXPECT_NE(DescribeGameState().find(patched ? R"("lives":5)" : R"("lives":4)"),
                std::string::npos)
          << (patched ? "patched: " : "the patch gone: ") << DescribeGameState();
    }
    Tarvello::ConfigTools::SetLocalPatch("");
    Base::Clock::SetCurrent(nullptr);
  }
}

}  // namespace
}  // namespace App
