/*
 * Lets components rebuild the scene from inside their own hooks, over 200 frames for five seeds. A
 * hook of Chaos rolls for a chance to call World::Act, which performs one random operation; that
 * operation may run further hooks, so calls nest. The pool of handles supplies targets, and
 * handles whose objects are gone are dropped before a pick.
 */
#include <gtest/gtest.h>

#include "base/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// Everything the game does to objects from inside their own hooks, chosen at random: make,
/// destroy, deactivate, reparent, clone, add and drop components. Run under the address
/// sanitizer, it shows that no hook ever touches freed memory.
struct World {
  Base::Random random;
  std::vector<Base::Handle<GameObject>> pool;
  int operations = 0;
  SceneManager manager;  // last: its shutdown still runs the hooks, which use the rest

  explicit World(int seed) : random(seed) {}

  GameObject* Any() {
    // A destroyed object's handle reads null, so this leaves only live targets. An empty pool
    // gives null, which the cases in Act that use the target check for.
    std::erase_if(pool, [](const auto& handle) { return !handle; });
    return pool.empty() ? nullptr : pool[random.Index(pool.size())].Get();
  }
  void Act(GameObject& self);
};

class Chaos : public Component {
 public:
  explicit Chaos(World& world) : world(&world) {}
  Chaos(const Chaos& other) = default;

 protected:
  void Awake() override { Maybe(); }
  void OnEnable() override { Maybe(); }
  void Update() override { Maybe(); }
  void LateUpdate() override { Maybe(); }
  void OnDisable() override { Maybe(); }
  void OnDestroy() override { Maybe(); }

 private:
  void Maybe() {
    // Roughly three hooks in ten act. The limit on operations bounds the nesting and growth, as
    // new objects bring hooks of their own.
    if (world->operations > 20000 || world->random.Value() > 0.3f) return;
    world->Act(Object());
  }
  World* world;
};

void World::Act(GameObject& self) {
  ++operations;
  GameObject* other = Any();
  switch (random.Range(0, 10)) {
    case 0:
      // Adding the component can run its Awake and OnEnable at once, and so nested calls to Act,
      // before the handle reaches the pool.
      pool.emplace_back(&self.AddChild("Child").AddComponent<Chaos>(*this).Object());
      break;
    case 1:
      if (other) other->Destroy();
      break;
    case 2:
      self.Destroy();
      break;
    case 3:
      if (other) other->SetActive(!other->ActiveSelf());
      break;
    case 4:
      if (other) self.SetParent(random.Value() < 0.5f ? other : nullptr, random.Value() < 0.5f);
      break;
    case 5:
      // The pool limit holds back growth, since a clone brings its whole subtree. The target may
      // be self or one of its ancestors.
      if (other && pool.size() < 300) pool.emplace_back(&manager.Clone(*other, &self));
      break;
    case 6:
      self.AddComponent<Chaos>(*this);
      break;
    case 7:
      // The list can be empty: an earlier operation may already have dropped the component whose
      // hook is running.
      if (auto chaos = self.GetComponents<Chaos>(); !chaos.empty())
        self.DestroyComponent(*chaos[random.Index(chaos.size())]);
      break;
    case 8:
      manager.UnloadSceneAsync("Extra");
      break;
    case 9:
      manager.LoadSceneAsync("Extra");
      break;
  }
}

TEST(Chaos, HooksThatRebuildTheWorldNeverTouchFreedMemory) {
  for (int seed : {1, 2, 3, 4, 5}) {
    World world(seed);
    Scene& scene = world.manager.CreateScene("Main");
    World* shared = &world;
    world.manager.RegisterScene("Extra", [shared](Scene& extra) {
      for (int i = 0; i < 3; ++i)
        shared->pool.emplace_back(
            &extra.CreateObject("Guest").AddComponent<Chaos>(*shared).Object());
    });
    for (int i = 0; i < 10; ++i)
      world.pool.emplace_back(&scene.CreateObject("Root").AddComponent<Chaos>(world).Object());
    for (int frame = 0; frame < 200; ++frame) {
      // A newcomer each frame keeps hooks coming even when the earlier objects have destroyed one
      // another.
      world.pool.emplace_back(&scene.CreateObject("Fresh").AddComponent<Chaos>(world).Object());
      world.manager.StepLoading();
      world.manager.Update();
      world.manager.LateUpdate();
      world.manager.EndOfFrame();
      for (const auto& handle : world.pool) {
        if (!handle) continue;
        EXPECT_FALSE(handle->Destroyed()) << "seed " << seed;
      }
    }
    // Guards against a run that passes because the objects died out early and little happened.
    EXPECT_GT(world.operations, 1000) << "seed " << seed;
  }
}

}  // namespace
}  // namespace Engine
