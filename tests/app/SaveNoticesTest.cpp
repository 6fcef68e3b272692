#include "app/SaveNotices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SettledStep.h"
#include "app/Application.h"
#include "app/GameState.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"

namespace App {
namespace {

namespace fs = std::filesystem;

constexpr const char* DialogMessage = "MessageDialog/Frame/Body/Well/Content/Message";

/// The shipped game, headless, started on a data folder whose save file cannot be read.
class DamagedSave : public ::testing::Test {
 protected:
  DamagedSave() { Base::Clock::SetCurrent(&clock); }
  ~DamagedSave() override {
    game.reset();
    Base::Clock::SetCurrent(nullptr);
  }

  void Start(const std::string& bytes) {
    game.reset();
    data = std::make_unique<Engine::Testing::ScratchFolder>();
    std::ofstream(*data / "preferences.db", std::ios::binary) << bytes;
    Options options;
    options.headless = true;
    options.size = {1280, 720};
    options.dataDir = data->Path();
    options.content = SIMMERAK_CONTENT;
    options.drawEachFrame = false;
    game = std::make_unique<Application>(options);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Base::MainThread::WaitForPosted(5);
      Testing::SettledStep(*game, clock);
    }
  }
  bool Says(const std::string& part) { return DescribeGameState().find(part) != std::string::npos; }
  Tarvello::UI::MessageDialogWindow* Dialog() {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    if (!ui || !ui->PredefinedWindows()) return nullptr;
    return dynamic_cast<Tarvello::UI::MessageDialogWindow*>(
        ui->PredefinedWindows()->MessageDialogWindow());
  }
  std::string Shown(const char* path) {
    Engine::GameObject* object = game->Scenes().Find(path);
    Engine::Label* label = object ? object->GetComponent<Engine::Label>() : nullptr;
    return label ? label->Text() : "";
  }
  fs::path Kept() {
    for (const fs::directory_entry& entry : fs::directory_iterator(data->Path()))
      if (entry.path().filename().string().starts_with("preferences.db.damaged-"))
        return entry.path();
    return {};
  }

  Base::VirtualClock clock;
  std::unique_ptr<Engine::Testing::ScratchFolder> data;
  std::unique_ptr<Application> game;  // after its data folder, so that it ends first
};

// The player reads where the damaged file went before anything of the new game starts: the
// first city, and with it the first lesson, waits until the dialog is closed, by its button or
// by the back key.
TEST_F(DamagedSave, IsToldBeforeTheFirstLessonWhichWaitsForTheDialog) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "closed by the back key" : "closed by its button");
    // Which damage it is matters only to the store, whose own tests cut and garble real files.
    Start("SQLite format 3" + std::string(4096, '\x5a'));
    for (int i = 0; i < 3000 && Shown(DialogMessage).empty(); ++i) Run(1);
    ASSERT_FALSE(Shown(DialogMessage).empty()) << "no dialog: " << DescribeGameState();
    const fs::path kept = Kept();
    ASSERT_FALSE(kept.empty()) << "the damaged file is kept beside the new save";
    EXPECT_NE(Shown(DialogMessage).find(kept.filename().string()), std::string::npos)
        << "the dialog names where the file went: " << Shown(DialogMessage);
    EXPECT_TRUE(Says(R"("state":"InitState")")) << DescribeGameState();
    EXPECT_TRUE(Says(R"("tutorial":null)")) << DescribeGameState();

    Run(600);
    EXPECT_TRUE(Says(R"("state":"InitState")")) << "the game waits: " << DescribeGameState();
    EXPECT_TRUE(Says(R"("tutorial":null)")) << "no lesson over the dialog";

    if (byBackKey) {
      Tarvello::Core::RequestBack();
    } else {
      ASSERT_NE(Dialog(), nullptr);
      Dialog()->ButtonPressed(0);
    }
    for (int i = 0; i < 3000 && !Says(R"("state":"RestaurantState")"); ++i) Run(1);
    EXPECT_TRUE(Says(R"("restaurant":"sf.r1_pancakes_cafe","level":1,"stage":1,)"))
        << "once the dialog is closed, the first lesson's level follows: " << DescribeGameState();
    EXPECT_TRUE(Says(R"("tutorial":"FirstTutorial")")) << DescribeGameState();
    EXPECT_TRUE(Shown(DialogMessage).empty()) << "told once";
  }
}

}  // namespace
}  // namespace App
