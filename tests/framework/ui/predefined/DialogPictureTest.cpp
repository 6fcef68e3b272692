/*
 * Draws the message dialog in a headless window, once per language, and checks both the label
 * texts and the pixels read back. The fixture sets up renderer, fonts and WindowKit before it
 * starts the service; the test then shows a dialog, lets it settle, draws the canvases and reads
 * the frame. Both environment variables are optional: without them there is no atlas and no saved
 * picture. WindowKit::Current() and MessageDialogWindow::Translate are shared state, which the
 * destructor resets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/predefined/PredefinedWindowTemplates.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/UIService.h"

namespace Tarvello::UI {
namespace {

struct Texts {
  const char* name;
  std::map<std::string, std::string> byKey;
};

const Texts kLanguages[] = {
    {"en",
     {{"leave.title", "Leave the kitchen?"},
      {"leave.text",
       "Your customers are still waiting. If you leave now, this level's progress is lost."},
      {"stay", "Stay"},
      {"leave", "Leave"}}},
    {"de",
     {{"leave.title", "Küche verlassen?"},
      {"leave.text",
       "Deine Gäste warten noch. Wenn du jetzt gehst, ist der Fortschritt dieses Levels verloren."},
      {"stay", "Bleiben"},
      {"leave", "Verlassen"}}},
    {"ar",
     {{"leave.title", "مغادرة المطبخ؟"},
      {"leave.text", "زبائنك ما زالوا ينتظرون. إذا غادرت الآن فسيضيع تقدّم هذا المستوى."},
      {"stay", "ابقَ"},
      {"leave", "غادر"}}},
};

/// Draws the message dialog as the game would, in each language. With $SIMMERAK_UI_ATLAS (the
/// baked "ui" atlas description) it wears the kit; with $SIMMERAK_SHOT_DIR the frames are kept
/// for a person to look at.
class DialogPicture : public Tarvello::Testing::EngineFixture {
 protected:
  DialogPicture() {
    scenes.Screen().width = kWidth;
    scenes.Screen().height = kHeight;
    scenes.SetFonts(&fonts);
    // Without the variable `atlas` stays empty and the sprite lookup below answers false for each
    // id.
    if (const char* atlasFile = std::getenv("SIMMERAK_UI_ATLAS"))
      atlas.emplace(::Engine::SpriteAtlas::Load(renderer, std::filesystem::path(atlasFile)));
    WindowKit& kit = WindowKit::Current();
    kit.titleFont = fonts.Find("Lemonada");
    kit.textFont = fonts.Find("Quicksand");
    // Writes to `sprite` only when the id is found; otherwise the caller's value stays as it was.
    kit.sprite = [this](const std::string& id, ::Engine::Sprite& sprite) {
      const ::Engine::Sprite* found = atlas ? atlas->Find(id) : nullptr;
      if (found) sprite = *found;
      return found != nullptr;
    };
    RegisterPredefinedWindowTemplates();
    service.configNode.mainCanvas.renderMode = 0;
    service.Initialize();
  }
  ~DialogPicture() override {
    service.Deinitialize();
    Step();
    // The kit holds this fixture's fonts and a lambda that captures `this`, so it is emptied
    // before they go, but after the service has shut down.
    WindowKit::Current() = {};
    MessageDialogWindow::Translate = {};
  }

  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;
  ::Engine::Window window{::Engine::WindowSettings{.size = {kWidth, kHeight}, .headless = true}};
  ::Engine::Renderer renderer{window};
  ::Engine::FontLibrary fonts{renderer};
  // Declared after the renderer it is loaded with, so it is destroyed before it.
  std::optional<::Engine::SpriteAtlas> atlas;
  UIService service;
};

TEST_F(DialogPicture, TheDialogShowsItsTextsInEveryLanguage) {
  auto& origin = *service.GetWindow<MessageDialogWindow>();
  for (const Texts& language : kLanguages) {
    // A key without a translation comes back as itself. Holding `language` by reference is fine,
    // as it refers to an element of the static table.
    MessageDialogWindow::Translate = [&language](const DialogText& text) {
      auto found = language.byKey.find(text.entry);
      return found == language.byKey.end() ? text.entry : found->second;
    };
    const std::string key = origin.Show("leave.title", "leave.text", {"stay", "leave"}, [](int) {});
    // 20 frames of 0.05 give the dialog one second to appear.
    for (int i = 0; i < 20; ++i) Step(0.05);
    auto& dialog = *service.GetWindow<MessageDialogWindow>(key);
    ASSERT_TRUE(dialog.IsVisible()) << language.name;
    EXPECT_EQ(dialog.title->Text(), language.byKey.at("leave.title"));
    EXPECT_EQ(dialog.buttons[1].label->Text(), language.byKey.at("leave"));
    // Two texts were passed, so the third button has to be off.
    EXPECT_FALSE(dialog.buttons[2].button->Object().ActiveSelf());

    ::Engine::UiSystem ui(scenes);
    ui.UpdateCanvases();
    ::Engine::DrawList list;
    ui.Draw(list);
    list.Finish();
    renderer.BeginFrame(::Engine::Color::FromHex(0x9ADCF0));
    renderer.Draw(list);
    if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
      renderer.SaveScreenshot(std::filesystem::path(folder) /
                              (std::string("dialog-") + language.name + ".png"));
    const ::Engine::Bitmap frame = renderer.ReadPixels();
    // The backdrop dims the sky outside the dialog; the title's cream glyphs show in the
    // ribbon above the frame's centre.
    const ::Engine::Color32 corner = frame.At(20, 20);
    // The frame is cleared to a colour with blue 0xF0, so a lower value here means that the
    // backdrop covers this corner.
    EXPECT_LT(corner.b, 0xF0) << language.name;
    int cream = 0;
    // The region is centred on x = 960, half the width of 1920. Changing kWidth, kHeight or the
    // dialog's layout means changing these bounds too.
    for (int y = 240; y < 330; ++y)
      for (int x = 700; x < 1220; ++x) {
        const ::Engine::Color32 pixel = frame.At(x, y);
        // The condition adds 1 for a matching pixel and 0 for others.
        cream += pixel.r > 0xF0 && pixel.g > 0xE0 && pixel.b > 0xC8;
      }
    EXPECT_GT(cream, 300) << language.name;

    // Closes this dialog and waits another second, so the next language starts without it.
    dialog.ButtonPressed(0);
    for (int i = 0; i < 20; ++i) Step(0.05);
  }
}

}  // namespace
}  // namespace Tarvello::UI
