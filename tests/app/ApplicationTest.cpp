/*
 * Drives the complete game without a display and checks its start-up, input, sound, logging and
 * the errors it must refuse with. Each test builds its own Application from Settings(), which
 * points at the fixture's scratch folder, and then advances it with Run, so time passes only as
 * far as the test steps it. The fixture's clock and folder are shared by every game made within
 * one test, and both outlive those games because they are members while the games are locals.
 */
#include "app/Application.h"

#include <gtest/gtest.h>

#include "SettledStep.h"
#include "app/GameLog.h"
#include "base/Clock.h"
#include "desktop/DeviceStandIns.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "framework/integrations/NativeBridge.h"

namespace App {
namespace {

/// The whole game, headless on a virtual clock, as the scripted driver runs it.
class HeadlessGame : public ::testing::Test {
 protected:
  // The clock is installed before the test body builds its game, so start-up already reads virtual
  // time. The destructor takes it out again because the clock dies with the fixture.
  HeadlessGame() { Base::Clock::SetCurrent(&clock); }
  ~HeadlessGame() override { Base::Clock::SetCurrent(nullptr); }

  Options Settings() const {
    Options options;
    options.headless = true;
    options.size = {1280, 720};
    options.dataDir = data.Path();
    options.content = SIMMERAK_CONTENT;
    // As the driver runs it, the game draws only when asked: a frame drawn in software at every
    // step is most of these tests' time, and none of them looks at one.
    options.drawEachFrame = false;
    return options;
  }

  void Run(Application& game, int frames) {
    for (int i = 0; i < frames; ++i) {
      Testing::SettledStep(game, clock);
    }
  }

  Base::VirtualClock clock;
  Engine::Testing::ScratchFolder data;
};

TEST_F(HeadlessGame, OpensTheTitleAndAsksForConsentAboveIt) {
  Application game(Settings());
  Run(game, 3);
  Engine::GameObject* caption = game.Scenes().Find("Play/Label");
  ASSERT_NE(caption, nullptr);
  auto* label = caption->GetComponent<Engine::Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "Play");
  ASSERT_NE(game.Scenes().Find("ConsentDialog"), nullptr) << "a first run asks for consent";

  // "Decline" sits 180 reference pixels left of the middle and 224 below it; 1080 reference
  // lines fill 720.
  const float scale = 720.0f / 1080;
  // The scale is 2/3, so the point is (640 - 120, 360 + 149.3), about (520, 509) in window pixels
  // with y growing downwards.
  const glm::vec2 decline{640 - 180 * scale, 360 + 224 * scale};
  for (auto type : {Engine::InputEventType::PointerDown, Engine::InputEventType::PointerUp}) {
    Engine::InputEvent event;
    event.type = type;
    event.position = decline;
    game.Window().Inject(event);
    // Frames run after each event, so the press and the release are handled in separate steps.
    Run(game, 2);
  }
  EXPECT_EQ(game.Scenes().Find("ConsentDialog"), nullptr) << "a press of Decline answers it";
}

TEST_F(HeadlessGame, SoundsEndWithNoSoundCardAsTheyWouldBeHeard) {
  Application game(Settings());
  Run(game, 1);
  // A tenth of a second of sound ends within the next half second of the game's clock.
  Engine::AudioSource source;
  source.SetClip(
      Engine::AudioClip::FromSamples(std::vector<std::int16_t>(4'410, 1'000), 1, 44'100, "blip"));
  source.Play();
  // Without this check the last expectation would also hold for a source that had never started.
  ASSERT_TRUE(source.IsPlaying());
  Run(game, 30);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessGame, ASecondGameOnTheSameFolderIsRefused) {
  // Stays alive to the end of the test, so the folder is still in use when the second game starts.
  Application first(Settings());
  try {
    Application second(Settings());
    ADD_FAILURE() << "a second game started on the same folder";
  } catch (const StartupError& error) {
    EXPECT_NE(std::string(error.what()).find("already"), std::string::npos) << error.what();
  }
}

TEST_F(HeadlessGame, TheWindowedGameLogsToItsDataFolderAndKeepsTheTerminalQuiet) {
  Options options = Settings();
  options.logToFile = true;
  ::testing::internal::CaptureStderr();
  {
    // The inner scope ends the game before the captured output and the log are read, so whatever
    // it writes while closing is covered too.
    Application game(options);
    Run(game, 60);
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  auto log = Engine::ReadTextFile(data / std::string(GameLog::FileName));
  ASSERT_TRUE(log) << log.Error();
  EXPECT_NE(log->find("error: ####### TRY INIT "), std::string::npos) << "the start-up's traces";
  EXPECT_EQ(terminal.find("TRY INIT"), std::string::npos) << terminal;
}

TEST_F(HeadlessGame, OpensNoBrowserOnTheDesktopItRunsOn) {
  Application game(Settings());
  auto* browser = dynamic_cast<Desktop::BrowserStandIn*>(
      Tarvello::Native::NativeBridge<Tarvello::Native::IUrlOpener>::Get());
  // The cast gives null for any other opener, so this also proves which implementation the game
  // installed.
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->OpenURL("https://example.org/privacy"));
  EXPECT_EQ(browser->Noted(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(HeadlessGame, MissingContentIsAClearError) {
  Options options = Settings();
  options.content = data / "nothing";
  try {
    Application game(options);
    ADD_FAILURE() << "started without content";
  } catch (const StartupError& error) {
    EXPECT_NE(std::string(error.what()).find("no baked content"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace App
