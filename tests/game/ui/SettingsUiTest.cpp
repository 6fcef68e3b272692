/*
 * Checks the rules behind the settings and support screens, and how their widgets apply them to
 * the save, to remote parameters and to system services. Rules that are free functions run over
 * tables of cases with no scene at all. The rate-us popup, the support panel and the notification
 * switches are built in a scene, with test doubles for the review service, the address opener and
 * the plugins service. Those last two are installed globally, so their fixture removes them when
 * it ends.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/native/UrlOpener.h"
#include "framework/integrations/rateme/IRateMeService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"
#include "game/support/ParameterPlugins.h"
#include "game/ui/settings/SupportLinks.h"
#include "game/ui/settings/UIGeneralPopups.h"
#include "game/ui/settings/UISettingsSubPanels.h"

namespace Simmerak::UI {
namespace {

// The popup may show in three ways: five levels completed and never shown before, a good recent
// run with 15 wins since, or 72 hours away with two wins in a row. The cases sit on both sides of
// each bound, and each way needs both its parts.
TEST(RateUs, ShowsFirstAfterFiveLevelsThenAfterWinsOrAnAbsenceWithAStreak) {
  struct Case {
    const char* what;
    RateUsFacts facts;
    bool shows;
  };
  // Fills the facts by position: levels completed, never shown, 3 of the last 4 won, wins since
  // the last showing, wins in a row, hours away.
  const auto facts = [](int completed, bool neverShown, bool recent, int wins, int streak,
                        double hours) {
    return RateUsFacts{completed, neverShown, recent, wins, streak, hours};
  };
  for (const Case& c : {
           Case{"five levels, never shown", facts(5, true, false, 0, 0, 0), true},
           Case{"four levels, never shown", facts(4, true, false, 0, 0, 0), false},
           Case{"five levels, shown before", facts(5, false, false, 0, 0, 0), false},
           Case{"3 of the last 4 won and 15 wins since", facts(9, false, true, 15, 0, 1), true},
           Case{"3 of the last 4 won and 14 wins since", facts(9, false, true, 14, 0, 1), false},
           Case{"15 wins since but a poor run", facts(9, false, false, 15, 0, 1), false},
           Case{"72 hours away and two wins in a row", facts(9, false, false, 0, 2, 72), true},
           Case{"71 hours away and two wins in a row", facts(9, false, false, 0, 2, 71.9), false},
           Case{"a week away and one win", facts(9, false, false, 0, 1, 168), false},
           // A close time never set reads as the farthest future: no absence at all.
           Case{"never closed", facts(9, false, false, 0, 5, -1e6), false},
       })
    EXPECT_EQ(RateUsRuleHolds(c.facts), c.shows) << c.what;
}

// The comparison is for the whole text and minds the case: lower-case "true" and "TRUE " with a
// trailing blank both give the "safe" layout, as does an empty value.
TEST(RateUs, OnlyTheExactRemoteValueTrueChoosesTheUnsafeLayout) {
  for (auto [value, version] :
       {std::pair{"TRUE", "unsafe"}, std::pair{"true", "safe"}, std::pair{"FALSE", "safe"},
        std::pair{"", "safe"}, std::pair{"TRUE ", "safe"}})
    EXPECT_EQ(RateUsVersionFor(value), version) << '"' << value << '"';
}

/// An in-app review whose flow the test ends.
class ReviewFlow : public Tarvello::RateMe::IRateMeService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  // Launching does nothing, since the test never runs a review; it only counts the subscribers to
  // ReviewFlowFinished.
  void LaunchReviewFlow() override {}
  void LaunchReviewFlow(std::function<void()>) override {}
};

class RateUsPopup : public Tarvello::Testing::EngineFixture {};

TEST_F(RateUsPopup, EveryRunOfTheRuleKeepsOneSubscriptionToTheReviewFlow) {
  ReviewFlow first, second;
  UIRateMePopUp& popup = scene.CreateUiObject("RateUs").AddComponent<UIRateMePopUp>();
  // The count must stay at one after three calls with the same service; a plain Connect each time
  // would give three and answer one finished review three times.
  for (int run = 0; run < 3; ++run) popup.UseReviewService(&first);
  EXPECT_EQ(first.ReviewFlowFinished.Count(), 1u);
  popup.UseReviewService(&second);
  EXPECT_EQ(first.ReviewFlowFinished.Count(), 0u) << "the earlier service is let go";
  EXPECT_EQ(second.ReviewFlowFinished.Count(), 1u);
  // Passing null drops the current subscription. The services are locals while the popup lives in
  // the scene, so this also leaves the popup tied to neither when they go.
  popup.UseReviewService(nullptr);
  EXPECT_EQ(second.ReviewFlowFinished.Count(), 0u);
}

TEST(Language, OnlyAScenedLanguageChosenInTheFirstCityReloadsTheGame) {
  struct Case {
    const char* language;
    const char* city;
    bool reloads;
  };
  // Both conditions must hold: Arabic fails on the language and German in "nap" on the city. An
  // empty city does not count as the first one.
  for (const Case& c :
       {Case{"German", "sf", true}, Case{"English", "sf", true}, Case{"Arabic", "sf", false},
        Case{"German", "nap", false}, Case{"German", "", false}})
    EXPECT_EQ(LanguageChangeReloadsGame(c.language, c.city), c.reloads)
        << c.language << " in " << c.city;
}

using Testing::ParameterPlugins;

/// Records the addresses the system is asked to open.
class RecordingOpener : public Tarvello::Native::IUrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class SupportLinksTest : public Testing::GameTest {
 protected:
  SupportLinksTest() {
    // Members are initialised before this body, so the opener declared below already exists when
    // it is handed over.
    Tarvello::Native::NativeBridge<Tarvello::Native::IUrlOpener>::Install(opener);
    Tarvello::Core::SetSlot("Tarvello.Plugins.IPluginsService",
                            static_cast<Tarvello::Plugins::IPluginsService*>(&plugins));
  }
  ~SupportLinksTest() override {
    // The plugins object is a member, so it must leave the slot before it is destroyed.
    Tarvello::Core::SetSlot("Tarvello.Plugins.IPluginsService", nullptr);
    Tarvello::Native::NativeBridge<Tarvello::Native::IUrlOpener>::Install(nullptr);
  }
  std::vector<std::string> Privacy() {
    // Emptied before each press, so the result holds only what this press opened and an empty list
    // means that nothing was.
    opener->opened.clear();
    panel.PrivacyPolicyButton();
    return opener->opened;
  }

  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  ParameterPlugins plugins;
  UISupportPanel& panel = scene.CreateUiObject("Support").AddComponent<UISupportPanel>();
};

TEST_F(SupportLinksTest, ARemoteAddressOpensOnlyWhenItIsAWebPage) {
  // Read from a default-constructed node, so the test follows the built-in address instead of
  // repeating it.
  const std::string fallback = Data::ConfigNodes::SupportLinksConfigNode().privacyPolicyUrl;
  EXPECT_EQ(Privacy(), std::vector<std::string>{fallback}) << "no remote value: the built-in page";
  plugins.parameters["PRIVACY_POLICY_URL"] = "https://example.org/policy";
  EXPECT_EQ(Privacy(), std::vector<std::string>{"https://example.org/policy"});
  // A remote value that is present but refused opens nothing; the built-in page is for a missing
  // value only. The third value begins like a web address and is still refused, as it holds
  // blanks.
  for (const char* unsafe : {"file:///etc/passwd", "javascript:alert(1)", "https://a b; rm -rf ~",
                             "xdg-open https://example.org"}) {
    plugins.parameters["PRIVACY_POLICY_URL"] = unsafe;
    EXPECT_TRUE(Privacy().empty()) << unsafe;
  }
  // Plain http counts as a web page too. The terms button reads its own parameter, so the refused
  // privacy value still set from the loop does not stop it.
  plugins.parameters["TERMS_OF_SERVICE_URL"] = "http://example.org/terms";
  panel.TermOfUseButton();
  EXPECT_EQ(opener->opened.back(), "http://example.org/terms");
}

class NotificationSwitches : public Testing::GameTest {
 protected:
  NotificationSwitches() { StartSave(); }
  UINotificationToggle& Switch(Modules::LocalNotificationType kind) {
    ::Engine::GameObject& object = scene.CreateUiObject("Switch");
    // Starts off, and without notifying, so a switch found on later can only have been turned on
    // from the save record.
    object.AddComponent<::Engine::Toggle>().SetIsOnWithoutNotify(false);
    auto& toggle = object.AddComponent<UINotificationToggle>();
    // The kind must be set before the step below, because starting the widget is what reads the
    // record for that kind.
    toggle.notificationType = kind;
    Step();  // starts it
    return toggle;
  }
};

TEST_F(NotificationSwitches, AKindNeverSwitchedIsOnAndASwitchIsKeptForItsKindAlone) {
  using Kind = Modules::LocalNotificationType;
  UINotificationToggle& festival = Switch(Kind::FoodFestival);
  ASSERT_TRUE(festival.toggle);
  EXPECT_TRUE(festival.toggle->IsOn()) << "never switched counts as enabled";
  // Unlike the silent setter used when building the switch, this one notifies, and that is how the
  // change reaches the save.
  festival.toggle->SetIsOn(false);
  Save::NotificationsSave& record = dataModule->save->Notifications();
  EXPECT_FALSE(record.IsNotificationTypeEnabled(Kind::FoodFestival));
  EXPECT_TRUE(record.IsNotificationTypeEnabled(Kind::DailyReward));
  // The next run reads it back from the store.
  Restart();
  // Starts a save again after the restart. The checks below fetch the record and build the
  // switches anew, so they see stored values and not objects of the earlier run.
  StartSave();
  EXPECT_FALSE(dataModule->save->Notifications().IsNotificationTypeEnabled(Kind::FoodFestival));
  EXPECT_FALSE(Switch(Kind::FoodFestival).toggle->IsOn());
  // A kind that was never switched still reads as on after a restart, so the stored choice belongs
  // to one kind alone.
  EXPECT_TRUE(Switch(Kind::WelcomeBack).toggle->IsOn());
}

}  // namespace
}  // namespace Simmerak::UI
