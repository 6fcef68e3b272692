#include "framework/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/localization/LocalizationFixture.h"
#include "framework/localization/LocalizedTextComponent.h"

namespace Tarvello::Localization::Testing {
namespace {

/// Shows whatever text a setter hands it.
class Sign : public ::Engine::Component {
 public:
  void Show(std::string text) { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST_F(LocalizationFixture, ALocalizedTextProducesItsValueOncePerBatch) {
  Start(Node(), "English");
  LocalizedText text("coins");
  int dirty = 0, updated = 0;
  text.BecameDirty.Connect([&] { ++dirty; }, owner);
  text.ValueUpdated.Connect([&] { ++updated; }, owner);
  text.BeginBatchEdit();
  text.SetRawStringParameter(0, "3");
  text.SetRawStringParameter(0, "4");
  text.SetRawStringParameter(0, "5");
  text.EndBatchEdit();
  EXPECT_EQ(dirty, 3);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(text.Value(), "5 coins");

  text.SetRawStringParameter(2, "x");  // fills two empty key entries first
  EXPECT_EQ(text.Parameters(), (std::vector<std::string>{"5", "", "x"}));
  text.SetRawString("raw {0}");
  EXPECT_EQ(text.Value(), "raw 5");
  text.SetLocalizedStringKey("odd");  // "{1} left", and the second value is empty
  EXPECT_EQ(text.Value(), " left");
}

TEST_F(LocalizationFixture, ASetterPushesItsTextOnStartAndOnEveryLanguageChange) {
  static const bool registered = [] {
    Base::Registry::Global().Add<Sign>([](Base::TypeBuilder<Sign> type) {
      type.Named("Tests.Sign").Module("Tests").Method("Show", &Sign::Show);
    });
    return true;
  }();
  (void)registered;
  Start();
  ::Engine::SceneManager scenes;
  ::Engine::Scene& scene = scenes.CreateScene("Main");
  ::Engine::GameObject& object = scene.CreateObject("Board");
  Sign& sign = object.AddComponent<Sign>();
  LocalizedTextSetter& setter = object.AddComponent<LocalizedTextSetter>();
  setter.localizedStringKey = "play";  // the older form's key is taken over
  Events::EventAction<> show;
  show.classType = "Tests.Sign";
  show.classMethod = "Show";
  show.actionComponent = &sign;
  setter.textChanged.actions = {show};
  setter.textChanged.Initialize();
  setter.Initialize();
  EXPECT_TRUE(setter.RegisteredInLocalizationService());
  EXPECT_EQ(sign.shown.back(), "Spielen");
  sign.shown.clear();
  service.SetActiveLanguage(std::string("English"));
  EXPECT_EQ(sign.shown.back(), "Play");
  setter.Deinitialize();
  EXPECT_FALSE(setter.RegisteredInLocalizationService());
}

}  // namespace
}  // namespace Tarvello::Localization::Testing
