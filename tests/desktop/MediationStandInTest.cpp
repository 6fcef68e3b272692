#include "desktop/MediationStandIn.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "desktop/AdvertOverlay.h"
#include "desktop/ConsentDialog.h"
#include "desktop/ConsentPlatform.h"
#include "desktop/StandIns.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/engine/EngineTypes.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/IntegrationsTypes.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/EngineFixture.h"
#include "framework/web/WebRequest.h"

namespace Desktop {
namespace {

using Tarvello::Core;
namespace Ads = Tarvello::Advertisements;

// Config storage held in memory. Only "Core/config" can be read; other resources and files count
// as absent, and writes to files are accepted and dropped. A preference that was never set reads
// as an empty string.
class ShippedConfig : public Tarvello::IConfigStorage {
 public:
  std::string config;
  std::map<std::string, std::string, std::less<>> preferences;
  std::optional<std::string> ReadResource(std::string_view path) override {
    if (path == "Core/config") return config;
    return std::nullopt;
  }
  std::optional<std::string> ReadShippedFile(std::string_view) override { return std::nullopt; }
  bool FileExists(std::string_view) const override { return false; }
  std::optional<std::string> ReadFile(std::string_view) override { return std::nullopt; }
  ::Engine::Status WriteFile(std::string_view, std::string_view) override { return {}; }
  void DeleteFile(std::string_view) override {}
  std::string GetString(std::string_view key) const override {
    auto found = preferences.find(key);
    return found == preferences.end() ? std::string() : found->second;
  }
  void SetString(std::string_view key, std::string_view value) override {
    preferences[std::string(key)] = std::string(value);
  }
  ::Engine::Status Flush() override { return {}; }
};

// The app key turns up again in the call log, as "init(desktop)".
constexpr const char* AdsConfig = R"({
  "LevelPlayConfigNode":{"appKey":"desktop","enableTestSuite":false},
  "AdvertisementsConfigNode":{"timeoutPrepareAfterMs":10000}})";

/// The advert card reduced to what the code looks for.
class AdvertSceneSource : public ::Engine::SceneSource {
 public:
  float Load(::Engine::Scene&) override { return 1; }
  bool LoadUnder(::Engine::GameObject& parent) override {
    ::Engine::GameObject& body = parent.AddChild("Advert").AddChild("Frame").AddChild("Body");
    body.AddChild("AdSkip").AddComponent<::Engine::Button>();
    body.AddChild("AdCountdown").AddComponent<::Engine::Label>();
    return true;
  }
};

/// The consent dialog reduced to its two answers.
class ConsentSceneSource : public ::Engine::SceneSource {
 public:
  float Load(::Engine::Scene&) override { return 1; }
  bool LoadUnder(::Engine::GameObject& parent) override {
    ::Engine::GameObject& body = parent.AddChild("Dialog").AddChild("Frame").AddChild("Body");
    for (const char* name : {"ConsentAccept", "ConsentDecline"})
      body.AddChild(name).AddComponent<::Engine::Button>();
    return true;
  }
};

// Puts a bare "Banner" object in the scene, without components; these tests never look inside it.
class EmptySceneSource : public ::Engine::SceneSource {
 public:
  float Load(::Engine::Scene&) override { return 1; }
  bool LoadUnder(::Engine::GameObject& parent) override {
    parent.AddChild("Banner");
    return true;
  }
};

/// The framework's ads service on the desktop mediation, as the game starts it.
class MediationTest : public Tarvello::Testing::EngineFixture {
 protected:
  // The types are registered before the registry is put to use, and the storage is filled before
  // it is handed over. The integration types go in only when a test wants consent; without them
  // the service starts with no consent to ask for.
  explicit MediationTest(bool withConsent = false) {
    Tarvello::RegisterKernelTypes(registry);
    Tarvello::Engine::RegisterTypes(registry);
    if (withConsent) Tarvello::Integrations::RegisterTypes(registry);
    Ads::RegisterTypes(registry);
    Tarvello::TypeRegistry::Use(registry);
    storage.config = AdsConfig;
    Tarvello::ConfigTools::SetStorage(&storage);
    // The config cache outlives a single test, so it is emptied here and again at the end;
    // otherwise a test could see the config of the one before.
    Tarvello::ConfigTools::ResetConfigCache();
    Core::SetSceneManager(&scenes);
    scenes.RegisterSceneSource("Desktop/RewardedVideo",
                               [] { return std::make_unique<AdvertSceneSource>(); });
    scenes.RegisterSceneSource("Desktop/ConsentDialog",
                               [] { return std::make_unique<ConsentSceneSource>(); });
    scenes.RegisterSceneSource("Desktop/AdBanner",
                               [] { return std::make_unique<EmptySceneSource>(); });
    Ads::LevelPlay::LevelPlayUtils::Reset();
    Ads::AdvertisementsExtensions::ResetConfigNode();
    installed = InstallStandIns(folder.Path(), &scenes);
  }
  ~MediationTest() override {
    Stop();
    RemoveStandIns();
    Ads::LevelPlay::LevelPlayUtils::Reset();
    Ads::AdvertisementsExtensions::ResetConfigNode();
    Core::Bootstrap().ResetConfig();
    Core::SetSlot("Tarvello.Config", nullptr);
    Core::SetSceneManager(nullptr);
    Tarvello::ConfigTools::ResetConfigCache();
    Tarvello::ConfigTools::SetStorage(nullptr);
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }

  // Starts the framework and connects the recorders; it can be called again after Stop.
  // Initialization has to report success before Initialize returns, since the flag is checked on
  // the next line. Missing services throw because an ASSERT cannot be used in a function that
  // returns a value.
  Ads::IRewardedController& Start() {
    bool started = false;
    Core::Initialize([&](bool success) { started = success; });
    EXPECT_TRUE(started);
    auto* ads = Core::GetService<Ads::IAdvertisementsService>();
    if (!ads) throw std::runtime_error("no ads service");
    ads->FullscreenAdShown.Connect([this](bool on) { fullscreen.push_back(on); }, owner);
    ads->AdImpression.Connect(
        [this](std::shared_ptr<Ads::IAdImpressionInfo> info) {
          // The impression starts out on a worker thread, so this checks that it was handed over
          // before listeners hear of it.
          EXPECT_TRUE(Tarvello::ThreadUtility::IsMainThread());
          impressions.push_back(info);
        },
        owner);
    Ads::IRewardedController* rewarded = ads->GetRewardedController();
    if (!rewarded) throw std::runtime_error("no rewarded controller");
    rewarded->Finished.Connect(
        [this](std::shared_ptr<Ads::IRewardedAdResult> result) { results.push_back(result); },
        owner);
    return *rewarded;
  }
  // The listeners' lifetime is restarted before the shutdown, so nothing the shutdown raises is
  // recorded. A second call is harmless because of the check, which matters as the destructor
  // calls this after tests that have already stopped.
  void Stop() {
    owner.Restart();
    if (Core::IsInitialized()) Core::Deinitialize();
    Seconds(0.1);
  }
  // Moves game time on in steps of 0.05 seconds without sleeping, so Seconds(2) is about 40 steps.
  // A remainder shorter than a step still gets a whole one. After each step the callbacks and
  // posted work that it caused are run.
  void Seconds(double seconds) {
    for (double done = 0; done < seconds; done += 0.05) {
      Step(0.05);
      Tarvello::ThreadUtility::InvokeAwaitingCallbacks();
      Base::MainThread::Pump();
    }
  }
  /// Until impressions from the worker thread have reached the main thread.
  void AwaitImpression() {
    // Gives up after 200 rounds, or 10 seconds of game time, without failing; the caller checks
    // whether anything came.
    for (int i = 0; i < 200 && impressions.empty(); ++i) {
      Base::MainThread::WaitForPosted(10);
      Seconds(0.05);
    }
  }
  // Null while no advert is on screen.
  AdvertOverlay* Overlay() { return installed.mediation->Overlay(); }
  int Count(const std::string& call) const {
    int count = 0;
    for (const std::string& made : installed.mediation->Calls()) count += made == call;
    return count;
  }

  Base::Registry registry;
  ShippedConfig storage;
  ::Engine::Testing::ScratchFolder folder;
  StandIns installed;
  std::vector<bool> fullscreen;
  std::vector<std::shared_ptr<Ads::IAdImpressionInfo>> impressions;
  std::vector<std::shared_ptr<Ads::IRewardedAdResult>> results;
  // Declared last so that it is destroyed first, before the vectors that the connected listeners
  // write to.
  Base::Lifetime owner;
};

TEST_F(MediationTest, ARewardedVideoPreparesShowsItsCardAndPaysOnce) {
  Ads::IRewardedController& rewarded = Start();
  Seconds(2);
  ASSERT_TRUE(rewarded.IsReady());
  EXPECT_EQ(Count("init(desktop)"), 1);
  EXPECT_EQ(Count("setConsent(false)"), 1) << "no consent service: not granted";

  int callbacks = 0;
  // The result goes both to this callback and to the Finished signal; the checks below expect
  // exactly one of each.
  rewarded.Show([&](std::shared_ptr<Ads::IRewardedAdResult>) { ++callbacks; }, "shop");
  Seconds(0.2);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(fullscreen, std::vector<bool>{true});
  EXPECT_TRUE(rewarded.IsShowing());
  AwaitImpression();
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0]->Mediation(), "LevelPlay");
  EXPECT_EQ(impressions[0]->Placement(), "shop");

  // Some of the advert has already run during the waits above, so its full length plus half a
  // second is sure to pass its end.
  Seconds(MediationStandIn::AdvertSeconds + 0.5);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(scenes.Find(AdvertOverlay::ObjectName), nullptr) << "the card is gone";
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0]->WasRewarded());
  EXPECT_EQ(results[0]->Placement(), "shop");
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(fullscreen, (std::vector<bool>{true, false}));

  Seconds(3);
  EXPECT_TRUE(rewarded.IsReady()) << "the next video has loaded";
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(MediationTest, WithoutANetworkOrWhileFillIsWithheldNoAdvertIsOffered) {
  ::Engine::HttpClient http;
  // The client is a local variable set as the global one. It is taken out again at the end of the
  // test, after Stop, so that nothing is left using it.
  Tarvello::Web::WebClients::SetClient(&http);
  // Offline before the start, so that the very first load already fails.
  http.SetOffline(true);
  Start();
  MediationStandIn& sdk = *installed.mediation;
  int interstitialFailures = 0;
  sdk.interstitial.onAdLoadFailedEvent.Connect(
      [&](Tarvello::Advertisements::LevelPlay::LevelPlayError) { ++interstitialFailures; }, owner);
  sdk.loadInterstitial();
  Seconds(4);
  EXPECT_FALSE(sdk.isRewardedVideoAvailable());
  EXPECT_FALSE(sdk.isInterstitialReady());
  EXPECT_GE(interstitialFailures, 1) << "a load without a network fails";

  http.SetOffline(false);
  Seconds(MediationStandIn::RetryMilliseconds / 1000.0 + 2);
  EXPECT_TRUE(sdk.isRewardedVideoAvailable()) << "the load was tried again once back online";
  sdk.loadInterstitial();
  Seconds(2);
  EXPECT_TRUE(sdk.isInterstitialReady());

  // What loaded earlier is not on offer while a test withholds fill, nor without a network.
  for (bool offline : {false, true}) {
    // Each pass has just one obstacle: first no fill with the network up, then fill with the
    // network down.
    sdk.SetNoFill(!offline);
    http.SetOffline(offline);
    EXPECT_FALSE(sdk.isRewardedVideoAvailable()) << offline;
    EXPECT_FALSE(sdk.isInterstitialReady()) << offline;
  }
  sdk.SetNoFill(false);
  http.SetOffline(false);
  // No time has passed since the obstacles were lifted, so this is the advert loaded earlier, kept
  // and not loaded again.
  EXPECT_TRUE(sdk.isRewardedVideoAvailable());
  Stop();
  Tarvello::Web::WebClients::SetClient(nullptr);
}

TEST_F(MediationTest, ASkippedOrFailedVideoPaysNothingAndFreesTheScreen) {
  Ads::IRewardedController& rewarded = Start();
  Seconds(2);
  rewarded.Show("double_coins");
  Seconds(1);
  ASSERT_NE(Overlay(), nullptr);
  // Raises the button's signal directly, as a press would, about a second into the video. A result
  // still arrives, but without a reward.
  Overlay()->Skip()->Clicked.Raise();
  Seconds(0.2);
  EXPECT_EQ(Overlay(), nullptr);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0]->WasRewarded());
  EXPECT_EQ(fullscreen, (std::vector<bool>{true, false}));

  // Without a screen to show it on, the show fails and pays nothing either.
  Stop();
  RemoveStandIns();
  installed = InstallStandIns(folder.Path(), nullptr);  // a new SDK: the start runs again
  results.clear();
  fullscreen.clear();
  Ads::IRewardedController& blind = Start();
  Seconds(2);
  // Loading needs no screen, so the video reports ready and fails only when it is shown.
  ASSERT_TRUE(blind.IsReady());
  blind.Show("shop");
  Seconds(0.3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0]->WasSuccess());
  EXPECT_FALSE(results[0]->WasRewarded());
  EXPECT_FALSE(blind.IsShowing());
  // Even a show that fails raises true and then false, so a listener that reacts to the first is
  // also told of the end.
  EXPECT_EQ(fullscreen, (std::vector<bool>{true, false}));
}

/// The same, with the consent the first run asks for.
class MediationConsentTest : public MediationTest {
 protected:
  // The base constructor has already stored its own config. Replacing it here is in time because
  // the framework is initialized only when the test calls Start.
  MediationConsentTest() : MediationTest(true) {
    storage.config = R"({
      "consent":{"consentTypeViewConfigurations":[
        {"consentType":"Legal",
         "consentViewTypeName":"Tarvello.Privacy.Usercentrics.UsercentricsConsentView",
         "askForConsentAutomatically":true},
        {"consentType":"AdvertisingIdentifier",
         "consentViewTypeName":"Tarvello.Privacy.AdvertisingIdentifierConsentView",
         "askForConsentAutomatically":true}]},
      "LevelPlayConfigNode":{"appKey":"desktop","serviceId":"GqhZxB-iiydzEk"}})";
  }
};

TEST_F(MediationConsentTest, AdsWaitForTheFirstRunAnswerAndPassItOn) {
  Ads::IRewardedController& rewarded = Start();
  // Long enough for an advert to load several times over, so the missing init is due to the
  // unanswered dialog and not to a short wait.
  Seconds(20);
  EXPECT_EQ(Count("init(desktop)"), 0) << "the player has not answered yet";
  EXPECT_FALSE(rewarded.IsReady());
  ConsentDialog* dialog = installed.consent->Dialog();
  ASSERT_TRUE(dialog && dialog->IsShown());
  // One press answers for both consent types in the config. The choice reaches the SDK as three
  // calls, each made once, and the SDK is initialized within the next half second.
  dialog->Accept()->Clicked.Raise();
  Seconds(0.5);
  EXPECT_EQ(Count("setConsent(true)"), 1);
  EXPECT_EQ(Count("setMetaData(do_not_sell,false)"), 1);
  EXPECT_EQ(Count("setDataProcessingOptions(0,0,0)"), 1);
  EXPECT_EQ(Count("init(desktop)"), 1);
  Seconds(40);  // the retries' delays have grown meanwhile
  EXPECT_TRUE(rewarded.IsReady());
}

TEST_F(MediationTest, ARestartDuringAVideoOrAPrepareIsClean) {
  Ads::IRewardedController& first = Start();
  Seconds(0.5);  // still preparing
  // Stops in the middle of preparing. The reference from the first Start must not be used after
  // this, as a new Start returns its own controller.
  Stop();
  Seconds(1);
  Ads::IRewardedController& second = Start();
  Seconds(2);
  ASSERT_TRUE(second.IsReady());
  EXPECT_EQ(Count("init(desktop)"), 1) << "the SDK starts once per run";
  (void)first;

  second.Show("shop");
  Seconds(1);
  ASSERT_NE(Overlay(), nullptr);
  Stop();
  Overlay()->Skip()->Clicked.Raise();
  Seconds(1);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(results.empty()) << "a stopped framework hears nothing";

  Ads::IRewardedController& third = Start();
  Seconds(3);
  EXPECT_TRUE(third.IsReady());
  third.Show("shop");
  Seconds(MediationStandIn::AdvertSeconds + 1);
  // Only the third run's video counts here; a result left over from the stopped one would make it
  // two.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0]->WasRewarded());
}

}  // namespace
}  // namespace Desktop
