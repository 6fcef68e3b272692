/*
 * Tests how dishes compare and how new ones are built from them, mostly without devices or running
 * time. In dish text a semicolon parts layers, a comma parts components and "@" gives a level;
 * ToString prints a layer in brackets and a level after "+". Transition changes one dish into
 * another, while DishAssembly joins two.
 */
#include "LevelFixture.h"

#include "game/gameplay/dishes/Dish.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

class DishModel : public LevelTest {};

struct MatchCase {
  const char* dish;
  const char* requirement;
  bool matches;
};

TEST_F(DishModel, MatchesRequirementsByKeywordAndSetEquality) {
  for (auto [dish, requirement, matches] : {
           // An empty dish meets "optional" and "none" but no real component, and "none" does not
           // count as "any". Order within a layer, levels and a trailing "none" layer make no
           // difference, while a missing or extra component does. A requirement starting with
           // "keep" asks that the named component is not there yet.
           MatchCase{"", "", true},
           MatchCase{"", "optional", true},
           MatchCase{"", "none", true},
           MatchCase{"", "bun", false},
           MatchCase{"none", "any", false},
           MatchCase{"bun", "any", true},
           MatchCase{"bun,patty", "optional", true},
           MatchCase{"patty,bun", "bun,patty", true},
           MatchCase{"bun", "bun,patty", false},
           MatchCase{"bun,patty,cheese", "bun,patty", false},
           MatchCase{"bun,cheese", "bun,patty", false},
           MatchCase{"bun,patty", "keep,cheese", true},
           MatchCase{"bun,cheese", "keep,cheese", false},
           MatchCase{"plate;donut", "plate;donut", true},
           MatchCase{"plate;donut;none", "plate;donut", true},
           MatchCase{"plate@3;donut", "plate@1;donut", true},
       })
    EXPECT_EQ(MakeDish(dish)->Matches(*MakeDish(requirement)), matches)
        << dish << " against " << requirement;
}

TEST_F(DishModel, KeepTransitionAddsComponentsAndKeepsInputLevels) {
  save.unlockedLevels["cheese"] = 1;
  Transition transition(MakeDish("any"), MakeDish("keep,cheese"));
  // The input "any" would accept this dish, but it already has the cheese that the target would
  // add.
  EXPECT_FALSE(transition.Matches(MakeDish("bun,cheese").get()));
  DishPtr result = transition.TryApply(MakeDish("bun@2,patty@3").get(), nullptr);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->ToString(), "[bun+2, patty+3, cheese+1]");
}

TEST_F(DishModel, EmptyTargetLayerKeepsLaterLayersInStep) {
  save.unlockedLevels = {{"plate", 1}, {"donut", 1}};
  Transition transition(MakeDish("plate;jam"), MakeDish("plate;none;donut"));
  DishPtr result = transition.Apply(*MakeDish("plate;jam"), nullptr);
  ASSERT_EQ(result->Layers.size(), 3u);
  // The jam's layer becomes "none" and stays as a placeholder, so the donut is still the third
  // layer.
  EXPECT_EQ(result->ToString(), "[plate+1][none][donut+1]");
}

TEST_F(DishModel, LevelZeroComponentInheritsInputOrFallsBackToOne) {
  Transition cook(MakeDish("dough"), MakeDish("donut"));
  // The donut has no level of its own and takes the 2 from the dough; the ham below finds nothing
  // to inherit and gets 1.
  EXPECT_EQ(cook.Apply(*MakeDish("dough@2"), nullptr)->ToString(), "[donut+2]");
  Transition same(MakeDish("any"), MakeDish("ham"));
  EXPECT_EQ(same.Apply(*MakeDish("none"), nullptr)->ToString(), "[ham+1]");
}

TEST_F(DishModel, AssembleStacksBothDishesWithoutKeywordLayers) {
  // The result "assemble" is a keyword: the layers of both dishes are stacked, and the "none"
  // layer is left out.
  Records::DishAssemblyData data{D("plate"), D("donut;none"), D("assemble")};
  DishAssembly assembly(data);
  DishPtr result =
      assembly.TryApply(MakeDish("plate").get(), MakeDish("donut;none").get(), nullptr);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->ToString(), "[plate][donut]");
  // The cup does not match the first input, so no dish comes back.
  EXPECT_FALSE(assembly.TryApply(MakeDish("cup").get(), MakeDish("donut").get(), nullptr));
}

TEST_F(DishModel, RepeatedComponentIdCannotBeBuilt) {
  // A component may occur once in a layer, and a repeat is refused while the dish is being built.
  EXPECT_THROW(MakeDish("bun,bun"), std::invalid_argument);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
