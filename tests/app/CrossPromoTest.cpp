/*
 * Runs the whole game against an in-process promotion host and follows cross-promotion from the
 * queue request to the ad, its reward and its impression. Route sends the host's requests through
 * an optional fault and then to the Backend::Promotion object, whose hit counts tell the tests
 * what really arrived. RunUntil moves the virtual clock until a condition holds or its frames run
 * out. The response cache, the ad factories and the local configuration patch belong to the
 * process and not to a game, so tests that touch them have to put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SettledStep.h"
#include "app/Application.h"
#include "app/Framework.h"
#include "app/InProcessBackend.h"
#include "backend/Promotion.h"
#include "base/Clock.h"
#include "base/Console.h"
#include "base/MainThread.h"
#include "base/reflection/Type.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Background.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdResults.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/MoreGamesController.h"
#include "framework/ads/crosspromo/CrossPromoProviders.h"
#include "framework/crosspromo/AdUnitControllers.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/CrossPromoWaterfallSource.h"
#include "framework/crosspromo/FullscreenAds.h"
#include "framework/crosspromo/InteractiveIcons.h"
#include "framework/crosspromo/InteractiveIconsUiOverlay.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/crosspromo/SafeArea.h"
#include "framework/crosspromo/WaterfallProtocol.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/privacy/Consent.h"
#include "framework/tester/elements/UIStyles.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Tarvello::CrossPromo::AdUnit;
using Tarvello::CrossPromo::CrossPromoService;
using Tarvello::CrossPromo::CrossPromoWaterfallSource;

namespace CrossPromo = Tarvello::CrossPromo;

/// A rewarded ad whose web view is the test: it shows at once, counts its impression through
/// the service as the real one does, and is hidden when told, with or without its reward.
class ScriptedRewardedAd : public CrossPromo::IWebViewAd, public CrossPromo::IRewardedAd {
 public:
  // The ad made most recently, shown or not. It is not owned here, so it must not be kept across
  // steps in which the ad may be released.
  static inline ScriptedRewardedAd* last = nullptr;
  /// The ad on screen, between its `Show` and its hiding.
  static inline ScriptedRewardedAd* showing = nullptr;
  explicit ScriptedRewardedAd(CrossPromo::AdObjectArguments arguments)
      : info(std::move(arguments.displayedAdInfo)) {
    last = this;
  }
  ~ScriptedRewardedAd() override {
    // Each pointer is cleared only while it still names this object. A newer ad may have taken the
    // place already, and the end of the older one must not wipe it.
    if (last == this) last = nullptr;
    if (showing == this) showing = nullptr;
  }
  std::shared_ptr<CrossPromo::IAdInfo> DisplayedAdInfo() const override {
    return std::make_shared<CrossPromo::DisplayedAdInfo>(info);
  }
  void Show() override {
    // Set before the events are raised, so that code reached from Shown already finds the ad on
    // screen.
    showing = this;
    OnAdExecuted(true);
  }
  // A failure reports ShowFailed and counts no impression. A success counts the impression first
  // and raises Shown after it.
  void OnAdExecuted(bool success) override {
    if (!success) return ShowFailed();
    Impress();
    Shown();
  }
  void Impress() override {
    // One ad object counts one impression, however often it is asked to. A second impression in a
    // test's count therefore comes from another ad or from a repeated delivery.
    if (impressed) return;
    impressed = true;
    Tarvello::Core::GetService<CrossPromo::CrossPromoService>()->ExecuteImpression(
        CrossPromo::AdUnit::Rewarded, DisplayedAdInfo(), true);
  }
  void HideWithResult(bool grantReward) override {
    // The grant is stored and the ad taken off screen before Hidden is raised, because whoever
    // handles that event may ask GrantReward at once. Hide goes through here too and gives no
    // reward.
    grant = grantReward;
    if (showing == this) showing = nullptr;
    Hidden();
  }
  void Hide() override { HideWithResult(false); }
  void Click() override {}
  void Destroy() override {}
  void MarkDestroyed() override {}
  void AddTrackingParam(const std::string& key, const std::string& value) override {
    if (info.trackingEvents) info.trackingEvents->AddParameter(key, value);
  }
  void Click(const std::string&, const std::vector<std::string>&) override {}
  void Impress(const std::string&, const std::vector<std::string>&) override {}
  bool GrantReward() const override { return grant; }

 private:
  CrossPromo::DisplayedAdInfo info;
  bool impressed = false;
  bool grant = false;
};

// The file in the game's data folder that holds the offline queue's reply. Tests wait for it by
// this name, so it has to match the name the game writes.
constexpr const char* kOfflineFile = "cross-promo-offline-cached-response.json";

// Reads in binary, so two results compare byte for byte. A file that cannot be opened gives an
// empty string and no error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The whole game headless, its promotion host answered in-process by a stand-in over a
/// catalogue of one promoted game, with faults the test may inject in front of it.
class CrossPromoGame : public ::testing::Test {
 protected:
  CrossPromoGame() {
    Base::Clock::SetCurrent(&clock);
    fs::create_directories(creatives / "brine");
    Write("brine/rewarded.html", "<html><body>Brine Bay</body></html>");
    Write("brine/rewarded.png", "placeholder");
    Write("catalogue.json", R"({
      "games": [{"id": "brine", "name": "Brine Bay", "bundleId": "com.emberbanquet.brinebay",
                 "assets": [{"format": "htmlRewardedFormat", "file": "brine/rewarded.html"},
                            {"format": "videoRewardedFormat", "file": "brine/rewarded.png"}]}],
      "queues": {"offline": ["brine"], "default": ["brine"]}
    })");
    // Each game below stands for a new run of the program: nothing kept in memory between.
    CrossPromoWaterfallSource::CachedWaterfallsResponsesDict().clear();
  }
  ~CrossPromoGame() override {
    // The cache is static, so replies left in it would reach the next test run by the same
    // process.
    CrossPromoWaterfallSource::CachedWaterfallsResponsesDict().clear();
    Base::Clock::SetCurrent(nullptr);
  }

  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next line runs. The folder has to exist already: the stream does not create one, and a failed
  // write is not reported.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(creatives / name, std::ios::binary) << text;
  }

  Options Settings() const {
    Options options;
    options.headless = true;
    options.size = {640, 360};
    options.dataDir = data.Path();
    options.content = SIMMERAK_CONTENT;
    options.drawEachFrame = false;
    return options;
  }

  /// Answers the promotion host with the stand-in, unless `fault` answers first.
  void Route(Application& game) {
    auto standIn = InProcessPromotionRoute(promotion);
    game.Http().SetRoute("promo.invalid", [this, standIn](const Engine::HttpRequest& request) {
      if (fault)
        if (std::optional<Engine::HttpReply> reply = fault(request)) return *reply;
      return standIn(request);
    });
  }

  // The condition is tested before each step and once more for the result, so it must bear being
  // called again after it has come true. A condition that is always false simply runs the given
  // number of frames; at 60 frames a second, the default 600 are ten seconds of game time.
  template <typename F>
  bool RunUntil(Application& game, F done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      // Virtual time moves as fast as the loop turns, so each step first gives work posted to the
      // main thread a chance to arrive. Without the pause the frames could run out before a reply
      // made on another thread was seen.
      Base::MainThread::WaitForPosted(5);
      Testing::SettledStep(game, clock);
    }
    return done();
  }

  static CrossPromoService* Service() { return Tarvello::Core::GetService<CrossPromoService>(); }
  // Usable as a condition from the very first frame: the missing or unfinished service is ruled
  // out before its rewarded unit is asked.
  static bool OfflineAdReady() {
    CrossPromoService* service = Service();
    return service && service->IsInitialized() &&
           service->GetAdUnitController(AdUnit::Rewarded)->IsAdAvailableForPlacement("offline");
  }
  fs::path OfflineFile() const { return fs::path(data.Path()) / kOfflineFile; }
  int QueueHits() const { return promotion->Hits("/api/runtime/queue"); }

  Base::VirtualClock clock;
  Engine::Testing::ScratchFolder data;
  Engine::Testing::ScratchFolder creativesFolder;
  // Members are initialised in the order they are declared, so this has to stay below the folder
  // it is taken from and above `promotion`, which is built from it.
  fs::path creatives = creativesFolder.Path();
  std::shared_ptr<Backend::Promotion> promotion = std::make_shared<Backend::Promotion>(creatives);
  std::function<std::optional<Engine::HttpReply>(const Engine::HttpRequest&)> fault;
};

// Adds up the hits of brine's impression links. Links that differ only in their parameters are
// separate targets, hence the sum. A fragment such as "gaid=" with an identifier narrows the count
// to the links carrying it; without one, all of brine's impressions count.
int ImpressionHits(const Backend::Promotion& promotion, const std::string& fragment = {}) {
  int hits = 0;
  for (const auto& [target, count] : promotion.AllHits())
    if (target.starts_with("/promo/impression/brine") && target.find(fragment) != std::string::npos)
      hits += count;
  return hits;
}

/// Presses the button named `name`; false while there is none on screen.
bool Press(Application& game, const char* name) {
  Engine::GameObject* object = game.Scenes().Find(name);
  auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  if (!button) return false;
  // Raises the event itself and sends no pointer input, so the button's place on screen and
  // whatever lies over it do not matter.
  button->Clicked.Raise();
  return true;
}

/// Rewarded ads are the test's own from here on, until the object goes and the real views come
/// back. Made after the game, whose registration installs the real ones.
struct ScriptedRewardedAds {
  // Both steps are needed: the factory decides which object is made for the rewarded unit, and the
  // registration tells the service which unit that class belongs to.
  ScriptedRewardedAds() {
    CrossPromo::AdObjects::Install(CrossPromo::AdUnit::Rewarded, [](auto arguments) {
      return std::make_shared<ScriptedRewardedAd>(std::move(arguments));
    });
    CrossPromoService::RegisterAdClass(typeid(ScriptedRewardedAd), CrossPromo::AdUnit::Rewarded);
  }
  // Declared after the game in the tests that use it, this object is destroyed first, so the usual
  // views are back before the game itself goes.
  ~ScriptedRewardedAds() { CrossPromo::InstallFullscreenAds(); }
};

/// The player reviews the consent and declines it; the advertising identifier's consent is asked
/// again afterwards, as a service that needs it would, and now comes back denied.
Base::Task<> ReviewConsent(Tarvello::Privacy::IConsentService* consent) {
  // The second question is put only after the consent screen opened by the first has been
  // answered, so it meets the new choice and not the old one.
  co_await consent->OpenConsentManagementAsync();
  co_await consent->AskForConsentAsync(Tarvello::Privacy::ConsentType::AdvertisingIdentifier);
}

// One line for each target with its count, used as the message when an expectation on the counts
// fails.
std::string AllHits(const Backend::Promotion& promotion) {
  std::string text;
  for (const auto& [target, count] : promotion.AllHits())
    text += target + " x" + std::to_string(count) + "\n";
  return text;
}

// The first game, in its own scope, leaves the offline reply on disk. The second starts with the
// memory cache emptied and no network, so what it offers has to come from what the first one kept.
TEST_F(CrossPromoGame, WithoutANetworkTheKeptOfflineAdPaysAndItsImpressionArrivesOnceBack) {
  {
    Application game(Settings());
    Route(game);
    // Waits for the ad and for the file, since either may come first and the second run depends on
    // the file.
    ASSERT_TRUE(RunUntil(game, [&] { return OfflineAdReady() && fs::exists(OfflineFile()); }));
    EXPECT_TRUE(game.Framework().Stop());
  }
  CrossPromoWaterfallSource::CachedWaterfallsResponsesDict().clear();
  CrossPromo::AdObjects::Install(CrossPromo::AdUnit::Rewarded, [](auto arguments) {
    return std::make_shared<ScriptedRewardedAd>(std::move(arguments));
  });
  CrossPromoService::RegisterAdClass(typeid(ScriptedRewardedAd), CrossPromo::AdUnit::Rewarded);
  Application game(Settings());
  Route(game);
  game.Http().SetOffline(true);
  ASSERT_TRUE(RunUntil(game, [&] { return OfflineAdReady(); }));

  Tarvello::Advertisements::CrossPromoRewardedProvider provider;
  provider.Prepare("default");
  ASSERT_TRUE(
      RunUntil(game, [&] { return provider.State() == Tarvello::Advertisements::AdState::Ready; }));
  provider.Show("default");
  // No frame is run from here to the last check of the result. The scripted ad raises its events
  // inside Show and HideWithResult, so the provider has to pass through Showing to Finished within
  // those calls.
  ASSERT_NE(ScriptedRewardedAd::last, nullptr);
  EXPECT_TRUE(provider.IsOfflineFill());
  EXPECT_EQ(provider.State(), Tarvello::Advertisements::AdState::Showing);
  ScriptedRewardedAd::last->HideWithResult(true);
  EXPECT_EQ(provider.State(), Tarvello::Advertisements::AdState::Finished);
  EXPECT_TRUE(provider.CurrentResult()->WasSuccess());
  EXPECT_TRUE(provider.CurrentResult()->WasRewarded());

  // Two seconds of game time without a network, in which no impression may reach the host.
  RunUntil(
      game, [] { return false; }, 120);
  EXPECT_EQ(ImpressionHits(*promotion), 0);
  game.Http().SetOffline(false);
  // The game starts its framework again once the network is back; the impression the stopped
  // service could not deliver goes out from the new one, once.
  ASSERT_TRUE(RunUntil(
      game, [&] { return ImpressionHits(*promotion) > 0; }, 6000));
  // Ten more seconds after the first arrival, so that a second delivery of the same impression
  // would show in the count.
  RunUntil(
      game, [] { return false; }, 600);
  EXPECT_EQ(ImpressionHits(*promotion), 1);
  CrossPromo::AdObjects::Install(CrossPromo::AdUnit::Rewarded, nullptr);
}

TEST_F(CrossPromoGame, TheOfflineReplyIsKeptAndABadReplyLaterLeavesItAndItsAdAsTheyWere) {
  std::string kept;
  {
    Application game(Settings());
    Route(game);
    ASSERT_TRUE(RunUntil(game, [&] { return OfflineAdReady() && fs::exists(OfflineFile()); }));
    kept = ReadAll(OfflineFile());
    EXPECT_NE(kept.find("com.emberbanquet.brinebay"), std::string::npos);
    EXPECT_TRUE(game.Framework().Stop());
  }
  CrossPromoWaterfallSource::CachedWaterfallsResponsesDict().clear();
  // The next run gets a 200 whose body is no reply at all.
  fault = [](const Engine::HttpRequest& request) -> std::optional<Engine::HttpReply> {
    if (request.url.find("/api/runtime/queue") == std::string::npos) return std::nullopt;
    Engine::HttpReply reply;
    // The transport reports full success, so nothing but the body itself can give the reply away
    // as unusable.
    reply.outcome = Engine::HttpOutcome::Success;
    reply.status = 200;
    reply.body = "<html>a captive portal</html>";
    return reply;
  };
  Application game(Settings());
  Route(game);
  // No usable queue reply arrives in this run, so an ad that becomes ready rests on the reply kept
  // by the first run.
  ASSERT_TRUE(RunUntil(game, [&] { return OfflineAdReady(); }));
  EXPECT_EQ(ReadAll(OfflineFile()), kept);
  EXPECT_FALSE(fs::exists(OfflineFile().string() + ".new"));
}

TEST_F(CrossPromoGame, OnlyTheLiveServiceQueriesAcrossRestartsWithTheServerDownThenUp) {
  bool down = true;
  fault = [&](const Engine::HttpRequest&) -> std::optional<Engine::HttpReply> {
    // `down` is captured by reference, so setting it to false further on brings the server back
    // without routing again.
    if (!down) return std::nullopt;
    Engine::HttpReply reply;
    reply.outcome = Engine::HttpOutcome::ConnectionError;
    reply.error = "the promotion server is down";
    return reply;
  };
  Application game(Settings());
  Route(game);
  ASSERT_TRUE(RunUntil(game, [] { return Service() && Service()->IsInitialized(); }));
  // The new start is made from the callback of the teardown, so the two never overlap. `restarted`
  // says that the start-up has ended, whatever result it reported, and the whole gives false if
  // that takes more than 600 frames.
  auto restart = [&] {
    bool restarted = false;
    Tarvello::Core::Deinitialize(
        [&] { Tarvello::Core::Initialize([&](bool) { restarted = true; }); });
    return RunUntil(game, [&] { return restarted; });
  };
  // With the first start, three services are made while the server is down, and the restart after
  // the outage makes a fourth. Had the earlier ones kept their queries going, the count at the end
  // would be above one.
  for (int cycle = 0; cycle < 2; ++cycle) ASSERT_TRUE(restart()) << cycle;
  RunUntil(
      game, [] { return false; }, 120);
  down = false;
  // Taken before another frame runs, so every request let through from now on counts towards the
  // difference.
  const int before = QueueHits();
  // The services torn down while the server was away send nothing once it is back; the one
  // started now asks for its offline queue once.
  ASSERT_TRUE(restart());
  ASSERT_TRUE(RunUntil(
      game, [&] { return OfflineAdReady(); }, 2000));
  RunUntil(
      game, [] { return false; }, 600);
  EXPECT_EQ(QueueHits() - before, 1);
}

TEST_F(CrossPromoGame, AfterConsentIsWithdrawnTrackingLinksCarryZerosForTheAdvertisingId) {
  Application game(Settings());
  Route(game);
  // After the game registered its own ad classes, which install theirs.
  ScriptedRewardedAds scripted;
  // Remembers that the press was made. RunUntil asks its condition again after it has come true,
  // and by then the dialog may be gone, so Press alone would answer false.
  bool accepted = false;
  ASSERT_TRUE(RunUntil(
      game, [&] { return accepted = accepted || Press(game, "ConsentAccept"); }, 3000));
  // Waits for an ad as well as for the identifier, so that the first showAndCount finds something
  // to show.
  auto hasIdentifier = [] {
    return Service() && Service()->IsInitialized() &&
           Service()->CachedAdvertisingId() != CrossPromoService::UnknownAdvertisingId &&
           Service()->IsAdAvailable(AdUnit::Rewarded, "default");
  };
  ASSERT_TRUE(RunUntil(game, hasIdentifier));
  const std::string identifier = Service()->CachedAdvertisingId();
  auto adReady = [] {
    return Service()->IsAdAvailable(AdUnit::Rewarded, "default") ||
           Service()->IsAdAvailable(AdUnit::Rewarded, "offline");
  };
  // Shows an ad from the default placement, or from the offline one if there is none, and gives
  // all impressions so far that carry `gaid`, not just the one of this showing. That is why the
  // last expectation can ask for the first identifier again and still want 1. With no ad at all
  // the result is -1, which no count can equal.
  auto showAndCount = [&](const std::string& gaid) {
    std::shared_ptr<CrossPromo::IAd> ad = Service()->GetAd(AdUnit::Rewarded, "default");
    if (!ad) ad = Service()->GetAd(AdUnit::Rewarded, "offline");
    if (!ad) return -1;
    ad->Show();
    RunUntil(
        game, [] { return false; }, 60);
    return ImpressionHits(*promotion, "gaid=" + gaid);
  };
  EXPECT_EQ(showAndCount(identifier), 1) << identifier << "\n" << AllHits(*promotion);

  // Kept to the end of the test, since the spawned task is bound to it and waits over many frames
  // for the dialog to be answered.
  Base::Lifetime review;
  Base::Spawn(ReviewConsent(Tarvello::Core::GetService<Tarvello::Privacy::IConsentService>()),
              review);
  bool declined = false;
  ASSERT_TRUE(RunUntil(game, [&] { return declined = declined || Press(game, "ConsentDecline"); }));
  // The ad is shown only after the service has dropped the identifier; shown earlier, its link
  // could still carry the old one.
  ASSERT_TRUE(RunUntil(game, [] {
    return Service()->CachedAdvertisingId() == CrossPromoService::UnknownAdvertisingId;
  })) << "the withdrawn identifier is still kept";
  ASSERT_TRUE(RunUntil(game, adReady));
  EXPECT_EQ(showAndCount(CrossPromoService::UnknownAdvertisingId), 1) << AllHits(*promotion);
  EXPECT_EQ(ImpressionHits(*promotion, "gaid=" + identifier), 1) << "the identifier went no more";
}

TEST_F(CrossPromoGame, AConfigurationAskingForBannersAloneStillQueries) {
  std::vector<std::string> queries;
  // Used here to listen: it notes the body of each queue request and then lets the request
  // through.
  fault = [&](const Engine::HttpRequest& request) -> std::optional<Engine::HttpReply> {
    if (request.url.find("/api/runtime/queue") != std::string::npos)
      queries.push_back(request.body);
    return std::nullopt;
  };
  // Set before the game is made, so that its start-up already reads the patched configuration.
  Tarvello::ConfigTools::SetLocalPatch(R"({"CrossPromoWaterfallSourceConfigNode": {
      "queryForBanners": true, "queryForEmbeddedSquare": false, "queryForInterstitials": false,
      "queryForRewarded": false, "queryForMoreGames": false, "queryForInteractiveIcons": false}})");
  {
    Application game(Settings());
    Route(game);
    RunUntil(game, [&] { return !queries.empty(); });
  }
  // The patch is taken back before the first assertion, which would leave the test on failure and
  // let the patch reach the tests after it.
  Tarvello::ConfigTools::SetLocalPatch("");
  ASSERT_FALSE(queries.empty());
  // The quotation marks are part of the search, so only the whole word as a JSON string matches,
  // not a longer name that contains it.
  EXPECT_NE(queries.front().find("\"banner\""), std::string::npos) << queries.front();
  EXPECT_EQ(queries.front().find("\"rewarded\""), std::string::npos) << queries.front();
}

TEST_F(CrossPromoGame, ACreativeIsFetchedAgainAfterAConnectionFailureButNotAfterARefusal) {
  fs::create_directories(creatives / "reef");
  Write("reef/rewarded.html", "<html><body>Reef Runner</body></html>");
  Write("reef/rewarded.png", "placeholder");
  Write("catalogue.json", R"({
    "games": [
      {"id": "brine", "name": "Brine Bay", "bundleId": "com.emberbanquet.brinebay",
       "assets": [{"format": "htmlRewardedFormat", "file": "brine/rewarded.html"},
                  {"format": "videoRewardedFormat", "file": "brine/rewarded.png"}]},
      {"id": "kelp", "name": "Kelp Keep", "bundleId": "com.emberbanquet.kelpkeep",
       "assets": [{"format": "htmlRewardedFormat", "file": "kelp/rewarded.html"},
                  {"format": "videoRewardedFormat", "file": "kelp/rewarded.png"}]},
      {"id": "reef", "name": "Reef Runner", "bundleId": "com.emberbanquet.reefrunner",
       "assets": [{"format": "htmlRewardedFormat", "file": "reef/rewarded.html"},
                  {"format": "videoRewardedFormat", "file": "reef/rewarded.png"}]}],
    "queues": {"offline": ["brine", "kelp", "reef"], "default": ["brine", "kelp", "reef"]}
  })");
  // brine's page fails twice for want of a connection, kelp's is missing on the server (404)
  // and reef's never gets through.
  std::map<std::string, int> asked;
  // Counts requests for the three rewarded pages alone. Pictures, queues and everything else pass
  // through uncounted.
  fault = [&](const Engine::HttpRequest& request) -> std::optional<Engine::HttpReply> {
    for (const char* game : {"brine", "kelp", "reef"}) {
      if (request.url.find(std::string("/promo/creatives/") + game + "/rewarded.html") ==
          std::string::npos)
        continue;
      const int attempt = ++asked[game];
      if (std::string(game) == "kelp" || (std::string(game) == "brine" && attempt > 2))
        return std::nullopt;
      Engine::HttpReply reply;
      reply.outcome = Engine::HttpOutcome::ConnectionError;
      reply.error = "the connection dropped";
      return reply;
    }
    return std::nullopt;
  };
  Application game(Settings());
  Route(game);
  // Every pause of the back-off has passed after two minutes.
  RunUntil(
      game, [] { return false; }, 120 * 60);
  EXPECT_EQ(asked["brine"], 3);
  EXPECT_EQ(asked["kelp"], 1);
  // The first attempt and then every retry allowed, as none of them gets through.
  EXPECT_EQ(asked["reef"], 1 + CrossPromo::AssetsDownloadManager::MaximumRetries);
  EXPECT_TRUE(OfflineAdReady()) << "brine's page arrived";
}

TEST(PromotionStandIn, ServesTheBannerPageAtTheShippedDefaultAddress) {
  const CrossPromo::CrossPromoWaterfallSourceConfigNode node;
  ASSERT_TRUE(node.bannerHtmlContainer.starts_with("https://promo.invalid/"))
      << node.bannerHtmlContainer;
  Engine::HttpRequest request;
  request.url = node.bannerHtmlContainer;
  const Engine::HttpReply reply = InProcessPromotionRoute(
      std::make_shared<Backend::Promotion>(fs::path(SIMMERAK_CONTENT) / "promo"))(request);
  EXPECT_EQ(reply.status, 200) << node.bannerHtmlContainer;
  EXPECT_NE(reply.body.find("<html"), std::string::npos);
}

/// The whole game over the shipped promotion catalogue and its creatives.
class ShippedPromotion : public CrossPromoGame {
 protected:
  ShippedPromotion() {
    promotion = std::make_shared<Backend::Promotion>(fs::path(SIMMERAK_CONTENT) / "promo");
  }
  // Hides the base's function and does not override it. The tests of this fixture call it by name
  // from a derived class, so they get the larger window.
  Options Settings() const {
    Options options = CrossPromoGame::Settings();
    options.size = {1280, 720};
    return options;
  }
  // Counts only click links that contain "/0?"; hits on other click links are left out.
  int ClickHits() const {
    int hits = 0;
    for (const auto& [target, count] : promotion->AllHits())
      if (target.starts_with("/promo/click/") && target.find("/0?") != std::string::npos)
        hits += count;
    return hits;
  }
};

/// A document across the top of the screen: a safe area holding a row of `count` icon
/// elements, on a canvas above the game.
Engine::GameObject& IconDocument(Engine::SceneManager& scenes, int count) {
  Engine::GameObject& root = scenes.PersistentScene().CreateUiObject("PromoIcons");
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = 31000;
  Engine::GameObject& area = root.AddChild("SafeArea");
  area.AddComponent<Tarvello::CrossPromo::SafeArea>();
  Engine::GameObject& row = area.AddChild("Row");
  auto& rowRect = static_cast<Engine::RectTransform&>(row.Transform());
  // The row is stretched along the top edge and hung from its own top middle. The size of -40
  // makes it 40 units narrower than its parent, 20 on each side, and the position puts it 20 units
  // below the edge.
  rowRect.SetAnchors({0, 1}, {1, 1});
  rowRect.SetPivot({0.5f, 1});
  rowRect.SetSizeDelta({-40, 140});
  rowRect.SetAnchoredPosition({0, -20});
  auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
  layout.spacing = 24;
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  // Spare width is not shared out among the icons, so each keeps the width its layout element asks
  // for and the group stays in the middle.
  layout.childForceExpandWidth = layout.childForceExpandHeight = false;
  for (int index = 0; index < count; ++index) {
    Engine::GameObject& icon = row.AddChild("Icon" + std::to_string(index));
    icon.AddComponent<Engine::LayoutElement>();
    // The overlay recognises the elements it may fill by this style class.
    Tarvello::TesterGUI::StyleClasses::Add(
        icon, Tarvello::CrossPromo::InteractiveIconsUiOverlay::IconClassname);
  }
  return root;
}

/// A tap at the middle of `element`, as the window reports one.
void Tap(Application& game, const Engine::GameObject& element) {
  const auto& rect = static_cast<const Engine::RectTransform&>(element.Transform());
  // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the element.
  const auto corners = rect.WorldCorners();
  const glm::vec2 screen =
      Engine::Canvas::Of(element)->WorldToScreen((corners[0] + corners[2]) / 2.0f);
  const float height = static_cast<float>(game.Window().PixelSize().y);
  for (auto type : {Engine::InputEventType::PointerDown, Engine::InputEventType::PointerUp}) {
    Engine::InputEvent event;
    event.type = type;
    event.held = type == Engine::InputEventType::PointerDown;
    // Window positions count y from the top and canvas positions from the bottom: in a window 720
    // high, a screen y of 700 becomes 20. Both events are only queued here, so the caller has to
    // run frames for the tap to take effect.
    event.position = {screen.x, height - screen.y};
    event.screenPosition = screen;
    game.Window().Inject(event);
  }
}

TEST_F(ShippedPromotion, TheIconOverlayShowsOneIconAGameInItsElementsAndPassesTapsOn) {
  Application game(Settings());
  Route(game);
  bool accepted = false;
  RunUntil(
      game, [&] { return accepted = accepted || Press(game, "ConsentAccept"); }, 3000);
  ASSERT_TRUE(RunUntil(
      game, [] { return Service() && Service()->IsAdAvailable(AdUnit::InteractiveIcon); }, 3000));
  // The first icon is ready; the others come a moment later.
  RunUntil(
      game, [] { return false; }, 300);
  // In a window 1280 wide, 60 + 1160 leaves 60 free on the right as well, and the full height is
  // safe. This gives the margins (60, 0, 60, 0) expected below.
  game.Scenes().Screen().safeMin = {60, 0};
  game.Scenes().Screen().safeSize = {1160, 720};
  Engine::GameObject& document = IconDocument(game.Scenes(), 4);
  // The document is inactive while the overlay is added, so the size option is already set when
  // the component wakes with it.
  document.SetActive(false);
  auto& overlay = document.AddComponent<Tarvello::CrossPromo::InteractiveIconsUiOverlay>();
  overlay.overrideIconSizeInLayout = true;
  document.SetActive(true);
  overlay.ShowAll();
  auto shown = [&] {
    auto* group = document.GetComponent<Engine::CanvasGroup>();
    return group && group->alpha == 1;
  };
  ASSERT_TRUE(RunUntil(game, shown, 600));
  EXPECT_EQ(overlay.iconCount, 4) << "as many as the document has";
  ASSERT_EQ(overlay.Icons().size(), 4u);
  // Fifteen millimetres at 25.4 to the inch: at 160 dots per inch, for example, about 94.5 units.
  const float side = overlay.ReferenceDpi() * 15 / 25.4f;
  int withPicture = 0;
  for (const auto& icon : overlay.Icons()) {
    EXPECT_NEAR(icon->GetComponent<Engine::LayoutElement>()->preferredWidth, side, 0.01f);
    const bool picture = static_cast<bool>(Engine::BackgroundImage(*icon));
    withPicture += picture;
    // Four elements share three games, so one stays without a picture. It must be invisible but
    // keeps its place in the row, as its width is checked like the others'.
    EXPECT_EQ(icon->GetComponent<Engine::CanvasGroup>()->alpha, picture ? 1 : 0) << icon->Name();
  }
  EXPECT_EQ(withPicture, 3) << "the catalogue promotes three games, each once";
  const auto* area = document.GetComponentInChildren<Tarvello::CrossPromo::SafeArea>();
  EXPECT_EQ(area->Margins(), glm::vec4(60, 0, 60, 0));
  if (const char* dir = std::getenv("SIMMERAK_SHOT_DIR")) {
    game.Draw();
    game.Renderer().SaveScreenshot(fs::path(dir) / "promo-icon-overlay.png");
  }

  Tap(game, *overlay.Icons().front());
  RunUntil(
      game, [&] { return ClickHits() > 0; }, 300);
  EXPECT_EQ(ClickHits(), 1);
  // Unloading takes effect within the call: the ads are dropped and the document is hidden with no
  // frame in between.
  overlay.UnloadAll();
  EXPECT_FALSE(overlay.Ads().has_value());
  EXPECT_EQ(document.GetComponent<Engine::CanvasGroup>()->alpha, 0);
}

TEST_F(ShippedPromotion, TheAdsServiceHasAMoreGamesUnitFilledByCrossPromotion) {
  Application game(Settings());
  Route(game);
  ASSERT_TRUE(RunUntil(game, [] { return Service() && Service()->IsInitialized(); }));
  auto* ads = Tarvello::Core::GetService<Tarvello::Advertisements::AdvertisementsService>();
  ASSERT_NE(ads, nullptr);
  auto* moreGames = Tarvello::Advertisements::GetCrossPromoMoreGamesController(*ads);
  ASSERT_NE(moreGames, nullptr);
  const auto providers = moreGames->Providers();
  ASSERT_EQ(providers.size(), 1u);
  auto* provider =
      dynamic_cast<Tarvello::Advertisements::CrossPromoMoreGamesProvider*>(providers.front().get());
  ASSERT_NE(provider, nullptr);
  // The game asks for no more-games page, so there is none to show.
  provider->AddTrackingParameter("mark", "kept");
  // With nothing to show, the call must still end in a result. The provider goes to ShowFailed at
  // once, and the result is of the unit's own type and names the placement asked for, so the
  // caller can tell what failed.
  provider->Show("menu");
  EXPECT_EQ(provider->State(), Tarvello::Advertisements::AdState::ShowFailed);
  EXPECT_FALSE(provider->IsOfflineFill());
  ASSERT_NE(provider->CurrentResult(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Tarvello::Advertisements::MoreGamesResult>(
                provider->CurrentResult()),
            nullptr);
  EXPECT_EQ(provider->CurrentResult()->Placement(), "menu");
}

// The game's rewarded unit without a network: the mediation stand-in has no fill, so the video
// is a cross-promotion ad from the kept offline reply; it pays once watched, and its impression
// reaches the promotion stand-in once the network is back.
TEST_F(CrossPromoGame, WithoutANetworkTheRewardedUnitPlaysACrossPromotionAdAndPaysOnce) {
  Application game(Settings());
  Route(game);
  ScriptedRewardedAds scripted;
  bool accepted = false;
  ASSERT_TRUE(RunUntil(
      game, [&] { return accepted = accepted || Press(game, "ConsentAccept"); }, 3000));
  ASSERT_TRUE(RunUntil(game, [&] { return OfflineAdReady() && fs::exists(OfflineFile()); }));
  // Unlike the provider made by hand in the first offline test, this goes through the controller
  // the game itself uses, which chooses the provider.
  auto* ads = Tarvello::Core::GetService<Tarvello::Advertisements::IAdvertisementsService>();
  ASSERT_NE(ads, nullptr);
  Tarvello::Advertisements::IRewardedController* rewarded = ads->GetRewardedController();
  ASSERT_NE(rewarded, nullptr);
  game.Http().SetOffline(true);
  std::vector<std::string> served;
  int paid = 0;
  int callbacks = 0;
  ASSERT_TRUE(RunUntil(
      game, [&] { return rewarded->IsReady(); }, 3600));
  rewarded->Show(
      [&](std::shared_ptr<Tarvello::Advertisements::IRewardedAdResult> result) {
        ++callbacks;
        if (result->WasRewarded()) ++paid;
        served.push_back(result->ProviderType() ? result->ProviderType()->Name() : "none");
      },
      "default");
  // Ends either way: the scripted ad is on screen, or the unit has called back without one. The
  // second case then fails at the next line and not after all the frames.
  RunUntil(
      game, [&] { return callbacks > 0 || ScriptedRewardedAd::showing != nullptr; }, 900);
  ASSERT_NE(ScriptedRewardedAd::showing, nullptr) << "no cross-promotion ad came";
  ScriptedRewardedAd::showing->HideWithResult(true);
  ASSERT_TRUE(RunUntil(
      game, [&] { return callbacks > 0; }, 900));
  // Two more seconds, so that a second callback or payment for the same video would be seen.
  RunUntil(
      game, [] { return false; }, 120);
  EXPECT_EQ(served, std::vector<std::string>{"CrossPromoRewardedProvider"});
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(ImpressionHits(*promotion), 0) << "nothing leaves without a network";
  game.Http().SetOffline(false);
  ASSERT_TRUE(RunUntil(
      game, [&] { return ImpressionHits(*promotion) > 0; }, 6000));
  RunUntil(
      game, [] { return false; }, 600);
  EXPECT_EQ(ImpressionHits(*promotion), 1);
  EXPECT_EQ(paid, 1) << "paid once";
}

// The rewarded unit on its mixing selector with a cross-promotion interval of 2, given by a
// patch: the mediation stand-in (which fills online, its card paying once its count runs out)
// and cross-promotion (the promotion stand-in's game, shown by the scripted view) take turns,
// and every video pays once.
TEST_F(CrossPromoGame, OnTheMixingSelectorVideosInARowTakeTurnsAndEachPaysOnce) {
  // With an interval of 2, every second video is a cross-promotion one: videos 0 and 2 come from
  // the mediation and videos 1 and 3 from cross-promotion.
  Tarvello::ConfigTools::SetLocalPatch(
      R"({"ZelkitSelectorConfigNode":{"rewardedVideoConfiguration":{"cpAdInterval":2}}})");
  {
    Application game(Settings());
    Route(game);
    // After the game's own registration, which installs the real views.
    CrossPromo::AdObjects::Install(CrossPromo::AdUnit::Rewarded, [](auto arguments) {
      return std::make_shared<ScriptedRewardedAd>(std::move(arguments));
    });
    CrossPromoService::RegisterAdClass(typeid(ScriptedRewardedAd), CrossPromo::AdUnit::Rewarded);
    ASSERT_TRUE(RunUntil(game, [&] { return game.Scenes().Find("ConsentAccept") != nullptr; }));
    game.Scenes().Find("ConsentAccept")->GetComponent<Engine::Button>()->Press();
    auto* ads = Tarvello::Core::GetService<Tarvello::Advertisements::IAdvertisementsService>();
    ASSERT_NE(ads, nullptr);
    Tarvello::Advertisements::IRewardedController* rewarded = ads->GetRewardedController();
    ASSERT_NE(rewarded, nullptr);
    std::vector<std::string> served;
    int paid = 0;
    for (int video = 0; video < 4; ++video) {
      ASSERT_TRUE(RunUntil(
          game, [&] { return rewarded->IsReady(); }, 3600))
          << video;
      // Counted anew for each video. The sixty frames at the end of the round keep a late second
      // callback within the round it belongs to, while this variable still exists.
      int callbacks = 0;
      rewarded->Show(
          [&](std::shared_ptr<Tarvello::Advertisements::IRewardedAdResult> result) {
            ++callbacks;
            if (result->WasRewarded()) ++paid;
            served.push_back(result->ProviderType() ? result->ProviderType()->Name() : "none");
          },
          "default");
      // One second is enough for the scripted ad to appear. A mediation video shows none, so this
      // wait may run out, and the longer one below then covers its countdown.
      RunUntil(
          game, [&] { return callbacks > 0 || ScriptedRewardedAd::showing != nullptr; }, 60);
      if (ScriptedRewardedAd::showing) ScriptedRewardedAd::showing->HideWithResult(true);
      ASSERT_TRUE(RunUntil(
          game, [&] { return callbacks > 0; }, 900))
          << video << " after " << ::testing::PrintToString(served) << ", the unit "
          << Tarvello::Advertisements::StateName(rewarded->State());
      RunUntil(
          game, [] { return false; }, 60);
      EXPECT_EQ(callbacks, 1) << video;
    }
    EXPECT_EQ(served, (std::vector<std::string>{
                          "LevelPlayRewardedProvider", "CrossPromoRewardedProvider",
                          "LevelPlayRewardedProvider", "CrossPromoRewardedProvider"}));
    EXPECT_EQ(paid, 4);
    EXPECT_EQ(ImpressionHits(*promotion), 2) << "one impression for each cross-promotion video:\n"
                                             << AllHits(*promotion);
    EXPECT_TRUE(game.Framework().Stop());
  }
  // Done after the game has gone: both the ad factory and the patch outlive it and would otherwise
  // shape the tests that follow.
  CrossPromo::InstallFullscreenAds();
  Tarvello::ConfigTools::SetLocalPatch("");
}

}  // namespace
}  // namespace App
