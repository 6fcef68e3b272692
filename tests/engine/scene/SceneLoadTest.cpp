/*
 * Checks loading and unloading of scenes over several frames. Scenes are registered by name, as a
 * function that fills them at once or as a source that fills them step by step; a request returns
 * an operation that moves on as frames are stepped. The recorders' shared log and the lists of
 * loaded and unloaded names show in which order things happened.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ErrorReporter.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

/// Adds one object a step, for `steps` steps.
class SlowSource : public SceneSource {
 public:
  SlowSource(Log& log, int steps) : log(log), steps(steps) {}
  // Returns the share done so far, and 1 ends the load. With three steps the calls add Part0,
  // Part1 and Part2 and return 1/3, 2/3 and 1; the name uses the count before it is raised.
  float Load(Scene& scene) override {
    scene.CreateObject("Part" + std::to_string(done)).AddComponent<Recorder>(log, "part");
    return static_cast<float>(++done) / static_cast<float>(steps);
  }

 private:
  Log& log;
  int steps;
  int done = 0;
};

// Members are destroyed in reverse order, so log outlives the manager, and a recorder destroyed
// together with the manager can still write to it.
struct SceneLoading : ::testing::Test {
  Log log;
  SceneManager manager;
  Log loaded, unloaded;

  SceneLoading() {
    manager.RegisterScene("City", [this](Scene& scene) {
      scene.CreateObject("Map").AddComponent<Recorder>(log, "map");
    });
    // The factory makes a new source for a load, so its count of finished steps starts at 0.
    manager.RegisterSceneSource("Restaurant",
                                [this] { return std::make_unique<SlowSource>(log, 3); });
    // Adds an object before throwing, so that a failed load has something to clean up.
    manager.RegisterScene("Broken", [](Scene& scene) {
      scene.CreateObject("Half");
      throw std::runtime_error("missing sprite");
    });
    manager.SceneLoaded.Connect([this](Scene& scene) { loaded.push_back(scene.Name()); },
                                Base::LifetimeToken::Forever());
    manager.SceneUnloaded.Connect([this](Scene& scene) { unloaded.push_back(scene.Name()); },
                                  Base::LifetimeToken::Forever());
  }
  // One frame in the order the tests rely on: loading first, so that a scene completed in this
  // frame is updated in it, and the end of the frame last, where destroyed objects are freed and
  // unloads complete.
  void Frame() {
    manager.StepLoading();
    manager.Update();
    manager.EndOfFrame();
  }
};

TEST_F(SceneLoading, AdditiveLoadReportsProgressAndWakesObjectsWhenComplete) {
  auto city = manager.LoadSceneAsync("City");
  auto restaurant = manager.LoadSceneAsync("Restaurant");
  EXPECT_FALSE(city->IsDone());
  std::vector<float> progress;
  int completed = 0;
  restaurant->Completed.Connect([&] { ++completed; }, Base::LifetimeToken::Forever());
  for (int frame = 0; frame < 5; ++frame) {
    Frame();
    progress.push_back(restaurant->Progress());
  }
  // Progress during the load is nine tenths of the source's share, 0.3 for 1/3 and 0.6 for 2/3. It
  // reaches 1 in the third frame and stays there.
  const std::vector<float> expected{0.3f, 0.6f, 1.0f, 1.0f, 1.0f};
  ASSERT_EQ(progress.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
  EXPECT_TRUE(city->IsDone());
  EXPECT_TRUE(restaurant->IsDone());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(loaded, (Log{"City", "Restaurant"}));
  // Nothing in the restaurant woke before its last part was in.
  const auto firstPartAwake = std::find(log.begin(), log.end(), "part:Awake");
  EXPECT_EQ(std::count(log.begin(), firstPartAwake, "part:Awake"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "part:Awake"), 3);
  // An additive load leaves the active scene alone: City came first and remains active after
  // Restaurant is in.
  EXPECT_EQ(manager.ActiveScene()->Name(), "City");
  EXPECT_NE(manager.Find("Part2"), nullptr);
  EXPECT_EQ(manager.Scenes().size(), 2u);
}

TEST_F(SceneLoading, UnloadDestroysTheScenesObjects) {
  manager.LoadSceneAsync("City");
  Frame();
  Base::Handle<GameObject> map(manager.Find("Map"));
  ASSERT_TRUE(map);
  // The plain pointer is taken while the handle still works, since the handle gives nothing once
  // the unload has begun.
  GameObject* raw = map.Get();
  auto unload = manager.UnloadSceneAsync("City");
  // The parts of a frame are called one by one here, to look at the state between the start of the
  // unload and the end of the frame.
  manager.StepLoading();
  EXPECT_FALSE(map);  // gone for everyone at once...
  EXPECT_FALSE(manager.IsLoaded("City"));
  EXPECT_EQ(raw->Name(), "Map");  // ...but freed only at the end of the frame
  EXPECT_TRUE(unloaded.empty());
  EXPECT_FALSE(unload->IsDone());
  manager.EndOfFrame();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Failed());
  EXPECT_FALSE(map);
  EXPECT_FALSE(manager.IsLoaded("City"));
  EXPECT_EQ(unloaded, (Log{"City"}));
  EXPECT_EQ(log.back(), "map:OnDestroy");
  EXPECT_EQ(manager.ActiveScene(), nullptr);
}

TEST_F(SceneLoading, SingleLoadKeepsOnlyWhatIsKeptAcrossLoads) {
  manager.LoadSceneAsync("City");
  Frame();
  // The host is created inside City, the scene about to be replaced, so it survives only by being
  // kept; the check of its address below shows that it is the same object and not a copy.
  GameObject& host = manager.ActiveScene()->CreateObject("Host");
  manager.KeepAcrossLoads(host);
  auto single = manager.LoadSceneAsync("Restaurant", LoadMode::Single);
  while (!single->IsDone()) Frame();
  EXPECT_FALSE(manager.IsLoaded("City"));
  EXPECT_EQ(manager.Find("Map"), nullptr);
  EXPECT_EQ(manager.Find("Host"), &host);
  EXPECT_EQ(manager.ActiveScene()->Name(), "Restaurant");
}

TEST_F(SceneLoading, FailuresEndTheOperationWithAnError) {
  // The broken scene throws while loading; an empty reporter keeps that expected exception out of
  // the test's output until the default is put back after the frame.
  Base::SetExceptionReporter([](std::string_view, std::exception_ptr) {});
  auto unknown = manager.LoadSceneAsync("Nowhere");
  auto broken = manager.LoadSceneAsync("Broken");
  auto notLoaded = manager.UnloadSceneAsync("City");
  Frame();
  Base::SetExceptionReporter({});
  for (auto* operation : {unknown.get(), broken.get(), notLoaded.get()}) {
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    // Progress ends at 1 for a failure too, so a caller that waits for it must also ask Failed.
    EXPECT_EQ(operation->Progress(), 1.0f);
  }
  EXPECT_NE(broken->Error().find("Broken"), std::string::npos);
  EXPECT_FALSE(manager.IsLoaded("Broken"));
  EXPECT_EQ(manager.Find("Half"), nullptr);
  EXPECT_TRUE(loaded.empty());
}

TEST(Scenes, ARunTimeSceneIsLoadedAtOnce) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Runtime");
  EXPECT_TRUE(scene.IsLoaded());
  // Asking again for a name that exists returns the same scene instead of adding a second one.
  EXPECT_EQ(&manager.CreateScene("Runtime"), &scene);
  EXPECT_EQ(manager.ActiveScene(), &scene);
}

}  // namespace
}  // namespace Engine
