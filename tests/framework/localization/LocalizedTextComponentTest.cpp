/*
 * Checks that a LocalizedTextSetter placed on an object passes its translated text to another
 * component, once when it is initialized and again after a language change. The text travels
 * through an event action that names its target's class and method as strings, so the target type
 * is registered first.
 */
#include "framework/localization/LocalizedTextComponent.h"

#include <gtest/gtest.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/localization/LocalizationFixture.h"
namespace Tarvello::Localization::Testing {
namespace {

/// Shows whatever text a setter hands it.
class Sign : public ::Engine::Component {
 public:
  void Show(std::string text) { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST_F(LocalizationFixture, ASetterPushesItsTextOnStartAndOnEveryLanguageChange) {
  // The global registry outlives the test, so a static guard registers the type once per process,
  // even when the test is repeated.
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
  // The event is made ready before the setter, because the setter sends its first text while it is
  // being initialized.
  setter.textChanged.Initialize();
  setter.Initialize();
  EXPECT_TRUE(setter.RegisteredInLocalizationService());
  EXPECT_EQ(sign.shown.back(), "Spielen");
  // Empties the record so that "Play" can only come from the language change.
  sign.shown.clear();
  service.SetActiveLanguage(std::string("English"));
  EXPECT_EQ(sign.shown.back(), "Play");
  setter.Deinitialize();
  EXPECT_FALSE(setter.RegisteredInLocalizationService());
}

}  // namespace
}  // namespace Tarvello::Localization::Testing
