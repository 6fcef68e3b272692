#include "game/gameplay/views/DishPresentation.h"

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
    topping.offsetObject->Transform().SetLocalPosition({0, 0.1f, 0.5f});
    topping.offsetFactors = {{"donut", {0, 0.2f}}, {"plate", {0, 0.3f}}};
    for (Engine::GameObject* child : prototype->Children()) child->SetActive(false);
    view = &prototype->AddComponent<DishPresentation>();
    view->Initialize();
  }
  void Plain(const std::string& id, int level) {
    auto& graphic =
        prototype->AddChild(id + std::to_string(level)).AddComponent<DishComponentPresentation>();
    graphic.componentId = id;
    graphic.componentLevel = level;
  }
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
  for (const Case& c : {Case{"donut@2", {"donut2"}}, Case{"donut@3", {"donut0"}},
                        Case{"donut@1,coffee@1", {"donut0", "coffee"}}, Case{"waffle@1", {}}}) {
    view->UpdateVisuals(*MakeDish(c.dish), {0.5f, 0.5f, 1}, false, -1);
    EXPECT_EQ(Shown(), c.shown) << c.dish;
    EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
  }
}

TEST_F(DishViews, TheEmptyVersionShowsOnlyTheCupsEmpty) {
  EXPECT_TRUE(view->IsEmptyVersionAvailable(*MakeDish("coffee@1")));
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
  EXPECT_EQ(shape->Transform().LocalPosition(), glm::vec3(0, 0.3f, 0.5f)) << "the farthest wins";
  view->UpdateVisuals(*MakeDish("icing@1"), {1, 1, 1}, false, -1);
  EXPECT_EQ(shape->Transform().LocalPosition(), glm::vec3(0, 0.1f, 0.5f));
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
