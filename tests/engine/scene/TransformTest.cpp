/*
 * Checks positions, rotations and scales through a hierarchy of objects, and the order and lookup
 * of the objects themselves. Values are set locally or in world space on one object and read back
 * the other way, directly or after a change of parent. Comparisons allow a small error, since the
 * values pass through rotations in floating point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compares each component on its own with a tolerance of 0.001.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }

struct Transforms : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
};

// A point is scaled, turned and then moved by its parent: (1, 0, 0) doubles to (2, 0, 0), turns by
// 90 degrees into (0, 2, 0) and moves to (10, 2, 0).
TEST_F(Transforms, WorldValuesFollowTheParents) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.Transform().SetLocalPosition({10, 0, 0});
  parent.Transform().SetLocalEulerAngles({0, 0, 90});
  parent.Transform().SetLocalScale({2, 2, 2});
  GameObject& child = parent.AddChild("Child");
  child.Transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Near(child.Transform().Position(), {10, 2, 0}));
  EXPECT_TRUE(Near(child.Transform().EulerAngles(), {0, 0, 90}));
  EXPECT_TRUE(Near(child.Transform().LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(child.Transform().Right(), {0, 1, 0}));
  // The way back undoes this in reverse: less the parent's position it is (0, 4, 5), turned back
  // (4, 0, 5), and halved (2, 0, 2.5).
  child.Transform().SetPosition({10, 4, 5});
  EXPECT_TRUE(Near(child.Transform().LocalPosition(), {2, 0, 2.5f}));
  EXPECT_TRUE(Near(parent.Transform().InverseTransformPoint({10, 4, 5}), {2, 0, 2.5f}));
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  struct Case {
    glm::vec3 degrees;
  };
  for (auto [degrees] : {Case{{0, 0, 0}}, Case{{30, 0, 0}}, Case{{0, 45, 0}}, Case{{0, 0, 270}},
                         Case{{10, 20, 30}}, Case{{350, 180, 5}}}) {
    Transform& transform = scene.CreateObject("T").Transform();
    transform.SetLocalEulerAngles(degrees);
    const glm::vec3 back = transform.LocalEulerAngles();
    // The angles read back are applied to a second transform and the rotations compared, not the
    // angles. The dot product is taken without its sign because a quaternion and its negative are
    // the same rotation.
    Transform& again = scene.CreateObject("U").Transform();
    again.SetLocalEulerAngles(back);
    // The same rotation, whichever of the equivalent angle triples comes back.
    EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), again.LocalRotation())), 1.0f, 1e-4f)
        << degrees.x << " " << degrees.y << " " << degrees.z;
  }
}

TEST_F(Transforms, ReparentingKeepsWorldOrLocalValues) {
  GameObject& a = scene.CreateObject("A");
  a.Transform().SetLocalPosition({5, 5, 0});
  a.Transform().SetLocalScale({-1, 1, 1});  // mirrored
  GameObject& b = scene.CreateObject("B");
  b.Transform().SetLocalPosition({1, 2, 0});

  // By default the world values are kept, so the local ones change: under the mirrored parent x
  // becomes (1 - 5) / -1 = 4 and y becomes 2 - 5 = -3.
  b.SetParent(&a);
  EXPECT_TRUE(Near(b.Transform().Position(), {1, 2, 0}));
  EXPECT_TRUE(Near(b.Transform().LossyScale(), {1, 1, 1}));
  // With false the local values are kept instead, so the object now jumps to (4, -3, 0) in the
  // world.
  b.SetParent(nullptr, false);
  EXPECT_TRUE(Near(b.Transform().Position(), b.Transform().LocalPosition()));
  // Back under the parent with the same local values it lands on (5 - 4, 5 - 3), its first place
  // (1, 2, 0).
  b.SetParent(&a, false);
  EXPECT_TRUE(Near(b.Transform().Position(),
                   {5 - b.Transform().LocalPosition().x, 5 + b.Transform().LocalPosition().y, 0}));
  // Accepting this would make a ring without a root, so the call has to leave both objects where
  // they are.
  a.SetParent(&b);  // under its own child: refused
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(scene.RootObjects(), std::vector<GameObject*>{&a});
}

TEST_F(Transforms, AParentScaledToNothingLeavesNoNotANumberBehind) {
  GameObject& popup = scene.CreateObject("Popup");
  popup.Transform().SetLocalScale({0, 0, 1});  // about to grow in
  GameObject& item = scene.CreateObject("Item");
  item.Transform().SetLocalPosition({3, 4, 0});
  // Keeping the world position means dividing by the parent's scale, which is zero in x and y. An
  // infinite or not-a-number result stored here would outlast the moment the popup grows.
  item.SetParent(&popup);
  const glm::vec3 local = item.Transform().LocalPosition();
  EXPECT_TRUE(Finite(local)) << local.x;
  EXPECT_TRUE(Finite(popup.Transform().InverseTransformPoint({1, 1, 1})));
  popup.Transform().SetLocalScale({1, 1, 1});
  // What matters is that the position is finite; no particular place is promised after a scale of
  // zero.
  EXPECT_TRUE(Finite(item.Transform().Position()));
}

TEST_F(Transforms, BecomingARectKeepsValuesAndTheOldTransformLastsTheFrame) {
  GameObject& object = scene.CreateObject("Badge");
  Transform& old = object.Transform();
  old.SetLocalPosition({1, 2, 3});
  Base::Handle<Transform> handle(&old);
  // Adding the rect replaces the object's transform, so references taken earlier no longer mean
  // the current one. The handle shows this at once, while the plain reference can be read only
  // until EndOfFrame below.
  auto& rect = object.AddComponent<RectTransform>();
  EXPECT_EQ(&object.Transform(), &rect);
  EXPECT_TRUE(Near(rect.LocalPosition(), {1, 2, 3}));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(Near(old.LocalPosition(), {1, 2, 3}));  // still readable until the frame ends
  manager.EndOfFrame();
}

TEST_F(Transforms, SiblingOrderAndLookUps) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& first = root.AddChild("First");
  GameObject& second = root.AddChild("Second");
  GameObject& deep = second.AddChild("Deep");
  deep.SetActive(false);
  // The children are then Second, First, which moves First to index 1.
  second.SetAsFirstSibling();
  EXPECT_EQ(root.Children(), (std::vector<GameObject*>{&second, &first}));
  EXPECT_EQ(first.SiblingIndex(), 1);
  // A bare name is also found below the direct children, since Deep is a grandchild of Root. With
  // slashes the steps must match the hierarchy, so "First/Deep" finds nothing.
  EXPECT_EQ(root.FindChild("Deep"), &deep);  // inactive ones too
  EXPECT_EQ(root.FindChild("Second/Deep"), &deep);
  EXPECT_EQ(root.FindChild("First/Deep"), nullptr);
  EXPECT_EQ(manager.Find("Deep"), nullptr);  // the scene-wide search sees active ones only
  EXPECT_EQ(manager.Find("Root/First"), &first);
  // The path starts at the root object, whereas a path given to FindChild starts below the object
  // asked.
  EXPECT_EQ(deep.Path(), "Root/Second/Deep");
}

}  // namespace
}  // namespace Engine
