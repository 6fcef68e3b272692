#include "framework/localization/Label.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "framework/localization/LocalizationFixture.h"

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

}  // namespace
}  // namespace Tarvello::Localization::Testing
