#include "framework/integrations/testplugins/TestPluginsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/PluginsFixture.h"
#include "framework/integrations/gameservices/LocalPlayerAccount.h"
#include "framework/integrations/testplugins/StoreNative.h"
#include "framework/kernel/plugins/IAds.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/ISocial.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::TestPlugins {
namespace {

using Log = std::vector<std::string>;

class TestPluginsTest : public Testing::PluginsFixture {
 protected:
  // A second call replaces the service and destroys the former one, so references from the earlier
  // call become invalid. Tests that start twice deinitialize the running service first.
  TestPluginsService& Start(const std::string& json) {
    UseConfig(json);
    service = std::make_unique<TestPluginsService>();
    service->Initialize();
    return *service;
  }
  ~TestPluginsTest() override {
    // Some tests deinitialize the service themselves and one never creates it, so both cases are
    // checked before stopping it.
    if (service && service->IsInitialized()) service->Deinitialize();
  }

  /// Records `name(argument)` for each raise.
  template <typename... A>
  void Record(Base::Signal<A...>& signal, std::string name) {
    // Each argument is converted to a string and put in its own parentheses. A signal without
    // arguments leaves the bare name, as in "fail", while an empty string argument gives
    // "cancel()".
    signal.Connect(
        [this, name](A... arguments) {
          std::string line = name;
          ((line += "(" + std::string(arguments) + ")"), ...);
          events.push_back(line);
        },
        owner);
  }

  std::unique_ptr<TestPluginsService> service;
  Log events;
  // Declared last and therefore destroyed first, before the list that the connected handlers write
  // to.
  Base::Lifetime owner;
};

TEST_F(TestPluginsTest, AnswersFromTheDefaultsWithoutASection) {
  TestPluginsService& plugins = Start(R"({"other":{}})");
  EXPECT_EQ(plugins.GameState(), Plugins::GameState::MainMenu);
  EXPECT_EQ(plugins.Config()->GetParameter("IS_DEV_DEBUG", "FALSE"), "FALSE");
  EXPECT_FALSE(plugins.Ads()->Video().IsAvailable("any"));
  EXPECT_EQ(plugins.System()->GetDeviceLocalization(), "US");
  EXPECT_EQ(plugins.System()->GetDeviceTypeString(), "iPhone8,2");
  EXPECT_FALSE(plugins.GameServices()->IsLoggedIn());
  // The store and Twitter are null without configuration, so callers must check them. Asking for
  // the privacy plugin throws instead.
  EXPECT_EQ(plugins.Store(), nullptr);
  EXPECT_EQ(plugins.Social()->Twitter(), nullptr);
  EXPECT_FALSE(plugins.Social()->Sms()->ShowComposer("hi"));
  EXPECT_THROW(plugins.Privacy(), std::logic_error);
  // The call is merely logged: the state keeps answering `MainMenu`.
  plugins.SetGameState(Plugins::GameState::Gameplay);
  EXPECT_EQ(plugins.GameState(), Plugins::GameState::MainMenu);
  EXPECT_TRUE(console.Has("Set game state to "));
}

TEST_F(TestPluginsTest, GameParametersComeFromTheRawSection) {
  TestPluginsService& plugins = Start(
      R"({"testPlugins":{"config":{"isInReview":true,"parameters":{"IS_DEV_DEBUG":"true"}}}})");
  // The value comes back exactly as written in the JSON, in lower case here. The second argument
  // is used only when the key is absent.
  EXPECT_EQ(plugins.Config()->GetParameter("IS_DEV_DEBUG", "FALSE"), "true");
  EXPECT_EQ(plugins.Config()->GetParameter("OTHER", "x"), "x");
  EXPECT_TRUE(plugins.Config()->IsInReview());
}

TEST_F(TestPluginsTest, OutcomesArriveAfterARandomRealTimeDelayEvenWhenTheGameIsPaused) {
  TestPluginsService& plugins = Start("{}");
  // With the time scale at zero, a delay counted in game time would never end, so the outcome
  // below proves that real time is used.
  scenes.Time().SetTimeScale(0);
  auto& interstitial = plugins.Ads()->Interstitial();
  Record(interstitial.InterstitialWillShow, "will show");
  Record(interstitial.InterstitialHide, "hide");
  interstitial.Show("menu");
  EXPECT_EQ(events, Log{"will show(menu)"}) << "only the start comes within the call";
  // Nothing may arrive within the first 0.19 seconds, and the outcome must be there by 0.19 + 0.32
  // = 0.51. Changing the delay range means changing these two steps.
  Run(0.19);
  EXPECT_EQ(events.size(), 1u);
  Run(0.32);
  EXPECT_EQ(events, (Log{"will show(menu)", "hide(menu)"}));
  ASSERT_NE(interstitial.LastShown(), nullptr);
  EXPECT_EQ(interstitial.LastShown()->ProviderId(), "TestInterstitial");
}

// Both banners wait at the same time, so each pending outcome has to carry its own variant; one
// shared field would report Y twice.
TEST_F(TestPluginsTest, OverlappingShowsEachReportTheirOwnVariant) {
  TestPluginsService& plugins =
      Start(R"({"testPlugins":{"ads":{"video":{"showVideoResult":"Cancel"}}}})");
  auto& banner = plugins.Ads()->Banner();
  Record(banner.BannerShowSuccess, "banner");
  banner.Show("X", Plugins::Adverts::BannerPlacement::BottomCenter);
  banner.Show("Y", Plugins::Adverts::BannerPlacement::BottomCenter);
  auto& video = plugins.Ads()->Video();
  Record(video.ShowingCancel, "cancel");
  video.Show();
  Run(0.6);
  // The delays are random, so the order of arrival is not fixed and the list is sorted before
  // comparing.
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Log{"banner(X)", "banner(Y)", "cancel()"}));
  // A cancelled video is still recorded as last shown, but without a provider id.
  EXPECT_FALSE(video.LastShown()->ProviderId());
}

TEST_F(TestPluginsTest, DeinitializingCancelsEveryPendingOutcome) {
  TestPluginsService& plugins = Start("{}");
  Record(plugins.Ads()->Banner().BannerShowSuccess, "banner");
  plugins.Ads()->Banner().Show("X", Plugins::Adverts::BannerPlacement::TopLeft);
  // The empty callback is accepted. Together with the banner this makes two waiting outcomes,
  // which matches the two cancel messages counted below.
  plugins.Social()->Rating()->OpenRatePage({});
  plugins.Deinitialize();
  // One second is well past the delays, so an outcome that escaped the cancelling would show up
  // here.
  Run(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(console.Count("CANCELING "), 2);
}

// Login and invite both fail when nothing is configured. The handlers are attached after the
// service has initialized and must still be reached.
TEST_F(TestPluginsTest, AFailedFacebookLoginLeavesThePlayerLoggedOutAndReachesLateListeners) {
  TestPluginsService& plugins = Start("{}");
  Plugins::Social::IFacebook& facebook = *plugins.Social()->Facebook();
  Record(facebook.LoginFail, "fail");
  Record(facebook.InviteFail, "invite fail");
  facebook.Login({"email", "friends"});
  facebook.Invite("s", "m", "l");
  Run(0.6);
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Log{"fail", "invite fail"})) << "handlers attached after Initialize";
  EXPECT_FALSE(facebook.IsLoggedIn());
  EXPECT_TRUE(console.Has("Facebook login with permissions:\nemail\nfriends"));
}

// Here the outcome goes to the callback given with the call, not to a shared signal, so a second
// request must not replace the first one's callback.
TEST_F(TestPluginsTest, OverlappingRatingsEachGetTheirOwnCallback) {
  TestPluginsService& plugins =
      Start(R"({"testPlugins":{"social":{"rating":{"ratingResult":"Fail"}}}})");
  std::vector<std::string> heard;
  auto* rating = plugins.Social()->Rating();
  rating->OpenRatePage([&](bool rated) { heard.push_back(rated ? "a rated" : "a not"); });
  rating->OpenRatePage([&](bool rated) { heard.push_back(rated ? "b rated" : "b not"); });
  Run(0.6);
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"a not", "b not"}));
}

TEST_F(TestPluginsTest, GameServicesLogInAtOnceAndHandOutTheConfiguredCode) {
  TestPluginsService& plugins = Start(
      R"({"testPlugins":{"gameServices":{"loginResult":"Fail","googlePlayGamesServerAuthCode":"c0de",
          "achievementStates":[{"achievementId":"a","achievementProgress":0.999},
                               {"achievementId":"b","achievementProgress":1}]}}})");
  Plugins::Leaderboards::IGameServices& games = *plugins.GameServices();
  Record(games.LoginFail, "fail");
  std::string code = "unset";
  // No time is run here: the login failure and the code both arrive within the call. The
  // configured code is handed out even though the login fails, while the getter below stays empty.
  games.GetAnotherGooglePlayGamesServerAuthCode(true, [&](const std::string& c) { code = c; });
  EXPECT_EQ(events, Log{"fail"});
  EXPECT_EQ(code, "c0de");
  EXPECT_FALSE(games.IsLoggedIn());
  EXPECT_FALSE(games.GetGooglePlayGamesServerAuthCode());
  // Completion needs the full progress of 1, so 0.999 is not enough, and an id missing from the
  // configuration counts as not completed.
  EXPECT_FALSE(games.IsAchivementCompleted("a"));
  EXPECT_TRUE(games.IsAchivementCompleted("b"));
  EXPECT_FALSE(games.IsAchivementCompleted("c"));
}

// The id is taken from the configuration if pinned there, then from the installed local account,
// and otherwise generated.
TEST_F(TestPluginsTest, ThePlayerIsTheLocalAccountUnlessTheConfigurationPinsOne) {
  struct Account : GameServices::ILocalPlayerAccount {
    std::string PlayerId() const override { return "local-42"; }
    std::string DisplayName() const override { return "Chef"; }
  };
  Native::NativeBridge<GameServices::ILocalPlayerAccount>::Install(std::make_shared<Account>());
  EXPECT_EQ(Start("{}").GameServices()->GetPlayerUniqueId(), "local-42");
  service->Deinitialize();
  EXPECT_EQ(Start(R"({"testPlugins":{"gameServices":{"playerUniqueId":"pinned"}}})")
                .GameServices()
                ->GetTeamPlayerId(),
            "pinned");
  // The bridge is global, so removing the account both sets up the last case and keeps it out of
  // later tests. A GUID in text form has 36 characters: 32 hex digits and 4 hyphens.
  Native::NativeBridge<GameServices::ILocalPlayerAccount>::Install(nullptr);
  service->Deinitialize();
  EXPECT_EQ(Start("{}").GameServices()->GetPlayerUniqueId().size(), 36u) << "a fresh GUID";
}

TEST_F(TestPluginsTest, BackFromBackgroundFollowsEachResumeUntilDeinitialized) {
  TestPluginsService& plugins = Start("{}");
  int resumes = 0;
  plugins.System()->BackFromBackground.Connect([&] { ++resumes; }, owner);
  // Pausing does not count, but each resume does, even the second one with no pause in between,
  // which gives 2.
  host.ApplicationPause().Raise(true);
  host.ApplicationPause().Raise(false);
  host.ApplicationPause().Raise(false);
  EXPECT_EQ(resumes, 2);
  plugins.Deinitialize();
  host.ApplicationPause().Raise(false);
  EXPECT_EQ(resumes, 2) << "no handler stays with the host";
}

TEST_F(TestPluginsTest, StoreAnswersConfiguredPricesAndRestoresInOrder) {
  UseConfig(R"({"testPlugins":{"store":{"inappPrices":[{"key":"A","price":"1.99"}],
                                        "restoredItemsIds":["A","B"]}}})");
  // The store is created directly and needs no running service, just the configuration set above.
  Store::StoreNative store;
  store.Initialize();
  // The price configured for A is shown with a dollar sign, while Z has no entry and falls back to
  // a default.
  EXPECT_EQ(store.GetItemFormattedPrice("A"), "$1.99");
  EXPECT_EQ(store.GetItemFormattedPriceWithName("Z"), "0.99 USD");
  EXPECT_EQ(store.GetItemPrice("A"), "0.99");
  // A repeated id is accepted, and the ids after it are still initialized.
  store.InitItems({"A", "A", "B"});
  EXPECT_TRUE(store.IsItemInitialized("B"));
  // Connected by hand because `Record` converts each argument to a string, which does not work for
  // the bool.
  store.PurchaseSuccess.Connect(
      [this](const std::string& id, bool restored) {
        events.push_back(id + (restored ? " restored" : " bought"));
      },
      owner);
  Record(store.RestoreSuccess, "restore");
  // The overall success is raised first, then one purchase per configured id in list order,
  // flagged as restored. The result is left unsorted because this order is part of the check.
  store.RestoreItems();
  Run(1);
  EXPECT_EQ(events, (Log{"restore", "A restored", "B restored"}));
}

TEST_F(TestPluginsTest, TrackingMasksThePurchaseReceipt) {
  TestPluginsService& plugins = Start("{}");
  plugins.Tracking()->LogGABusinessEvent("USD", 99, "gems", "pack", "shop",
                                         "receipt-5f3a9c1be77d40aa");
  // Only the last four characters stay readable behind the asterisks. The next check makes sure
  // the rest does not reach the console in another line.
  EXPECT_TRUE(console.Has("receipt: ****40aa"));
  EXPECT_FALSE(console.Has("5f3a9c1be77d"));
  // The parts of the event are joined with colons, and the value is written without padding zeros.
  plugins.Tracking()->LogGAEvent({"a", "b", "c"}, 2.5f);
  EXPECT_TRUE(console.Has("Log Game Analytics Event 'a:b:c' With value '2.5'"));
}

TEST_F(TestPluginsTest, AnInteractiveIconFollowsItsWindow) {
  TestPluginsService& plugins = Start("{}");
  ::Engine::GameObject& windowObject = scene.CreateUiObject("Shop");
  // The window has to exist before the icon is initialized, since the icon attaches to the window
  // above it.
  auto& window = windowObject.AddComponent<UI::Window>();
  ::Engine::GameObject& icon = windowObject.AddChild("Icon");
  plugins.Ads()->InteractiveIcons().InitializeCoreUIInteractiveIcon(icon);
  auto* component = icon.GetComponent<Adverts::CoreUIInteractiveIcon>();
  ASSERT_NE(component, nullptr);
  Record(component->Shown, "shown");
  Record(component->Hidden, "hidden");
  // The icon reacts to the announcements that come before showing and hiding, so raising the
  // signals is enough and the window need not open.
  window.WillShow.Raise();
  window.WillHide.Raise();
  EXPECT_EQ(events, (Log{"shown", "hidden"}));

  ::Engine::GameObject& loose = scene.CreateUiObject("Loose");
  // This object has no window above it, so a message is logged instead of an exception being
  // thrown.
  plugins.Ads()->InteractiveIcons().InitializeCoreUIInteractiveIcon(loose);
  EXPECT_TRUE(console.Has("Core UI Interactive Icon has to be placed in a window to work"));

  auto& icons = plugins.Ads()->InteractiveIcons();
  // Each `Show` adds an entry and `Hide` takes one away, so two shows and one hide of A leave a
  // single A. Hiding B, which was never shown, changes nothing.
  icons.Show("A");
  icons.Show("A");
  icons.Hide("A");
  icons.Hide("B");
  EXPECT_EQ(icons.ShownVariants(), std::vector<std::string>{"A"});
  EXPECT_TRUE(icons.IsShown());
}

}  // namespace
}  // namespace Tarvello::TestPlugins
