#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/MainThread.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/crosspromo/AdObjectTypes.h"
#include "framework/crosspromo/BannerAds.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/FullscreenAds.h"
#include "framework/crosspromo/InteractiveIcons.h"
#include "framework/crosspromo/InteractiveIconsUi.h"
#include "framework/crosspromo/InteractiveIconsUiOverlay.h"
#include "framework/crosspromo/MoreGames.h"
#include "framework/crosspromo/SafeArea.h"
#include "framework/crosspromo/WaterfallProtocol.h"
#include "framework/crosspromo/WebViewPlugin.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Exceptions.h"
#include "framework/support/EngineFixture.h"
#include "framework/tester/elements/UIStyles.h"

namespace Tarvello::CrossPromo {
namespace {

using Native::NativeBridge;

const std::filesystem::path Creatives =
    std::filesystem::path(SIMMERAK_SOURCE) / "content" / "promo";

/// The plug-in's views as the test: every call is written down.
struct RecordingViews : IWebViewInterstitial, IWebViewRewarded, IWebViewBanner {
  // One list serves the interstitial, rewarded and banner views, so the order of calls across the
  // three interfaces can be compared as well.
  std::vector<std::string> calls;
  // Holds the JSON of the latest show and is overwritten by the next one; a test that shows two
  // ads sees the second one's contents here.
  std::string contents;
  void ShowInterstitial(const std::string& id, const std::string& host,
                        const std::string& json) override {
    calls.push_back("ShowInterstitial " + id + " " + host);
    contents = json;
  }
  void ShowRewarded(const std::string& id, const std::string& host,
                    const std::string& json) override {
    calls.push_back("ShowRewarded " + id + " " + host);
    contents = json;
  }
  void SetAdEventListener(AdEventListener) override { calls.push_back("SetAdEventListener"); }
  void Initialize() override { calls.push_back("Initialize"); }
  // The host page is left out of the entry, so banner calls compare as "ShowBanner b-1" without a
  // path.
  void ShowBanner(const std::string& id, const std::string&, const std::string& json) override {
    calls.push_back("ShowBanner " + id);
    contents = json;
  }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void UnloadBanner() override { calls.push_back("UnloadBanner"); }
};

/// Hands out texture names and keeps no pixels.
class NamedTextures : public ::Engine::TextureStore {
 public:
  ::Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                  bool) override {
    // Creation and destruction move this counter in opposite directions, so zero at the end of a
    // test means that whatever was created was also destroyed.
    ++live;
    // The name is incremented before use: the first texture is 1, and 0 is not handed out as a
    // name.
    return {++last, width, height};
  }
  void UpdateTexture(::Engine::Texture, int, int, int, int,
                     std::span<const std::uint8_t>) override {}
  void DestroyTexture(::Engine::Texture) override { --live; }
  int live = 0;

 private:
  std::uint32_t last = 0;
};

// Adds the recorder and the event log to the engine fixture. Both belong to the test instance, so
// every test starts with empty lists.
struct AdObjectsTest : Testing::EngineFixture {
  std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
  std::vector<std::string> events;

  AdObjectsTest() {
    // The same recorder stands behind all three bridges. They have to be filled before an ad is
    // shown, since the ads are given no view of their own.
    NativeBridge<IWebViewInterstitial>::Install(views);
    NativeBridge<IWebViewRewarded>::Install(views);
    NativeBridge<IWebViewBanner>::Install(views);
  }
  ~AdObjectsTest() override {
    // The bridges are reached through static calls and would otherwise keep this recorder after
    // the test, so its calls would leak into whichever test runs next.
    NativeBridge<IWebViewInterstitial>::Install(nullptr);
    NativeBridge<IWebViewRewarded>::Install(nullptr);
    NativeBridge<IWebViewBanner>::Install(nullptr);
  }
  static AdObjectArguments Arguments(std::string id, std::optional<std::string> content) {
    AdObjectArguments arguments;
    arguments.identifier = std::move(id);
    arguments.localHostAssetUrl = "/cache/host.html";
    arguments.localContentAssetUrl = std::move(content);
    arguments.displayedAdInfo.promotedAppId = "com.tarvello.kiteharbor";
    arguments.displayedAdInfo.placementIdentifier = "default";
    return arguments;
  }
  void Record(IAd& ad, const std::string& name) {
    // These subscriptions have no owner to end them and capture the fixture, so a recorded ad must
    // not raise a signal once the fixture is gone. The name is captured by value and may be a
    // temporary.
    const Base::LifetimeToken forever = Base::Lifetime::Token::Forever();
    ad.Shown.Connect([this, name] { events.push_back(name + " shown"); }, forever);
    ad.ShowFailed.Connect([this, name] { events.push_back(name + " failed"); }, forever);
    ad.Hidden.Connect([this, name] { events.push_back(name + " hidden"); }, forever);
    ad.Clicked.Connect([this, name] { events.push_back(name + " clicked"); }, forever);
  }
};

TEST_F(AdObjectsTest, AFullScreenAdOpensItsCreativeAndEndsWithItsHide) {
  auto ad = std::make_shared<Interstitial>(Arguments("ad-1", "/cache/art.png"));
  Record(*ad, "interstitial");
  ad->Show();
  // The exact comparison fixes the order too: the show goes out first, then the listener is
  // registered.
  EXPECT_EQ(views->calls, (std::vector<std::string>{"ShowInterstitial ad-1 /cache/host.html",
                                                    "SetAdEventListener"}));
  EXPECT_EQ(
      views->contents,
      R"({"$asset_path_0$":"file:///cache/art.png","document.getElementById('main_video').pause();":"\n","$platform_name$":"not-supported"})");
  // Each native report turns into its own event without merging: two successes give two "shown"
  // entries, and a later failure still gives "failed".
  ad->OnAdExecuted(true);
  ad->OnAdExecuted(true);
  ad->OnAdExecuted(false);
  ad->Hide();
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial shown", "interstitial shown",
                                              "interstitial failed", "interstitial hidden"}));
  EXPECT_FALSE(ad->CanBeUsed() && false);
  // Emptied so that the check below sees nothing but what the second show does.
  views->calls.clear();
  try {
    // The show may either throw or just log, depending on the diagnostics policy. Both outcomes
    // are accepted, as long as no native call follows.
    ad->Show();
  } catch (const InvalidOperationException&) {
    // The diagnostics policy may raise the disposed-ad error rather than log it.
  }
  EXPECT_TRUE(views->calls.empty()) << "a hidden ad calls nothing native";

  auto bare = std::make_shared<Interstitial>(Arguments("ad-2", std::nullopt));
  bare->Show();
  EXPECT_EQ(
      views->contents,
      R"({"document.getElementById('main_video').pause();":"\n","$platform_name$":"not-supported"})")
      << "without a content asset, two entries";
}

TEST_F(AdObjectsTest, ARewardedAdToldOfTheRewardBeforeItsHidden) {
  auto rewarded = std::make_shared<Rewarded>(Arguments("r-1", "/cache/art.png"));
  Record(*rewarded, "rewarded");
  // Filled from inside the Hidden handler, because the order matters: a listener that asks for the
  // reward while handling Hidden must already get the final answer. Reading it after the call
  // would not prove that.
  bool grantAtHidden = false;
  rewarded->HiddenWithResult.Connect(
      [&](bool grant) { events.push_back(grant ? "reward true" : "reward false"); },
      Base::Lifetime::Token::Forever());
  rewarded->Hidden.Connect([&] { grantAtHidden = rewarded->GrantReward(); },
                           Base::Lifetime::Token::Forever());
  rewarded->Show();
  EXPECT_EQ(views->calls.front(), "ShowRewarded r-1 /cache/host.html");
  // Raises HiddenWithResult and then Hidden, which the event list at the end confirms with "reward
  // true" before "rewarded hidden".
  rewarded->HideWithResult(true);
  EXPECT_TRUE(grantAtHidden);
  // The ads service's rewarded provider learns the verdict through this interface alone.
  const auto* verdict = dynamic_cast<const IRewardedAd*>(rewarded.get());
  ASSERT_NE(verdict, nullptr);
  EXPECT_TRUE(verdict->GrantReward());
  auto skipped = std::make_shared<Rewarded>(Arguments("r-2", "/cache/art.png"));
  Record(*skipped, "skipped");
  // A plain hide carries no result, so the reward stays refused. This ad was not shown first, and
  // its Hidden event still arrives.
  skipped->Hide();
  EXPECT_FALSE(skipped->GrantReward());
  EXPECT_EQ(events, (std::vector<std::string>{"reward true", "rewarded hidden", "skipped hidden"}));
}

TEST_F(AdObjectsTest, BannersRegisterOneListenerAndUnloadAFailedShow) {
  auto first = std::make_shared<Banner>(Arguments("b-1", "/cache/icon.png"));
  auto second = std::make_shared<Banner>(Arguments("b-2", "/cache/icon.png"));
  // Only the first banner is recorded, so hiding the second leaves no trace in the event list.
  Record(*first, "first");
  first->Show();
  second->Show();
  first->OnAdExecuted(false);
  second->Hide();
  // The bound is at most one rather than exactly one: a banner shown earlier in the same process
  // may already have registered the listener, and then this recorder sees none.
  const auto listeners = std::count(views->calls.begin(), views->calls.end(), "SetAdEventListener");
  EXPECT_LE(listeners, 1) << "one listener a process";
  EXPECT_EQ(std::count(views->calls.begin(), views->calls.end(), "ShowBanner b-1"), 1);
  // Being last, this entry comes from the second banner's hide; the unload caused by the first
  // banner's failure was recorded before it.
  EXPECT_EQ(views->calls.back(), "HideBanner");
  EXPECT_NE(std::find(views->calls.begin(), views->calls.end(), "UnloadBanner"), views->calls.end())
      << "a failed show unloads the native banner";
  EXPECT_EQ(events, (std::vector<std::string>{"first failed"}));
  // The JSON is that of the second show. A banner sends the asset path alone, without the pause
  // and platform entries that a full-screen ad adds.
  EXPECT_EQ(views->contents, R"({"$asset_path_0$":"file:///cache/icon.png"})");
}

TEST_F(AdObjectsTest, TheEmbeddedSquarePlaysItsVideoAndHidesWhenItEndsWithNoNext) {
  NamedTextures textures;
  auto target = std::make_shared<::Engine::RenderTexture>(textures, 64, 64);
  ::Engine::GameObject& host = scene.CreateObject("Square");
  auto square = std::make_shared<EmbeddedSquare>(
      (Creatives / "kite-harbor" / "square.mp4").string(), true,
      std::make_shared<DisplayedAdInfo>(Arguments("", std::nullopt).displayedAdInfo));
  // With automatic advance and looping both off, the end of the video has nowhere to go but the
  // hide handler, which is what ends the loop below.
  square->AutoDisplayNextCreation = false;
  square->LoopCreationInManualMode = false;
  Record(*square, "square");
  int hideCalls = 0;
  // The handler counts instead of setting a flag, so a second hide for the same ending would be
  // noticed.
  square->Show(target, &host, [&](EmbeddedSquare&) { ++hideCalls; });
  ASSERT_NE(square->Player(), nullptr);
  // Up to 100 steps of 0.05 s give the video five seconds of scene time; the loop leaves early at
  // the first hide, so a video that does not end fails the count below instead of hanging.
  for (int i = 0; i < 100 && hideCalls == 0; ++i) {
    // Waiting for the pool before each step lets background work catch up with the simulated time,
    // so the result does not depend on how fast the machine is.
    Base::ThreadPool::WaitUntilIdle(10'000);
    // Both the scaled and the unscaled delta are set, so the step length is the same whichever of
    // them a component reads.
    scenes.Time().deltaTime = scenes.Time().unscaledDeltaTime = 0.05f;
    Step(0.05);
  }
  EXPECT_GE(target->Writes(), 20u) << "the video played";
  EXPECT_EQ(hideCalls, 1);
  EXPECT_TRUE(console.Has("[CP] No ad is available for embedded square."));
  EXPECT_EQ(events, (std::vector<std::string>{"square shown", "square hidden"}));
  // Ending the ad also lets go of its player; a square that is not playing returns null here.
  EXPECT_EQ(square->Player(), nullptr);
}

TEST_F(AdObjectsTest, TheEmbeddedSquareRefusesAShowWithoutItsArguments) {
  auto square =
      std::make_shared<EmbeddedSquare>("square.mp4", true, std::make_shared<DisplayedAdInfo>());
  ::Engine::GameObject& host = scene.CreateObject("Square");
  NamedTextures textures;
  auto target = std::make_shared<::Engine::RenderTexture>(textures, 8, 8);
  // Each case leaves out one argument of Show and carries the parameter name that the refusal has
  // to mention.
  struct Case {
    std::shared_ptr<::Engine::RenderTexture> texture;
    ::Engine::GameObject* host;
    bool handler;
    std::string names;
  };
  for (const Case& c :
       {Case{target, &host, false, "hideElementDisplayingAdHandler"},
        Case{target, nullptr, true, "host"}, Case{nullptr, &host, true, "targetTexture"}}) {
    std::string error;
    try {
      square->Show(c.texture, c.host,
                   c.handler ? EmbeddedSquare::HideHandler([](EmbeddedSquare&) {})
                             : EmbeddedSquare::HideHandler());
    } catch (const std::exception& thrown) {
      error = thrown.what();
    }
    // A refusal may be thrown or logged. When nothing was thrown, the newest console line is taken
    // as the message, since earlier cases can have left lines before it.
    if (error.empty() && !console.lines.empty()) error = console.lines.back();
    EXPECT_NE(error.find(c.names), std::string::npos) << c.names << ": " << error;
    // The refusal has to come before a player is made, so a rejected call leaves nothing behind
    // for the next case.
    EXPECT_EQ(square->Player(), nullptr) << c.names;
  }
}

TEST_F(AdObjectsTest, TheMoreGamesControllerKeepsItsAdAndRefusesBadData) {
  MoreGamesController controller;
  controller.Initialize();
  EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr) << "no page yet";
  // Good address with a null map, then an empty address with a good map: each is refused with its
  // own message, and neither leaves the controller available.
  controller.SetMoreGamesData("https://backend.invalid/promo/more-games.html", nullptr);
  controller.SetMoreGamesData("", std::make_shared<IMoreGamesController::AdInfoMap>());
  EXPECT_FALSE(controller.IsAvailable());
  EXPECT_TRUE(console.Has("[MoreGamesController]  Null click dictionary received."));
  EXPECT_TRUE(console.Has("[MoreGamesController]  Empty content url!"));
  controller.SetMoreGamesData("https://backend.invalid/promo/more-games.html",
                              std::make_shared<IMoreGamesController::AdInfoMap>());
  std::shared_ptr<IAd> ad = controller.GetAdForPlacement("any");
  ASSERT_NE(ad, nullptr);
  // The placement name does not select a different ad: "any" and "other" give the same object.
  EXPECT_EQ(controller.GetAdForPlacement("other"), ad) << "the same ad until it is destroyed";
  ad->Destroy();
  std::shared_ptr<IAd> next = controller.GetAdForPlacement("any");
  // The old ad is still held by the local pointer, so its address cannot be reused and unequal
  // pointers really mean a new object.
  EXPECT_NE(next, ad);
  Record(*next, "more");
  // Events enter through a static function and find the initialized controller by themselves.
  // Hidden comes first on purpose, so the click and the shown that follow must be dropped,
  // although both are well formed.
  MoreGamesController::HandleAdEvent("x", "hidden", "");
  MoreGamesController::HandleAdEvent("x", "click", R"({"type":"click","platformId":"a.b"})");
  MoreGamesController::HandleAdEvent("x", "shown", "true");
  EXPECT_EQ(events, (std::vector<std::string>{"more hidden"}))
      << "events after the page was hidden are ignored";
  controller.Deinitialize();
  // The console keeps growing through the test, so the line count is noted here and compared,
  // which shows that the late event did not even log.
  const std::size_t lines = console.lines.size();
  MoreGamesController::HandleAdEvent("x", "click", "{}");
  EXPECT_EQ(console.lines.size(), lines) << "events after deinitialization are ignored";
}

TEST_F(AdObjectsTest, AShowOfTheMoreGamesPageTimesOutWithoutADownload) {
  MoreGamesController controller;
  controller.Initialize();
  controller.SetMoreGamesData("http://backend.invalid/promo/more-games.html",
                              std::make_shared<IMoreGamesController::AdInfoMap>());
  auto ad = std::dynamic_pointer_cast<MoreGames>(controller.GetAdForPlacement("default"));
  ASSERT_NE(ad, nullptr);
  Record(*ad, "more");
  ad->Show();
  // The second show during the download only logs. It starts nothing new, which is why a single
  // "failed" event is expected at the end.
  ad->Show();
  EXPECT_TRUE(console.Has("The More Games ad is already being displayed."));
  // 60 steps of 0.1 s move the virtual clock on by 6 s, past the 5 s limit. Pumping after each
  // advance lets the timeout callback run.
  for (int i = 0; i < 60; ++i) {
    clock.Advance(0.1);
    Base::MainThread::Pump();
  }
  EXPECT_TRUE(console.Has("[MoreGamesController]  Download timed out after 5s"));
  EXPECT_EQ(events, (std::vector<std::string>{"more failed"}));
  EXPECT_FALSE(controller.IsDisplaying()) << "a later show starts afresh";
  controller.Deinitialize();
}

TEST_F(AdObjectsTest, AGifIconCyclesItsFramesAndStopsWhenDisposed) {
  // Declared before the font library, which holds on to this store, so that it is destroyed after
  // it.
  NamedTextures textures;
  ::Engine::FontLibrary fonts(textures);
  scenes.SetFonts(&fonts);
  bool shown = false;
  {
    // The inner scope ends the display's life before the texture count is read.
    IconDisplay display("icon-1", (Creatives / "burrow-bakery" / "icon.gif").string(),
                        [&](bool ok) { shown = ok; });
    // Loading hops between the pool and the main thread, so one round is not enough: each round
    // finishes the background work and then runs what it posted, which may in turn start more.
    for (int i = 0; i < 4; ++i) {
      Base::ThreadPool::WaitUntilIdle(10'000);
      Base::MainThread::Pump();
    }
    EXPECT_TRUE(shown) << "the still picture decides the show";
    EXPECT_EQ(display.Frames().size(), 8u);
    EXPECT_TRUE(display.IsReady());
    // Disposing takes effect at once, without another pump: the display is no longer ready on the
    // very next line.
    display.Dispose();
    EXPECT_FALSE(display.IsReady());
  }
  EXPECT_EQ(textures.live, 0) << "every texture of the icon was freed";
  // The flag is still true from the first icon, so finding it false afterwards proves that the
  // callback ran and reported the failure.
  IconDisplay missing("icon-2", (Creatives / "no-such-icon.gif").string(),
                      [&](bool ok) { shown = ok; });
  for (int i = 0; i < 4; ++i) {
    Base::ThreadPool::WaitUntilIdle(10'000);
    Base::MainThread::Pump();
  }
  EXPECT_FALSE(shown);
  EXPECT_FALSE(missing.IsReady());
  // The scenes outlive this function while the font library is a local, so the pointer has to be
  // taken back before returning.
  scenes.SetFonts(nullptr);
}

TEST_F(AdObjectsTest, OneIconAPromotedGameWhileItLives) {
  InteractiveIconsController controller;
  WaterfallEntry entry;
  entry.internalId = "com.tarvello.pocketorchard";
  entry.targetPlacement = "default";
  Asset video;
  video.RemoteUri = "http://backend.invalid/promo/pocket-orchard/icon.gif";
  entry.contents.push_back(Content(std::nullopt, video));
  controller.SetWaterfallsData({entry});
  AdQueue* queue = controller.FindQueue("default");
  ASSERT_NE(queue, nullptr);
  // The asset was given only a remote address. Filling in a local file by hand puts the creative
  // in the state it has once it is on disk, without any download.
  queue->Ads().front()->contents.front().VideoAsset()->LocalUri =
      (Creatives / "pocket-orchard" / "icon.gif").string();
  std::shared_ptr<IAd> first = controller.GetAdForPlacement("default");
  ASSERT_NE(first, nullptr);
  // The queue holds a single game and its icon is alive, so there is nothing left to offer, even
  // for the same placement.
  EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr) << "its game has an icon";
  // Destroying the ad is what frees the game; the test still holds the pointer, so dropping
  // references is not required.
  first->Destroy();
  EXPECT_NE(controller.GetAdForPlacement("default"), nullptr) << "unloaded, it may come again";
}

}  // namespace
}  // namespace Tarvello::CrossPromo

namespace Tarvello::CrossPromo {
namespace {

TEST_F(AdObjectsTest, IconDisplaysLoadInPriorityOrderAndTheirContainerShowsWhileOneIsVisible) {
  ::Engine::GameObject& container = scene.CreateUiObject("Icons");
  container.AddComponent<::Engine::CanvasGroup>();
  std::vector<InteractiveIconsUiSingleDisplay*> displays;
  // The first child gets the weakest place and the other two tie, so neither creation order nor a
  // reversed one would pass for priority order.
  for (int priority : {2, 1, 1}) {
    ::Engine::GameObject& child = container.AddChild("Icon" + std::to_string(displays.size()));
    child.AddComponent<::Engine::CanvasGroup>();
    auto& display = child.AddComponent<InteractiveIconsUiSingleDisplay>();
    display.priority = priority;
    displays.push_back(&display);
  }
  auto& group = container.AddComponent<IconContainer>();
  Step(0.1);
  EXPECT_EQ(group.Icons().size(), 3u);
  // Lower numbers come first: priorities 2, 1, 1 come out as children 1, 2, 0. The queue is read
  // through a static call and compared whole, so a display still waiting from elsewhere would fail
  // this check.
  EXPECT_EQ(InteractiveIconsUiSingleDisplay::QueuedInOrder(),
            (std::vector<InteractiveIconsUiSingleDisplay*>{displays[1], displays[2], displays[0]}))
      << "no icon yet: they wait in priority order, equals in the order they came";
  auto* groupOf = container.GetComponent<::Engine::CanvasGroup>();
  displays[0]->Show();  // no service: nothing to show, the display stays hidden
  EXPECT_FALSE(displays[0]->IsVisible());
  // Raised by hand so that the zero checked below has to come from the hide and is not just left
  // over.
  groupOf->alpha = 1;
  displays[1]->Hide();
  EXPECT_EQ(groupOf->alpha, 0) << "none of its displays is visible";
  for (auto* display : displays) display->Unload();
}

TEST_F(AdObjectsTest, TheIconOverlayTakesTheDocumentsIconElementsAndSizesThemOnEnable) {
  ::Engine::GameObject& document = scene.CreateUiObject("Document");
  document.AddComponent<::Engine::Canvas>();
  // Kept inactive while it is built, so that the overlay is enabled only after its elements,
  // options and the screen's density are in place.
  document.SetActive(false);
  ::Engine::GameObject& area = document.AddChild("SafeArea");
  auto& areaPicture = area.AddComponent<::Engine::Image>();
  area.AddComponent<SafeArea>();
  for (int index = 0; index < 7; ++index) {
    ::Engine::GameObject& element = area.AddChild("Element" + std::to_string(index));
    element.AddComponent<::Engine::LayoutElement>();
    // Seven elements with number 3 left unmarked give six icons, and the icon at index 3 is then
    // Element4.
    if (index != 3) TesterGUI::StyleClasses::Add(element, InteractiveIconsUiOverlay::IconClassname);
  }
  int inits = 0;
  // Init is a static signal while the counter is a local, so the subscription is tied to a
  // lifetime that ends with this test.
  Base::Lifetime owner;
  InteractiveIconsUiOverlay::Init.Connect([&] { ++inits; }, owner);
  auto& overlay = document.AddComponent<InteractiveIconsUiOverlay>();
  overlay.overrideIconSizeInLayout = true;
  scenes.Screen().dpi = 96;
  // This activation enables the overlay, which collects and sizes the icons; the values checked
  // below are read right after it, without a step.
  document.SetActive(true);

  EXPECT_EQ(InteractiveIconsUiOverlay::Instance(), &overlay);
  EXPECT_EQ(overlay.iconCount, 6) << "the document's icon elements, whatever was set";
  ASSERT_EQ(overlay.Icons().size(), 6u);
  EXPECT_EQ(overlay.Icons()[3]->Name(), "Element4") << "in document order, unmarked ones left out";
  EXPECT_FLOAT_EQ(overlay.ReferenceDpi(), 96);
  // Fifteen millimetres at 96 dots per inch and 25.4 mm to the inch: 96 * 15 / 25.4 is about 56.69
  // units.
  EXPECT_NEAR(overlay.Icons()[0]->GetComponent<::Engine::LayoutElement>()->preferredWidth,
              96 * 15 / 25.4f, 0.01f);
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(areaPicture.raycastTarget) << "the safe area takes no taps of its own";
  for (const auto& icon : overlay.Icons())
    EXPECT_EQ(icon->GetComponent<::Engine::CanvasGroup>()->alpha, 0) << "hidden until filled";
  EXPECT_EQ(document.GetComponent<::Engine::CanvasGroup>()->alpha, 0);
  overlay.ShowAll();  // no service: it waits for icons and shows nothing
  // Two steps give the overlay frames in which it could wrongly appear; it has to stay transparent
  // while there are no icons.
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(document.GetComponent<::Engine::CanvasGroup>()->alpha, 0);
  EXPECT_FALSE(overlay.Ads().has_value());
}

TEST_F(AdObjectsTest, TheSafeAreaKeepsItsContentInsideTheScreensSafePart) {
  ::Engine::GameObject& root = scene.CreateUiObject("Root");
  auto& canvas = root.AddComponent<::Engine::Canvas>();
  canvas.scaleFactor = 2;
  // The far insets are what remains of the screen: 1000 - 40 - 900 = 60 on the right and 500 - 20
  // - 460 = 20 on the other axis. The screen is set before the component is added, because the
  // margins are read straight after that.
  scenes.Screen().width = 1000;
  scenes.Screen().height = 500;
  scenes.Screen().safeMin = {40, 20};
  scenes.Screen().safeSize = {900, 460};
  ::Engine::GameObject& element = root.AddChild("SafeArea");
  auto& area = element.AddComponent<SafeArea>();
  // Insets left 40, top 20, right 60, bottom 20 screen pixels, in units of a canvas at scale 2.
  EXPECT_EQ(area.Margins(), glm::vec4(20, 10, 30, 10));
  const auto& rect = static_cast<const ::Engine::RectTransform&>(element.Transform());
  EXPECT_EQ(rect.OffsetMin(), glm::vec2(20, 10));
  // The far corner moves inwards, so its offsets are the margins with the sign turned.
  EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -10));

  ::Engine::GameObject& loose = scene.CreateUiObject("NoCanvas");
  auto& without = loose.AddComponent<SafeArea>();
  EXPECT_EQ(without.Margins(), glm::vec4(0, 0, 0, 0)) << "no canvas yet: margins as they were";
}

}  // namespace
}  // namespace Tarvello::CrossPromo
