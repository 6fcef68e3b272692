/*
 * Drives whole frames on a virtual clock and checks time keeping, the order of phases, routines
 * and the application signals. Step advances the clock and then runs one frame, so the tests
 * decide how long a frame took. A shared log collects entries from hooks, signals and routines,
 * which makes their order within a frame comparable.
 */
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Routine.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

struct Frames : ::testing::Test {
  Base::VirtualClock clock;
  // Put in place after the clock it uses and before the manager and frame, so those are built, run
  // and destroyed under virtual time.
  Base::ScopedClock useClock{clock};
  Log log;
  SceneManager manager;
  Frame frame{manager};
  Scene& scene = manager.CreateScene("Main");

  void Step(double seconds) {
    clock.Advance(seconds);
    frame.Step();
  }
};

TEST_F(Frames, ClocksCapScaleAndCount) {
  struct Case {
    double real;
    float scale;
    float delta, unscaled;
  };
  Step(0);  // the first frame has no delta
  EXPECT_EQ(manager.Time().unscaledDeltaTime, 0);
  // Delta is the capped real time multiplied by the scale. Five seconds are cut to a third of one,
  // and a scale of 9 acts as 4: 0.01 x 4 = 0.04. Scale 0 stops delta but not the unscaled one.
  for (auto [real, scale, delta, unscaled] :
       {Case{0.016, 1, 0.016f, 0.016f}, Case{0.016, 0, 0, 0.016f}, Case{0.02, 2, 0.04f, 0.02f},
        Case{5.0, 1, 1 / 3.0f, 1 / 3.0f}, Case{0.01, 9, 0.04f, 0.01f}}) {
    manager.Time().SetTimeScale(scale);
    Step(real);
    EXPECT_NEAR(manager.Time().deltaTime, delta, 1e-6f) << real << " x" << scale;
    EXPECT_NEAR(manager.Time().unscaledDeltaTime, unscaled, 1e-6f) << real << " x" << scale;
  }
  const Time& time = manager.Time();
  EXPECT_EQ(time.frameCount, 6);
  // Real time is not capped: 0.016 + 0.016 + 0.02 + 5 + 0.01 = 5.062. The scaled total below adds
  // up the deltas instead.
  EXPECT_NEAR(time.realtimeSinceStartup, 5.062, 1e-9);
  EXPECT_NEAR(time.time, 0.016 + 0.04 + 1 / 3.0 + 0.04, 1e-5);
  EXPECT_EQ(time.TargetFrameRate(), 60);
  // Zero is not taken as a rate; 60 stays in force.
  manager.Time().SetTargetFrameRate(0);
  EXPECT_EQ(time.TargetFrameRate(), 60);
}

class Cook : public Component {
 public:
  explicit Cook(Log& log) : log(log) {}
  // Passes through three points of a frame: at once on starting, after the next Update, and at the
  // end of the frame. It uses the component after each wait, so it must not outlive it.
  Base::Routine Work() {
    log.push_back("work:first");
    co_await Base::NextFrame();
    log.push_back("work:next");
    co_await Base::EndOfFrame();
    log.push_back("work:end");
    // Asked for during the end-of-frame phase, yet still carried out in that same frame, as the
    // log shows.
    Object().Destroy();
  }
  Log& log;

 protected:
  void Update() override { log.push_back("Update"); }
  void LateUpdate() override { log.push_back("LateUpdate"); }
  void OnDestroy() override { log.push_back("OnDestroy"); }
};

TEST_F(Frames, PhasesRunInOrderAndDestructionWaitsForTheEnd) {
  GameObject& object = scene.CreateObject("Cook");
  Cook& cook = object.AddComponent<Cook>(log);
  frame.Updated.Connect([&] { log.push_back("host"); }, Base::LifetimeToken::Forever());
  frame.Rendering.Connect([&] { log.push_back("render"); }, Base::LifetimeToken::Forever());
  Step(0.016);
  log.clear();
  // Runs up to its first wait right here, which puts "work:first" ahead of Update.
  cook.StartRoutine(cook.Work());
  Step(0.016);
  EXPECT_EQ(log, (Log{"work:first", "Update", "host", "work:next", "LateUpdate", "render",
                      "work:end", "OnDestroy"}));
}

TEST_F(Frames, DeactivationStopsAComponentsRoutines) {
  GameObject& object = scene.CreateObject("Cook");
  Cook& cook = object.AddComponent<Cook>(log);
  cook.SetEnabled(false);
  cook.StartRoutine(cook.Work());  // a disabled component on an active object may run one
  // Ends the routine while it waits, so "work:next" does not appear in either step.
  object.SetActive(false);
  Step(0.016);
  Step(0.016);
  EXPECT_EQ(log, Log{"work:first"});
  EXPECT_FALSE(cook.StartRoutine(cook.Work()));  // refused while inactive
}

// A free function taking pointers by value: they are copied into the coroutine, while what they
// point to must outlive it.
Base::Routine LoadRestaurant(SceneManager* manager, Log* log) {
  auto operation = manager->LoadSceneAsync("Restaurant");
  log->push_back("asked");
  Base::WaitForOperation wait(operation);
  co_await wait;
  log->push_back("loaded " + std::to_string(operation->Progress()));
}

TEST_F(Frames, ARoutineWaitsForASceneLoad) {
  manager.RegisterScene("Restaurant",
                        [](Scene& restaurant) { restaurant.CreateObject("Counter"); });
  // The routine belongs to this lifetime, so it has to last through the steps below.
  Base::Lifetime owner;
  manager.Routines().Start(LoadRestaurant(&manager, &log), owner);
  for (int i = 0; i < 3; ++i) Step(0.5);
  EXPECT_EQ(log, (Log{"asked", "loaded 1.000000"}));
  EXPECT_NE(manager.Find("Counter"), nullptr);
}

TEST_F(Frames, PauseFocusAndQuitSignalOnChange) {
  Log signals;
  frame.Paused.Connect([&](bool on) { signals.push_back(on ? "pause" : "resume"); },
                       Base::LifetimeToken::Forever());
  frame.FocusChanged.Connect([&](bool on) { signals.push_back(on ? "focus" : "blur"); },
                             Base::LifetimeToken::Forever());
  frame.Quitting.Connect([&] { signals.push_back("quit"); }, Base::LifetimeToken::Forever());
  frame.SetPaused(true);
  frame.SetPaused(true);
  // Signals a change the first time, so a frame starts out focused.
  frame.SetFocused(false);
  frame.SetPaused(false);
  frame.RequestQuit();
  frame.RequestQuit();
  EXPECT_EQ(signals, (Log{"pause", "blur", "resume", "quit"}));
  EXPECT_TRUE(frame.QuitRequested());
}

}  // namespace
}  // namespace Engine
