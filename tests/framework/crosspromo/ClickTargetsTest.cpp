/*
 * Checks what happens to a click: redirects are followed to a store page, tracking links are sent
 * or cached, and the final page is handed to the platform's opener. Replies come from the
 * fixture's answer function, and a recording opener behind the native bridge stands in for the
 * system. Clicks are asynchronous, so a test starts one and runs the virtual clock until it
 * completes. The store link builder and the installed-game filter need no network and are tested
 * directly.
 */
#include "framework/crosspromo/ClickTargets.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/native/UrlOpener.h"

namespace Tarvello::CrossPromo {
namespace {

using Testing::CrossPromoFixture;

class RecordingOpener : public Native::IUrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    // Reports success for any address, so a missing entry in the list means the target did not
    // ask, not that opening failed.
    return true;
  }
  std::vector<std::string> opened;
};

class ClickTargetsTest : public CrossPromoFixture {
 protected:
  // The opener is declared further down but initialized before this body runs, so the bridge gets
  // a real object.
  ClickTargetsTest() { Native::NativeBridge<Native::IUrlOpener>::Install(opener); }
  // The bridge is static and would otherwise keep this test's opener for the next one.
  ~ClickTargetsTest() override { Native::NativeBridge<Native::IUrlOpener>::Install(nullptr); }

  // Turns the asynchronous call into a plain one: it runs the clock until the chain ends and
  // returns the final link, or nullopt when the chain reaches no store page.
  std::optional<std::string> Follow(ClickTarget& target, const std::string& url) {
    auto followed = target.HandleRedirectClickEvent(url);
    EXPECT_TRUE(RunUntil([&] { return followed.IsCompleted(); }));
    return followed.Result();
  }

  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.a";

TEST_F(ClickTargetsTest, AChainOfRedirectsEndsOnTheStorePageWithoutFetchingIt) {
  answer = [](const ::Engine::HttpRequest& request) {
    // The first redirect is relative and has to be resolved against the host that sent it:
    // "/promo/click/g/1" is then asked for at promo.invalid.
    if (request.url.ends_with("/0")) return Redirect("/promo/click/g/1");
    return Redirect(kStore);
  };
  for (ClickTarget* target :
       std::initializer_list<ClickTarget*>{new ClickTargetAndroid, new ClickTargetWeb}) {
    requests.clear();
    // The list is built from bare new expressions; each pass takes over its target, so both are
    // freed as long as the loop runs to its end.
    std::unique_ptr<ClickTarget> owned(target);
    EXPECT_EQ(Follow(*target, "https://promo.invalid/promo/click/g/0"), std::string(kStore));
    // Two requests for three addresses: the store link is recognized from the redirect and not
    // requested.
    EXPECT_EQ(requests, (std::vector<std::string>{"https://promo.invalid/promo/click/g/0",
                                                  "https://promo.invalid/promo/click/g/1"}));
  }
}

TEST_F(ClickTargetsTest, ARedirectLoopStopsAtItsBound) {
  answer = [](const ::Engine::HttpRequest&) { return Redirect("https://promo.invalid/loop"); };
  ClickTargetWeb target;
  EXPECT_EQ(Follow(target, "https://promo.invalid/loop"), std::nullopt);
  // The bound counts requests, the first one included, and a chain cut off there gives no link.
  EXPECT_EQ(static_cast<int>(requests.size()), ClickTarget::MaximumRedirects);
}

TEST_F(ClickTargetsTest, LinksOfOtherSchemesAreNeitherFetchedNorOpened) {
  answer = [](const ::Engine::HttpRequest&) { return Redirect("file:///etc/passwd"); };
  ClickTargetWeb target;
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "steam://run/1"})
    EXPECT_EQ(Follow(target, link), std::nullopt) << link;
  // The default reply is a redirect too, so an empty list shows that the scheme was checked before
  // the first request.
  EXPECT_TRUE(requests.empty());
  // A server that redirects to a file gets its one request, and the file is not asked for.
  EXPECT_EQ(Follow(target, "https://promo.invalid/x"), std::nullopt);
  EXPECT_EQ(requests.size(), 1u);

  auto info = std::make_shared<DisplayedAdInfo>();
  // The page of the ad goes through the same scheme check as a redirect, so the click completes
  // with nothing opened.
  info->webUrl = "javascript:alert(1)";
  auto clicked = target.ExecuteClick(AdUnit::Interstitial, info);
  ASSERT_TRUE(RunUntil([&] { return clicked.IsCompleted(); }));
  EXPECT_TRUE(opener->opened.empty());
}

TEST_F(ClickTargetsTest, AClickWithoutConnectionCachesItsLinksAndSendsThemOnceWhenBack) {
  http.SetOffline(true);
  ClickTargetWeb target;
  auto info = std::make_shared<DisplayedAdInfo>();
  info->clickTrackingUrls = {"https://promo.invalid/c/1", "https://promo.invalid/c/2"};
  info->webUrl = "https://example.invalid/game";
  // Two clicks on the same two links leave two cached entries, not four: a link already waiting is
  // not stored again.
  for (int click = 0; click < 2; ++click) {
    auto clicked = target.ExecuteClick(AdUnit::Interstitial, info);
    ASSERT_TRUE(RunUntil([&] { return clicked.IsCompleted(); }));
    EXPECT_TRUE(clicked.Result());
  }
  EXPECT_EQ(target.Cached().Count(), 2u);
  EXPECT_EQ(opener->opened.size(), 2u) << "the page opens even without tracking";
  http.SetOffline(false);
  // A request that gets through is what releases the cache. The fixture's default reply is a plain
  // 200, so the link itself leads nowhere.
  EXPECT_EQ(Follow(target, "https://promo.invalid/c/3"), std::nullopt);
  // The cached links go out after the followed one has completed, so they need some more time on
  // the clock.
  Run(2);
  // The host records what reaches it, so the attempts made while offline do not count here.
  EXPECT_EQ(Count("/c/1"), 1);
  EXPECT_EQ(Count("/c/2"), 1);
  EXPECT_EQ(target.Cached().Count(), 0u);
}

TEST(AndroidStore, BuildsStoreLinksWithEncodedParameters) {
  struct Case {
    const char* bundle;
    const char* utm;
    const char* link;
  };
  // An empty source leaves the parameter out altogether. Otherwise it is percent-encoded: in "x
  // y&z" the space becomes %20 and the ampersand %26, which keeps it from starting a new
  // parameter.
  for (const Case& c : {Case{"a.b", "", "https://play.google.com/store/apps/details?id=a.b"},
                        Case{"a.b", "x y&z",
                             "https://play.google.com/store/apps/details?id=a.b"
                             "&utm_source=x%20y%26z"}})
    EXPECT_EQ(AndroidStore::GetStoreLink(c.bundle, "com.android.vending", c.utm), c.link);
  // The second argument names the store's package; one the builder has no link for is refused with
  // an exception.
  EXPECT_THROW(AndroidStore::GetStoreLink("a.b", "com.other", ""), std::invalid_argument);
}

TEST(AdFilterAndroid, AnAddedGameCountsAsInstalled) {
  AdFilterAndroid filter;
  EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.a", "com.a")));
  // Added with a third argument that the later lookup does not give, and still found: that value
  // takes no part in the match.
  filter.AddToFilter(AdFilterArgs("com.a", "com.a", "another name"));
  EXPECT_FALSE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.a", "com.a")));
  EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.b", "com.b")));
}

}  // namespace
}  // namespace Tarvello::CrossPromo
