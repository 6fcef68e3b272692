/*
 * Drives the desktop cross-promotion web views through their native bridges and compares the
 * events they report with exact strings. The fixture answers requests to the host promo.invalid
 * from the creatives folder on disk, lays the views over a 1920 by 1080 screen, and has the four
 * ad bridges append to one shared list of events. A test shows a creative, lets frames run so that
 * loading, layout and drawing can happen, taps at window positions, and then reads the list.
 * Nothing moves on between calls to Frames, so each test decides how much time a creative has had.
 * The last test needs no fixture, as it checks only how page text is filled.
 */
#include "desktop/CrossPromoWebViews.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebView.h"
#include "framework/crosspromo/WebViewPlugin.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/support/EngineFixture.h"

namespace Desktop {
namespace {

namespace CrossPromo = Tarvello::CrossPromo;
using Tarvello::Native::NativeBridge;

const std::filesystem::path Creatives =
    std::filesystem::path(SIMMERAK_SOURCE) / "content" / "promo";

/// Hands out texture names and keeps no pixels.
class NamedTextures : public ::Engine::TextureStore {
 public:
  ::Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                  bool) override {
    // Counts up before returning, so the first texture is 1 and 0 is never handed out.
    return {++last, width, height};
  }
  void UpdateTexture(::Engine::Texture, int, int, int, int,
                     std::span<const std::uint8_t>) override {}
  void DestroyTexture(::Engine::Texture) override {}

 private:
  std::uint32_t last = 0;
};

std::string Contents(const std::string& asset) {
  return R"({"$asset_path_0$":"file://)" + asset +
         R"(","document.getElementById('main_video').pause();":"\n","$platform_name$":"googlePlay"})";
}

struct CrossPromoWebViewsTest : Tarvello::Testing::EngineFixture {
  // Declared ahead of the font library that is built on it: members are constructed in this order
  // and destroyed in reverse.
  NamedTextures textures;
  ::Engine::FontLibrary fonts{textures};
  ::Engine::UiSystem ui{scenes};
  ::Engine::DrawList list;
  ::Engine::HttpClient http;
  std::shared_ptr<CrossPromoWebViews> views;
  // One line per event, in order of arrival across the four kinds of advert, so a test can compare
  // order as well as content.
  std::vector<std::string> events;

  CrossPromoWebViewsTest() {
    // Tap turns y over against this same height of 1080; change the two together.
    scenes.Screen().width = 1920;
    scenes.Screen().height = 1080;
    scenes.SetFonts(&fonts);
    // The promotion host's creative files, as the stand-in backend serves them.
    http.SetRoute("promo.invalid", [](const ::Engine::HttpRequest& request) {
      ::Engine::HttpReply reply;
      // Cut off the front of the URL to leave a path inside the creatives folder:
      // ".../promo/creatives/kite-harbor/art.png" becomes "kite-harbor/art.png". A requested URL
      // must be at least as long as this prefix, since substr throws when it starts past the end.
      const std::string prefix = "https://promo.invalid/promo/creatives/";
      std::ifstream file(Creatives / request.url.substr(prefix.size()), std::ios::binary);
      // The stream tests false when the file did not open, so a file that does not exist comes
      // back as a 404 and not as an empty success.
      reply.outcome = file ? ::Engine::HttpOutcome::Success : ::Engine::HttpOutcome::ProtocolError;
      reply.status = file ? 200 : 404;
      if (file) reply.body.assign(std::istreambuf_iterator<char>(file), {});
      return reply;
    });
    views = std::make_shared<CrossPromoWebViews>(scenes, &http);
    CrossPromoWebViews::Install(views);
    // Makes a listener that joins kind, id, event and data with spaces. An event without data
    // therefore ends in a space, as "banner first override " does. Only the pointer to the kind is
    // kept, which is enough because the callers pass string literals.
    auto record = [this](const char* kind) {
      return
          [this, kind](const std::string& id, const std::string& event, const std::string& data) {
            events.push_back(std::string(kind) + " " + id + " " + event + " " + data);
          };
    };
    NativeBridge<CrossPromo::IWebViewInterstitial>::Get()->SetAdEventListener(
        record("interstitial"));
    NativeBridge<CrossPromo::IWebViewRewarded>::Get()->SetAdEventListener(record("rewarded"));
    NativeBridge<CrossPromo::IWebViewBanner>::Get()->SetAdEventListener(record("banner"));
    NativeBridge<CrossPromo::IWebViewMoreGames>::Get()->SetAdEventListener(record("moregames"));
  }
  ~CrossPromoWebViewsTest() override {
    // This runs in the destructor's body because the members, textures and fonts among them, are
    // destroyed only after it ends.
    CrossPromoWebViews::Remove();
    views.reset();
    Step(0.01);  // frees the views' objects while the textures they drew with are still here
  }

  // Runs whole frames at 1/30 of a second unless told otherwise, so Frames(30) is one second of
  // game time. Canvases are updated and drawn after the step, as they would be in a running game.
  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) {
      // Work passes from the thread pool to the HTTP client to the main thread, and what arrives
      // there may start more work. Three rounds let such a chain get further within one frame.
      for (int round = 0; round < 3; ++round) {
        Base::ThreadPool::WaitUntilIdle(10'000);
        http.Pump();
        Base::MainThread::Pump();
      }
      scenes.Time().deltaTime = scenes.Time().unscaledDeltaTime = static_cast<float>(seconds);
      Step(seconds);
      list.Clear();
      ui.UpdateCanvases();
      ui.Draw(list);
      list.Finish();
    }
  }
  // Takes a point with y counted down from the top of the window and passes on y counted up from
  // the bottom: {960, 1030} arrives as {960, 50}. The view's handler is called directly, so
  // nothing checks whether the view is in front or active.
  void Tap(::Engine::WebView& view, glm::vec2 window) {
    ::Engine::PointerEvent event;
    event.position = {window.x, 1080 - window.y};
    view.OnPointerClick(event);
  }
};

TEST_F(CrossPromoWebViewsTest, ARewardedCreativePaysOnlyOnceItsTimeHasRun) {
  const std::string art = (Creatives / "kite-harbor" / "art.png").string();
  const std::string host = (Creatives / "kite-harbor" / "landscape.html").string();
  auto* rewarded = NativeBridge<CrossPromo::IWebViewRewarded>::Get();
  rewarded->ShowRewarded("early", host, Contents(art));
  Frames(5);
  ASSERT_TRUE(views->FullScreen()->IsOpen());
  Tap(*views->FullScreen(), {960, 540});
  // One more second, which makes 35 frames or about 1.2 seconds since the show: too early for the
  // reward, so closing reports "hidden false".
  Frames(30);
  Tap(*views->FullScreen(), views->FullScreen()->CloseButton().Center());
  Frames(2);
  EXPECT_FALSE(views->FullScreen()->Object().ActiveSelf()) << "closed, it takes no more taps";
  rewarded->ShowRewarded("watched", host, Contents(art));
  Frames(5);
  // With the 5 frames before, this is 165 frames or 5.5 seconds, enough for "hidden true". The
  // creative's required time has to lie between the two waits for both halves to pass.
  Frames(160);
  Tap(*views->FullScreen(), views->FullScreen()->CloseButton().Center());
  Frames(2);
  EXPECT_EQ(events,
            (std::vector<std::string>{"rewarded early shown true", "rewarded early click click",
                                      "rewarded early hidden false", "rewarded watched shown true",
                                      "rewarded watched hidden true"}));
}

TEST_F(CrossPromoWebViewsTest, AnInterstitialThatCannotBeShownSaysSo) {
  auto* interstitial = NativeBridge<CrossPromo::IWebViewInterstitial>::Get();
  // The first page does not exist at all; the second exists but its picture does not. Both have to
  // end in "shown false", with no "hidden" event after it.
  interstitial->ShowInterstitial("missing", (Creatives / "no-such-page.html").string(), "{}");
  interstitial->ShowInterstitial(
      "no-art", (Creatives / "pocket-orchard" / "portrait.html").string(),
      Contents((Creatives / "pocket-orchard" / "no-such-art.png").string()));
  Frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial missing shown false",
                                              "interstitial no-art shown false"}));
}

TEST_F(CrossPromoWebViewsTest, TheBannerReportsItsShowClickOverrideHideAndUnload) {
  auto* banner = NativeBridge<CrossPromo::IWebViewBanner>::Get();
  const std::string icon = (Creatives / "burrow-bakery" / "icon.png").string();
  const std::string host = (Creatives / "burrow-bakery" / "banner.html").string();
  banner->ShowBanner("first", host, Contents(icon));
  Frames(4);
  const ::Engine::Rect where = views->Banner()->CloseButton();
  EXPECT_TRUE(where.Empty()) << "a banner has no close button";
  Tap(*views->Banner(), {960, 1080 - 50});
  // Shown while the first banner is still up. The first then reports "override" in place of
  // "hidden", and the hide and unload that follow carry only the second id.
  banner->ShowBanner("second", host, Contents(icon));
  Frames(4);
  banner->HideBanner();
  banner->UnloadBanner();
  Frames(2);
  EXPECT_EQ(events,
            (std::vector<std::string>{"banner first shown true", "banner first click click",
                                      "banner first override ", "banner second shown true",
                                      "banner second hidden false", "banner second unloaded "}));
}

TEST_F(CrossPromoWebViewsTest, TheMoreGamesPageHidesInstalledGamesAndReportsTheOthers) {
  auto* moreGames = NativeBridge<CrossPromo::IWebViewMoreGames>::Get();
  // The list holds two entries parted by a comma. The second is made of characters that mean
  // something in CSS and HTML, and the page still has to load without failures and hide the first
  // game.
  moreGames->ShowMoreGames("page", (Creatives / "more-games.html").string(),
                           R"({"$whitelist_0$":"com.tarvello.kiteharbor, x\"]{}<b>"})");
  Frames(6);
  ASSERT_TRUE(views->FullScreen()->IsReady());
  // The message calls front() on the list, which is fine when the list is empty because the
  // streamed part is evaluated only if the check fails.
  EXPECT_TRUE(views->FullScreen()->Page()->Failures().empty())
      << views->FullScreen()->Page()->Failures().front();
  // Two cards are left, side by side in the middle of the screen; the first is Burrow Bakery.
  Tap(*views->FullScreen(), {960 - 180, 500});
  Frames(2);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "moregames page shown true");
  EXPECT_EQ(
      events[1],
      R"(moregames page impression {"type":"impression","platformIds":["com.tarvello.burrowbakery","com.tarvello.pocketorchard"]})");
  EXPECT_EQ(events[2],
            R"(moregames page click {"type":"click","platformId":"com.tarvello.burrowbakery"})");
}

// The folders are those of the file URLs put into the page, here the parent of art.png. Contents
// that do not parse leave the text as it was, placeholder included. An app id that is empty or
// holds quotes or brackets gets no style rule, so three ids yield one rule.
TEST(CrossPromoPages, FillTheirPlaceholdersFromTheContents) {
  const FilledPage page = FillPage(
      "<img src=\"$asset_path_0$\"><script>document.getElementById('main_video').pause();"
      "</script>$platform_name$",
      Contents("/tmp/creatives/art.png"));
  EXPECT_EQ(page.html, "<img src=\"file:///tmp/creatives/art.png\"><script>\n</script>googlePlay");
  EXPECT_EQ(page.folders, (std::vector<std::filesystem::path>{"/tmp/creatives"}));
  EXPECT_EQ(FillPage("$asset_path_0$", "not json").html, "$asset_path_0$");
  EXPECT_EQ(HideAppsStyle({"a.b", "c\"]{}", ""}), "[data-app=\"a.b\"] { display: none; }\n");
}

}  // namespace
}  // namespace Desktop
