/*
 * Boots the headless game once per test and checks the shipped windows as a player would meet
 * them, through window lookups, label texts, rectangle corners and rendered pixels. The fixture
 * brings the core up before a test body starts, so the tests go straight to the UI service. The
 * language is set on the running core before the widgets are measured, which puts left-to-right
 * and right-to-left layouts through the same checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SettledStep.h"
#include "app/Application.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"

namespace App {
namespace {

namespace fs = std::filesystem;

/// The whole game headless with its core booted from the baked configuration: the shipped
/// windows come from their scene files and the texts from the baked translations. With
/// $SIMMERAK_SHOT_DIR the dialog's frames are kept for a person to look at.
class DialogPicture : public Testing::HeadlessGame {
 protected:
  // The pixel coordinates sampled further down are absolute, so they hold only for this 1920 by
  // 1080 size.
  DialogPicture() : HeadlessGame({1920, 1080}) { RunUntilTheCoreIsUp(); }
  // Dereferences the core's pointer unchecked, so call it only while the core is up.
  Tarvello::UI::IUIService& Ui() { return *Tarvello::Core::UI(); }
};

TEST_F(DialogPicture, ThePredefinedWindowsComeFromTheirSceneFiles) {
  ASSERT_TRUE(Tarvello::Core::IsInitialized());
  auto* predefined = Ui().PredefinedWindows();
  ASSERT_NE(predefined, nullptr);
  ASSERT_NE(predefined->LoadingWindow(), nullptr);
  ASSERT_NE(predefined->ActivityWindow(), nullptr);
  auto* dialog = Ui().GetWindow<Tarvello::UI::MessageDialogWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->useWindowPool);
  ASSERT_EQ(dialog->buttons.size(), 3u);
  // The slots refer to objects in the scene; a null here means a reference did not resolve.
  for (const Tarvello::UI::WindowButton& slot : dialog->buttons) {
    EXPECT_NE(slot.button.Get(), nullptr);
    EXPECT_NE(slot.label.Get(), nullptr);
  }
  EXPECT_NE(dialog->title.Get(), nullptr);
  EXPECT_NE(dialog->message.Get(), nullptr);
  EXPECT_NE(Ui().GetWindow("LoadingWindow"), nullptr);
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
  auto& origin = *Ui().GetWindow<Tarvello::UI::MessageDialogWindow>();
  for (const Case& given : cases) {
    Tarvello::Core::Localization()->SetActiveLanguage(std::string(given.language));
    // No button has index -2, so the check for 1 below passes only if the callback has run.
    int answer = -2;
    const std::string key =
        origin.Show("dialog.leave.title", "dialog.leave.message", {"common.stay", "common.leave"},
                    [&answer](int index) { answer = index; });
    Run(40);
    // The window is fetched by the key Show returned, because with pooling the one on screen need
    // not be `origin`.
    auto& dialog = *Ui().GetWindow<Tarvello::UI::MessageDialogWindow>(key);
    ASSERT_TRUE(dialog.IsVisible()) << given.language;
    EXPECT_EQ(dialog.title->Text(), given.title);
    EXPECT_EQ(dialog.buttons[1].label->Text(), given.leave);
    // Two answers were given for three slots, so the last button has to be switched off.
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
    // Samples a grid of 25 rows by 190 columns, 4750 points in all. More than 3000 must be cream,
    // which leaves room for title or message pixels that fall on the grid.
    int cream = 0;
    for (int y = 290; y < 340; y += 2)
      for (int x = 580; x < 1340; x += 4) {
        const Engine::Color32 pixel = frame.At(x, y);
        cream += pixel.r > 0xF0 && pixel.g > 0xE0 && pixel.b > 0xC0;
      }
    EXPECT_GT(cream, 3000) << given.language;

    // Index 1 is the second answer, "common.leave", and the callback must report that same index.
    dialog.ButtonPressed(1);
    Run(40);
    EXPECT_EQ(answer, 1) << given.language;
    EXPECT_FALSE(dialog.IsVisible()) << given.language;
  }
}

TEST_F(DialogPicture, TheLoadingBarFillsFromTheReadersSide) {
  struct Case {
    const char* language;
    bool rightToLeft;
  };
  auto& loading =
      dynamic_cast<Tarvello::UI::LoadingWindow&>(*Ui().PredefinedWindows()->LoadingWindow());
  Ui().ShowWindow("LoadingWindow");
  Run(40);
  Engine::GameObject* track = loading.Object().FindChild("Progress");
  ASSERT_NE(track, nullptr);
  auto& trackRect = static_cast<Engine::RectTransform&>(track->Transform());
  Engine::GameObject* fill = track->FindChild("Fill");
  ASSERT_NE(fill, nullptr);
  // Arabic stands between two left-to-right languages, so the bar has to mirror and then mirror
  // back on the same window.
  for (const Case given : {Case{"English", false}, Case{"Arabic", true}, Case{"German", false}}) {
    Tarvello::Core::Localization()->SetActiveLanguage(std::string(given.language));
    loading.SetLoadingProgress(0.3f);
    // No frame runs between setting the progress and reading the corners, so the layout is rebuilt
    // by hand.
    Engine::Layout::Rebuild(trackRect);
    // Corners: lower left, upper left, upper right, lower right.
    const auto outer = trackRect.WorldCorners();
    const auto inner = static_cast<Engine::RectTransform&>(fill->Transform()).WorldCorners();
    const float width = outer[2].x - outer[0].x;
    // Measures the gap at the end where reading begins: right edge to right edge for Arabic, left
    // to left otherwise.
    const float start = given.rightToLeft ? outer[2].x - inner[2].x : inner[0].x - outer[0].x;
    EXPECT_NEAR(start, 5, 1) << given.language;  // the fill starts inside the reader's end
    // The fill spans its share of the track less 5 units at each end: a track 410 wide at 0.3
    // gives 0.3 * 400 = 120.
    EXPECT_NEAR(inner[2].x - inner[0].x, 0.3f * (width - 10), 1) << given.language;
  }
  Ui().HideWindow("LoadingWindow");
}

}  // namespace
}  // namespace App
