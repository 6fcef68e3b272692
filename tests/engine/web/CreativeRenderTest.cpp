/*
 * Draws HTML creatives, and one video, into a headless 1280 by 720 window and checks the pixels
 * read back. A test places a web view with View, hands it a page through Open, runs Frames until
 * loading has settled, then takes a Shot and compares colours or whole areas. Requests to the
 * promo.invalid host are answered from the creatives folder, so those pictures need no network.
 * The renderer, fonts, HTTP client and scene are shared by the fixture's helpers, and the
 * destructor depends on them still being alive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/media/MediaFixtures.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebView.h"

namespace Engine {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// A file that is missing and a file that is empty both give an empty string. Binary mode matters
// because pictures also pass through here on their way to an HTTP reply.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string WithAsset(std::string html, const std::filesystem::path& asset) {
  const std::string key = "$asset_path_0$";
  const std::string value = "file://" + asset.string();
  // The search resumes after the inserted path, so a path that itself contained the key would not
  // be replaced again without end.
  for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at))
    html.replace(at, key.size(), value), at += value.size();
  return html;
}

/// The promoted games' creatives drawn by the web view through the real renderer, as a player
/// sees them. With $SIMMERAK_SHOT_DIR set, each picture is kept there for a person to look at.
struct CreativeRender : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the renderer needs the window, and
  // the fonts need the renderer.
  Window window{WindowSettings{.size = {Width, Height}, .headless = true}};
  Renderer renderer{window};
  FontLibrary fonts{renderer};
  HttpClient http;
  SceneManager manager;
  Scene& scene = manager.CreateScene("Creatives");
  UiSystem ui{manager};
  DrawList list;
  GameObject& canvas = scene.CreateUiObject("Canvas");
  std::filesystem::path creatives = Testing::Creatives();
  // Stays null unless a test makes an object outside the canvas; the destructor then destroys it
  // along with the canvas.
  GameObject* square = nullptr;

  CreativeRender() {
    manager.Screen().width = Width;
    manager.Screen().height = Height;
    manager.SetFonts(&fonts);
    canvas.AddComponent<Canvas>();
    // The prefix is cut off by its length and not compared, so pages must ask for addresses that
    // begin with it. What remains is a path below the creatives folder. An empty read becomes a
    // 404.
    http.SetRoute("promo.invalid", [this](const HttpRequest& request) {
      HttpReply reply;
      const std::string prefix = "https://promo.invalid/promo/creatives/";
      const std::string body = ReadText(creatives / request.url.substr(prefix.size()));
      reply.outcome = body.empty() ? HttpOutcome::ProtocolError : HttpOutcome::Success;
      reply.status = body.empty() ? 404 : 200;
      reply.body = body;
      return reply;
    });
  }
  ~CreativeRender() override {
    canvas.Destroy();
    if (square) square->Destroy();
    Frames(1);  // frees the views and the player while the renderer is still here
  }
  // Takes a rectangle in picture pixels, with y down from the top left, as Shot's pictures are
  // addressed. The transform is anchored at the bottom left with y up, hence the flip: the banner
  // at y 620 and 100 high lands at 720 - 620 - 100 = 0, the foot of the screen.
  WebView& View(Rect rect, float cssHeight, Color backdrop) {
    GameObject& object = canvas.AddChild("View");
    auto& transform = static_cast<RectTransform&>(object.Transform());
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition({rect.x, Height - rect.y - rect.height});
    transform.SetSizeDelta(rect.Size());
    WebView& view = object.AddComponent<WebView>();
    view.cssHeight = cssHeight;
    view.color = backdrop;
    return view;
  }
  HtmlPage::Settings Settings(const std::filesystem::path& folder) {
    HtmlPage::Settings settings;
    settings.fonts = &fonts;
    settings.http = &http;
    settings.folder = folder;
    return settings;
  }
  void Frames(int count, float seconds = 1.0f / 30) {
    for (int i = 0; i < count; ++i) {
      // One finished step can queue another, such as a reply that leads to a decode whose result
      // goes to the main thread. Several rounds let such a chain advance within one frame.
      for (int round = 0; round < 3; ++round) {
        Base::ThreadPool::WaitUntilIdle(10'000);
        http.Pump();
        Base::MainThread::Pump();
      }
      // Time is set by hand, so animations move by exactly `seconds` a frame however long the test
      // machine takes.
      manager.Time().deltaTime = manager.Time().unscaledDeltaTime = seconds;
      manager.Update();
      // Without clearing, the quads of earlier frames would be drawn again under the new ones.
      list.Clear();
      ui.UpdateCanvases();
      ui.Draw(list);
      list.Finish();
      renderer.BeginFrame(Color::FromHex(0x17686B));
      renderer.Draw(list);
    }
  }
  Bitmap Shot(const char* name) {
    // The variable is usually unset, and then nothing is written. The pixels returned are those of
    // the last frame drawn, so a test must draw first.
    if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
      renderer.SaveScreenshot(std::filesystem::path(folder) / name);
    return renderer.ReadPixels();
  }
  static bool Near(Color32 pixel, std::uint32_t hex) {
    const Color32 want = Color32::From(Color::FromHex(hex));
    // Each channel may be off by at most 11, which leaves room for blending and rounding. A red of
    // 0x17, or 23, accepts 12 to 34.
    return std::abs(pixel.r - want.r) < 12 && std::abs(pixel.g - want.g) < 12 &&
           std::abs(pixel.b - want.b) < 12;
  }
  /// Whether two pictures differ inside `area`.
  static bool Differ(const Bitmap& a, const Bitmap& b, Rect area) {
    // The right and bottom edges are left out: an area at y 150 and 200 high covers rows 150 to
    // 349. Nothing is clipped, so the area must lie inside both pictures.
    for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y)
      for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x)
        if (!(a.At(x, y) == b.At(x, y))) return true;
    return false;
  }
};

TEST_F(CreativeRender, AnHtmlBannerSitsAtTheFootOfTheScreen) {
  const auto folder = creatives / "burrow-bakery";
  WebView& view = View({320, 620, 640, 100}, 50, Color::Clear());
  view.showCloseButton = false;
  view.Open("banner", Settings(folder),
            WithAsset(ReadText(folder / "banner.html"), folder / "icon.png"));
  Frames(4);
  ASSERT_TRUE(view.IsReady());
  const Bitmap shot = Shot("creative-banner.png");
  EXPECT_TRUE(Near(shot.At(600, 700), 0xFFF4DE)) << "the banner's cream";
  EXPECT_TRUE(Near(shot.At(10, 10), 0x17686B)) << "the screen above is left alone";
  // This is x 900, 60 pixels in from the banner's right edge, and 40 pixels below its top.
  EXPECT_TRUE(Near(shot.At(320 + 640 - 60, 660), 0x2AA9A0)) << "its Play button";
}

TEST_F(CreativeRender, AFullScreenCreativeShowsItsArtAndCloseButton) {
  const auto folder = creatives / "kite-harbor";
  WebView& view = View({0, 0, Width, Height}, 720, Color::FromHex(0x3B2433));
  view.Open("fullscreen", Settings(folder),
            WithAsset(ReadText(folder / "landscape.html"), folder / "art.png"));
  Frames(4);
  ASSERT_TRUE(view.IsReady());
  // The message is built only when the check fails, so front() is never called on an empty list.
  ASSERT_TRUE(view.Page()->Failures().empty()) << view.Page()->Failures().front();
  const Bitmap shot = Shot("creative-fullscreen.png");
  EXPECT_TRUE(Near(shot.At(20, 700), 0xFFD166)) << "the page's butter backdrop";
  const Rect close = view.CloseButton();
  // Two pixels in from the left edge at half height lands on the ring rather than on the button's
  // middle.
  EXPECT_TRUE(
      Near(shot.At(static_cast<int>(close.x + 2), static_cast<int>(close.Center().y)), 0x3B2433))
      << "the close button's ink ring";
}

TEST_F(CreativeRender, TheMoreGamesPageFetchesItsIconsAndAnimatesThem) {
  WebView& view = View({0, 0, Width, Height}, 720, Color::FromHex(0x3B2433));
  view.Open("more", Settings(creatives), ReadText(creatives / "more-games.html"));
  Frames(4);
  ASSERT_TRUE(view.IsReady());
  ASSERT_TRUE(view.Page()->Failures().empty()) << view.Page()->Failures().front();
  EXPECT_EQ(view.Page()->ShownApps().size(), 3u);
  const Bitmap first = Shot("creative-more-games.png");
  // Four frames of 0.11 seconds move the page's clock on by 0.44 seconds.
  Frames(4, 0.11f);
  const Bitmap later = Shot("creative-more-games-later.png");
  EXPECT_TRUE(Differ(first, later, {0, 150, Width, 200})) << "the icons move";
  // The title's rows must match exactly, so a change across the whole page cannot pass for moving
  // icons.
  EXPECT_FALSE(Differ(first, later, {0, 0, Width, 120})) << "the title does not";
}

TEST_F(CreativeRender, AnAnimatedIconChangesBetweenShots) {
  const auto folder = creatives / "pocket-orchard";
  // Centred in the window: (1280 - 128) / 2 = 576 and (720 - 128) / 2 = 296.
  WebView& view = View({576, 296, 128, 128}, 128, Color::Clear());
  view.showCloseButton = false;
  view.Open("icon", Settings(folder),
            R"(<body style="margin:0"><img src="icon.gif" width=128 height=128></body>)");
  Frames(3);
  const Bitmap first = Shot("creative-icon-1.png");
  Frames(3, 0.11f);
  const Bitmap second = Shot("creative-icon-2.png");
  EXPECT_TRUE(Differ(first, second, {576, 296, 128, 128}));
}

TEST_F(CreativeRender, AVideoPlaysIntoTheEmbeddedSquare) {
  // Kept in the fixture's member so that the destructor frees the player before the renderer goes.
  square = &scene.CreateObject("Square");
  VideoPlayer& player = square->AddComponent<VideoPlayer>();
  auto target = std::make_shared<RenderTexture>(renderer, 256, 256);
  player.targetTexture = target;
  player.url = (creatives / "burrow-bakery" / "square.mp4").string();
  player.isLooping = true;
  player.Play();
  // Frames moves the player on but draws only the canvas. The list is then rebuilt with the
  // video's quad and drawn as a second picture, which is the one Shot reads.
  auto draw = [&] {
    Frames(1);
    list.Clear();
    list.AddQuad(target->Get(), {512, 232, 256, 256}, {0, 0, 1, 1}, Color::White());
    list.Finish();
    renderer.BeginFrame(Color::FromHex(0x17686B));
    renderer.Draw(list);
  };
  for (int i = 0; i < 6; ++i) draw();
  const Bitmap first = Shot("creative-square-1.png");
  // Twenty more draws at 1/30 second put about 0.67 seconds of video between the two shots.
  for (int i = 0; i < 20; ++i) draw();
  const Bitmap second = Shot("creative-square-2.png");
  EXPECT_GT(target->Writes(), 10u);
  EXPECT_TRUE(Differ(first, second, {512, 232, 256, 256})) << "the square shows a moving video";
  // The quad starts at x 512 and y 232, so this corner must still show the clear colour.
  EXPECT_TRUE(Near(first.At(10, 10), 0x17686B));
}

}  // namespace
}  // namespace Engine
