/*
 * Checks which graphics of a dish are shown, using graphics built by hand and no running level. A
 * dish is written as text, with ";" between layers, "," between the components of a layer and "@"
 * before a level; MakeDish parses it, an update call applies it, and the test reads back which
 * objects are active. Graphics are created and hidden before the view is initialised. The same
 * view is updated again and again, so an update must also clear what the previous dish left on.
 */
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishVariants.h"

#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Simmerak::Gameplay::Views {
namespace {

using Restaurants::Testing::MakeDish;

/// A prototype holding a plain graphic per id (level 0 serves every level unless a levelled one
/// exists), a fillable cup and an offset topping.
class DishViews : public ::testing::Test {
 protected:
  DishViews() {
    Engine::GameObject& poolObject = scene.CreateObject("DishPool");
    prototype = &poolObject.AddChild("Dish");
    // Levels 0 and 2 exist while 1 and 3 are missing, so both gaps have to fall back to level 0.
    Plain("donut", 0);
    Plain("donut", 2);
    auto& cupObject = prototype->AddChild("coffee");
    auto& cup = cupObject.AddComponent<FillableDishComponentPresentation>();
    cup.componentId = "coffee";
    cup.dishObject = &cupObject.AddChild("Full");
    cup.emptyContainerObject = &cupObject.AddChild("Empty");
    auto& toppingObject = prototype->AddChild("icing");
    auto& topping = toppingObject.AddComponent<OffsetDishComponentPresentation>();
    topping.componentId = "icing";
    topping.offsetObject = &toppingObject.AddChild("Shape");
    // The resting place: y 0.1 gives way to an offset, while z 0.5 must survive because the
    // factors have only two parts.
    topping.offsetObject->Transform().SetLocalPosition({0, 0.1f, 0.5f});
    topping.offsetFactors = {{"donut", {0, 0.2f}}, {"plate", {0, 0.3f}}};
    // Only the graphics themselves are hidden; which of the cup's two inner objects shows is left
    // to the cup.
    for (Engine::GameObject* child : prototype->Children()) child->SetActive(false);
    view = &prototype->AddComponent<DishPresentation>();
    // No pool is added in this fixture, so the view is initialised by hand.
    view->Initialize();
  }
  // The level is part of the object's name, so Shown tells "donut0" from "donut2". The cup and the
  // topping carry their bare ids.
  void Plain(const std::string& id, int level) {
    auto& graphic =
        prototype->AddChild(id + std::to_string(level)).AddComponent<DishComponentPresentation>();
    graphic.componentId = id;
    graphic.componentLevel = level;
  }
  // Looks only at direct children, in order of creation, so expected lists follow the order in the
  // constructor and not the order in the dish.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (Engine::GameObject* child : prototype->Children())
      if (child->ActiveSelf()) names.push_back(child->Name());
    return names;
  }
  Engine::GameObject* Find(const std::string& path) const { return prototype->FindChild(path); }

  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Kitchen");
  Engine::GameObject* prototype = nullptr;
  DishPresentation* view = nullptr;
};

TEST_F(DishViews, EachComponentFindsItsOwnLevelElseLevelZeroElseNothing) {
  struct Case {
    const char* dish;
    std::vector<std::string> shown;
  };
  // "donut@3" takes level 0 and not the nearer level 2. An id without a graphic, such as "waffle",
  // shows nothing and does no harm to the update.
  for (const Case& c : {Case{"donut@2", {"donut2"}}, Case{"donut@3", {"donut0"}},
                        Case{"donut@1,coffee@1", {"donut0", "coffee"}}, Case{"waffle@1", {}}}) {
    view->UpdateVisuals(*MakeDish(c.dish), {0.5f, 0.5f, 1}, false, -1);
    EXPECT_EQ(Shown(), c.shown) << c.dish;
    EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
  }
}

TEST_F(DishViews, TheEmptyVersionShowsOnlyTheCupsEmpty) {
  EXPECT_TRUE(view->IsEmptyVersionAvailable(*MakeDish("coffee@1")));
  // The donut has no empty version, so it is left out although it is part of the dish.
  view->UpdateVisualsEmpty(*MakeDish("coffee@1,donut@1"), {1, 1, 1}, false);
  EXPECT_EQ(Shown(), std::vector<std::string>{"coffee"});
  EXPECT_FALSE(Find("coffee/Full")->ActiveSelf());
  EXPECT_TRUE(Find("coffee/Empty")->ActiveSelf());
  EXPECT_FALSE(view->IsEmptyVersionAvailable(*MakeDish("donut@1")) &&
               view->ActiveGraphics().size() == 1);
}

TEST_F(DishViews, AnOffsetGraphicKeepsItsRestingPlaceAcrossRepeatedShows) {
  Engine::GameObject* shape = Find("icing/Shape");
  // Icing in two layers enables the graphic twice for one dish; the second time must not take
  // the moved place for the resting one, or the topping creeps up with every dish.
  for (const char* dish : {"icing@1;icing@1,donut@1", "icing@1;icing@1,plate@1,donut@1"})
    view->UpdateVisuals(*MakeDish(dish), {1, 1, 1}, false, -1);
  // With plate and donut both present, y is 0.3, the larger factor, and not their sum of 0.5.
  EXPECT_EQ(shape->Transform().LocalPosition(), glm::vec3(0, 0.3f, 0.5f)) << "the farthest wins";
  // Neither plate nor donut is in this dish, so the topping must return to its resting place.
  view->UpdateVisuals(*MakeDish("icing@1"), {1, 1, 1}, false, -1);
  EXPECT_EQ(shape->Transform().LocalPosition(), glm::vec3(0, 0.1f, 0.5f));
}

TEST_F(DishViews, EachVariantGraphicPicksItsLookByTheRestOfTheDish) {
  Engine::GameObject& dishObject = scene.CreateObject("Variants");
  auto look = [&](Engine::GameObject& graphic, const char* name) {
    return Base::Handle<Engine::GameObject>(&graphic.AddChild(name));
  };
  // The pointer argument only carries the type, so that T can be deduced; it is null and never
  // read.
  auto graphic = [&]<typename T>(T*, const char* id) -> T& {
    auto& made = dishObject.AddChild(id).AddComponent<T>();
    made.componentId = id;
    return made;
  };
  // Plain neighbours for the graphics under test. They have no looks beneath them, so visible
  // never lists them.
  for (const char* id : {"bun", "a", "b", "none", "salad", "cheese"})
    graphic(static_cast<DishComponentPresentation*>(nullptr), id);
  auto& sauce = graphic(static_cast<DishComponentLayerPresentation*>(nullptr), "sauce");
  // Keyed by layer index: "sauce;bun;sauce" has sauce in layers 0 and 2, so both looks show
  // together.
  sauce.presentationVariants = {{0, look(sauce.Object(), "L0")}, {2, look(sauce.Object(), "L2")}};
  auto& top = graphic(static_cast<DishComponentCountNotEmptyLayerPresentation*>(nullptr), "top");
  // Keyed by the number of filled layers beneath: in "bun;none;top" the "none" layer is not
  // counted, which gives 1 although top lies in layer 2.
  top.presentationVariants = {
      {0, look(top.Object(), "N0")}, {1, look(top.Object(), "N1")}, {2, look(top.Object(), "N2")}};
  auto& seed = graphic(static_cast<DishComponentOrderLayerPresentation*>(nullptr), "seed");
  // Keyed by the place within the layer: in "bun,seed" the seed comes second, which is index 1.
  seed.presentationVariants = {{0, look(seed.Object(), "O0")}, {1, look(seed.Object(), "O1")}};
  auto& plate =
      graphic(static_cast<DishComponentOtherLayerCountDependPresentation*>(nullptr), "plate");
  // Counts the components of layer 1, whichever layer the plate is in. "plate;a,b" gives 2;
  // "plate" alone has no such layer and matches no look.
  plate.layerId = 1;
  plate.presentationVariants = {{1, look(plate.Object(), "C1")}, {2, look(plate.Object(), "C2")}};
  auto& wrap = graphic(static_cast<VariantDishComponentPresentation*>(nullptr), "wrap");
  wrap.defaultPresentation = look(wrap.Object(), "Vd");
  // The order of this list decides: "wrap,salad,cheese" shows the cheese look although salad comes
  // first in the dish. Without a match the default shows.
  wrap.presentationVariants = {{"cheese", look(wrap.Object(), "Vc")},
                               {"salad", look(wrap.Object(), "Vs")}};
  for (Engine::GameObject* child : dishObject.Children()) {
    child->SetActive(false);
    for (Engine::GameObject* variant : child->Children()) variant->SetActive(false);
  }
  auto& shown = dishObject.AddComponent<DishPresentation>();
  shown.Initialize();
  // Both flags are needed, because ActiveSelf ignores the parent: a look left on under a hidden
  // graphic is not visible.
  auto visible = [&] {
    std::string names;
    for (Engine::GameObject* child : dishObject.Children())
      for (Engine::GameObject* variant : child->Children())
        if (child->ActiveSelf() && variant->ActiveSelf()) names += variant->Name() + " ";
    return names;
  };
  struct Case {
    const char* dish;
    const char* looks;
  };
  // One view runs all cases in turn, so "plate" also proves that the look of "plate;a,b" just
  // before it is cleared.
  for (const Case& c : {Case{"sauce;bun;sauce", "L0 L2 "}, Case{"bun;none;top", "N1 "},
                        Case{"top", "N0 "}, Case{"bun,seed", "O1 "}, Case{"plate;a,b", "C2 "},
                        Case{"plate", ""}, Case{"wrap,salad,cheese", "Vc "}, Case{"wrap", "Vd "}}) {
    shown.UpdateVisuals(*MakeDish(c.dish), {1, 1, 1}, false, -1);
    EXPECT_EQ(visible(), c.looks) << c.dish;
  }
}

TEST_F(DishViews, AnIngredientVariationShowsTheFittingLookWithTheMostIngredients) {
  Engine::GameObject& object = scene.CreateObject("Filling");
  auto& looks = object.AddComponent<IngredientVariationPresentation>();
  std::vector<Engine::GameObject*> shapes;
  for (const char* name : {"plain", "egg", "egg-and-pork"}) {
    shapes.push_back(&object.AddChild(name));
    looks.allVariationsSceneObjects.emplace_back(shapes.back());
  }
  // The empty list fits every dish. It stands first, so taking the first fit would be wrong for
  // the two richer dishes.
  looks.presentationVariants = {
      {{}, shapes[0]}, {{"egg"}, shapes[1]}, {{"egg", "pork"}, shapes[2]}};
  // "bun,egg,pork" fits all three variants and takes the one with two ingredients; "bun,egg" fits
  // two and takes "egg"; "bun" fits only the empty one.
  for (auto [dish, expected] :
       {std::pair{"bun,egg,pork", 2}, std::pair{"bun,egg", 1}, std::pair{"bun", 0}}) {
    looks.Enable(*MakeDish(dish));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shapes[i]->ActiveSelf(), i == expected) << dish << i;
  }
  // Disable turns off the default look too, not just the ingredient ones.
  looks.Disable();
  for (Engine::GameObject* shape : shapes) EXPECT_FALSE(shape->ActiveSelf());
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
