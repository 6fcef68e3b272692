/*
 * Clones object trees through the scene manager and checks what a copy shares with its template
 * and what becomes its own. Row records its references and the state it woke in, Recorder logs the
 * order of hooks, and a button shows which click handlers carry over. References into the template
 * must lead into the copy, those that lead out of it must stay, and both must be settled before
 * the copy's Awake runs.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

/// A list row that points at a part of itself and at the list it belongs to.
class Row : public Component {
 public:
  Base::Handle<GameObject> icon;  // inside the template
  Base::Handle<Row> sibling;      // inside the template
  Base::Handle<GameObject> list;  // outside it
  int awakeCount = 0;
  bool iconRemappedBeforeAwake = false;

  // Runs on the copy, whose handles still point where the template's do. The map exchanges a
  // handle to something cloned for its counterpart and gives back others unchanged, so list can go
  // through it as well.
  void RemapReferences(const CloneMap& map) override {
    icon = map.Remap(icon);
    sibling = map.Remap(sibling);
    list = map.Remap(list);
  }

 protected:
  void Awake() override {
    ++awakeCount;
    // True only if icon already leads below this very object, which fails if Awake comes before
    // remapping.
    iconRemappedBeforeAwake = icon && icon->IsChildOf(Object());
  }
};

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(Clone, RemapsInnerReferencesAndKeepsOuterOnes) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  GameObject& list = scene.CreateObject("List");
  GameObject& prefab = scene.CreateObject("RowTemplate");
  // Switched off before the row is added, so the template's Awake does not run. The copy inherits
  // the inactive state and wakes when the test activates it.
  prefab.SetActive(false);
  GameObject& icon = prefab.AddChild("Icon");
  icon.Transform().SetLocalPosition({1, 2, 3});
  Row& row = prefab.AddComponent<Row>();
  Row& inner = icon.AddComponent<Row>();
  row.icon = &icon;
  row.sibling = &inner;
  row.list = &list;

  GameObject& copy = manager.Clone(prefab, &list);
  EXPECT_EQ(copy.Parent(), &list);
  EXPECT_FALSE(copy.ActiveSelf());
  copy.SetActive(true);
  Row* copied = copy.GetComponent<Row>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &row);
  GameObject* copiedIcon = copy.FindChild("Icon");
  ASSERT_NE(copiedIcon, nullptr);
  EXPECT_EQ(copied->icon.Get(), copiedIcon);
  EXPECT_EQ(copied->sibling.Get(), copiedIcon->GetComponent<Row>());
  EXPECT_EQ(copied->list.Get(), &list);
  EXPECT_TRUE(copied->iconRemappedBeforeAwake);
  EXPECT_EQ(copied->awakeCount, 1);
  EXPECT_EQ(row.awakeCount, 0);  // the template stays asleep
  EXPECT_TRUE(Near(copiedIcon->Transform().LocalPosition(), {1, 2, 3}));

  // Destroying the copy leaves the template whole.
  copy.Destroy();
  // Destruction is carried out here; until then the list would still count the copy as a child.
  manager.EndOfFrame();
  EXPECT_EQ(row.icon.Get(), &icon);
  EXPECT_EQ(list.ChildCount(), 0);
}

TEST(Clone, OfAnActiveTemplateWakesOnceWholeAndCanKeepWorldPlace) {
  Log log;
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  GameObject& holder = scene.CreateObject("Holder");
  holder.Transform().SetLocalPosition({10, 0, 0});
  GameObject& effect = scene.CreateObject("Effect");
  effect.Transform().SetLocalPosition({1, 1, 0});
  effect.AddComponent<Testing::Recorder>(log, "root");
  effect.AddChild("Spark").AddComponent<Testing::Recorder>(log, "spark");
  // Drops the hooks the template itself ran when its recorders were added, leaving those of the
  // clone.
  log.clear();

  GameObject& local = manager.Clone(effect, &holder);
  EXPECT_EQ(log, (Log{"root:Awake", "root:OnEnable", "spark:Awake", "spark:OnEnable"}));
  // By default the local place is kept, so the holder's 10 is added to 1. With true, below, the
  // world place stays at 1.
  EXPECT_TRUE(Near(local.Transform().Position(), {11, 1, 0}));
  GameObject& world = manager.Clone(effect, &holder, true);
  EXPECT_TRUE(Near(world.Transform().Position(), {1, 1, 0}));
  EXPECT_EQ(holder.ChildCount(), 2);
}

TEST(Clone, ControlsKeepTheirBoundActionsAndDropRunTimeListeners) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  GameObject& prefab = scene.CreateUiObject("Button");
  Image& image = prefab.AddComponent<Image>();
  Button& button = prefab.AddComponent<Button>();
  button.targetGraphic = &image;
  int bound = 0, listened = 0;
  // Captured by reference, so the copy's action adds to the same counter as the template's would.
  button.boundActions.push_back([&] { ++bound; });
  button.Clicked.Connect([&] { ++listened; }, Base::LifetimeToken::Forever());
  Button* copy = manager.Clone(prefab, nullptr).GetComponent<Button>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->targetGraphic.Get(), copy->Object().GetComponent<Image>());
  // Pressing the copy alone tells the two kinds apart: the bound action came along, the connected
  // listener stayed with the template.
  copy->Press();
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(listened, 0);
}

}  // namespace
}  // namespace Engine
