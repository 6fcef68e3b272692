/*
 * Drives a video player and its decoder with real clips and checks what reaches the texture, which
 * signals fire and what the error text says. The fixture ties one player to a 64 by 64 target and
 * gathers its signals in `ends` and `error`, while its frame loop supplies the time that playback
 * runs on. The decoder is also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/media/MediaFixtures.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

constexpr float Step = 1.0f / 30;

// Members are built from top to bottom and destroyed in reverse, so `textures` has to stay above
// `target`, which is constructed from it.
struct VideoPlayerTest : ::testing::Test {
  Testing::PixelTextures textures;
  SceneManager manager;
  Scene& scene = manager.CreateScene("Video");
  GameObject& host = scene.CreateObject("Square");
  VideoPlayer& player = host.AddComponent<VideoPlayer>();
  std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(textures, 64, 64);
  int ends = 0;
  std::string error;

  VideoPlayerTest() {
    player.targetTexture = target;
    player.LoopPointReached.Connect([this] { ++ends; }, player.Life());
    player.ErrorReceived.Connect([this](const std::string& why) { error = why; }, player.Life());
  }
  /// Runs `seconds` of frames, letting the decoder catch up before each, as the driver does.
  void Play(double seconds) {
    // As a float, `Step` is slightly above 1/30, so 0.2 s gives six frames: the sixth starts at
    // about 0.167 and a seventh would start just past 0.2.
    for (double t = 0; t < seconds; t += Step) {
      Testing::Settle();
      manager.Time().deltaTime = manager.Time().unscaledDeltaTime = Step;
      manager.Update();
    }
  }
  // Returns a copy of the pixels, so a set of these tells pictures apart by content.
  std::vector<std::uint8_t> Picture() { return textures.pixels[target->Get().id]; }
};

TEST_F(VideoPlayerTest, PlaysChangingPicturesIntoItsTextureAndEndsOnce) {
  player.url = "file://" + (Testing::Creatives() / "kite-harbor" / "square.mp4").string();
  player.Play();
  std::set<std::vector<std::uint8_t>> seen;
  // Each inner round runs two frames, so 15 rounds make one second. Four seconds go well past the
  // end of the 2 s clip, which gives a wrong second end signal time to show.
  for (int second = 0; second < 4; ++second) {
    for (int frame = 0; frame < 15; ++frame) {
      Play(Step * 2);
      seen.insert(Picture());
    }
  }
  EXPECT_EQ(error, "");
  EXPECT_GE(target->Writes(), 20u) << "2 s at 12 pictures a second";
  EXPECT_GE(seen.size(), 10u) << "the pictures change as the video plays";
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.IsPlaying()) << "without looping it stops at the end";
}

TEST_F(VideoPlayerTest, LoopsWhenAsked) {
  player.url = (Testing::Creatives() / "burrow-bakery" / "square.mp4").string();
  player.isLooping = true;
  player.Play();
  Play(5.2);
  EXPECT_EQ(error, "");
  // A 2 s clip reaches its end at 2 s and 4 s within these 5.2 s, and would next do so at 6 s.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_GE(target->Writes(), 50u);
}

TEST_F(VideoPlayerTest, ReportsWhatItCannotPlay) {
  Testing::ScratchFolder scratch;
  const auto damaged = scratch.Path() / "damaged.mp4";
  std::ofstream(damaged) << "not a video at all";
  struct Case {
    std::string url;
    std::string says;
  };
  for (const Case& c : {Case{"https://example.invalid/square.mp4", "not a local video file"},
                        Case{damaged.string(), "cannot open the video"},
                        Case{(scratch.Path() / "missing.mp4").string(), "cannot open the video"}}) {
    error.clear();
    // One player serves all the cases, so the old message and playback are cleared first;
    // otherwise a case could pass on the error of the one before.
    player.Stop();
    player.url = c.url;
    player.Play();
    Play(0.2);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.url << ": " << error;
    EXPECT_FALSE(player.IsPlaying()) << c.url;
  }
  EXPECT_EQ(target->Writes(), 0u);
}

TEST(VideoDecoder, ScalesToTheAskedSizeAndRewinds) {
  VideoDecoder decoder(Testing::Creatives() / "pocket-orchard" / "square.mp4", 32, 16);
  EXPECT_EQ(decoder.Width(), 32);
  EXPECT_GT(decoder.Duration(), 1.5);
  std::optional<VideoFrame> first = decoder.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->image.width, 32);
  EXPECT_EQ(first->image.height, 16);
  // Counting starts at 1 because `first` is already taken. The loop runs the decoder dry, so the
  // rewind starts from the very end.
  int pictures = 1;
  while (decoder.Next()) ++pictures;
  EXPECT_EQ(pictures, 24);
  decoder.Rewind();
  std::optional<VideoFrame> again = decoder.Next();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->seconds, first->seconds);
  EXPECT_EQ(again->image.rgba, first->image.rgba);
}

}  // namespace
}  // namespace Engine
