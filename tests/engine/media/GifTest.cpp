/*
 * Decodes GIFs built byte by byte by TinyGif, and a few real icons, and checks their frames,
 * delays and errors. Files that break a limit or are malformed must raise a runtime_error holding
 * both the file's name and the reason.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/media/Gif.h"
#include "engine/media/MediaFixtures.h"
#include "engine/render/Bitmap.h"

namespace Engine {
namespace {

using Testing::TinyGif;

TEST(Gif, DecodesEveryFrameInOrderWithItsDelay) {
  // Each pair is a colour index and a delay in hundredths of a second, so 5 becomes 50
  // milliseconds and 12 becomes 120.
  const std::vector<std::uint8_t> gif = TinyGif({{0, 5}, {1, 12}, {0, 0}});
  EXPECT_TRUE(IsGif(gif));
  const GifInfo info = ScanGif(gif, "tiny.gif");
  EXPECT_EQ(info.frames, 3);
  const std::vector<GifFrame> frames = DecodeGif(gif, "tiny.gif");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].image.At(0, 0).r, 0);
  EXPECT_EQ(frames[1].image.At(0, 0).r, 255);
  EXPECT_EQ(frames[0].delayMilliseconds, 50);
  EXPECT_EQ(frames[1].delayMilliseconds, 120);
  EXPECT_EQ(DecodeImage(gif, "tiny.gif").At(0, 0).r, 0) << "a still decode takes the first frame";
}

TEST(Gif, RefusesFilesPastTheImageLimitsBeforeDecodingThem) {
  // Parentheses pick the constructor that takes a count, giving one frame more than the limit
  // allows.
  std::vector<std::pair<int, int>> many(ImageLimits::MaxAnimationFrames + 1, {0, 1});
  std::vector<std::uint8_t> cut = TinyGif({{0, 1}});
  // The last four bytes are the pixel data, its end marker and the file's closing byte, so the
  // data block promises two bytes that are not there.
  cut.resize(cut.size() - 4);
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string says;
  };
  // The large sizes are just claimed in the header, while the stored frames stay 1x1. The files
  // are tiny, and the decoder has to judge them by the declared size.
  const std::vector<Case> cases = {
      {"wide.gif", TinyGif({{0, 1}}, ImageLimits::MaxSide + 1, 1), "too large"},
      {"many.gif", TinyGif(many), "more than 600 frames"},
      // Five frames of 2048x2048 come to 80 MB of pixels.
      {"heavy.gif", TinyGif({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}, 2048, 2048), "memory limit"},
      {"cut.gif", cut, "ends too soon"},
      {"none.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, "no frame"},
      {"png.gif", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "not a GIF"},
  };
  for (const Case& c : cases) {
    try {
      DecodeGif(c.bytes, c.name);
      // Reached when nothing was thrown. It records the failure without ending the test, so the
      // remaining cases still run.
      ADD_FAILURE() << c.name << " was decoded";
    } catch (const std::runtime_error& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(c.name), std::string::npos) << text;
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
  }
}

TEST(Gif, DecodesTheAnimatedIconsOfThePromotedGames) {
  for (const char* game : {"burrow-bakery", "kite-harbor", "pocket-orchard"}) {
    const auto file = Testing::Creatives() / game / "icon.gif";
    const std::vector<GifFrame> frames = DecodeGif(ReadImageFile(file, file.string()), game);
    ASSERT_EQ(frames.size(), 8u) << game;
    EXPECT_EQ(frames[0].image.width, 128) << game;
    EXPECT_GT(frames[0].delayMilliseconds, 0) << game;
    // Compares whole pixel buffers, so one differing byte is enough to show movement.
    EXPECT_NE(frames[0].image.rgba, frames[2].image.rgba) << game << ": the icon moves";
  }
}

}  // namespace
}  // namespace Engine
