// Building a busy frame: a thousand moving sprites from a few atlases and a hundred labels,
// batched into the vertex stream. The budget is a millisecond of processor time a frame, and an
// unchanged frame must not allocate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "AllocationCounter.h"
#include "GameBench.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace Engine;

constexpr int SpriteCount = 1000;
constexpr int LabelCount = 100;
constexpr int AtlasCount = 4;
const glm::ivec2 Viewport{1920, 1080};
int failures = 0;  // checks that failed, for the exit status

/// The scene: sprites in a few sorting layers, labels on top, all laid out once.
struct Scene {
  Window window{WindowSettings{.size = Viewport, .headless = true}};
  Renderer renderer{window};
  FontLibrary fonts{renderer};
  OrthographicCamera camera{.position = {0, 0, -10}, .size = 1};
  std::vector<Sprite> sprites;
  std::vector<TextLayout> labels;
  DrawList list;

  Scene() {
    for (int atlas = 0; atlas < AtlasCount; ++atlas) {
      const Texture texture = renderer.CreateTexture(256, 256, {});
      for (int i = 0; i < 16; ++i)
        sprites.push_back(Sprite{.name = fmt::format("s{}_{}", atlas, i),
                                 .texture = texture,
                                 .uv = {(i % 4) * 0.25f, (i / 4) * 0.25f, 0.25f, 0.25f},
                                 .size = {64, 64},
                                 .pixelsPerUnit = 540});
    }
    TextSettings settings{.font = fonts.Find("Lemonada"), .size = 28, .outlineWidth = 2};
    labels.resize(LabelCount);
    for (int i = 0; i < LabelCount; ++i)
      LayoutText(fonts, fmt::format("{} coins", i * 25), settings, {240, 60}, labels[i]);
  }

  void Build(float time) {
    list.Clear();
    for (int i = 0; i < SpriteCount; ++i) {
      // Sprites of one layer come from one atlas, as a baked kitchen draws.
      const int layer = i * AtlasCount / SpriteCount;
      list.SetLayer(layer);
      const Sprite& sprite = sprites[static_cast<std::size_t>(layer * 16 + i % 16)];
      const float phase = time + static_cast<float>(i) * 0.37f;
      const glm::vec3 position{std::sin(phase) * 1.6f, std::cos(phase * 0.7f) * 0.9f, 0};
      AddWorldSprite(list, sprite, camera, Viewport, position, {1, 1}, phase * 0.1f,
                     Color::White());
    }
    list.SetLayer(100);
    for (int i = 0; i < LabelCount; ++i)
      labels[static_cast<std::size_t>(i)].Draw(
          list, {static_cast<float>((i % 10) * 190), static_cast<float>((i / 10) * 100) + time});
    list.Finish();
  }
};

Scene& TheScene() {
  static auto* scene = new Scene();
  return *scene;
}

void BuildFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  float time = 0;
  scene.Build(time);  // grows the buffers to a frame's size
  const std::size_t before = AllocationCount();
  for (auto _ : state) {
    time += 1.0f / 60;
    scene.Build(time);
    benchmark::DoNotOptimize(scene.list.Vertices().data());
  }
  const std::size_t allocations = AllocationCount() - before;
  state.counters["batches"] = static_cast<double>(scene.list.Batches().size());
  state.counters["allocations/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations > 0) {
    state.SkipWithError("an unchanged frame allocated");
    ++failures;
  }
}
BENCHMARK(BuildFrame)->Unit(benchmark::kMicrosecond);

/// The whole frame through the offscreen target, for comparison: the software rasteriser fills
/// the pixels, so this measures that far more than the engine.
void DrawFrameOffscreen(benchmark::State& state) {
  Scene& scene = TheScene();
  float time = 0;
  for (auto _ : state) {
    time += 1.0f / 60;
    scene.Build(time);
    scene.renderer.BeginFrame(Color::Black());
    scene.renderer.Draw(scene.list);
    scene.renderer.Present();
  }
  state.counters["draw calls"] = scene.renderer.DrawCalls();
}
BENCHMARK(DrawFrameOffscreen)->Unit(benchmark::kMillisecond);

/// Laying out a hundred labels again, as when every text on screen changes at once.
void RelayoutLabels(benchmark::State& state) {
  Scene& scene = TheScene();
  TextSettings settings{.font = scene.fonts.Find("Quicksand"), .size = 24};
  std::vector<std::string> texts;
  for (int i = 0; i < LabelCount; ++i) texts.push_back(fmt::format("Order {} ready", i));
  for (auto _ : state) {
    for (int i = 0; i < LabelCount; ++i)
      LayoutText(scene.fonts, texts[static_cast<std::size_t>(i)], settings, {240, 60},
                 scene.labels[static_cast<std::size_t>(i)]);
  }
}
BENCHMARK(RelayoutLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (argc > 1 && std::string_view(argv[1]) == "game") return RunGameBench(argc - 1, argv + 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failures > 0 ? 1 : 0;
}
