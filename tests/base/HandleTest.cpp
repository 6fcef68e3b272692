/*
 * Checks that handles turn null when their object is invalidated or destroyed, also through a
 * handle to the base type.
 */
#include "base/Handle.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

// Kill exposes Invalidate, so an object can go dead for its handles while its memory still exists.
struct Node : Trackable {
  void Kill() { Invalidate(); }
};
struct Leaf : Node {};

TEST(Handle, ReadsNullOnceItsObjectIsInvalidatedOrDestroyed) {
  auto leaf = std::make_unique<Leaf>();
  Handle<Leaf> handle(leaf.get());
  Handle<Node> base = handle;
  EXPECT_EQ(HandleCast<Leaf>(base).Get(), leaf.get());
  leaf->Kill();
  EXPECT_FALSE(handle);
  EXPECT_EQ(base, nullptr);
  auto other = std::make_unique<Node>();
  Handle<Node> gone(other.get());
  other.reset();
  EXPECT_EQ(gone.Get(), nullptr);
  EXPECT_FALSE(HandleCast<Leaf>(gone));
}

TEST(Handle, ACopiedObjectHasItsOwnIdentity) {
  Node original;
  // Invalidating the original must not affect handles to the copy.
  Node copy = original;
  Handle<Node> handle(&copy);
  original.Kill();
  EXPECT_TRUE(handle);
}

}  // namespace
}  // namespace Base
