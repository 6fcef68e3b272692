#include "drive/EngineDriveHost.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <sstream>
#include <thread>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "drive/DriveScript.h"
#include "engine/bundles/Resources.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Window.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Drive {
namespace {

/// A headless engine with one canvas holding a button, wired as the game wires it.
struct Wired : ::testing::Test {
  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  Engine::Window window{Engine::WindowSettings{"test", {1280, 720}, false, true}};
  Engine::SceneManager scenes;
  Engine::Frame frame{scenes};
  Engine::EventSystem events{scenes};
  Engine::Input input;
  Engine::UiSystem ui{scenes};
  Base::Lifetime lifetime;
  int clicks = 0;

  Wired() {
    scenes.Screen().width = window.PixelSize().x;
    scenes.Screen().height = window.PixelSize().y;
    frame.Input.Connect(
        [this] {
          input.BeginFrame();
          for (const Engine::InputEvent& event : window.Events())
            Engine::Dispatch(event, events, input);
        },
        lifetime);
    frame.Rendering.Connect([this] { ui.UpdateCanvases(); }, lifetime);
    Engine::Scene& scene = scenes.CreateScene("Title");
    Engine::GameObject& root = scene.CreateUiObject("Canvas");
    root.AddComponent<Engine::Canvas>();
    Engine::GameObject& play = root.AddChild("Play");
    auto& rect = static_cast<Engine::RectTransform&>(play.Transform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 100});  // from the bottom left
    rect.SetSizeDelta({200, 80});
    play.AddComponent<Engine::Image>();
    play.AddComponent<Engine::Button>().Clicked.Connect([this] { ++clicks; }, lifetime);
    play.AddChild("Text").AddComponent<Engine::Label>().SetText("Play");
    Engine::GameObject& hidden = root.AddChild("Hidden");
    hidden.AddComponent<Engine::Label>().SetText("Away");
    hidden.SetActive(false);
  }

  EngineDriveHost Host(Engine::Resources* resources = nullptr) {
    EngineParts parts{window,
                      scenes,
                      frame,
                      clock,
                      [this] {
                        window.PumpEvents();
                        frame.Step();
                      },
                      [](const std::string&) { return std::nullopt; }};
    parts.resources = resources;
    parts.events = &events;
    return EngineDriveHost(std::move(parts));
  }

  /// An image over the canvas that takes presses, from the bottom left, drawn over Play.
  Engine::GameObject& Cover(glm::vec2 position, glm::vec2 size) {
    Engine::GameObject& cover = scenes.Scenes().front()->RootObjects().front()->AddChild("Cover");
    auto& rect = static_cast<Engine::RectTransform&>(cover.Transform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    cover.AddComponent<Engine::Image>();
    return cover;
  }

  std::string Run(const std::string& script) {
    EngineDriveHost host = Host();
    DriveScript driver(host, 1);
    std::istringstream in(script);
    std::ostringstream out;
    driver.Run(in, out);
    return out.str();
  }
};

TEST_F(Wired, TapsAButtonThroughRealPointerEvents) {
  EXPECT_EQ(Run("wait 0.1\ntap Play\nexpect Play Play\ntap Hidden"),
            "ok\nok\nok\nerror: Hidden is not visible\n");
  EXPECT_EQ(clicks, 1);
}

/// A thing of the world that counts the taps it takes.
struct Tappable : Engine::Component, Engine::PointerClickHandler {
  int taps = 0;
  void OnPointerClick(Engine::PointerEvent&) override { ++taps; }
};

TEST_F(Wired, ATapAimsAtTheUncoveredPartOfAThingOfTheWorldOrSaysWhatCoversIt) {
  // A map camera 100 pixels to the unit, and a stall two units wide left of the middle: it
  // spans window x 340 to 540 and y 310 to 410. A panel over its left part hides its centre; a
  // player taps the part still showing, and a tap on a stall under the panel says so instead of
  // pressing the panel.
  Engine::Scene& scene = *scenes.Scenes().front();
  Engine::GameObject& view = scene.CreateObject("MapCamera");
  view.Transform().SetPosition({0, 0, -10});
  auto& camera = view.AddComponent<Engine::Camera>();
  camera.orthographicSize = 3.6f;
  camera.isMain = true;
  Engine::GameObject& stallObject = scene.CreateObject("Stall");
  stallObject.Transform().SetPosition({-2, 0, 0});
  stallObject.AddComponent<Engine::BoxCollider2D>().size = {2, 1};
  auto& stall = stallObject.AddComponent<Tappable>();
  Engine::GameObject& cover = Cover({330, 300}, {120, 120});
  int coverPresses = 0;
  cover.AddComponent<Engine::Button>().Clicked.Connect([&] { ++coverPresses; }, lifetime);
  EXPECT_EQ(Run("wait 0.1\ntap Stall"), "ok\nok\n");
  EXPECT_EQ(stall.taps, 1);
  EXPECT_EQ(coverPresses, 0);
  static_cast<Engine::RectTransform&>(cover.Transform()).SetSizeDelta({300, 120});
  EXPECT_EQ(Run("wait 0.1\ntap Stall"), "ok\nerror: Stall is covered by Canvas/Cover\n");
  EXPECT_EQ(stall.taps, 1);
  EXPECT_EQ(coverPresses, 0);
}

TEST_F(Wired, FindsObjectsInWindowPixelsFromTheTop) {
  EngineDriveHost host = Host();
  host.Run(0.1);
  auto rect = host.FindVisible("Canvas/Play");
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->x, 100);
  EXPECT_FLOAT_EQ(rect->y, 720 - 180);
  EXPECT_FLOAT_EQ(rect->width, 200);
  EXPECT_FLOAT_EQ(rect->height, 80);
  const auto tree = host.Tree();
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].path, "Canvas/Play");
  EXPECT_EQ(tree[1].text, "Play");
}

TEST_F(Wired, RunsOnTheVirtualClockAtSixtyStepsASecond) {
  EngineDriveHost host = Host();
  const double before = clock.RealTimeSinceStart();
  host.Run(2);
  EXPECT_NEAR(clock.RealTimeSinceStart() - before, 2.0, 1e-6);
  EXPECT_EQ(scenes.Time().frameCount, 120);
}

TEST_F(Wired, AJobOnAWorkerTakesNoGameTime) {
  // A save's commit on a worker thread takes real time; the game waits for its answer in game
  // time. On the virtual clock the answer must come at the next step, however slow the worker.
  std::optional<double> answeredAt;
  frame.Updated.Connect([] { Base::MainThread::Pump(); }, lifetime);
  EngineDriveHost host = Host();
  host.Step();
  const double submittedAt = clock.RealTimeSinceStart();
  std::atomic<bool> finished = false;
  Base::ThreadPool::Submit([&] {
    // Real work, long next to a quiet step: some milliseconds.
    volatile std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < 20'000'000; ++i) sum = sum + i;
    Base::MainThread::Post([&] { answeredAt = clock.RealTimeSinceStart(); });
    finished = true;
  });
  host.Step();
  const std::optional<double> seen = answeredAt;
  // The job refers to this frame: let it end before anything is checked.
  while (!finished) Base::MainThread::WaitForPosted(100);
  Base::ThreadPool::WaitUntilIdle(60'000);
  Base::MainThread::Pump();
  ASSERT_TRUE(seen.has_value()) << "the worker's answer waited for a later step";
  EXPECT_NEAR(*seen - submittedAt, 1.0 / 60, 1e-6);
}

TEST_F(Wired, ABundleStillBeingReadTakesNoGameTime) {
  // A bundle is read on a worker of its own, slowly on a busy machine, while the window it opens
  // is waited for in game time: the step lets the read finish before the clock moves on.
  Engine::Testing::ScratchFolder scratch;
  const std::filesystem::path pipe = scratch / "slow.zip";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Engine::Resources resources;
  EngineDriveHost host = Host(&resources);
  std::shared_ptr<Engine::BundleLoad> load = resources.LoadBundleAsync(pipe);
  std::thread writer([&] {
    // Real work, long next to a quiet step: some milliseconds. The worker's open of the pipe
    // lasts until the other end is opened here; then it reads nothing, which is no bundle.
    volatile std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < 20'000'000; ++i) sum = sum + i;
    const int end = open(pipe.c_str(), O_WRONLY);
    if (end >= 0) close(end);
  });
  host.Step();
  const bool overAfterOneStep = load->IsDone();
  writer.join();
  EXPECT_TRUE(overAfterOneStep) << "the step went on while the bundle was still being read";
  ASSERT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Error().empty()) << "nothing read is no bundle";
}

}  // namespace
}  // namespace Drive
