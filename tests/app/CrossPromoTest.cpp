#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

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
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdResults.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/crosspromo/CrossPromoProviders.h"
#include "framework/crosspromo/AdUnitControllers.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/CrossPromoWaterfallSource.h"
#include "framework/crosspromo/FullscreenAds.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/ConfigTools.h"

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
  static inline ScriptedRewardedAd* last = nullptr;
  /// The ad on screen, between its `Show` and its hiding.
  static inline ScriptedRewardedAd* showing = nullptr;
  explicit ScriptedRewardedAd(CrossPromo::AdObjectArguments arguments)
      : info(std::move(arguments.displayedAdInfo)) {
    last = this;
  }
  ~ScriptedRewardedAd() override {
    if (last == this) last = nullptr;
    if (showing == this) showing = nullptr;
  }
  std::shared_ptr<CrossPromo::IAdInfo> DisplayedAdInfo() const override {
    return std::make_shared<CrossPromo::DisplayedAdInfo>(info);
  }
  void Show() override {
    showing = this;
    OnAdExecuted(true);
  }
  void OnAdExecuted(bool success) override {
    if (!success) return ShowFailed();
    Impress();
    Shown();
  }
  void Impress() override {
    if (impressed) return;
    impressed = true;
    Tarvello::Core::GetService<CrossPromo::CrossPromoService>()->ExecuteImpression(
        CrossPromo::AdUnit::Rewarded, DisplayedAdInfo(), true);
  }
  void HideWithResult(bool grantReward) override {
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

constexpr const char* kOfflineFile = "cross-promo-offline-cached-response.json";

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
    CrossPromoWaterfallSource::CachedWaterfallsResponsesDict().clear();
    Base::Clock::SetCurrent(nullptr);
  }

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

  template <typename F>
  bool RunUntil(Application& game, F done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      Base::MainThread::WaitForPosted(5);
      Testing::SettledStep(game, clock);
    }
    return done();
  }

  static CrossPromoService* Service() { return Tarvello::Core::GetService<CrossPromoService>(); }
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
  fs::path creatives = creativesFolder.Path();
  std::shared_ptr<Backend::Promotion> promotion = std::make_shared<Backend::Promotion>(creatives);
  std::function<std::optional<Engine::HttpReply>(const Engine::HttpRequest&)> fault;
};

int ImpressionHits(const Backend::Promotion& promotion) {
  int hits = 0;
  for (const auto& [target, count] : promotion.AllHits())
    if (target.starts_with("/promo/impression/brine")) hits += count;
  return hits;
}

TEST_F(CrossPromoGame, WithoutANetworkTheKeptOfflineAdPaysAndItsImpressionArrivesOnceBack) {
  {
    Application game(Settings());
    Route(game);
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
  ASSERT_NE(ScriptedRewardedAd::last, nullptr);
  EXPECT_TRUE(provider.IsOfflineFill());
  EXPECT_EQ(provider.State(), Tarvello::Advertisements::AdState::Showing);
  ScriptedRewardedAd::last->HideWithResult(true);
  EXPECT_EQ(provider.State(), Tarvello::Advertisements::AdState::Finished);
  EXPECT_TRUE(provider.CurrentResult()->WasSuccess());
  EXPECT_TRUE(provider.CurrentResult()->WasRewarded());

  RunUntil(
      game, [] { return false; }, 120);
  EXPECT_EQ(ImpressionHits(*promotion), 0);
  game.Http().SetOffline(false);
  // The game starts its framework again once the network is back; the impression the stopped
  // service could not deliver goes out from the new one, once.
  ASSERT_TRUE(RunUntil(
      game, [&] { return ImpressionHits(*promotion) > 0; }, 6000));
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
    reply.outcome = Engine::HttpOutcome::Success;
    reply.status = 200;
    reply.body = "<html>a captive portal</html>";
    return reply;
  };
  Application game(Settings());
  Route(game);
  ASSERT_TRUE(RunUntil(game, [&] { return OfflineAdReady(); }));
  EXPECT_EQ(ReadAll(OfflineFile()), kept);
  EXPECT_FALSE(fs::exists(OfflineFile().string() + ".new"));
}

TEST_F(CrossPromoGame, OnlyTheLiveServiceQueriesAcrossRestartsWithTheServerDownThenUp) {
  bool down = true;
  fault = [&](const Engine::HttpRequest&) -> std::optional<Engine::HttpReply> {
    if (!down) return std::nullopt;
    Engine::HttpReply reply;
    reply.outcome = Engine::HttpOutcome::ConnectionError;
    reply.error = "the promotion server is down";
    return reply;
  };
  Application game(Settings());
  Route(game);
  ASSERT_TRUE(RunUntil(game, [] { return Service() && Service()->IsInitialized(); }));
  auto restart = [&] {
    bool restarted = false;
    Tarvello::Core::Deinitialize(
        [&] { Tarvello::Core::Initialize([&](bool) { restarted = true; }); });
    return RunUntil(game, [&] { return restarted; });
  };
  for (int cycle = 0; cycle < 2; ++cycle) ASSERT_TRUE(restart()) << cycle;
  RunUntil(
      game, [] { return false; }, 120);
  down = false;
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

// The rewarded unit on its mixing selector with a cross-promotion interval of 2, given by a
// patch: the mediation stand-in (which fills online, its card paying once its count runs out)
// and cross-promotion (the promotion stand-in's game, shown by the scripted view) take turns,
// and every video pays once.
TEST_F(CrossPromoGame, OnTheMixingSelectorVideosInARowTakeTurnsAndEachPaysOnce) {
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
      int callbacks = 0;
      rewarded->Show(
          [&](std::shared_ptr<Tarvello::Advertisements::IRewardedAdResult> result) {
            ++callbacks;
            if (result->WasRewarded()) ++paid;
            served.push_back(result->ProviderType() ? result->ProviderType()->Name() : "none");
          },
          "default");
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
    EXPECT_EQ(ImpressionHits(*promotion), 2) << "one impression for each cross-promotion video";
    EXPECT_TRUE(game.Framework().Stop());
  }
  CrossPromo::InstallFullscreenAds();
  Tarvello::ConfigTools::SetLocalPatch("");
}

}  // namespace
}  // namespace App
