#include "framework/localization/Label.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "base/reflection/Registry.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationFixture.h"
#include "framework/localization/LocalizationTypes.h"

namespace Tarvello::Localization::Testing {
namespace {

class LabelTest : public Tarvello::Testing::EngineFixture {};

TEST_F(LabelTest, PutsTheLaidOutTextOnTheEngineLabelAtTheScaledSize) {
  ::Engine::GameObject& object = scene.CreateObject("Title");
  Label& label = object.AddComponent<Label>();
  EXPECT_TRUE(console.Has("Font is missing on label \"Title\"!"));
  FakeFont font("Body", 10);
  label.SetFont(&font);
  label.Controller().SetInitialFont(&font);
  label.fitToTransform = false;
  label.SetDefaultFontSize(20);
  label.SetTextDirectly("Hello {0}", {"chef"});
  auto* shown = object.GetComponent<::Engine::Label>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Text(), "Hello chef");
  EXPECT_EQ(label.text(), "Hello chef");
  EXPECT_FLOAT_EQ(shown->settings.size, 20.0f);
  label.SetKey("play");  // without a localization service the key shows
  EXPECT_EQ(shown->Text(), "play");
}

class NoTextures : public ::Engine::TextureStore {
 public:
  ::Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                  bool) override {
    return {++last, width, height};
  }
  void UpdateTexture(::Engine::Texture, int, int, int, int,
                     std::span<const std::uint8_t>) override {}
  void DestroyTexture(::Engine::Texture) override {}

 private:
  std::uint32_t last = 0;
};

/// Labels set in the game's own fonts, which shape what they draw.
class ShapedLabelTest : public Tarvello::Testing::EngineFixture {
 protected:
  ShapedLabelTest() { scenes.SetFonts(&fonts); }
  ~ShapedLabelTest() override { scenes.SetFonts(nullptr); }

  NoTextures textures;
  ::Engine::FontLibrary fonts{textures};
};

// A text too wide for its label shrinks until it is drawn inside it: the words are measured as
// the engine draws them, joined Arabic letters and the label's bold face included.
TEST_F(ShapedLabelTest, ATextShrunkToItsBoxIsDrawnInsideIt) {
  const char* limitedPack = "\u062D\u0632\u0645\u0629 \u0645\u062D\u062F\u0648\u062F\u0629";
  const char* freeGems = "\u062C\u0648\u0627\u0647\u0631 \u0645\u062C\u0627\u0646\u064A\u0629";
  struct Case {
    const char* family;
    const char* text;
    float width;
  };
  for (const Case& test : {Case{"Lemonada", limitedPack, 216}, Case{"Lemonada", freeGems, 214},
                           Case{"Quicksand", "Kostenlose Edelsteine", 214}}) {
    ::Engine::GameObject& object = scene.CreateUiObject(test.text);
    object.GetComponent<::Engine::RectTransform>()->SetSizeDelta({test.width, 62});
    auto& shown = object.AddComponent<::Engine::Label>();
    shown.settings.font = fonts.Find(test.family);
    shown.settings.style = ::Engine::FontStyle::Bold;
    shown.settings.wrap = false;
    Label& label = object.AddComponent<Label>();
    label.SetLabelFont(shown.settings.font);
    label.SetTextDirectly(test.text);
    EXPECT_LT(shown.settings.size, 36.0f) << test.text << " fits only shrunk";
    EXPECT_LE(shown.Layout().size.x, test.width) << test.text;
    EXPECT_FALSE(shown.Layout().truncated) << test.text;
  }
}

// A label lays its text out from the size its scene gave the engine label, larger or smaller
// than the default, and a copy of a laid-out label keeps that design size; a size set on the
// label itself holds over the scene's.
TEST_F(ShapedLabelTest, TheScenesSizeIsTheDesignSize) {
  struct Case {
    float sceneSize;
    int ownSize;  // 0: none set on the label
    float shown;
  };
  for (const Case& test : {Case{60, 0, 60}, Case{24, 0, 24}, Case{60, 30, 30}}) {
    ::Engine::GameObject& object = scene.CreateUiObject("Title");
    object.GetComponent<::Engine::RectTransform>()->SetSizeDelta({900, 200});
    auto& shown = object.AddComponent<::Engine::Label>();
    shown.settings.font = fonts.Find("Lemonada");
    shown.settings.size = test.sceneSize;
    Label& label = object.AddComponent<Label>();
    if (test.ownSize > 0) label.SetDefaultFontSize(test.ownSize);
    label.SetLabelFont(shown.settings.font);
    label.SetTextDirectly("Play");
    EXPECT_FLOAT_EQ(shown.settings.size, test.shown) << test.sceneSize << " " << test.ownSize;
    EXPECT_EQ(label.DefaultFontSize(), static_cast<int>(test.shown));
    label.SetTextDirectly(std::string(60, 'W'));  // shrunk to fit: a scaled size, not a design one
    EXPECT_LT(shown.settings.size, test.shown);
    ::Engine::GameObject& copy = scenes.Clone(object, nullptr);
    Label& copied = *copy.GetComponent<Label>();
    copied.SetTextDirectly("Stop");
    EXPECT_FLOAT_EQ(copy.GetComponent<::Engine::Label>()->settings.size, test.shown)
        << test.sceneSize << " " << test.ownSize;
  }
}

using SceneLabel = LocalizationFixture;

// A scene file names the label by its registered name and gives it a key; a copy of the object
// (as the window service makes of a window's template) shows the same key.
TEST_F(SceneLabel, AKeyFromASceneFileShowsInTheActiveLanguageAndSurvivesACopy) {
  Start();
  RegisterSceneComponents(Base::Registry::Global());
  ::Engine::SceneManager scenes;
  ::Engine::Scene& scene = scenes.CreateScene("Main");
  const char* json = R"({"format": 1, "objects": [{"name": "Title", "ui": true, "components": [
      {"type": "Engine.Label", "fields": []},
      {"type": "Tarvello.Localization.Label", "fields": [
        {"name": "fitToTransform", "value": false}, {"name": "key", "value": "play"}]}]}]})";
  ::Engine::SceneAssets assets;
  ::Engine::SceneFile::Parse(json, "title").Build(scene, assets);
  ::Engine::GameObject* title = scenes.Find("Title");
  ASSERT_NE(title, nullptr);
  auto* label = title->GetComponent<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Key(), "play");
  ::Engine::GameObject& copy = scenes.Clone(*title, nullptr);
  FakeFont font("Body", 10);
  for (::Engine::GameObject* shown : {title, &copy}) {
    auto* laidOut = shown->GetComponent<Label>();
    ASSERT_NE(laidOut, nullptr);
    EXPECT_EQ(laidOut->Key(), "play");
    laidOut->SetFont(&font);
    laidOut->Controller().SetInitialFont(&font);
    laidOut->Controller().MarkDirty();
    laidOut->Controller().UpdateIfDirty();
    EXPECT_EQ(shown->GetComponent<::Engine::Label>()->Text(), "Spielen");
  }
}

}  // namespace
}  // namespace Tarvello::Localization::Testing
