/*
 * Checks that pools hand out released elements again, last in first out, and keep their counts
 * right when an element is released twice.
 */
#include <gtest/gtest.h>

#include "framework/support/EngineFixture.h"
#include "game/addons/ObjectPool.h"

namespace Simmerak::Addons {
namespace {

struct Widget {
  int uses = 0;
};

TEST(ObjectPool, ReusesTheElementReleasedLast) {
  // The action runs on each `Get`, for new and reused elements alike, so `second`, taken twice,
  // ends with 2 uses.
  ObjectPool<Widget> pool([](Widget& widget) { ++widget.uses; });
  auto first = pool.Get();
  auto second = pool.Get();
  pool.Release(first);
  pool.Release(second);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_EQ(pool.CountInactive(), 2);
  auto again = pool.Get();
  EXPECT_EQ(again, second);
  EXPECT_EQ(again->uses, 2);
}

TEST(ObjectPool, ASecondReleaseIsLoggedAndIgnored) {
  Tarvello::Testing::ConsoleCapture console;
  ObjectPool<Widget> pool;
  auto first = pool.Get();
  auto second = pool.Get();
  pool.Release(first);
  pool.Release(second);
  pool.Release(first);  // not on top of the free stack, still already free
  EXPECT_EQ(console.Count("already released to pool"), 1);
  // Counting the repeated release would give 3 free entries for 2 elements.
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_NE(pool.Get(), pool.Get()) << "one element is never handed to two users";
}

TEST(ListPool, HandsOutEmptiedLists) {
  auto list = ListPool<int>::Get();
  list->assign({1, 2, 3});
  // The pool is static and shared, so the test compares with the count it finds instead of
  // assuming zero.
  const int active = ListPool<int>::CountActive();
  ListPool<int>::Release(list);
  EXPECT_EQ(ListPool<int>::CountActive(), active - 1);
  auto again = ListPool<int>::Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  ListPool<int>::Release(again);
}

}  // namespace
}  // namespace Simmerak::Addons
