/*
 * Checks the frame rate display: the ring of frame times, the figures made from them, and the
 * graph that draws one column per sample. Frame times in seconds go into the ring, and the graph
 * reads the same ring when it is redrawn. A marker value can stand among the samples; it is drawn
 * but left out of the figures.
 */
#include <gtest/gtest.h>

#include "engine/ui/PixelImage.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/fps/Buffer.h"
#include "framework/tester/fps/FpsCounterService.h"

namespace Tarvello::TesterGUI::FpsCounter {
namespace {

TEST(FpsBuffer, ReadsOldestFirstOnceItHasTurned) {
  FrameTimeBuffer ring(4);
  ring.Add(1);
  ring.Add(2);
  EXPECT_EQ(ring.Count(), 2);
  EXPECT_FLOAT_EQ(ring[0], 1);
  EXPECT_FLOAT_EQ(ring[-1], 0);  // the last slot, still empty
  // Six values in four slots overwrite 1 and 2, so index 0 moves on to 3. The average of the last
  // two is (5 + 6) / 2 = 5.5.
  for (float v : {3.0f, 4.0f, 5.0f, 6.0f}) ring.Add(v);
  EXPECT_FLOAT_EQ(ring[0], 3);
  EXPECT_FLOAT_EQ(ring[3], 6);
  EXPECT_FLOAT_EQ(ring[-1], 6);
  EXPECT_FLOAT_EQ(ring.GetAverageFrameTime(2), 5.5f);
  ring.Clear();
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_FLOAT_EQ(ring.GetLastValue(), 6);    // clearing keeps the last value
  EXPECT_EQ(FrameTimeBuffer(0).Length(), 1);  // a ring can hold one at least
}

TEST(FpsBuffer, MarkersAreNoDurations) {
  FrameTimeBuffer ring(8);
  EXPECT_FLOAT_EQ(ring.GetMinMaxFromRange().max, 0);
  for (float v : {0.02f, FrameTimeBuffer::SpecialMarkerValue, 0.5f, 0.01f}) ring.Add(v);
  EXPECT_FLOAT_EQ(ring.GetMinMaxFromRange().min, 0.01f);
  EXPECT_FLOAT_EQ(ring.GetMinMaxFromRange().max, 0.5f);
  // The marker is left out of the sum and of the count: 0.53 is divided by three, not four.
  EXPECT_FLOAT_EQ(ring.GetAverageFrameTimeInBuffer(), (0.02f + 0.5f + 0.01f) / 3);
}

TEST(FpsFigures, ReadAsMillisecondsAndFramesASecond) {
  struct Case {
    float seconds;
    const char* ms;
    const char* fps;
  };
  // Zero is no measured time and reads "NaN" instead of dividing by it. A rate shows one decimal
  // only if it needs one: 0.03 s gives 33.3, 0.5 s just 2.
  for (Case c : {Case{0, "NaN", "NaN"}, Case{1 / 60.0f, "17ms", "60 FPS"},
                 Case{0.5f, "500ms", "2 FPS"}, Case{0.03f, "30ms", "33.3 FPS"}}) {
    EXPECT_EQ(FpsGraphDisplayer::Milliseconds(c.seconds), c.ms) << c.seconds;
    EXPECT_EQ(FpsGraphDisplayer::FramesPerSecond(c.seconds), c.fps) << c.seconds;
  }
}

class GraphTest : public Testing::TesterFixture {};

TEST_F(GraphTest, DrawsOneColumnPerSampleAndSkipsMarkersInItsFigures) {
  Configuration::FPSCounterSettings settings;
  FrameTimeBuffer ring(settings.sampleCount);
  FpsGraphDisplayer graph(settings, ring);
  graph.SetShown(true);
  // The argument is the current time. The next redraw comes at 1, far enough on to be drawn,
  // unlike the one at 1.05.
  graph.RedrawTexture(0);
  EXPECT_EQ(graph.Stats(0), "Low: NaN/NaN High: NaN/NaN");  // nothing measured yet
  ring.Add(1 / 60.0f);
  ring.Add(1 / 30.0f);
  ring.Add(FrameTimeBuffer::SpecialMarkerValue);
  graph.RedrawTexture(1);
  ASSERT_NE(graph.Image(), nullptr);
  // Rows painted like the column's bottom row, which every bar and marker starts from.
  auto painted = [&](int x) {
    int rows = 0;
    for (int y = 0; y < graph.Height(); ++y)
      rows += graph.Image()->GetPixel(x, y) == graph.Image()->GetPixel(x, 0) ? 1 : 0;
    return rows;
  };
  // Bar height grows with the frame time, so twice the time paints twice the rows.
  EXPECT_EQ(painted(0), 6);   // 1/60 s
  EXPECT_EQ(painted(1), 12);  // 1/30 s
  EXPECT_EQ(painted(2), 39);  // the marker: all but the top row
  // 1/30 s is 33.3 ms and is rounded up to 34.
  EXPECT_NE(graph.Stats(1).find("last time 34ms"), std::string::npos);  // not the marker
  graph.RedrawTexture(1.05);  // sooner than the refresh interval: nothing redrawn
}

TEST_F(GraphTest, SizesTooSmallToDrawAreRaised) {
  struct Case {
    int samples, height, width, rows;
  };
  // The graph is at least two columns wide and one row high, so zero and negative sizes still give
  // a texture it can draw.
  for (Case c : {Case{8, 40, 8, 40}, Case{1, 0, 2, 1}, Case{0, -3, 2, 1}}) {
    Configuration::FPSCounterSettings settings;
    settings.sampleCount = c.samples;
    settings.textureHeight = c.height;
    FrameTimeBuffer ring(settings.sampleCount);
    FpsGraphDisplayer graph(settings, ring);  // would never finish its stripes before
    ring.Add(0.05f);
    graph.SetShown(true);
    graph.RedrawTexture(0);
    EXPECT_EQ(graph.Width(), c.width);
    EXPECT_EQ(graph.Height(), c.rows);
  }
}

}  // namespace
}  // namespace Tarvello::TesterGUI::FpsCounter
