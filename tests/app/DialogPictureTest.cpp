#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "base/Clock.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/localization/LocalizationService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/UIService.h"

namespace App {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Tarvello::Localization::Language> MakeLanguage(std::string name,
                                                               std::string culture,
                                                               bool rightToLeft) {
  auto language = std::make_shared<Tarvello::Localization::Language>();
  language->name = std::move(name);
  language->translatedName = language->name;
  language->cultureInfoName = std::move(culture);
  language->rightToLeft = rightToLeft;
  language->isSupported = true;
  return language;
}

/// The shipped windows from their scene files, with the baked texts, in the headless game: the
/// message dialog is shown in each language and drawn. With $SIMMERAK_SHOT_DIR the frames are
/// kept for a person to look at beside the reference pictures.
class DialogPicture : public ::testing::Test {
 protected:
  DialogPicture() {
    Base::Clock::SetCurrent(&clock);
    Options options;
    options.headless = true;
    options.size = {1920, 1080};
    options.dataDir = data.Path();
    options.content = SIMMERAK_CONTENT;
    options.drawEachFrame = false;
    game = std::make_unique<Application>(options);
    Tarvello::Engine::EngineContext::Bind(&game->Scenes(), &game->Frame());
    Run(2);

    std::ifstream file(fs::path(SIMMERAK_CONTENT) / "text" / "translations.json");
    std::stringstream text;
    text << file.rdbuf();
    auto node = std::make_shared<Tarvello::Localization::LocalizationConfigNode>();
    node->languages = {MakeLanguage("English", "en-US", false),
                       MakeLanguage("German", "de-DE", false),
                       MakeLanguage("Arabic", "ar-SA", true)};
    texts.SetConfig(node, Tarvello::Json::GetPropertyTreeFromJson(text.str()));
    texts.SetDeviceLanguage([] { return Tarvello::Localization::DeviceLanguage{"English"}; });
    texts.Initialize();
    Tarvello::Core::SetSlot("Tarvello.Localization.ILocalizationService",
                            static_cast<Tarvello::Localization::ILocalizationService*>(&texts));
    ui.configNode.mainCanvas.renderMode = 0;
    ui.Initialize();
  }
  ~DialogPicture() override {
    ui.Deinitialize();
    Run(1);
    Tarvello::Core::SetSlot("Tarvello.Localization.ILocalizationService", nullptr);
    game.reset();
    Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
    Base::Clock::SetCurrent(nullptr);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 60);
      game->Step();
    }
  }

  Base::VirtualClock clock;
  Engine::Testing::ScratchFolder data;
  std::unique_ptr<Application> game;
  Tarvello::Localization::LocalizationService texts;
  Tarvello::UI::UIService ui;
};

TEST_F(DialogPicture, ThePredefinedWindowsComeFromTheirSceneFiles) {
  auto* predefined = ui.PredefinedWindows();
  ASSERT_NE(predefined, nullptr);
  ASSERT_NE(predefined->LoadingWindow(), nullptr);
  ASSERT_NE(predefined->ActivityWindow(), nullptr);
  auto* dialog = ui.GetWindow<Tarvello::UI::MessageDialogWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->useWindowPool);
  ASSERT_EQ(dialog->buttons.size(), 3u);
  for (const Tarvello::UI::WindowButton& slot : dialog->buttons) {
    EXPECT_NE(slot.button.Get(), nullptr);
    EXPECT_NE(slot.label.Get(), nullptr);
  }
  EXPECT_NE(dialog->title.Get(), nullptr);
  EXPECT_NE(dialog->message.Get(), nullptr);
  EXPECT_EQ(ui.LoadingWindowKey(), "LoadingWindow");
}

TEST_F(DialogPicture, TheDialogShowsItsTextsInEveryLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* leave;
    bool rightToLeft;
  };
  const Case cases[] = {{"English", "Leave the kitchen?", "Leave", false},
                        {"German", "Küche verlassen?", "Verlassen", false},
                        {"Arabic", "مغادرة المطبخ؟", "غادر", true}};
  auto& origin = *ui.GetWindow<Tarvello::UI::MessageDialogWindow>();
  for (const Case& given : cases) {
    texts.SetActiveLanguage(std::string(given.language));
    int answer = -2;
    const std::string key =
        origin.Show("dialog.leave.title", "dialog.leave.message", {"common.stay", "common.leave"},
                    [&answer](int index) { answer = index; });
    Run(40);
    auto& dialog = *ui.GetWindow<Tarvello::UI::MessageDialogWindow>(key);
    ASSERT_TRUE(dialog.IsVisible()) << given.language;
    EXPECT_EQ(dialog.title->Text(), given.title);
    EXPECT_EQ(dialog.buttons[1].label->Text(), given.leave);
    EXPECT_FALSE(dialog.buttons[2].button->Object().ActiveSelf());
    // A right-to-left reader finds the first answer on the right.
    const float first = dialog.buttons[0].button->Object().Transform().Position().x;
    const float second = dialog.buttons[1].button->Object().Transform().Position().x;
    EXPECT_EQ(first > second, given.rightToLeft) << given.language;

    game->Draw();
    if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
      game->Renderer().SaveScreenshot(fs::path(folder) /
                                      (std::string("dialog-") + given.language + ".png"));
    const Engine::Bitmap frame = game->Renderer().ReadPixels();
    // The backdrop dims what lies behind; the frame's cream face shows between the ribbon and
    // the well.
    EXPECT_LT(frame.At(40, 40).b, 0x90) << given.language;
    int cream = 0;
    for (int y = 290; y < 340; y += 2)
      for (int x = 580; x < 1340; x += 4) {
        const Engine::Color32 pixel = frame.At(x, y);
        cream += pixel.r > 0xF0 && pixel.g > 0xE0 && pixel.b > 0xC0;
      }
    EXPECT_GT(cream, 3000) << given.language;

    dialog.ButtonPressed(1);
    Run(40);
    EXPECT_EQ(answer, 1) << given.language;
    EXPECT_FALSE(dialog.IsVisible()) << given.language;
  }
}

}  // namespace
}  // namespace App
