/*
 * Checks that the thread pool reports idle only after its jobs have run, using a first job that
 * blocks until released.
 */
#include <gtest/gtest.h>

#include <future>

#include "base/MainThread.h"

namespace Base {
namespace {

TEST(ThreadPool, IsIdleOnlyOnceEveryJobHasRun) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  ThreadPool::Submit([&started, released] {
    started.set_value();
    released.wait();
  });
  bool secondRan = false;
  ThreadPool::Submit([&secondRan] { secondRan = true; });
  // Without this wait the check below might run before the first job has begun.
  started.get_future().wait();
  EXPECT_FALSE(ThreadPool::WaitUntilIdle(0));  // the first job runs still
  release.set_value();
  EXPECT_TRUE(ThreadPool::WaitUntilIdle(60'000));
  EXPECT_TRUE(secondRan);
  EXPECT_TRUE(ThreadPool::WaitUntilIdle(0));
}

}  // namespace
}  // namespace Base
