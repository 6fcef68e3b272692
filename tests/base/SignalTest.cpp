/*
 * Checks that a signal calls its handlers in subscription order and stays consistent when handlers
 * connect, disconnect, throw, raise again or destroy things in the middle of a raise. Each
 * connection is tied to a Lifetime, and when that ends the handler is no longer called, without a
 * Disconnect. The handlers record their calls in vectors or counters, which the tests compare
 * after raising.
 */
#include "base/Signal.h"

#include <gtest/gtest.h>

#include <memory>

namespace Base {
namespace {

struct Listener {
  Listener(std::vector<int>* calls, int tag) : calls(calls), tag(tag) {}
  std::vector<int>* calls;
  int tag;
  // Packs listener and value into one number: listener 1 receiving 5 records 105.
  void OnValue(int value) { calls->push_back(tag * 100 + value); }
  Lifetime lifetime;
};

TEST(Signal, RaisesInSubscriptionOrderAndSkipsEndedOwners) {
  std::vector<int> calls;
  Signal<int> signal;
  auto first = std::make_unique<Listener>(&calls, 1);
  Listener second(&calls, 2);
  signal.Connect(first.get(), &Listener::OnValue, first->lifetime);
  signal.Connect(&second, &Listener::OnValue, second.lifetime);
  signal.Raise(5);
  first.reset();
  signal.Raise(6);
  EXPECT_EQ(calls, (std::vector<int>{105, 205, 206}));
  EXPECT_EQ(signal.Count(), 1u);
}

TEST(Signal, LetsGoOfTheHandlersOfEndedOwnersThoughNeverRaised) {
  // A service's start signal, say, is raised once; every sound played meanwhile subscribes
  // to it for as long as the sound lasts.
  Signal<> signal;
  const auto captured = std::make_shared<int>(0);
  Listener kept(nullptr, 1);
  signal.Connect([captured] { ++*captured; }, kept.lifetime);
  for (int owner = 0; owner < 1000; ++owner) {
    Lifetime shortLived;
    signal.Connect([captured] { ++*captured; }, shortLived);
  }
  // The local pointer and the living owner's handler make 2; the third leaves room for one ended
  // handler not yet removed. Keeping them all would give 1002.
  EXPECT_LE(captured.use_count(), 3) << "the ended owners' handlers, and what they hold, went";
  EXPECT_EQ(signal.Count(), 1u);
  signal.Raise();
  EXPECT_EQ(*captured, 1) << "the living owner's handler stayed";
}

TEST(Signal, RemovesAnEqualObjectMethodHandler) {
  std::vector<int> calls;
  Signal<int> signal;
  Listener listener(&calls, 1);
  signal.Connect(&listener, &Listener::OnValue, listener.lifetime);
  signal.Connect(&listener, &Listener::OnValue, listener.lifetime);
  // Connecting twice makes two separate connections, and each Disconnect removes one, so the raise
  // in between still makes one call.
  EXPECT_TRUE(signal.Disconnect(&listener, &Listener::OnValue));
  signal.Raise(1);
  EXPECT_TRUE(signal.Disconnect(&listener, &Listener::OnValue));
  EXPECT_FALSE(signal.Disconnect(&listener, &Listener::OnValue));
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{101}));
}

TEST(Signal, HandlersAddedDuringARaiseWaitAndRemovedOnesAreNotCalled) {
  std::vector<std::string> calls;
  Signal<> signal;
  Lifetime lifetime;
  // Declared ahead of the first handler, which captures it by reference and reads it only once it
  // has been assigned below.
  Connection third;
  signal.Connect(
      [&] {
        calls.push_back("first");
        signal.Disconnect(third);
        signal.Connect([&] { calls.push_back("added"); }, lifetime);
      },
      lifetime);
  signal.Connect([&] { calls.push_back("second"); }, lifetime);
  third = signal.Connect([&] { calls.push_back("third"); }, lifetime);
  signal.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(Signal, AHandlerMayDestroyItsSignalOrItsOwnerMidRaise) {
  auto signal = std::make_unique<Signal<>>();
  int later = 0;
  Lifetime lifetime;
  // This destroys the signal whose Raise is still on the stack. The raise has to end there, so the
  // second handler is not called although its owner is alive.
  signal->Connect([&] { signal.reset(); }, lifetime);
  signal->Connect([&] { ++later; }, lifetime);
  signal->Raise();
  EXPECT_EQ(signal, nullptr);
  EXPECT_EQ(later, 0);

  Signal<> kept;
  auto owner = std::make_unique<Lifetime>();
  std::string captured = "a string long enough to live on the heap, not inline";
  std::string seen;
  kept.Connect(
      [&, captured] {
        owner.reset();
        seen = captured;  // the handler's own captures survive its owner ending
      },
      *owner);
  kept.Raise();
  kept.Raise();
  EXPECT_EQ(seen, captured);
  EXPECT_TRUE(kept.Empty());
}

TEST(Signal, NestedRaisesSeeRemovalsAtOnce) {
  Signal<int> signal;
  Lifetime lifetime;
  std::vector<int> calls;
  Connection second;
  signal.Connect(
      [&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
          // The nested raise still reaches the second handler and records 1 and 11. The removal
          // that follows already holds for the outer raise, so 10 never appears.
          signal.Raise(1);
          signal.Disconnect(second);
        }
      },
      lifetime);
  second = signal.Connect([&](int depth) { calls.push_back(10 + depth); }, lifetime);
  signal.Raise(0);
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 2}));
}

TEST(Signal, AThrowingHandlerEndsTheRaiseAndLeavesTheSignalUsable) {
  Signal<> signal;
  Lifetime lifetime;
  int after = 0;
  bool thrown = false;
  signal.Connect(
      [&] {
        // Throws only the first time: that raise ends before the second handler, the next one
        // reaches it, and after is 1.
        if (!thrown) {
          thrown = true;
          throw std::runtime_error("boom");
        }
      },
      lifetime);
  signal.Connect([&] { ++after; }, lifetime);
  EXPECT_THROW(signal.Raise(), std::runtime_error);
  signal.Raise();
  EXPECT_EQ(after, 1);
}

TEST(Delegate, ComparesByObjectAndMethodOrByIdentity) {
  std::vector<int> calls;
  Listener a(&calls, 1), b(&calls, 2);
  using D = Delegate<void(int)>;
  EXPECT_EQ(D(&a, &Listener::OnValue), D(&a, &Listener::OnValue));
  EXPECT_FALSE(D(&a, &Listener::OnValue) == D(&b, &Listener::OnValue));
  auto lambda = [](int) {};
  // A delegate made from a capturing lambda equals its copies, but not another one made from a
  // lambda with the same text.
  D one([&](int) {}), copy = one;
  EXPECT_EQ(one, copy);
  EXPECT_FALSE(D([&](int) {}) == D([&](int) {}));
  // The plus turns the lambda into a plain function pointer, so both delegates hold the same
  // pointer and compare equal.
  EXPECT_EQ(D(+lambda), D(+lambda));
}

}  // namespace
}  // namespace Base
