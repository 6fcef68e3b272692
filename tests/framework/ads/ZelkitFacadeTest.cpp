// The facade's members are deprecated for new callers; these tests are their old callers.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "framework/ads/zelkit/ZELKIT.h"

#include <unistd.h>

#include <filesystem>

#include "AdsFixture.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "framework/ads/BannerController.h"
#include "framework/ads/crosspromo/CrossPromoProviders.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/integrations/facebook/IFacebookService.h"
#include "framework/integrations/firebase/IFirebaseCrashlyticsService.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Advertisements::Testing {
namespace {

using Halvorn::HyperCasual::NotImplementedException;
using Halvorn::HyperCasual::ZELKIT;

/// Crash reports as the facade sees them: the custom keys it was given, in order.
class RecordingCrashes : public CoreService, public Firebase::IFirebaseCrashlyticsService {
 public:
  // Static because the framework builds the service and the test reads the keys without a handle
  // to it. The list outlives each instance, so a test must clear it before it counts on the
  // content.
  static inline std::vector<std::pair<std::string, std::string>> keys;
  void SetCustomKey(const std::string& key, const std::string& value) override {
    keys.emplace_back(key, value);
  }
  void SetCustomKey(const std::string&, std::int32_t) override {}
  void SetCustomKey(const std::string&, float) override {}
  void SetCustomKey(const std::string&, bool) override {}
  void LogMessage(const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void LogException(const std::exception&) override {}
  void LogException(const std::string&) override {}
  void SetCrashlyticsCollectionEnabled(bool) override {}

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

/// The social SDK, whose start the test finishes when it likes.
class SocialSdk : public CoreService, public Facebook::IFacebookService {
 public:
  bool IsSdkInitialized() const override { return initialized; }
  bool IsLoggedIn() const override { return false; }
  void InitializeSdk() override {
    // Set before the signal goes out, so a handler that asks IsSdkInitialized gets true. Nothing
    // stops a second call from raising the signal again, and the restart test uses that to check
    // that the facade reports the start once.
    initialized = true;
    SdkInitialized.Raise();
  }
  void FacebookLogin(const std::vector<std::string>&, bool,
                     std::function<void(const Facebook::LoginResult&)>) override {}
  void FacebookLogout() override {}
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, std::optional<float>, const Parameters&) override {}
  void LogPurchase(float, const std::string&, const Parameters&) override {}
  void LogLevelEvent(int) override {}
  void LogCompletedTutorial(const std::string&, bool) override {}
  void LogSpentCreditsEvent(const std::string&, const std::string&, float) override {}
  void GraphApiCall(const std::string&, const std::string&, const Parameters&,
                    std::function<void(const Facebook::GraphApiResult&)>) override {}
  void ShareLink(const std::string&, std::function<void(const Facebook::ShareResult&)>) override {}
  void Invite(const std::string&, std::function<void(const Facebook::InviteResult&)>) override {}

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}

 private:
  bool initialized = false;
};

/// The consent service, recording which consent types it is asked for and answering each ask
/// with what the test says.
class AskedConsent : public CoreService, public Privacy::IConsentService {
 public:
  // Both fields are static, so they carry over from one test to the next and are reset by the test
  // that uses them.
  static inline std::vector<Privacy::ConsentType> asked;
  static inline bool fails = false;
  std::vector<Privacy::Consent> GetConsents(Privacy::ConsentType) const override { return {}; }
  Privacy::ConsentStatus GetConsentStatus(const std::string&) const override { return {}; }
  bool DidAskForConsent(Privacy::ConsentType) const override { return false; }
  Base::Task<Privacy::ConsentViewResult> AskForConsentAsync(Privacy::ConsentType type) override {
    // Recorded before the possible throw, so an ask that fails still counts as asked.
    asked.push_back(type);
    // The co_return below makes this a coroutine, so the exception goes to the coroutine's promise
    // and not straight out of the call. The facade meets it through the task.
    if (fails) throw std::runtime_error("the view could not open");
    co_return Privacy::ConsentViewResult(std::vector<Privacy::Consent>{});
  }
  Base::Task<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
    co_return Privacy::ConsentViewResult(std::string("not here"));
  }

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

/// The advertising identifier, its cached consent status set by the test.
class KnownAdvertisingId : public CoreService, public AdvertisingId::IAdvertisingIdService {
 public:
  // Static so that a test can set the answer before the service exists and change it between
  // calls.
  static inline Privacy::ConsentStatus status = Privacy::ConsentStatus::Unknown;
  Base::Task<AdvertisingId::AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override {
    co_return AdvertisingId::AdvertisingIdInfo{};
  }
  Privacy::ConsentStatus GetCachedConsentStatus() const override { return status; }

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

/// The ads service over scripted rewarded providers, a scene for the facade's object, a
/// preference store of the test's own, and every facade event counted by name.
class ZelkitTest : public AdsTest {
 protected:
  ZelkitTest() {
    // The facade starts only while an engine is bound, so scenes and frame are bound for every
    // test here; a test that wants no engine unbinds them itself.
    Engine::EngineContext::Bind(&scenes, &frame);
    scenes.CreateScene("Main");
    // The process id and the test name keep the folders of parallel runs and of different tests
    // apart.
    folder = std::filesystem::temp_directory_path() /
             ("simmerak-zelkit-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder under the same name, and an old preferences
    // file in it could bring a kept no-ads choice into this test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    prefs = ::Engine::Preferences::Open(folder / "preferences.db").Take();
    // The data provider gets a raw pointer while the fixture keeps ownership, so the store must be
    // unset before prefs is released.
    Data::KeyValueStoreDataProvider::SetStore(prefs.get());
    Count("VideoSuccessEvent", ZELKIT::VideoSuccessEvent);
    Count("VideoFailEvent", ZELKIT::VideoFailEvent);
    Count("VideoCancelEvent", ZELKIT::VideoCancelEvent);
    Count("VideoDisplayEvent", ZELKIT::VideoDisplayEvent);
    Count("VideoClickEvent", ZELKIT::VideoClickEvent);
    Count("InterstitialCloseEvent", ZELKIT::InterstitialCloseEvent);
    Count("InterstitialDisplayEvent", ZELKIT::InterstitialDisplayEvent);
    Count("InterstitialClickEvent", ZELKIT::InterstitialClickEvent);
    Count("InterstitialFailEvent", ZELKIT::InterstitialFailEvent);
    Count("InitializationStartEvent", ZELKIT::InitializationStartEvent);
    Count("BannerDisplayEvent", ZELKIT::BannerDisplayEvent);
    Count("BackFromBackgroundEvent", ZELKIT::BackFromBackgroundEvent);
    Count("FbInitComplete", ZELKIT::FbInitComplete);
  }
  ~ZelkitTest() override {
    // The teardown order matters. The core goes down first and its pending work is pumped while
    // the store and the engine are still bound; then the store is unset before the preferences are
    // closed, and the folder is removed last, once the file in it is no longer open.
    if (Core::IsInitialized()) Core::Deinitialize();
    Pump();
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    prefs.reset();
    Engine::EngineContext::Bind(nullptr, nullptr);
    std::error_code ignored;
    // The error code overload reports a failed removal through its argument instead of throwing,
    // which matters because an exception leaving a destructor ends the program.
    std::filesystem::remove_all(folder, ignored);
  }

  void Count(const std::string& name, Base::Signal<>& event) {
    // The facade's events are static and the handler holds this fixture, so the connection is tied
    // to owner rather than left open. The name is captured by value because the argument is gone
    // by the time the event is raised.
    event.Connect([this, name] { raised.push_back(name); }, owner);
  }
  /// Starts the framework with every ad unit on the first-ready selector.
  IRewardedController& StartAds() {
    // Providers must be registered before this call. The pump lets the work queued by the start,
    // such as the first prepare, run before a test reads any counts.
    AdvertisementsService& service = Start();
    Pump();
    return *service.GetRewardedController();
  }
  /// Plays one rewarded video through the facade's show, ending as `close` says.
  void PlayVideo(bool rewarded) {
    // The order follows the life of a real ad: ready, asked for through the facade, opened,
    // closed. The pump after the show lets the request reach the provider before it is opened, and
    // the last one delivers the ending. The ads service must be running already.
    Provider().BecomeReady();
    ZELKIT::ShowRewarded("default");
    Pump();
    Provider().Open();
    Provider().Close(rewarded);
    Pump();
  }

  ::Engine::SceneManager scenes;
  ::Engine::Frame frame{scenes};
  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> prefs;
  std::vector<std::string> raised;
  // Declared last and so destroyed first, which ends the connections while raised, the list their
  // handlers write to, still exists.
  Base::Lifetime owner;
};

TEST_F(ZelkitTest, StartsOnceAndOnlyWhileTheEngineRuns) {
  // Undoes the binding made by the fixture's constructor. In this state StartZELKIT quietly does
  // nothing, whereas Instance has no object to return and throws.
  Engine::EngineContext::Bind(nullptr, nullptr);
  ZELKIT::StartZELKIT();
  EXPECT_FALSE(ZELKIT::IsStarted());
  EXPECT_TRUE(raised.empty()) << "no start event without an engine";
  EXPECT_THROW(ZELKIT::Instance(), InvalidOperationException);

  Engine::EngineContext::Bind(&scenes, &frame);
  ZELKIT& first = ZELKIT::Instance();
  ZELKIT& second = ZELKIT::Instance();
  // The first Instance call has already started the facade, so neither the second nor this
  // explicit start may raise another start event or add another object.
  ZELKIT::StartZELKIT();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.Object().Name(), "ZELKIT");
  EXPECT_EQ(raised, std::vector<std::string>{"InitializationStartEvent"});
  int objects = 0;
  // Counts the scene's root objects by name, since a duplicate would not show in the two
  // references compared above.
  for (::Engine::GameObject* object : scenes.AllRoots())
    if (object->Name() == "ZELKIT") ++objects;
  EXPECT_EQ(objects, 1);
}

TEST_F(ZelkitTest, RewardedEndingsRaiseTheirOwnEvents) {
  StartAds();
  ZELKIT::StartZELKIT();
  struct Case {
    bool rewarded;
    const char* event;
  };
  for (const Case& c : {Case{true, "VideoSuccessEvent"}, Case{false, "VideoCancelEvent"}}) {
    // Drops the start event and whatever the previous case raised, so the comparison below covers
    // one video: a display followed by exactly one ending.
    raised.clear();
    PlayVideo(c.rewarded);
    EXPECT_EQ(raised, (std::vector<std::string>{"VideoDisplayEvent", c.event})) << c.event;
  }
  raised.clear();
  // The provider is ready, so the show gets as far as the provider and fails there. No display
  // event may come before the failure, and neither a success nor a cancel may follow it.
  ScriptedProvider::throwOnShow = true;
  Provider().BecomeReady();
  ZELKIT::ShowRewarded("default");
  Pump();
  EXPECT_EQ(raised, std::vector<std::string>{"VideoFailEvent"}) << "a show that failed";
}

TEST_F(ZelkitTest, InterstitialAndBannerEventsAreForwardedAndFailuresCloseNothing) {
  AdvertisementsService& service = Start();
  ZELKIT::StartZELKIT();
  raised.clear();
  IInterstitialController* interstitial = service.GetInterstitialController();
  IBannerController* banner = service.GetBannerController();
  ASSERT_NE(interstitial, nullptr);
  ASSERT_NE(banner, nullptr);

  // The signals are raised on the controllers directly, so no interstitial or banner provider is
  // needed and only the forwarding is under test.
  interstitial->Showing.Raise();
  interstitial->Clicked.Raise();
  auto shown = std::make_shared<InterstitialAdResult>("default");
  // The facade looks at this flag when the ad finishes; with it set, Finished becomes a close
  // event.
  shown->SetWasSuccess(true);
  interstitial->Finished.Raise(shown);
  EXPECT_EQ(raised, (std::vector<std::string>{"InterstitialDisplayEvent", "InterstitialClickEvent",
                                              "InterstitialCloseEvent"}));
  raised.clear();
  interstitial->ShowFailed.Raise();
  // A failed show still finishes, here with a result that was not marked a success. The facade
  // must leave it at the fail event, because a close event would tell the game that an ad had been
  // on screen.
  interstitial->Finished.Raise(std::make_shared<InterstitialAdResult>("default"));
  EXPECT_EQ(raised, std::vector<std::string>{"InterstitialFailEvent"});
  EXPECT_TRUE(Logged("Not invoking events on finish as the ad failed"));

  raised.clear();
  banner->ShowFailed.Raise();
  EXPECT_TRUE(raised.empty()) << "a banner that failed to show was not displayed";
  banner->Showing.Raise();
  EXPECT_EQ(raised, std::vector<std::string>{"BannerDisplayEvent"});
}

TEST_F(ZelkitTest, AKeptNoAdsChoiceStopsEveryShowButReadinessStillPrepares) {
  // Written before anything starts, because the facade takes the kept choice from the store when
  // it starts.
  prefs->SetInt(ZELKIT::NoAdsKey, 1);
  IRewardedController& rewarded = StartAds();
  ZELKIT::StartZELKIT();
  ASSERT_TRUE(ZELKIT::AdsDisabled());
  // Starting the service may already have prepared the provider, so later checks count from this
  // number instead of from zero.
  const int prepares = Provider().prepares;
  // With the provider ready, the no-ads choice is the only thing left that can hold back the show.
  Provider().ready = true;
  ZELKIT::ShowRewarded("default");
  Pump();
  EXPECT_EQ(Provider().shows, 0);
  EXPECT_FALSE(rewarded.IsShowing());

  Provider().ready = false;
  // Makes the provider turn ready during Prepare, so the query below can prepare it and answer
  // true in the same call. The one extra prepare, for the placement shop, shows that the no-ads
  // choice blocks shows but not preparation.
  ScriptedProvider::readyOnPrepare = true;
  EXPECT_TRUE(ZELKIT::IsRewardedReady("shop", false));
  EXPECT_EQ(Provider().prepares, prepares + 1);
  EXPECT_EQ(Provider().prepared, "shop");
  EXPECT_FALSE(ZELKIT::IsInterstitialReady("shop")) << "an interstitial unit without providers";
}

TEST_F(ZelkitTest, DisablingForTheRunOnlyIsForgottenAtTheNextStartAndKeptOtherwise) {
  ZELKIT::StartZELKIT();
  ZELKIT::DisableAds(false);
  EXPECT_TRUE(ZELKIT::AdsDisabled());
  // The choice lives only in the facade's memory: AdsDisabled is true while the store has no key
  // at all.
  EXPECT_FALSE(prefs->Has(ZELKIT::NoAdsKey));
  // The next run of the program: the facade's object is gone and the store is read again.
  ZELKIT::Instance().Object().Destroy();
  // The frame step lets the destruction go through; without it the next start could still find the
  // old object and keep its state.
  frame.Step();
  ZELKIT::StartZELKIT();
  EXPECT_FALSE(ZELKIT::AdsDisabled()) << "a run-only choice is not kept";

  ZELKIT::DisableAds(true);
  // This time the choice is in the store as 1, so the facade started after the second destroy
  // reads it back and ads stay off.
  EXPECT_EQ(prefs->GetInt(ZELKIT::NoAdsKey), 1);
  ZELKIT::Instance().Object().Destroy();
  frame.Step();
  ZELKIT::StartZELKIT();
  EXPECT_TRUE(ZELKIT::AdsDisabled());
}

TEST_F(ZelkitTest, HideBannerStillHidesOnceAdsAreDisabled) {
  // The banner provider has to be registered before Start, which builds the ad units from what is
  // registered.
  AddScriptedBanner();
  Start();
  Pump();
  ZELKIT::StartZELKIT();
  ZELKIT::ShowBanner();
  Pump();
  ASSERT_NE(ScriptedBanner::last, nullptr);
  // ShowBanner was called without a placement, so this is the facade's default one.
  EXPECT_EQ(ScriptedBanner::last->shown, std::vector<std::string>{"default_banner"});
  ZELKIT::DisableAds(false);
  // A different placement makes a show that slipped through easy to tell from a repeat of the
  // first one.
  ZELKIT::ShowBanner("elsewhere");
  Pump();
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 1u) << "no show once ads are off";
  ZELKIT::HideBanner();
  EXPECT_GE(ScriptedBanner::last->hides, 1) << "the banner on screen goes";
  // Long enough for a banner refresh to come due. The count must stay at the one show made before
  // ads were disabled.
  Advance(30000);
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 1u) << "and does not come back at a refresh";
}

TEST_F(ZelkitTest, ACrossPromotionBannerWithNoAdReportsAFailure) {
  // Used on its own, without the service or a controller, so the states seen are exactly those the
  // provider reports.
  CrossPromoBannerProvider banner;
  std::vector<AdState> states;
  banner.StateChanged.Connect([&](AdState state) { states.push_back(state); }, owner);
  banner.Show("default_banner");
  EXPECT_EQ(banner.State(), AdState::ShowFailed);
  // The whole list is compared and not just the last state, because a brief Showing before the
  // failure would count as a displayed banner further up.
  EXPECT_EQ(states, std::vector<AdState>{AdState::ShowFailed}) << "never reported as showing";
  EXPECT_FALSE(banner.CurrentResult()->WasSuccess());
}

TEST_F(ZelkitTest, ACoreRestartBindsTheNewControllersAndForgetsTheOldOnes) {
  // The doubles must be registered before the ads start, as the core creates its services during
  // that start.
  AddServiceDouble<Firebase::IFirebaseCrashlyticsService, RecordingCrashes>(
      "Tarvello.Firebase.IFirebaseCrashlyticsService", "Tests.RecordingCrashes");
  AddServiceDouble<Facebook::IFacebookService, SocialSdk>("Tarvello.Facebook.IFacebookService",
                                                          "Tests.SocialSdk");
  storage.resources["Core/CoreModuleVersions"] =
      R"([{"id":"Tarvello.Core","version":"3.1.0","displayName":"Core"},
          {"id":"Tarvello.Ads","version":"2.0.4/beta","displayName":"Ads"}])";
  // Module information is cached, so it is dropped here to have the resource set above read. The
  // same call at the end of the test keeps these two modules from reaching the next one.
  CoreModuleInfo::Unload();
  RecordingCrashes::keys.clear();

  // The facade starts before the core does, so it has to bind to the controllers when they appear
  // later instead of at its own start.
  ZELKIT::StartZELKIT();
  IRewardedController* before = &StartAds();
  EXPECT_EQ(ZELKIT::RewardedController(), before);
  // One key per module, in the order of the resource, with the version passed on unchanged,
  // including the part after the slash.
  EXPECT_EQ(RecordingCrashes::keys,
            (std::vector<std::pair<std::string, std::string>>{{"Tarvello.Core", "3.1.0"},
                                                              {"Tarvello.Ads", "2.0.4/beta"}}));
  EXPECT_TRUE(raised.empty() || raised.back() != "FbInitComplete");
  Core::GetService<SocialSdk>()->InitializeSdk();
  // The SDK double raises its signal on both calls, so the count of one below comes from the
  // facade.
  Core::GetService<SocialSdk>()->InitializeSdk();
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "FbInitComplete"), 1);

  // The old controllers go away with the core, so the pointer kept in before must not be
  // dereferenced from here on.
  Core::Deinitialize();
  Pump();
  Core::Initialize();
  Pump();
  ASSERT_TRUE(Core::IsInitialized());
  IRewardedController* after = Core::GetService<AdvertisementsService>()->GetRewardedController();
  EXPECT_EQ(ZELKIT::RewardedController(), after) << "looked up again after the restart";
  raised.clear();
  PlayVideo(true);
  // Exactly one display and one success. A binding left over from the first run or made twice
  // would repeat entries, and a missing one would leave the list empty.
  EXPECT_EQ(raised, (std::vector<std::string>{"VideoDisplayEvent", "VideoSuccessEvent"}))
      << "bound once, to the new controller";
  CoreModuleInfo::Unload();
}

TEST_F(ZelkitTest, WithoutTheFacadeACoreRestartLeavesNoStaleController) {
  StartAds();
  ASSERT_NE(ZELKIT::RewardedController(), nullptr);
  Core::Deinitialize();
  Pump();
  // The static lookups must notice that the core is down and answer null. A cached pointer would
  // lead to a controller that no longer exists.
  EXPECT_EQ(ZELKIT::AdService(), nullptr);
  EXPECT_EQ(ZELKIT::RewardedController(), nullptr);
  EXPECT_FALSE(ZELKIT::IsRewardedReady("default", true));
  // With no controller to ask, the show has to be a quiet no-op.
  ZELKIT::ShowRewarded("default");
  Core::Initialize();
  Pump();
  EXPECT_EQ(ZELKIT::RewardedController(),
            Core::GetService<AdvertisementsService>()->GetRewardedController());
  // The static calls above work without the facade's object and do not create it.
  EXPECT_FALSE(ZELKIT::IsStarted());
}

TEST_F(ZelkitTest, TheAdvertisingIdPopupAsksUnlessRefusedAndAFailingOneIsLogged) {
  AddServiceDouble<Privacy::IConsentService, AskedConsent>("Tarvello.Privacy.IConsentService",
                                                           "Tests.AskedConsent");
  AddServiceDouble<AdvertisingId::IAdvertisingIdService, KnownAdvertisingId>(
      "Tarvello.AdvertisingId.IAdvertisingIdService", "Tests.KnownAdvertisingId");
  AskedConsent::asked.clear();
  AskedConsent::fails = false;
  // Set before the facade is asked, since the popup decides by the cached status whether to ask at
  // all.
  KnownAdvertisingId::status = Privacy::ConsentStatus::Denied;
  StartAds();
  ZELKIT& facade = ZELKIT::Instance();
  facade.ShowIdfaPopupInReview();
  Pump();
  EXPECT_TRUE(AskedConsent::asked.empty()) << "a refused identifier is not asked for again";

  KnownAdvertisingId::status = Privacy::ConsentStatus::Unknown;
  facade.ShowIdfaPopupInReview();
  AskedConsent::fails = true;
  facade.ShowIdfaPopupInReview();
  Pump();
  // Two entries, one for each call made while the status was Unknown. The failing call is among
  // them because the type is recorded before the throw, and the refused call added none.
  EXPECT_EQ(AskedConsent::asked,
            (std::vector<Privacy::ConsentType>{Privacy::ConsentType::AdvertisingIdentifier,
                                               Privacy::ConsentType::AdvertisingIdentifier}));
  // The failure ends in the log: the popup call returns nothing, so its caller has no task to
  // inspect.
  EXPECT_TRUE(Logged("Error while showing popup: the view could not open"));

  AskedConsent::fails = false;
  Base::Task<> all = ZELKIT::ShowConsent();
  Pump();
  EXPECT_TRUE(all.IsCompletedSuccessfully());
  // Only the latest ask is checked here, as the two popup asks are still in the list.
  EXPECT_EQ(AskedConsent::asked.back(), Privacy::ConsentType::All);
}

TEST_F(ZelkitTest, TheGameComingBackRaisesItsEventAndRetiredOperationsThrow) {
  ZELKIT& facade = ZELKIT::Instance();
  frame.SetPaused(true);
  EXPECT_TRUE(facade.IsPaused());
  frame.SetPaused(false);
  EXPECT_FALSE(facade.IsPaused());
  // One pause and one resume give a single event; an event on both changes would make it two.
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "BackFromBackgroundEvent"), 1);

  // Runs a call and returns the text of its NotImplementedException, or a fixed phrase if nothing
  // was thrown. An exception of another type is not caught here and fails the test.
  auto message = [](auto call) -> std::string {
    try {
      call();
    } catch (const NotImplementedException& error) {
      return error.what();
    }
    return "did not throw";
  };
  EXPECT_EQ(message([] { ZELKIT::GetParameter("k"); }), ZELKIT::ConfigExceptionMessage);
  EXPECT_EQ(message([] { ZELKIT::GetLocalParameter("k"); }), ZELKIT::ConfigExceptionMessage);
  EXPECT_EQ(message([] { ZELKIT::ShowMoreGames(); }), "Please use Advertisements");
  EXPECT_EQ(message([] { ZELKIT::IsRewardedShowed(); }),
            "If you get this exception, please contact Tech");
  // For these two only the type of the exception matters, so the check is that the text differs
  // from the phrase for no throw.
  EXPECT_NE(message([] { ZELKIT::GetAppId(); }), "did not throw");
  EXPECT_NE(message([] { ZELKIT::TrackNoRewardedVideo("p"); }), "did not throw");
  EXPECT_THROW(ZELKIT::ShowWifiSettings(), InvalidOperationException) << "no platform here";
  // True here does not mean that there is data: without an attribution service the answer is true
  // while ConversionData is empty, so callers have to check the optional too.
  EXPECT_TRUE(ZELKIT::HasConversionData()) << "without an attribution service";
  EXPECT_EQ(ZELKIT::ConversionData(), std::nullopt);
  EXPECT_FALSE(ZELKIT::GameCenterIsSignedIn());
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
