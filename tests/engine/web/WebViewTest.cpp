/*
 * Drives a WebView inside a canvas and checks the events it raises and the quads it draws, with
 * recorded textures in place of a renderer. The fixture's handlers turn each event into a line of
 * text in one shared list, so a test can compare the complete order at once. Tests call Open, run
 * Frames to let the page load and time pass, and send clicks with Tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/MediaFixtures.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebView.h"

namespace Engine {
namespace {

// The links stack from the top with no margin: y 0 to 300, 300 to 400, 400 to 500 and 500 to 600.
// The taps in the event test are aimed at these bands.
constexpr const char* Page = R"html(<body style="margin:0">
  <a href="#install" style="display:block;height:300px">Play</a>
  <a href="javascript:alert(1)" style="display:block;height:100px">Script</a>
  <a href="file:///etc/passwd" style="display:block;height:100px">File</a>
  <a href="https://store.invalid/a" style="display:block;height:100px">Store</a></body>)html";

struct WebViewTest : ::testing::Test {
  Testing::PixelTextures textures;
  FontLibrary fonts{textures};
  SceneManager manager;
  Scene& scene = manager.CreateScene("Web");
  UiSystem ui{manager};
  DrawList list;
  WebView* view = nullptr;
  std::vector<std::string> events;

  WebViewTest() {
    manager.Screen().width = 1280;
    manager.Screen().height = 720;
    manager.SetFonts(&fonts);
    GameObject& canvas = scene.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& object = canvas.AddChild("View");
    auto& rect = static_cast<RectTransform&>(object.Transform());
    // Anchored to opposite corners with no extra size, the view fills the canvas and follows a
    // change of screen size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    view = &object.AddComponent<WebView>();
    // The handlers are never disconnected and they capture the fixture, whose event list they
    // write to.
    const Base::LifetimeToken forever = Base::Lifetime::Token::Forever();
    view->Shown.Connect(
        [this](const std::string& id, bool ok) {
          events.push_back("shown " + id + (ok ? " true" : " false"));
        },
        forever);
    view->Clicked.Connect(
        [this](const std::string& id, const HtmlLink& link) {
          events.push_back("click " + id + " " + link.url);
        },
        forever);
    view->Hidden.Connect(
        [this](const std::string& id, bool watched) {
          events.push_back("hidden " + id + (watched ? " true" : " false"));
        },
        forever);
    view->Overridden.Connect([this](const std::string& id) { events.push_back("override " + id); },
                             forever);
    view->Unloaded.Connect([this](const std::string& id) { events.push_back("unloaded " + id); },
                           forever);
  }
  HtmlPage::Settings Settings() {
    HtmlPage::Settings settings;
    settings.fonts = &fonts;
    settings.folder = Testing::Creatives();
    return settings;
  }
  void Frames(int count, float seconds = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
      // Work from loading is finished before the update, so a page's state does not depend on how
      // fast the workers run.
      Testing::Settle();
      manager.Time().deltaTime = manager.Time().unscaledDeltaTime = seconds;
      manager.Update();
      list.Clear();
      ui.UpdateCanvases();
      ui.Draw(list);
      list.Finish();
    }
  }
  /// A tap at window pixels (top left, y down).
  void Tap(glm::vec2 window) {
    PointerEvent event;
    // Pointer positions count y up from the bottom, so a tap at 100 becomes 620. The 720 is fixed
    // and must match the screen height. The handler is called directly, without the UI system's
    // hit testing.
    event.position = {window.x, 720 - window.y};
    view->OnPointerClick(event);
  }
};

TEST_F(WebViewTest, RaisesTheEventsOfItsPageFromItsLinksAndCloseButton) {
  // The last value of each hidden event tells whether the page was open this long before it was
  // closed.
  view->requiredSeconds = 5;
  view->Open("ad-1", Settings(), Page);
  Frames(3);
  ASSERT_FALSE(view->CloseButton().Empty());
  Tap({100, 100});  // the page is 720 CSS pixels high in a window as high: a scale of 1
  // This tap and the next hit the javascript and file links, which must raise no click event. The
  // https link after them must raise one.
  Tap({100, 350});
  Tap({100, 450});
  Tap({100, 550});
  // Sixty frames of 0.05 seconds make 3 seconds, short of the 5 required, so closing reports
  // false.
  Frames(60, 0.05f);
  Tap(view->CloseButton().Center());
  view->Open("ad-2", Settings(), Page);
  Frames(2);
  // The second page is still open, so replacing it reports an override and no hidden event. The
  // first was already closed and reported none when it was followed.
  view->Open("ad-3", Settings(), Page);
  Frames(2);
  // 110 frames of 0.05 seconds make 5.5 seconds, enough for the close to report true.
  Frames(110, 0.05f);
  Tap(view->CloseButton().Center());
  // A second tap on the close button must not report hidden again.
  Tap(view->CloseButton().Center());
  view->Unload();
  EXPECT_EQ(events,
            (std::vector<std::string>{"shown ad-1 true", "click ad-1 #install",
                                      "click ad-1 https://store.invalid/a", "hidden ad-1 false",
                                      "shown ad-2 true", "override ad-2", "shown ad-3 true",
                                      "hidden ad-3 true", "unloaded ad-3"}));
}

TEST_F(WebViewTest, ReportsAFailedShowWhenItsPictureCannotBeShown) {
  view->Open("broken", Settings(), R"(<img src="no-such-picture.png" width=40 height=40>)");
  Frames(3);
  // The failed page still counts as the one being replaced, hence its override. No frame runs
  // after this call, so a blank page must report its failure from within Open.
  view->Open("empty", Settings(), "  ");
  EXPECT_EQ(events, (std::vector<std::string>{"shown broken false", "override broken",
                                              "shown empty false"}));
}

TEST_F(WebViewTest, DrawsTheCreativeScaledToTheScreen) {
  const auto folder = Testing::Creatives() / "kite-harbor";
  std::string html = R"(<body style="margin:0;background:#FFD166"><img src="art.png"
                        style="width:360px;height:360px"></body>)";
  HtmlPage::Settings settings = Settings();
  settings.folder = folder;
  // Twice the fixture's screen. At 1440 pixels for 720 CSS pixels the scale is 2, so the 360 pixel
  // picture must be 720 wide.
  manager.Screen().width = 2560;
  manager.Screen().height = 1440;
  view->Open("art", settings, html);
  Frames(3);
  bool artDrawn = false;
  for (const DrawBatch& batch : list.Batches()) {
    // Skips batches that do not use the 512 by 512 art, recognised by its byte count.
    if (textures.pixels[batch.texture.id].size() != 512u * 512 * 4) continue;
    const DrawVertex& first = list.Vertices()[list.Indices()[batch.firstIndex]];
    // The first and third indices of a quad name opposite corners, so their distance in x is the
    // full width, whichever way the quad is wound.
    const DrawVertex& third = list.Vertices()[list.Indices()[batch.firstIndex + 2]];
    EXPECT_NEAR(std::abs(third.position.x - first.position.x), 720, 1) << "a scale of 2";
    artDrawn = true;
  }
  // Without this the test would pass when no batch held the art at all.
  EXPECT_TRUE(artDrawn);
}

}  // namespace
}  // namespace Engine
