/*
 * Checks how LocalizationService picks its first language, looks up and formats texts, announces a
 * change of language and judges whether a font can show a language. Tests mostly run on the
 * fixture's service after Start; where a config flag or a clean start matters, a test builds a
 * service of its own and leaves it unpublished. Refusals and fallbacks are checked twice where
 * they are logged: by the returned value and by the captured console message.
 */
#include <gtest/gtest.h>

#include "base/Culture.h"
#include "base/FormatError.h"
#include "framework/localization/LocalizationFixture.h"

namespace Tarvello::Localization::Testing {
namespace {

// Keeps every call as a string in one list, so a test can compare both the calls and their order.
class Observer : public ILanguageChangeObserver {
 public:
  void OnRegisteredToLanguageChanges() override { calls.push_back("registered"); }
  void OnUnregisteredFromLanguageChanges() override { calls.push_back("unregistered"); }
  void OnLanguageChanged(const ILanguage* language) override { calls.push_back(language->Name()); }
  std::vector<std::string> calls;
};

TEST_F(LocalizationFixture, StartsInTheDeviceLanguageOrTheDefault) {
  struct Case {
    const char* device;
    bool forceDefault;
    const char* started;
  };
  // A device language is taken only when it is supported and no default is forced. The empty name,
  // the forced default and the unsupported "Klingon" each end in English.
  for (auto [device, forceDefault, started] :
       {Case{"German", false, "German"}, Case{"", false, "English"},
        Case{"Arabic", true, "English"}, Case{"Klingon", false, "English"}}) {
    LocalizationService fresh;
    auto node = Node();
    node->forceDefaultLanguage = forceDefault;
    fresh.SetConfig(node, DefaultTexts());
    fresh.SetDeviceLanguage([device] { return DeviceLanguage{device}; });
    fresh.Initialize();
    ASSERT_NE(fresh.ActiveLanguage(), nullptr) << device;
    EXPECT_EQ(fresh.ActiveLanguage()->Name(), started) << device;
    EXPECT_EQ(fresh.ActiveLanguageProperty()->Value(), started) << device;
  }
}

TEST_F(LocalizationFixture, AStoredChoiceThatIsGoneFallsBackToTheDefaultThenToEnglish) {
  auto node = Node();
  // Neither the device's "Swahili" nor the default "French" is in the list, so both choices fail.
  // The result is the second entry, which shows that the last step looks for an English language
  // and does not just take the first one.
  node->defaultLanguage = "French";
  node->languages = {MakeLanguage("German", "de-DE"), MakeLanguage("British English", "en-GB")};
  Start(node, "Swahili");
  EXPECT_EQ(service.ActiveLanguage()->Name(), "British English");
  EXPECT_TRUE(console.Has("Language identifier after fallback: 'British English'."));
}

TEST_F(LocalizationFixture, LooksTextsUpByKeyAndShowsAMissingKeyAsItself) {
  Start();
  EXPECT_EQ(service.GetString("play"), "Spielen");
  EXPECT_EQ(service.GetString("play", "arabic"), "العب");
  // TryGetString writes its output even when it returns false: the value becomes "missing", then
  // empty, then "play", so each check sees a fresh write and not a leftover.
  std::string value;
  EXPECT_FALSE(service.TryGetString("missing", value));
  EXPECT_EQ(value, "missing");
  EXPECT_TRUE(console.Has("Key 'missing' not found in localization data for 'German'"));
  EXPECT_FALSE(service.TryGetString("", value));
  EXPECT_EQ(value, "");
  // The cast selects the overload that takes a language object. With no language there is nothing
  // to search, so even a known key comes back as itself.
  EXPECT_FALSE(service.TryGetString("play", static_cast<const ILanguage*>(nullptr), value));
  EXPECT_EQ(value, "play");

  auto debug = Node();
  // With this flag a failed lookup returns a description of the failure in place of the bare key,
  // and an empty key gets a message of its own.
  debug->returnDebugInfoInLocalizedStrings = true;
  LocalizationService verbose;
  verbose.SetConfig(debug, DefaultTexts());
  verbose.SetDeviceLanguage([] { return DeviceLanguage{"English"}; });
  verbose.Initialize();
  EXPECT_EQ(verbose.GetString("missing"), "key not found in lang English / missing");
  EXPECT_EQ(verbose.GetString(""), "key is empty");
}

TEST_F(LocalizationFixture, FormatsFoundTextsOnly) {
  Start(Node(), "English");
  EXPECT_EQ(service.GetStringFormat("coins", {"12"}), "12 coins");
  EXPECT_EQ(service.GetStringFormat("missing", {"12"}), "missing");
  // The text is "{1} left" and only index 0 is given, so formatting throws. The missing key above
  // never gets that far and is returned as it is.
  EXPECT_THROW(service.GetStringFormat("odd", {"1"}), Base::FormatError);
}

TEST_F(LocalizationFixture, UnsupportedLanguagesCanBeNeitherFoundNorSet) {
  Start();
  EXPECT_EQ(service.GetLanguage("klingon"), nullptr);
  EXPECT_TRUE(console.Has("Language `klingon` is in config, but is unsupported."));
  EXPECT_EQ(service.GetLanguage("Elvish"), nullptr);
  EXPECT_TRUE(console.Has("There's no language with identifier: 'Elvish'"));
  // A refused language leaves the active one in place; it does not fall back to the default.
  service.SetActiveLanguage(std::string("Klingon"));
  EXPECT_EQ(service.ActiveLanguage()->Name(), "German");
  EXPECT_EQ(service.GetAllLanguageNames(),
            (std::vector<std::string>{"English", "German", "Arabic"}));
}

TEST_F(LocalizationFixture, AChangeNotifiesObserversOnceAndIsRemembered) {
  Start();
  Observer observer;
  std::vector<std::string> events;
  service.LanguageChanged.Connect([&](const ILanguage* l) { events.push_back(l->Name()); }, owner);
  service.RegisterILanguageChangeObserver(&observer);
  // Names are matched without regard to case: "arabic" activates the language named "Arabic", and
  // that is the name observers receive.
  service.SetActiveLanguage(std::string("arabic"));
  service.SetActiveLanguage(std::string("Arabic"));  // already active: nothing
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"registered", "Arabic"}));
  EXPECT_EQ(events, (std::vector<std::string>{"Arabic"}));
  EXPECT_EQ(service.ActiveLanguageProperty()->Value(), "Arabic");
  EXPECT_TRUE(service.ActiveLanguage()->RightToLeft());
  EXPECT_EQ(service.ActiveLanguage()->CultureInfo().Name(), "ar-SA");
  // Deinitializing takes leave of observers that are still registered. The observer is a local
  // that is destroyed before the fixture's service, so this has to happen inside the test.
  service.Deinitialize();
  EXPECT_EQ(observer.calls.back(), "unregistered");
}

TEST_F(LocalizationFixture, MarksTextsThatStartRightToLeft) {
  Start();
  // The text decides, not the language: German is active here, yet a text starting with Arabic
  // gets the mark U+200F in front. One that starts with Latin letters stays unchanged even with
  // Arabic later on.
  EXPECT_EQ(service.ApplyBiDi("العب الآن"), "\u200Fالعب الآن");
  EXPECT_EQ(service.ApplyBiDi("Play العب"), "Play العب");
}

TEST_F(LocalizationFixture, AFontIsCheckedAgainstEveryTextOutsidePlaceholders) {
  auto node = Node();
  node->fontsConfiguration.push_back(FontConfiguration{"Latin", 1.0f, {"Arabic"}});
  Start(node, "English");
  // The first font lacks a letter of "{0} Münzen", the second a brace that the English texts use
  // only in placeholders. So the first fails for German and the second passes for English.
  FakeFont latin("Latin", 10, U"ü");
  FakeFont plain("Plain", 10, U"{");
  EXPECT_TRUE(service.ValidateFont(&latin, "English"));  // "{0}" is not checked
  EXPECT_FALSE(service.ValidateFont(&latin, "German"));  // "ü"
  EXPECT_TRUE(console.Has("Unsupported character 'ü' (252)"));
  EXPECT_FALSE(service.ValidateFont(&latin, "Arabic"));  // listed as unsupported
  EXPECT_TRUE(service.ValidateFont(&plain, "English"));
  // The font now has every character, but German was already judged with "ü" missing and that
  // answer stands.
  latin.missing = U"";
  EXPECT_FALSE(service.ValidateFont(&latin, "German"));  // answered from the cache
}

}  // namespace
}  // namespace Tarvello::Localization::Testing
