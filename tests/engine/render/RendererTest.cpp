/*
 * Draws small scenes with the renderer and reads pixels back, to check quads, clips, textures,
 * batching and the life of decoded pictures. A texture made from an encoded image holds no decoded
 * pixels until a draw needs them; the tests follow DecodedImageBytes to see them come and go, by
 * time unused, by the budget, or when a picture as large as a screen is decoded. The tests of
 * these releases install a virtual clock before making the renderer and advance it by hand, so
 * real time plays no part. A frame is BeginFrame, then Draw, and only then the reading of pixels.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "base/Clock.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"

namespace Engine {
namespace {

const Color red{1, 0, 0, 1};
const Color blue{0, 0, 1, 1};
const Rect wholeTexture{0, 0, 1, 1};

std::vector<std::uint8_t> Checker() {
  // 2x2: green, white / white, green.
  return {0, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 0, 255};
}

// Leaves the frame drawn but not presented, so that the caller can still read it back. A quad
// given `{}` for its texture shows its vertex colour alone.
void DrawScene(Renderer& renderer, Texture checker) {
  DrawList list;
  list.AddQuad({}, Rect{10, 10, 20, 20}, wholeTexture, red);
  list.PushClip({40, 0, 10, 100});
  list.AddQuad({}, Rect{30, 10, 40, 20}, wholeTexture, blue);  // only x 40..50 shows
  list.PopClip();
  list.AddQuad(checker, Rect{0, 40, 20, 20}, wholeTexture, Color::White());
  list.Finish();
  renderer.BeginFrame(Color::Black());
  renderer.Draw(list);
}

// The checker is drawn 20 pixels wide from (0, 40), so each texel covers 10 by 10: x 4 falls in
// the green one and x 14 in the white one beside it. The points at x 35 and 55 lie within the blue
// quad, which spans 30 to 70, but on either side of the clip.
void ExpectScene(const Bitmap& frame) {
  EXPECT_EQ(frame.At(20, 20), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(frame.At(5, 5).r, 0);
  EXPECT_EQ(frame.At(45, 20), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(frame.At(35, 20).b, 0) << "outside the clip";
  EXPECT_EQ(frame.At(55, 20).b, 0) << "outside the clip";
  EXPECT_EQ(frame.At(4, 44), (Color32{0, 255, 0, 255}));  // nearest filter: crisp checker
  EXPECT_EQ(frame.At(14, 44), (Color32{255, 255, 255, 255}));
}

TEST(Renderer, NamesItsDeviceAndPixelFormats) {
  Window window(WindowSettings{.size = {96, 64}, .headless = true});
  Renderer renderer(window);
  const GraphicsDeviceInfo device = renderer.DeviceInfo();
  EXPECT_EQ(device.type, "software");
  EXPECT_EQ(device.name, "software");
  EXPECT_FALSE(device.textureFormats.empty());
  for (const std::string& format : device.textureFormats)
    EXPECT_TRUE(format.starts_with("SDL_PIXELFORMAT_")) << format;
}

TEST(Renderer, DrawsQuadsClipsAndTexturesOffscreen) {
  Window window(WindowSettings{.size = {96, 64}, .headless = true});
  Renderer renderer(window);
  EXPECT_EQ(renderer.OutputSize(), (glm::ivec2{96, 64}));
  const Texture checker = renderer.CreateTexture(2, 2, Checker(), false);
  DrawScene(renderer, checker);
  // No two neighbouring quads share both texture and clip, so none can be merged into one call.
  EXPECT_EQ(renderer.DrawCalls(), 3);
  ExpectScene(renderer.ReadPixels());
}

TEST(Renderer, DrawsIntoAWindowOfTheOffscreenVideoDriver) {
  // Set before the window exists, since SDL reads it when video starts. The 0 keeps a driver
  // already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window(WindowSettings{.size = {96, 64}});
  Renderer renderer(window);
  const Texture checker = renderer.CreateTexture(2, 2, Checker(), false);
  DrawScene(renderer, checker);
  const auto file = std::filesystem::temp_directory_path() /
                    ("simmerak-renderer-shot-" + std::to_string(getpid()) + ".png");
  // Taken before Present, as SDL does not promise what the back buffer holds afterwards.
  renderer.SaveScreenshot(file);
  renderer.Present();
  const Bitmap shot = LoadImage(file);
  std::filesystem::remove(file);
  EXPECT_EQ(shot.width, renderer.OutputSize().x);
  ExpectScene(shot);
}

/// The checker as PNG bytes, as an atlas picture arrives.
std::vector<std::uint8_t> EncodedChecker() {
  const auto file = std::filesystem::temp_directory_path() /
                    ("simmerak-renderer-checker-" + std::to_string(getpid()) + ".png");
  SavePng(Bitmap{2, 2, Checker()}, file);
  std::ifstream stream(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                  std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

TEST(Renderer, DecodesAnImageWhenDrawnAndLetsItGoOnceUnused) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("simmerak-renderer-image-" + std::to_string(getpid()) + ".png");
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from bytes");
    Base::VirtualClock clock;
    // Declared before the renderer, so the virtual clock is in force from its creation until after
    // its destruction.
    Base::ScopedClock useClock(clock);
    Window window(WindowSettings{.size = {96, 64}, .headless = true});
    Renderer renderer(window);
    SavePng(Bitmap{2, 2, Checker()}, file);
    const Texture checker =
        fromFile ? renderer.CreateTextureFromImageFile(file, "checker.png", false)
                 : renderer.CreateTextureFromImage(EncodedChecker(), "checker.png", false);
    EXPECT_EQ(checker.width, 2);
    EXPECT_EQ(renderer.DecodedImageBytes(), 0u) << "nothing decoded before it is drawn";
    DrawScene(renderer, checker);
    ExpectScene(renderer.ReadPixels());
    EXPECT_EQ(renderer.DecodedImageBytes(), 16u);

    // Frames that draw without it: still held just short of the limit, let go after it.
    DrawList empty;
    empty.Finish();
    // No time has passed since the draw above, so this step leaves the picture half a second short
    // of the limit. The second step of 0.5 brings it to the limit exactly, and BeginFrame alone is
    // then enough to let the pixels go.
    clock.Advance(Renderer::ReleaseAfterUnusedSeconds - 0.5);
    renderer.BeginFrame(Color::Black());
    renderer.Draw(empty);
    EXPECT_EQ(renderer.DecodedImageBytes(), 16u);
    clock.Advance(0.5);
    renderer.BeginFrame(Color::Black());
    EXPECT_EQ(renderer.DecodedImageBytes(), 0u);

    // Drawn again, it is decoded again, the same; a file is read again, so nothing of it was
    // kept: a picture put in its place shows instead.
    if (fromFile) {
      std::vector<std::uint8_t> blue(16, 0);
      for (std::size_t i = 2; i < blue.size(); i += 4) blue[i] = blue[i + 1] = 255;
      SavePng(Bitmap{2, 2, blue}, file);
      DrawScene(renderer, checker);
      EXPECT_EQ(renderer.ReadPixels().At(4, 44), (Color32{0, 0, 255, 255}));
    } else {
      DrawScene(renderer, checker);
      ExpectScene(renderer.ReadPixels());
    }
    renderer.DestroyTexture(checker);
    EXPECT_EQ(renderer.DecodedImageBytes(), 0u);
    EXPECT_EQ(renderer.CreateTexture(1, 1, {}).id, checker.id) << "its id is free again";
  }
  std::filesystem::remove(file);
}

TEST(Renderer, OverItsBudgetLetsGoWhatWasDrawnLongestAgoButNotTheLastFrame) {
  Base::VirtualClock clock;
  Base::ScopedClock useClock(clock);
  Window window(WindowSettings{.size = {96, 64}, .headless = true});
  Renderer renderer(window);
  renderer.SetDecodedBudget(16);  // one 2x2 picture
  const Texture first = renderer.CreateTextureFromImage(EncodedChecker(), "first.png", false);
  const Texture second = renderer.CreateTextureFromImage(EncodedChecker(), "second.png", false);
  const auto frameOf = [&](std::initializer_list<Texture> drawn) {
    DrawList list;
    float x = 0;
    for (const Texture& texture : drawn) {
      list.AddQuad(texture, Rect{x, 40, 20, 20}, wholeTexture, Color::White());
      x += 40;
    }
    list.Finish();
    renderer.BeginFrame(Color::Black());
    renderer.Draw(list);
    // The six frames make a tenth of a second, short of the time limit, so a release here is the
    // budget's doing.
    clock.Advance(1.0 / 60);
  };
  frameOf({first, second});
  frameOf({first, second});
  EXPECT_EQ(renderer.DecodedImageBytes(), 32u) << "both drawn by the frame before";
  // Two such frames are needed: in this one `first` was still drawn by the frame before and may
  // stay; by the next, only `second` was, and `first` goes, bringing the total from 32 to 16.
  frameOf({second});
  frameOf({second});
  EXPECT_EQ(renderer.DecodedImageBytes(), 16u) << "the one no longer drawn went";
  frameOf({first});
  EXPECT_EQ(renderer.ReadPixels().At(4, 44), (Color32{0, 255, 0, 255})) << "decoded again";
  frameOf({first});
  EXPECT_EQ(renderer.DecodedImageBytes(), 16u);
}

TEST(Renderer, LetsTheScreenLeftGoBeforeDecodingTheOneThatTakesItsPlace) {
  Base::VirtualClock clock;
  Base::ScopedClock useClock(clock);
  Window window(WindowSettings{.size = {96, 64}, .headless = true});
  Renderer renderer(window);
  renderer.SetDecodedBudget(16);  // one 2x2 picture
  const Texture map = renderer.CreateTextureFromImage(EncodedChecker(), "map.png", false);
  const Texture kitchen = renderer.CreateTextureFromImage(EncodedChecker(), "kitchen.png", false);
  std::size_t most = 0;
  const auto frameOf = [&](std::initializer_list<Texture> drawn) {
    renderer.BeginFrame(Color::Black());
    for (const Texture& texture : drawn) {
      // One list each, so the store is looked at between the two decodings.
      DrawList list;
      list.AddQuad(texture, Rect{0, 40, 20, 20}, wholeTexture, Color::White());
      list.Finish();
      renderer.Draw(list);
      // The highest count seen after a Draw. Were the map kept for one more frame, as `first` is
      // in the test above, this would reach 32 in the kitchen's frame.
      most = std::max(most, renderer.DecodedImageBytes());
    }
    clock.Advance(1.0 / 60);
  };
  frameOf({map});
  // Something new has to be decoded here, so having been drawn by the frame before does not
  // protect the map; only a picture already drawn in this frame is spared.
  frameOf({kitchen});
  EXPECT_EQ(most, 16u) << "the map went before the kitchen was decoded, though the frame before "
                          "drew it";
  EXPECT_EQ(renderer.ReadPixels().At(4, 44), (Color32{0, 255, 0, 255}));
  frameOf({map});
  EXPECT_EQ(renderer.ReadPixels().At(4, 44), (Color32{0, 255, 0, 255})) << "the map came back";
  // A frame that needs both holds both, and draws both, however small the budget.
  frameOf({map, kitchen});
  // In either order the second picture finds the first already drawn in this frame, so neither can
  // go and 32 bytes are held against a budget of 16.
  frameOf({kitchen, map});
  EXPECT_EQ(renderer.DecodedImageBytes(), 32u);
  EXPECT_EQ(renderer.ReadPixels().At(4, 44), (Color32{0, 255, 0, 255}));
  renderer.DestroyTexture(map);
  EXPECT_EQ(renderer.DecodedImageBytes(), 16u) << "a destroyed picture's pixels no longer count";
}

TEST(Renderer, APictureOfAScreensSizeLetsGoWhatTheFrameHasNotDrawnWithinTheBudgetOrNot) {
  Base::VirtualClock clock;
  Base::ScopedClock useClock(clock);
  Window window(WindowSettings{.size = {96, 64}, .headless = true});
  Renderer renderer(window);
  renderer.SetScreenPageBytes(16);  // a 2x2 picture is a screen's page
  const Texture kitchen = renderer.CreateTextureFromImage(EncodedChecker(), "kitchen.png", false);
  const Texture map = renderer.CreateTextureFromImage(EncodedChecker(), "map.png", false);
  const Texture icons = renderer.CreateTextureFromImage(EncodedChecker(), "icons.png", false);
  std::size_t most = 0;
  const auto frameOf = [&](std::initializer_list<Texture> drawn) {
    renderer.BeginFrame(Color::Black());
    float x = 0;
    for (const Texture& texture : drawn) {
      DrawList list;
      list.AddQuad(texture, Rect{x, 40, 20, 20}, wholeTexture, Color::White());
      list.Finish();
      renderer.Draw(list);
      most = std::max(most, renderer.DecodedImageBytes());
      x += 40;
    }
    clock.Advance(1.0 / 60);
  };
  frameOf({kitchen, icons});
  // The first frame reaches 32 by itself, so the count starts again for the change of screen.
  most = 0;
  // When `map` is decoded nothing else has been drawn in this frame, so both `kitchen` and `icons`
  // go and 16 bytes are left; `icons` then comes back, making 32. Had the kitchen stayed, the
  // count would have reached 48.
  frameOf({map, icons});
  EXPECT_EQ(most, 32u) << "the kitchen went before the map came, though within the budget";
  // The icons are the second quad, at x 40, so (44, 44) is in their first, green texel.
  EXPECT_EQ(renderer.ReadPixels().At(44, 44), (Color32{0, 255, 0, 255}))
      << "the icons, let go as well, were decoded again for the frame";
  frameOf({map, icons});
  EXPECT_EQ(renderer.DecodedImageBytes(), 32u);
}

TEST(Renderer, AnImageThatCannotBeDecodedIsRefusedOrDrawnUntextured) {
  Window window(WindowSettings{.size = {96, 64}, .headless = true});
  Renderer renderer(window);
  // Refused at creation, since even a texture left undecoded takes its size from the picture's
  // header.
  EXPECT_THROW(renderer.CreateTextureFromImage({'n', 'o', 'p', 'e'}, "nope.png"),
               std::runtime_error);
  EXPECT_THROW(renderer.CreateTextureFromImageFile("/nonexistent/nope.png", "nope.png"),
               std::runtime_error);
  // A sound header over damaged pixels passes at loading and fails only when drawn.
  std::vector<std::uint8_t> damaged = EncodedChecker();
  // The closing IEND chunk is 12 bytes, so 20 also takes the end of the chunk before it, while the
  // header at the front stays whole.
  damaged.resize(damaged.size() - 20);
  const Texture texture = renderer.CreateTextureFromImage(damaged, "damaged.png");
  // So does a file that has gone by the time it is drawn.
  const auto file = std::filesystem::temp_directory_path() /
                    ("simmerak-renderer-gone-" + std::to_string(getpid()) + ".png");
  SavePng(Bitmap{2, 2, Checker()}, file);
  const Texture gone = renderer.CreateTextureFromImageFile(file, "gone.png");
  std::filesystem::remove(file);
  // And one replaced by a picture of another size: its sprites were placed on the size loaded.
  const auto resized = std::filesystem::temp_directory_path() /
                       ("simmerak-renderer-resized-" + std::to_string(getpid()) + ".png");
  SavePng(Bitmap{2, 2, Checker()}, resized);
  const Texture grown = renderer.CreateTextureFromImageFile(resized, "grown.png");
  // Blue, so that the pixel read at (45, 5) could not be plain red if this picture were drawn. The
  // 64 bytes are 4 x 4 pixels.
  std::vector<std::uint8_t> bluePixels(64, 0);
  for (std::size_t i = 2; i < bluePixels.size(); i += 4) bluePixels[i] = bluePixels[i + 1] = 255;
  SavePng(Bitmap{4, 4, bluePixels}, resized);
  DrawList list;
  list.AddQuad(texture, Rect{0, 0, 10, 10}, wholeTexture, red);
  list.AddQuad(gone, Rect{20, 0, 10, 10}, wholeTexture, blue);
  list.AddQuad(grown, Rect{40, 0, 10, 10}, wholeTexture, red);
  list.Finish();
  // Drawn twice, so that a picture that failed in one frame is met again in the next; neither Draw
  // may throw.
  for (int frame = 0; frame < 2; ++frame) {
    renderer.BeginFrame(Color::Black());
    renderer.Draw(list);
  }
  EXPECT_EQ(renderer.ReadPixels().At(5, 5), (Color32{255, 0, 0, 255})) << "its vertex colour";
  EXPECT_EQ(renderer.ReadPixels().At(25, 5), (Color32{0, 0, 255, 255})) << "its vertex colour";
  EXPECT_EQ(renderer.ReadPixels().At(45, 5), (Color32{255, 0, 0, 255})) << "its vertex colour";
  EXPECT_EQ(renderer.DecodedImageBytes(), 0u);
  // The count is unsigned, so taking off bytes that were never added would wrap it to a huge
  // number.
  renderer.DestroyTexture(grown);
  EXPECT_EQ(renderer.DecodedImageBytes(), 0u) << "nothing counted for it to take away";
  std::filesystem::remove(resized);
}

TEST(Renderer, BatchesInterleavedAtlasesIntoOneCallPerRun) {
  Window window(WindowSettings{.size = {64, 64}, .headless = true});
  Renderer renderer(window);
  // An empty vector is accepted as the pixels, unlike one of the wrong length.
  const Texture a = renderer.CreateTexture(1, 1, {}, false);
  const Texture b = renderer.CreateTexture(1, 1, {}, false);
  DrawList list;
  for (int i = 0; i < 50; ++i) list.AddQuad(a, Rect{0, 0, 1, 1}, wholeTexture, red);
  // Only neighbours are merged. Sorting by texture would need just two calls, but would change
  // which quad is painted on top.
  for (int i = 0; i < 4; ++i) list.AddQuad(i % 2 ? b : a, Rect{0, 0, 1, 1}, wholeTexture, red);
  list.Finish();
  renderer.BeginFrame(Color::Black());
  renderer.Draw(list);
  EXPECT_EQ(renderer.DrawCalls(), 4);  // 51 x a, b, a, b
}

TEST(Renderer, RejectsBadTexturesAndReusesFreedIds) {
  Window window(WindowSettings{.size = {16, 16}, .headless = true});
  Renderer renderer(window);
  EXPECT_THROW(renderer.CreateTexture(0, 4, {}), std::invalid_argument);
  EXPECT_THROW(renderer.CreateTexture(2, 2, std::vector<std::uint8_t>(3)), std::invalid_argument);
  const Texture first = renderer.CreateTexture(2, 2, {});
  // The 16 bytes are the right number for 2 x 2; it is the place that is wrong, since from (1, 1)
  // the area reaches 3 in a texture 2 wide and high.
  EXPECT_THROW(renderer.UpdateTexture(first, 1, 1, 2, 2, std::vector<std::uint8_t>(16)),
               std::invalid_argument);
  renderer.DestroyTexture(first);
  // This has to come before the id is given out again: the texture created next gets the same id,
  // so the old handle would then name the new texture.
  renderer.DestroyTexture(first);  // twice is harmless
  EXPECT_EQ(renderer.CreateTexture(4, 4, {}).id, first.id);
  // Caught by hand rather than with EXPECT_THROW, because the message has to name the picture's
  // path.
  try {
    renderer.LoadTexture("no/such/picture.png");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no/such/picture.png"), std::string::npos);
  }
}

}  // namespace
}  // namespace Engine
