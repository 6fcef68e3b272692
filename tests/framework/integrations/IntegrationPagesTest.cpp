#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Foldout.h"
#include "framework/integrations/IntegrationTesterPages.h"
#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/businesslogic/RevenueTracking.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigFoldout.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/integrations/gameservices/GameServicesConfigNode.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/integrations/metadata/ApplicationMetadataFoldout.h"
#include "framework/integrations/rateme/IRateMeService.h"
#include "framework/integrations/webconfigurator/ConfigDiffCache.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"
#include "framework/integrations/webconfigurator/WebConfiguratorRemoteConfigHandler.h"
#include "framework/integrations/webconfigurator/WebConfiguratorService.h"
#include "framework/integrations/webconfigurator/testing/RemoteConfigTesting.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"
#include "framework/tester/TesterDocument.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::Testing {
namespace {

using ::Engine::GameObject;
using WebConfigurator::Testing::SecretTestMenu;

/// A page that shows one event history.
class HistoryPage : public TesterGUI::ITesterGUIFoldout {
 public:
  explicit HistoryPage(BusinessLogic::EventHistory& history) : history(history) {}
  std::string Name() const override { return "History"; }
  void FillContent(TesterGUI::IElementFactory& factory) override {
    section = &history.GetVisualElement(factory);
    factory.Add(section->Object());
  }
  BusinessLogic::EventHistory& history;
  ::Engine::Foldout* section = nullptr;
};

TEST(EventHistoryPage, ShowsTheNewestEntriesAndStopsAtTheMenusHide) {
  ThreadUtility::SetMainThreadId();
  BusinessLogic::EventHistory history("AdImpressionTracking");
  HistoryPage page(history);
  {
    TesterDocument document;
    document.Fill(page);
    EXPECT_EQ(page.section->Caption(), "Ad Impression Tracking Event Log");
    EXPECT_TRUE(TesterDocument::Has(page.section->Object(), "Nothing logged yet."));
    for (int i = 1; i <= 25; ++i) history.AddToHistory("event " + std::to_string(i));
    EXPECT_EQ(page.section->Caption(), "Ad Impression Tracking Event Log (25)");
    const GameObject& shown = page.section->Object();
    EXPECT_TRUE(TesterDocument::Has(shown, "(5 earlier entries removed)"));
    EXPECT_FALSE(TesterDocument::Has(shown, "event 5"));
    EXPECT_TRUE(TesterDocument::Has(shown, "event 6"));
    EXPECT_TRUE(TesterDocument::Has(shown, "event 25"));
    EXPECT_FALSE(TesterDocument::Has(shown, "Nothing logged yet."));

    document.HideMenu();
    history.AddToHistory("after the menu hid");
    EXPECT_EQ(page.section->Caption(), "Ad Impression Tracking Event Log (25)");
  }
  // The page and its document are gone; the history goes on by itself.
  history.AddToHistory("later");
  EXPECT_EQ(history.TotalEvents(), 27);
  EXPECT_EQ(history.EntriesRemoved(), 7);
}

TEST(UploadMenu, ReadsItsSequenceInAnyCaseAndSpelling) {
  Base::Console::Sink previous =
      Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
  struct Case {
    const char* sequence;
    std::vector<std::string> parsed;
  };
  for (const Case& c : {Case{"br;tr", {"BR", "TR"}}, Case{"UL;DL;DR;UR;", {"TL", "BL", "BR", "TR"}},
                        Case{"BR;BR;BR;BR;BR", {"BR", "BR", "BR", "BR", "BR"}}, Case{"", {}},
                        Case{"TL;XX;BR", {}}, Case{"TL;BR;;", {}}, Case{"middle", {}}})
    EXPECT_EQ(SecretTestMenu::ParseSequence(c.sequence), c.parsed) << c.sequence;
  Base::Console::SetSink(previous);
}

TEST(UploadMenu, OpensAndClosesOnTheLastCornersOfOneDrag) {
  const glm::vec2 screen{1000, 500}, middle{500, 250};
  const glm::vec2 tl{50, 450}, tr{950, 450}, br{950, 50}, bl{50, 50};
  SecretTestMenu menu;
  menu.sequence = "TL;TR;BR";
  // Start() parses the sequence; called here the way the engine would.
  struct Starter : SecretTestMenu {
    using SecretTestMenu::Start;
  };
  static_cast<Starter&>(menu).Start();
  ASSERT_EQ(menu.SequenceArray().size(), 3u);
  // Extra corners first: only the last three count.
  for (glm::vec2 p : {bl, middle, br, middle, tl, tl, middle, tr, br}) menu.Track(p, screen);
  EXPECT_FALSE(menu.Hidden());
  EXPECT_TRUE(menu.Initialized());
  // Staying in one corner enters it once; the same drag again closes the menu.
  for (glm::vec2 p : {tl, tl + glm::vec2(5, 0), tr, br}) menu.Track(p, screen);
  EXPECT_TRUE(menu.Hidden());
  // The regions follow the screen as it is: a corner of a small window is the middle of a large.
  EXPECT_EQ(SecretTestMenu::RegionOf({950, 50}, {1000, 500}),
            SecretTestMenu::ScreenCorner::BottomRight);
  EXPECT_EQ(SecretTestMenu::RegionOf({950, 50}, {2000, 500}), SecretTestMenu::ScreenCorner::None);

  SecretTestMenu shipped;  // no sequence configured: no drag opens it
  static_cast<Starter&>(shipped).Start();
  for (glm::vec2 p : {br, middle, br, middle, br, middle, br, middle, br}) shipped.Track(p, screen);
  EXPECT_TRUE(shipped.Hidden());
}

TEST(TestRoutes, PercentEncodeTheIdTheyAreGiven) {
  using WebConfigurator::Testing::TestRouteUrl;
  EXPECT_EQ(TestRouteUrl("https://backend.invalid/api/v1/", "test/upload-config-diff", "abc-123"),
            "https://backend.invalid/api/v1/test/upload-config-diff/abc-123");
  EXPECT_EQ(
      TestRouteUrl("https://backend.invalid/api/v1/", "test/upload-time-diff", "../x?y=1#z w"),
      "https://backend.invalid/api/v1/test/upload-time-diff/..%2Fx%3Fy%3D1%23z%20w");
}

TEST(DiffReport, ReadsTheModificationTimeWithDayAndMonthSwapped) {
  using WebConfigurator::Testing::DiffDownloadDurationTestHandler;
  const auto read = DiffDownloadDurationTestHandler::ParseModificationTime("12/31/2026 23:05:09");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Base::DateTime(2026, 12, 31, 23, 5, 9));
  for (const char* bad :
       {"", "12/31/2026", "31.12.2026 10:00:00", "13/31/2026 10:00:00", "12/31/2026 25:00:00"})
    EXPECT_FALSE(DiffDownloadDurationTestHandler::ParseModificationTime(bad)) << bad;
}

TEST(MessagingNode, TakesTheValueBothPlatformsAgreeOn) {
  using Firebase::Configuration::FirebaseCloudMessagingConfigNode;
  Base::Console::Sink previous =
      Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
  struct Case {
    std::optional<std::string> android, ios;
    bool ok, value;
  };
  for (const Case& c :
       {Case{std::nullopt, std::nullopt, true, false}, Case{"", "", true, false},
        Case{std::nullopt, "True", true, true}, Case{"TRUE", "TRUE", true, true},
        Case{"true", "false", false, false}, Case{"yes", std::nullopt, false, false}}) {
    bool value = false;
    EXPECT_EQ(FirebaseCloudMessagingConfigNode::TryGetBool(c.android, c.ios, "push_manual", value),
              c.ok);
    EXPECT_EQ(value, c.value);
  }
  Base::Console::SetSink(previous);
}

/// Game services whose sign-in the test decides.
class FakeGameServices : public CoreService, public GameServices::IGameServicesService {
 public:
  void LogIn() override { ++logIns; }
  bool IsLoggedIn() const override { return loggedIn; }
  std::string DisplayName() const override { return "Chef"; }
  std::string PlayerID() const override { return "p-1"; }
  bool IsAchievementReached(const std::string& id) override { return id == "first"; }
  void ReportAchievement(const std::string& id, float percent) override {
    reported.push_back(id + "=" + std::to_string(static_cast<int>(percent)));
  }
  void ResetAchievements() override {}
  void ShowAchievements() override {}
  void GetAchievements() override { ++achievementLookups; }
  void ReportScore(std::int32_t, const std::string&) override {}
  void GetWorldRank(const std::string& board) override { ranks.push_back(board); }
  void ShowLeaderboards(GameServices::TimeScope) override {}

  bool loggedIn = false;
  int logIns = 0;
  int achievementLookups = 0;
  std::vector<std::string> reported;
  std::vector<std::string> ranks;

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

/// Remote configuration whose fetches wait until the test answers them.
class FakeRemoteConfig : public CoreService, public Firebase::IFirebaseRemoteConfigService {
 public:
  Firebase::RemoteConfigEvents& Events() override { return events; }
  bool IsRemoteConfigInitialized() const override { return true; }
  bool IsRemoteConfigLoaded() const override { return !values.empty(); }
  bool IsFetching() const override { return !waiting.empty(); }
  const Firebase::RemoteValues& RemoteConfig() const override { return values; }
  void FetchRemoteConfig() override {}
  void FetchRemoteConfig(Firebase::RemoteConfigSuccess success,
                         Firebase::RemoteConfigFailure failure) override {
    waiting.push_back({std::move(success), std::move(failure)});
  }
  Base::Task<std::optional<Firebase::RemoteValues>> FetchRemoteConfigAsync() override {
    return Base::FromResult(std::optional<Firebase::RemoteValues>(values));
  }
  /// Answers every waiting fetch with `values`, or as failed.
  void Answer(bool fetched = true) {
    for (auto& [success, failure] : std::exchange(waiting, {}))
      if (fetched)
        success(values);
      else
        failure();
  }

  Firebase::RemoteConfigEvents events;
  Firebase::RemoteValues values;
  std::vector<std::pair<Firebase::RemoteConfigSuccess, Firebase::RemoteConfigFailure>> waiting;

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

class IntegrationPagesTest : public RemoteTest {
 protected:
  IntegrationPagesTest() {
    using namespace GameServices;
    registry.Add<GameServicesDataContainer>();
    registry.Add<GameServicesConfigNode>();
    registry.Add<IGameServicesService>([](Base::TypeBuilder<IGameServicesService> type) {
      type.Named("Tarvello.GameServices.IGameServicesService")
          .Interface()
          .Implements<ICoreService>();
    });
    registry.Add<FakeGameServices>([](Base::TypeBuilder<FakeGameServices> type) {
      type.Named("Tests.FakeGameServices")
          .Inherits<CoreService>()
          .Implements<IGameServicesService>();
    });
    using namespace WebConfigurator::Configuration;
    registry.Add<PlatformVersionConfig>();
    registry.Add<WebRequestConfiguration>();
    registry.Add<WebConfiguratorConfigNode>();
    registry.Add<RemoteDiffConfigNode>();
    registry.Add<WebConfigurator::WebConfiguratorRemoteConfigHandler>();
    registry.Add<WebConfigurator::WebConfiguratorService>();
    using Firebase::Configuration::RemoteConfigEditorMode;
    registry.Add<RemoteConfigEditorMode>([](Base::TypeBuilder<RemoteConfigEditorMode> type) {
      type.Named("Tarvello.Firebase.Configuration.RemoteConfigEditorMode")
          .Value("Disabled", RemoteConfigEditorMode::Disabled);
    });
    registry.Add<Firebase::Configuration::OverrideKeyValuePair>();
    registry.Add<Firebase::Configuration::FirebaseRemoteConfigConfigNode>();
    Web::WebClients::SetClient(&http);
    http.SetRoute("backend.invalid", [this](const ::Engine::HttpRequest& request) {
      sent.push_back(request);
      ::Engine::HttpReply reply;
      reply.outcome = ::Engine::HttpOutcome::Success;
      reply.status = 200;
      reply.body = answer;
      reply.headers = replyHeaders;
      return reply;
    });
  }
  ~IntegrationPagesTest() override { Web::WebClients::SetClient(nullptr); }

  /// Installs the remote-config service that the test answers, before the start.
  void WithRemoteConfig() {
    registry.Add<Firebase::IFirebaseRemoteConfigService>(
        [](Base::TypeBuilder<Firebase::IFirebaseRemoteConfigService> type) {
          type.Named("Tarvello.Firebase.IFirebaseRemoteConfigService")
              .Interface()
              .Implements<ICoreService>()
              .Marker(ServiceIdentifyingType{});
        });
    registry.Add<FakeRemoteConfig>([](Base::TypeBuilder<FakeRemoteConfig> type) {
      type.Named("Tests.FakeRemoteConfig")
          .Inherits<CoreService>()
          .Implements<Firebase::IFirebaseRemoteConfigService>();
    });
  }
  FakeRemoteConfig& Remote() { return *Core::GetService<FakeRemoteConfig>(); }

  void Settle() {
    for (int i = 0; i < 4; ++i) {
      http.Pump();
      Pump();
    }
  }
  FakeGameServices& Games() { return *Core::GetService<FakeGameServices>(); }

  ::Engine::HttpClient http;
  std::vector<::Engine::HttpRequest> sent;
  std::string answer = R"({"kitchen":{"stars":9},"diffInfo":{"diffUuid":"d1"}})";
  std::vector<::Engine::HttpHeader> replyHeaders;
  TesterDocument document;
};

const char* kShipped = R"({
  "servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.WebConfigurator.WebConfiguratorRemoteConfigHandler"},
  "BuildInfo":{"version":"0.1.0"},
  "ConfigServiceConfigNode":{"panelApplicationId":"simmerak","waitForConsentBeforeDiffDownload":false,
    "platformVersionConfigs":[{"platformName":"Linux","versionName":"0.1.0",
                               "platformVersionConfigUuid":"v 1/2"}]},
  "GameServices":{"androidLeaderboards":[{"Name":"stars","Id":"L1"}],
                  "androidAchievements":[{"Name":"first","Id":"A1"},{"Name":"","Id":"A2"}]},
  "kitchen":{"stars":3}})";

TEST_F(IntegrationPagesTest, TheWebConfiguratorPageDownloadsAndAppliesADiff) {
  Start(kShipped);
  Settle();
  answer = R"({"kitchen":{"stars":12},"diffInfo":{"diffUuid":"d2"}})";
  WebConfigurator::RemoteConfigTesterGui page;
  GameObject& content = document.Fill(page);
  EXPECT_TRUE(TesterDocument::Has(content, "Tester Mode Status: Off"));
  EXPECT_TRUE(TesterDocument::Has(content, "Download status: : Unknown"));
  TesterDocument::Press(content, "Toggle Tester Mode");
  EXPECT_TRUE(TesterDocument::Has(content, "Tester Mode Status: On"));
  TesterDocument::Press(content, "Download remote config");
  Settle();
  EXPECT_EQ(page.LastManualDownloadResult(), std::optional<bool>(true));
  EXPECT_EQ(Core::GetConfig()->GetPropertyTree("kitchen")->GetProperty("stars")->Value(), "12");
  bool success = false;
  for (const std::string& text : TesterDocument::Texts(content))
    success = success || text.starts_with("Download status: : Success (");
  EXPECT_TRUE(success);
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().body.find("\"tester-mode\":\"true\""), std::string::npos)
      << sent.back().body;
  WebConfigurator::TesterModeController::SetTesterModeEnabled(false);

  // A download that ends after the menu has hidden writes into nothing.
  TesterDocument::Press(content, "Download remote config");
  document.HideMenu();
  Settle();
  for (const std::string& text : TesterDocument::Texts(content))
    EXPECT_FALSE(text.starts_with("Download status: : Success")) << text;
}

/// A start-up handler of another remote configuration than the web configurator's.
class OtherHandler : public IRemoteConfigHandler {
 public:
  bool IsAwaitable() const override { return false; }
  void Initialize(std::function<void()> continuation) override {
    if (continuation) continuation();
  }
  void Deinitialize(std::function<void()> continuation) override {
    if (continuation) continuation();
  }
};

TEST_F(IntegrationPagesTest, ADownloadWithAnotherHandlerFailsOnThePageAtOnce) {
  registry.Add<OtherHandler>([](Base::TypeBuilder<OtherHandler> type) {
    type.Named("Tests.OtherHandler").Implements<IRemoteConfigHandler>();
  });
  Start(R"({"servicesFacade":{"remoteConfigHandlerTypeName":"Tests.OtherHandler"},
            "ConfigServiceConfigNode":{"waitForConsentBeforeDiffDownload":false}})");
  Settle();
  WebConfigurator::RemoteConfigTesterGui page;
  GameObject& content = document.Fill(page);
  TesterDocument::Press(content, "Download remote config");
  EXPECT_EQ(page.LastManualDownloadResult(), std::optional<bool>(false));
  bool failure = false;
  for (const std::string& text : TesterDocument::Texts(content))
    failure = failure || text.starts_with("Download status: : Failure (");
  EXPECT_TRUE(failure) << "the page does not wait for an answer that cannot come";
  EXPECT_TRUE(
      Logged("Current remote config handler instance is not "
             "WebConfiguratorRemoteConfigHandler"));
  Settle();
  EXPECT_TRUE(sent.empty()) << "nothing is downloaded";
}

TEST_F(IntegrationPagesTest, TheUploadGoesToTheTestRouteWithTheStoredPatch) {
  Start(kShipped);
  Settle();
  WebConfigurator::Testing::UploadConfigDiffService upload;
  std::filesystem::remove(folder / ConfigTools::LastPatchFilename);
  upload.SendRequestUploadConfigDiff();
  EXPECT_TRUE(Logged("Resource \"" + (folder / ConfigTools::LastPatchFilename).string() +
                     "\" is read as null, please check if file exist."));
  EXPECT_EQ(upload.Request(), nullptr);

  std::ofstream(folder / ConfigTools::LastPatchFilename) << R"({"kitchen":{"stars":4}})";
  const std::size_t before = sent.size();
  upload.SendRequestUploadConfigDiff();
  Settle();
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back().url, "https://backend.invalid/api/v1/test/upload-config-diff/v%201%2F2");
  EXPECT_EQ(sent.back().body, R"({"kitchen":{"stars":4}})");
  EXPECT_EQ(upload.Request(), nullptr) << "a finished upload is forgotten";
}

TEST_F(IntegrationPagesTest, TheAutomaticUploadIsTriedOncePerInstallAndTheMenuNeedsASequence) {
  registry.Add<WebConfigurator::Testing::UploadConfigDiffService>();
  WithRemoteConfig();
  Start(kShipped);
  Settle();
  std::ofstream(folder / ConfigTools::LastPatchFilename) << R"({"kitchen":{"stars":4}})";
  Remote().values = {{"SEND_CONFIG", "True"}, {"ENABLE_SEND_CONFIG_MENU", "true"}};
  const std::size_t before = sent.size();
  for (int start = 0; start < 2; ++start) {
    WebConfigurator::Testing::UploadConfig upload;
    upload.Initialize();
    Remote().Answer();
    Settle();
  }
  ASSERT_EQ(sent.size(), before + 1) << "the second start finds the mark and uploads nothing";
  EXPECT_EQ(sent.back().url, "https://backend.invalid/api/v1/test/upload-config-diff/v%201%2F2");
  EXPECT_EQ(prefs->GetString("uploadConfig"), "UPLOADED");
  // The switch puts the hidden menu in the game; without a configured sequence it cannot open.
  const std::vector<SecretTestMenu*> menus =
      Engine::EngineContext::Scenes()->FindComponents<SecretTestMenu>();
  ASSERT_FALSE(menus.empty());
  document.Step();
  EXPECT_TRUE(menus.front()->SequenceArray().empty());
  EXPECT_TRUE(menus.front()->Hidden());
}

TEST_F(IntegrationPagesTest, TheDiffReportFollowsAppliedDiffsOnceAndNamesTheDiff) {
  WithRemoteConfig();
  answer = R"({"kitchen":{"stars":5}})";  // the start's own download leaves the diff's name
  Start(std::string(kShipped).insert(1, R"("diffInfo":{"diffUuid":"d 1/2"},)"));
  Settle();
  replyHeaders = {{"ModificationTimeStamp", "12/31/2026 10:20:30"}};
  Web::WebRequest diff("https://backend.invalid/api/v1/runtime/get-diff");
  diff.Send();
  Settle();
  const std::size_t before = sent.size();
  Remote().values = {{"SEND_TIME_DIFF", "TRUE"}};
  WebConfigurator::Testing::DiffDownloadDurationTestHandler handler;
  for (int report = 0; report < 2; ++report) {
    handler.TrySendDiffDownloadReport(diff);
    Remote().Answer();
    Settle();
  }
  ASSERT_EQ(sent.size(), before + 2);
  EXPECT_EQ(sent.back().url, "https://backend.invalid/api/v1/test/upload-time-diff/d%201%2F2");
  EXPECT_NE(sent.back().body.find("\"modificationTimeStamp\":\"2026-12-31T10:20:30"),
            std::string::npos)
      << sent.back().body;
  // Two reports, one subscription: a diff applied later sends one report more.
  Core::GetConfig()
      ->GetConfigNode<WebConfigurator::Configuration::RemoteDiffConfigNode>("diffInfo")
      ->UpdatedExternally.Raise();
  Settle();
  EXPECT_EQ(sent.size(), before + 3);
}

TEST_F(IntegrationPagesTest, TheRemoteValuesPageListensOnceAndOnlyWhileTheMenuShows) {
  WithRemoteConfig();
  Start(R"({"core_firebaseRemoteConfig":{"overrideValues":[]}})");
  Firebase::FirebaseRemoteConfigFoldout page;
  document.Fill(page);
  GameObject& content = document.Fill(page);  // laid out again
  EXPECT_EQ(Remote().events.RemoteConfigUpdated.Count(), 1u);
  Remote().events.RemoteConfigUpdated.Raise({{"speed", "2"}}, {"speed"});
  EXPECT_TRUE(TesterDocument::Has(content, "Remote Values (1)"));
  EXPECT_EQ(TesterDocument::Count(content, "speed"), 1);

  TesterDocument::Press(content, "Fetch Remote Config");
  EXPECT_TRUE(TesterDocument::Has(content, "Remote Values (0)")) << "cleared while it fetches";
  Remote().Answer(false);
  EXPECT_TRUE(TesterDocument::Has(content, "Fetch failed."));

  // Closed, the page hears no update and a late answer writes into nothing.
  TesterDocument::Press(content, "Fetch Remote Config");
  document.HideMenu();
  EXPECT_EQ(Remote().events.RemoteConfigUpdated.Count(), 0u);
  Remote().values = {{"speed", "3"}};
  Remote().Answer();
  EXPECT_FALSE(TesterDocument::Has(content, "Remote Values (1)"));
}

TEST_F(IntegrationPagesTest, TheGameServicesPageFollowsSignInOnceAndNeverStacksButtons) {
  Start(kShipped);
  GameServices::GameServicesFoldout page;
  document.Fill(page);
  GameObject& content = document.Fill(page);  // laid out again: still one subscription each
  page.UpdateAchievements();
  page.UpdateAchievements();
  EXPECT_EQ(TesterDocument::Count(content, "Achievements"), 2) << "the section and one button";
  EXPECT_TRUE(TesterDocument::Has(content, "Logged out"));

  Games().loggedIn = true;
  Games().LogInSuccessful.Raise();
  EXPECT_EQ(Games().achievementLookups, 1);
  EXPECT_TRUE(TesterDocument::Has(content, "Name: Chef"));
  EXPECT_TRUE(TesterDocument::Has(content, "PlayerID: p-1"));
  page.UpdateAchievements();
  EXPECT_TRUE(TesterDocument::Has(content, "first Reached: True"));
  EXPECT_TRUE(TesterDocument::Has(content, "Null key."));
  TesterDocument::Press(content, "Set 100");
  EXPECT_EQ(Games().reported, std::vector<std::string>{"first=100"});
  TesterDocument::Press(content, "Open stars");
  EXPECT_EQ(Games().ranks, std::vector<std::string>{"stars"});

  // Once the menu hides, a later sign-in reaches no page.
  document.HideMenu();
  Games().LogInFailed.Raise();
  EXPECT_EQ(Games().achievementLookups, 1);
}

/// The platform's review flow, counting its launches.
class FakeRateMe : public CoreService, public RateMe::IRateMeService {
 public:
  void LaunchReviewFlow() override { ++launches; }
  void LaunchReviewFlow(std::function<void()> callback) override {
    ++launches;
    if (callback) callback();
  }
  int launches = 0;

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

TEST_F(IntegrationPagesTest, TheRateMePageLaunchesTheReviewFlow) {
  registry.Add<RateMe::IRateMeService>([](Base::TypeBuilder<RateMe::IRateMeService> type) {
    type.Named("Tarvello.RateMe.IRateMeService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<FakeRateMe>([](Base::TypeBuilder<FakeRateMe> type) {
    type.Named("Tests.FakeRateMe").Inherits<CoreService>().Implements<RateMe::IRateMeService>();
  });
  Start(kShipped);
  RateMe::RateMeFoldout page;
  TesterDocument::Press(document.Fill(page), "Launch Review Flow");
  EXPECT_EQ(Core::GetService<FakeRateMe>()->launches, 1);
}

TEST_F(IntegrationPagesTest, TheMetadataPageShowsTheStoreIdOnlyWhereItIsConfigured) {
  using namespace ApplicationMetadata;
  registry.Add<IApplicationMetadataService>(
      [](Base::TypeBuilder<IApplicationMetadataService> type) {
        type.Named("Tarvello.ApplicationMetadata.IApplicationMetadataService")
            .Interface()
            .Implements<ICoreService>()
            .Marker(ServiceIdentifyingType{});
      });
  registry.Add<ApplicationMetadataService>();
  registry.Add<ApplicationMetadataConfigNode>();
  struct Case {
    const char* config;
    bool configured;
  };
  for (const Case& c :
       {Case{R"({"core_applicationMetadata":{"appStoreId":"id-42"}})", true}, Case{"{}", false}}) {
    if (Core::IsInitialized()) Core::Deinitialize();
    Start(c.config);
    TesterGUI::ApplicationMetadataFoldout page;
    GameObject& content = document.Fill(page);
    EXPECT_TRUE(TesterDocument::Has(content, "App identifier")) << c.config;
    EXPECT_EQ(TesterDocument::Has(content, "id-42"), c.configured) << c.config;
    EXPECT_EQ(TesterDocument::Has(content, "AppStore Id (meta)"), c.configured) << c.config;
    EXPECT_EQ(TesterDocument::Has(
                  content, "StoreApplicationIdentifier: No metadata service or value not set"),
              !c.configured)
        << c.config;
  }
}

TEST_F(IntegrationPagesTest, OverrideMarksFollowTheInstallsSwitch) {
  Start(R"({"core_firebaseRemoteConfig":{"overrideValues":[
      {"key":"A","value":"1"},{"key":"B","value":"2","enabled":false},{"key":"","value":"3"}]}})");
  auto node =
      Core::GetConfig()->GetConfigNode<Firebase::Configuration::FirebaseRemoteConfigConfigNode>(
          Firebase::Configuration::FirebaseRemoteConfigConfigNode::ConfigKey);
  using Firebase::FirebaseRemoteConfigFoldout;
  struct Case {
    bool use;
    const char* key;
    const char* marked;
  };
  for (const Case& c : {Case{false, "A", "v [Override Available]"}, Case{false, "C", "v"},
                        Case{true, "A", "v [Override]"}, Case{true, "B", "v [Override Available]"},
                        Case{true, "C", "v"}}) {
    node->SetUseOverrideValues(c.use);
    EXPECT_EQ(FirebaseRemoteConfigFoldout::MarkedValue(*node, c.key, "v"), c.marked) << c.key;
  }
  // Without the remote-config service the page says so and stops.
  FirebaseRemoteConfigFoldout page;
  EXPECT_TRUE(
      TesterDocument::Has(document.Fill(page), "Firebase remote config service not available."));
}

}  // namespace
}  // namespace Tarvello::Testing
