/*
 * Follows objects from Destroy to the end of the frame, when their memory goes. Destroy takes
 * effect at once for handles, lookups and signals, while hooks, child lists and memory wait for
 * EndOfFrame. The tests call it from places where immediate removal would be dangerous: inside
 * hooks, during a signal, and in a loop over children. Recorder logs the hooks, and the fixture's
 * Frame runs the phases that complete the destruction.
 */
#include <gtest/gtest.h>

#include "base/Signal.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

/// An offer card that listens to a shop event and may remove itself (and others) from it.
class Card : public Component {
 public:
  Card(Base::Signal<int>& refreshed, std::vector<Base::Handle<GameObject>>& toRemove)
      : refreshed(refreshed), toRemove(toRemove) {}
  int received = 0;

 protected:
  // Connecting with the life token ties the subscription to the component as well, so a destroyed
  // card goes silent before OnDisable gets to disconnect it.
  void OnEnable() override { refreshed.Connect(this, &Card::OnRefreshed, Life()); }
  void OnDisable() override { refreshed.Disconnect(this, &Card::OnRefreshed); }

 private:
  void OnRefreshed(int) {
    ++received;
    // The list includes this card. Handles already destroyed read null and are skipped.
    for (auto& card : toRemove)
      if (card) card->Destroy();
    Object().Name();  // still safe to touch until the end of the frame
  }
  Base::Signal<int>& refreshed;
  std::vector<Base::Handle<GameObject>>& toRemove;
};

struct Destroying : ::testing::Test {
  // Declared before the manager so that hooks run by its shutdown still have a log to write to.
  Log log;
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");

  void Frame() {
    manager.Update();
    manager.LateUpdate();
    manager.EndOfFrame();
  }
};

TEST_F(Destroying, HandlesReadNullAtOnceAndMemoryLastsUntilTheEndOfTheFrame) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = parent.AddChild("Child");
  Recorder& recorder = child.AddComponent<Recorder>(log, "c");
  Base::Handle<GameObject> parentHandle(&parent), childHandle(&child);
  Base::Handle<Recorder> recorderHandle(&recorder);
  // Reaches down the tree at once: the handles to the child and its component read null too.
  parent.Destroy();
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(recorderHandle);
  EXPECT_EQ(manager.Find("Child"), nullptr);
  EXPECT_EQ(parent.ChildCount(), 1);  // still there for whoever walks the children this frame
  EXPECT_EQ(scene.RootObjects().size(), 0u);
  log.clear();
  Frame();
  // Both hooks waited for the frame. No Start or Update appears, because the object was destroyed
  // before its first one.
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnDestroy"}));
  EXPECT_EQ(scene.RootCount(), 0);
}

TEST_F(Destroying, FromInsideItsOwnHooksAndItsParents) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = parent.AddChild("Child");
  Recorder& recorder = child.AddComponent<Recorder>(log, "c");
  // The parent is still reachable after the object's own destruction, and destroying the object
  // three times over, twice directly and once through its parent, must count once.
  recorder.actions["Update"] = [](Recorder& self) {
    self.Object().Destroy();
    self.Object().Parent()->Destroy();
    self.Object().Destroy();
  };
  recorder.actions["OnDestroy"] = [&](Recorder& self) {
    // Making and destroying more from a destroy hook is drained in the same frame.
    GameObject& orphan = scene.CreateObject("Orphan");
    orphan.Destroy();
    // Added to an object already on its way out, so it has to go with it.
    self.Object().AddChild("Late");
  };
  // The second frame would show a hook that ran twice or an object left behind.
  Frame();
  Frame();
  EXPECT_EQ(scene.RootCount(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:Update"), 1);
}

TEST_F(Destroying, InsideAnEventTheObjectsAlsoReceive) {
  Base::Signal<int> refreshed;
  std::vector<Base::Handle<GameObject>> cards;
  std::vector<Card*> components;
  GameObject& shop = scene.CreateObject("Shop");
  for (int i = 0; i < 3; ++i) {
    GameObject& object = shop.AddChild("Card");
    components.push_back(&object.AddComponent<Card>(refreshed, cards));
    cards.emplace_back(&object);
  }
  refreshed.Raise(1);  // the first card destroys all three, itself included
  // Plain pointers may still be read here, as the memory lasts until Frame below.
  EXPECT_EQ(components[0]->received, 1);
  EXPECT_EQ(components[1]->received, 0);
  EXPECT_EQ(components[2]->received, 0);
  for (auto& card : cards) EXPECT_FALSE(card);
  // Finishes the cards while the signal and the list they refer to still exist; those are locals,
  // and the manager outlives them.
  Frame();
  EXPECT_EQ(shop.ChildCount(), 0);
  refreshed.Raise(2);  // nobody is left to hear it
  EXPECT_EQ(refreshed.Count(), 0u);
}

TEST_F(Destroying, AllChildrenInALoopAndOneComponent) {
  GameObject& list = scene.CreateObject("List");
  for (int i = 0; i < 4; ++i) list.AddChild("Row").AddComponent<Recorder>(log, "row");
  // Works because destroyed children keep their places until the end of the frame. If they left at
  // once, the count would fall to 2 as i reached 2, and two rows would remain.
  for (int i = 0; i < list.ChildCount(); ++i) list.Child(i).Destroy();
  Recorder& kept = list.AddComponent<Recorder>(log, "list");
  Recorder& dropped = list.AddComponent<Recorder>(log, "dropped");
  list.DestroyComponent(dropped);
  list.DestroyComponent(list.Transform());  // the transform stays
  EXPECT_EQ(list.GetComponents<Recorder>(), std::vector<Recorder*>{&kept});
  log.clear();
  Frame();
  EXPECT_EQ(list.ChildCount(), 0);
  // The transform and the kept recorder.
  EXPECT_EQ(list.Components().size(), 2u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "row:OnDestroy"), 4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dropped:OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dropped:Update"), 0);
}

TEST_F(Destroying, AnObjectMovedUnderADestroyedOneGoesWithIt) {
  GameObject& doomed = scene.CreateObject("Doomed");
  GameObject& mover = scene.CreateObject("Mover");
  Base::Handle<GameObject> handle(&mover);
  doomed.Destroy();
  // The handle goes null on the move itself, with no further call to Destroy.
  mover.SetParent(&doomed);
  EXPECT_FALSE(handle);
  Frame();
  EXPECT_EQ(scene.RootCount(), 0);
}

}  // namespace
}  // namespace Engine
