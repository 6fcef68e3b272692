#include "framework/localization/Label.h"

#include <gtest/gtest.h>

#include "base/reflection/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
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
