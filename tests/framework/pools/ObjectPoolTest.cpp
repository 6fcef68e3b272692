/*
 * Checks the plain object pool and two pools built for scenes, one copying a prototype and one
 * adding components to a shared root. Get takes a waiting element or makes one, Release puts it
 * back as long as the limit on waiting elements allows, and Count is the sum of active and
 * inactive. The plain pool needs no engine; the scene pools run on the fixture's scene and must
 * also cope with elements destroyed outside the pool.
 */
#include "framework/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/pools/ComponentObjectPool.h"
#include "framework/pools/PrototypeObjectPool.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello {
namespace {

struct Plate {
  int uses = 0;
};
using PlatePool = ObjectPool<std::shared_ptr<Plate>>;

struct Counts {
  int active, inactive, count;
};
void ExpectCounts(const IObjectPool<std::shared_ptr<Plate>>& pool, Counts expected) {
  EXPECT_EQ(pool.Active(), expected.active);
  EXPECT_EQ(pool.Inactive(), expected.inactive);
  EXPECT_EQ(pool.Count(), expected.count);
}

TEST(ObjectPool, KeepsAtMostTheLimitInactive) {
  int destroyed = 0, reset = 0;
  // The three functions create, destroy and reset an element, in that order.
  PlatePool pool([] { return std::make_shared<Plate>(); },
                 [&](const std::shared_ptr<Plate>&) { ++destroyed; },
                 [&](const std::shared_ptr<Plate>& plate) {
                   ++reset;
                   plate->uses = 0;
                 });
  pool.SetMaximumInactiveElements(2);
  auto a = pool.Get(), b = pool.Get(), c = pool.Get();
  ExpectCounts(pool, {3, 0, 3});
  a->uses = 5;
  pool.Release(a);
  pool.Release(b);
  // Two plates already wait and the limit is 2, so this one is reset and then destroyed: three
  // resets, one destruction, two left.
  pool.Release(c);
  ExpectCounts(pool, {0, 2, 2});
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(reset, 3) << "the destroyed one is returned first";
  // Neither this plate, which the pool has dropped, nor the foreign one below is active here, so
  // releasing them changes no count.
  pool.Release(c);
  pool.Release(std::make_shared<Plate>());
  ExpectCounts(pool, {0, 2, 2});
  // Plates a and b wait in order of release, and the pool hands out the newest first.
  EXPECT_EQ(pool.Get(), b) << "last released on top";
  EXPECT_EQ(a->uses, 0);
}

TEST(ObjectPool, PopulatesAndClearsOnlyInactiveElements) {
  PlatePool pool;
  pool.Populate(5);
  ExpectCounts(pool, {0, 5, 5});
  // The argument is a target and not an increment: five already wait, so asking for three adds
  // nothing.
  pool.Populate(3);
  ExpectCounts(pool, {0, 5, 5});
  auto a = pool.Get(), b = pool.Get();
  // Of five elements two are out, so the three waiting ones go and the count falls to 2.
  pool.Clear();
  ExpectCounts(pool, {2, 0, 2});
  // The last argument fills the pool on construction.
  PlatePool sized([] { return std::make_shared<Plate>(); }, {}, 4);
  ExpectCounts(sized, {0, 4, 4});
}

struct Dish : ::Engine::Component {
  // Declaring the copy constructor below suppresses the implicit default constructor, so it is
  // asked for here.
  Dish() = default;
  Dish(const Dish& other) : ::Engine::Component(other) {}
};

class PrototypePoolTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    // Scale and position both differ from a new object's values, so a test can tell which of them
    // a copy takes over.
    prototype.Transform().SetLocalScale({2, 2, 2});
    prototype.Transform().SetLocalPosition({5, 5, 0});
  }
  ::Engine::GameObject& prototype = scene.CreateObject("Soup");
  ::Engine::GameObject& tray = scene.CreateObject("Tray");
};

TEST_F(PrototypePoolTest, CopiesThePrototypeAndSkipsCopiesDestroyedWhileWaiting) {
  std::vector<std::string> log;
  // The flag decides whether copies keep the prototype's scale: 2 here, and 1 for the pool made
  // with false further down. Copies are placed under the tray, at local position zero and not at
  // the prototype's (5, 5, 0).
  PrototypeObjectPool<> pool(&prototype, true, &tray,
                             {[&](::Engine::GameObject&) { log.push_back("created"); },
                              [&](::Engine::GameObject&) { log.push_back("destroy"); },
                              [&](::Engine::GameObject&) { log.push_back("taken"); },
                              [&](::Engine::GameObject&) { log.push_back("returned"); }});
  auto copy = pool.Get();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), &tray);
  EXPECT_EQ(copy->Transform().LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(copy->Transform().LocalScale(), glm::vec3(2, 2, 2));
  pool.Release(copy);
  // The copy dies while it waits in the pool. The next Get skips it and makes another, so
  // "created" is logged twice, and "destroy" is missing because the pool did not destroy it.
  copy->Destroy();
  auto next = pool.Get();
  EXPECT_TRUE(next);
  EXPECT_EQ(pool.Count(), 1) << "the destroyed copy no longer counts";
  EXPECT_EQ(log, (std::vector<std::string>{"created", "taken", "returned", "created", "taken"}));

  PrototypeObjectPool<> unscaled(&prototype, false);
  EXPECT_EQ(unscaled.Get()->Transform().LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(PrototypePoolTest, ATypedPoolNeedsItsComponentOnThePrototype) {
  Exceptions::Deinitialize();  // report, do not raise
  PrototypeObjectPool<Dish> missing(&prototype, false);
  EXPECT_TRUE(
      console.Has("PrototypeObjectPool<Dish> requires component of Dish type attached to "
                  "prototype. Validate"));
  EXPECT_EQ(missing.Get(), nullptr);

  Dish& dish = prototype.AddComponent<Dish>();
  int taken = 0;
  // Empty callbacks are accepted. The taken callback runs on a reused copy as well as on a new
  // one, so two calls to Get bring the counter to 2.
  PrototypeObjectPool<Dish> pool(&dish, false, nullptr, {{}, {}, [&](Dish&) { ++taken; }, {}});
  Dish* served = pool.Get();
  ASSERT_NE(served, nullptr);
  EXPECT_NE(served, &dish);
  pool.Release(served);
  EXPECT_EQ(pool.Get(), served);
  EXPECT_EQ(taken, 2);
  PrototypeObjectPool<> none(nullptr, false);
  EXPECT_TRUE(console.Has("PrototypeObjectPool requires prototype that is not a null reference."));
}

TEST_F(PrototypePoolTest, ComponentsLiveOnOneRoot) {
  ComponentObjectPool<Dish> pool(scene);
  Dish* a = pool.Get();
  Dish* b = pool.Get();
  ASSERT_NE(pool.SceneObject(), nullptr);
  EXPECT_EQ(&a->Object(), pool.SceneObject());
  EXPECT_EQ(&b->Object(), pool.SceneObject());
  EXPECT_EQ(pool.SceneObject()->Name(), "ComponentObjectPool<Dish>Root");
  pool.Release(a);
  // Only a waits at this point, so it is destroyed, while b stays active and keeps the count at 1.
  pool.Clear();
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_TRUE(a->Destroyed());
}

}  // namespace
}  // namespace Tarvello
