/*
 * Tests the legacy guests: where their ordered dishes sit, how patience returns, which looks and
 * skills let them in, how timed skills overlap and how a too frequent dish is banned. The fixture
 * supplies two known looks and an order frame with five numbered slots, and its helpers make
 * guests and single-ingredient dishes. Time passes only through Step, so durations can be counted
 * in frames. The weighted draw at the end needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/customers/SpecialCustomerSkillExecutor.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/scene/SmallScripts.h"

namespace Simmerak::Legacy {
namespace {

using Testing::Cell;

class GuestsTest : public Testing::LegacyTest {
 protected:
  // The looks are filled in while their object is dormant and are complete when it wakes. Slot n
  // stands at x = n, so a dish's x position directly names its slot.
  GuestsTest() {
    scene.CreateObject("Effects").AddComponent<TransformEffects>();
    Engine::GameObject& looks = Dormant("Looks");
    appearances = &looks.AddComponent<CustomersAppearanceManager>();
    appearances->customerAppearances = {CustomerAppearance{.Name = "ann"},
                                        CustomerAppearance{.Name = "surfer"}};
    looks.SetActive(true);
    frame = &Dormant("Frame");
    auto& positioner = frame->AddComponent<CustomOrderPositioner>();
    for (int slot = 0; slot < 5; ++slot) {
      Engine::GameObject& place = frame->AddChild("slot" + std::to_string(slot));
      place.Transform().SetLocalPosition({static_cast<float>(slot), 0, 0});
      positioner.dishPositions.push_back(&place);
    }
  }

  // The guest gets its order frame while dormant, so the frame is already there when the component
  // wakes.
  Customer& MakeCustomer() {
    Engine::GameObject& object = Dormant("Guest");
    Customer& customer = object.AddComponent<Customer>();
    customer.orderBackground = frame;
    object.SetActive(true);
    return customer;
  }

  // The single ingredient is what tells one ordered dish from another in these tests.
  Dish& OrderedDish(const std::string& ingredient) {
    Engine::GameObject& object = scene.CreateObject("order");
    Dish& dish = object.AddComponent<Dish>();
    dish.ingredients = {ingredient};
    return dish;
  }

  CustomersAppearanceManager* appearances = nullptr;
  Engine::GameObject* frame = nullptr;
};

// Three dishes spread over the five slots as 0, 2 and 4. Once the middle one is served, the
// remaining two move to 1 and 3.
TEST_F(GuestsTest, OrderedDishesTakeTheirSlotsAndCloseUpWhenServed) {
  Customer& guest = MakeCustomer();
  ASSERT_TRUE(guest.Set("ann"));
  for (int i = 0; i < 3; ++i) guest.Order(&OrderedDish("d" + std::to_string(i)), i, 3);
  auto places = [&] {
    std::vector<float> xs;
    for (const auto& dish : guest.orderedDishes)
      xs.push_back(dish->GetTransform().LocalPosition().x);
    return xs;
  };
  EXPECT_EQ(places(), (std::vector<float>{0, 2, 4}));
  guest.SetCustomerState(CustomerState::WaitingForOrder);
  guest.waitTimer = guest.defaultWaitTimer;
  // A new dish with the same ingredient, not the object that was ordered: the guest matches by
  // content. The order is used up by the first match, so giving the dish again returns false.
  Dish& served = OrderedDish("d1");
  ASSERT_TRUE(guest.GiveDish(served));
  EXPECT_EQ(places(), (std::vector<float>{1, 3}));
  EXPECT_FALSE(guest.GiveDish(served)) << "that dish is no longer ordered";
}

// A dish gives back 6 seconds: 10 becomes 16, while 29 would become 35 and is held at the full 30.
// The third dish completes the order and adds nothing, so 5 stays 5.
TEST_F(GuestsTest, PatienceComesBackWithEachDishButNeverPastItsFull) {
  LevelProgress::SetCurrentLevel(Testing::MakeLevel({.customersToWin = 2, .customersCount = 4}));
  Customer& guest = MakeCustomer();
  guest.Set("ann");
  for (int i = 0; i < 3; ++i) guest.Order(&OrderedDish("d" + std::to_string(i)), i, 3);
  guest.SetCustomerState(CustomerState::WaitingForOrder);
  struct Case {
    float before;
    const char* dish;
    float after;
  };
  // The cases run on one guest and each uses up one of its three orders, so their order counts: d2
  // has to come last to be the completing dish.
  for (Case c : {Case{10, "d0", 16}, Case{29, "d1", 30}, Case{5, "d2", 5}}) {
    guest.waitTimer = c.before;
    ASSERT_TRUE(guest.GiveDish(OrderedDish(c.dish))) << c.dish;
    EXPECT_FLOAT_EQ(guest.waitTimer, c.after) << c.dish;
  }
}

// Set returns false and writes to the console when the look is unknown or a special customer has
// no skill, so the caller must check the result before using the guest.
TEST_F(GuestsTest, LooksAndSkillsThatAreMissingKeepTheGuestOut) {
  Customer& guest = MakeCustomer();
  EXPECT_FALSE(guest.Set("nobody"));
  EXPECT_TRUE(console.Has("No customer appearance is called nobody"));

  SpecialCustomer noSkill{.Appearance = "surfer"};
  EXPECT_FALSE(guest.Set(noSkill, nullptr));
  EXPECT_TRUE(console.Has("has no skill"));

  auto skill = std::make_shared<CustomerSkill>();
  skill->Behaviour = CustomerSkillType::TimeStop;
  // The customer names no skill level. Level 0 is read as the first entry, which gives the chance
  // of 40 and not 90, and the entry's waiting time of 45 becomes the guest's patience.
  skill->SkillLevels = {CustomerSkillLevel{.AppearanceChancePercent = 40, .WaitingForOrder = 45},
                        CustomerSkillLevel{.AppearanceChancePercent = 90}};
  SpecialCustomer surfer{.Appearance = "surfer", .Skill = skill};
  ASSERT_TRUE(guest.Set(surfer, nullptr));
  ASSERT_TRUE(guest.SkillData.has_value());
  EXPECT_EQ(guest.SkillData->AppearanceChancePercent, 40) << "level 0 counts as level 1";
  EXPECT_FLOAT_EQ(guest.defaultWaitTimer, 45);
}

// Both skills last 10 s and the second starts 3 s after the first, so it ends at 13 s. At 10.5 s
// the first is over but the guest must stay frozen; at 13.5 s both are over and the multiplier is
// back at 1.
TEST_F(GuestsTest, OverlappingSkillsHoldUntilTheLastEnds) {
  Engine::GameObject& object = Dormant("Skills");
  auto& executor = object.AddComponent<SpecialCustomerSkillExecutor>();
  object.SetActive(true);
  Customer& guest = MakeCustomer();
  executor.allCustomers = {&guest};
  Step(0.02);
  executor.allCustomers = {&guest};
  executor.ExecuteSkill(CustomerSkillType::TimeStop, 10, 0, 1, SpecialCustomerType::GameplayHelper);
  for (int frame = 0; frame < 30; ++frame) Step(0.1);
  executor.ExecuteSkill(CustomerSkillType::TimeStop, 10, 0, 1, SpecialCustomerType::GameplayHelper);
  for (int frame = 0; frame < 75; ++frame) Step(0.1);
  EXPECT_FLOAT_EQ(guest.TimeMultiplier, 0) << "10.5 s after the first, the second still runs";
  for (int frame = 0; frame < 30; ++frame) Step(0.1);
  EXPECT_FLOAT_EQ(guest.TimeMultiplier, 1);

  // A slowdown of 25 percent leaves a multiplier of 1 - 0.25 = 0.75.
  executor.ExecuteSkill(CustomerSkillType::SlowCustomersWaitingTime, 2, 25, 1,
                        SpecialCustomerType::GameplayHelper);
  EXPECT_FLOAT_EQ(guest.TimeMultiplier, 0.75f);
}

// With a threshold of 4, four teas among six orders are enough wherever they stand, and three teas
// against three pies ban nothing. Six empty names are not a dominant dish, although they are all
// equal.
TEST_F(GuestsTest, TheDominantDishIsBannedFromTheLastSixOrders) {
  Engine::GameObject& object = Dormant("Adjuster");
  auto& adjuster = object.AddComponent<DynamicDifficultyAdjuster>();
  object.SetActive(true);
  adjuster.dominantDishThreshold = 4;
  struct Case {
    std::array<std::string, 6> orders;
    std::optional<std::string> banned;
  };
  const Case cases[] = {
      {{"tea", "tea", "tea", "tea", "pie", "pie"}, "tea"},
      {{"pie", "tea", "tea", "tea", "pie", "pie"}, std::nullopt},
      {{"", "", "", "", "", ""}, std::nullopt},
      {{"pie", "pie", "tea", "tea", "tea", "tea"}, "tea"},
  };
  for (const Case& c : cases) EXPECT_EQ(adjuster.GetDominantDishName(c.orders), c.banned);
}

// The weights 1, 0, 3 add up to the ranges 0 to 1 for index 0 and 1 to 4 for index 2; index 1 has
// no width and cannot be drawn. A range includes its start but not its end, so 1 gives index 2,
// and a draw equal to the total of 4 falls back to 0.
TEST(LegacyTools, WeightsChooseTheIndexWhoseRangeHoldsTheDraw) {
  const std::vector<float> weights{1, 0, 3};
  struct Case {
    float r;
    int index;
  };
  for (Case c : {Case{0, 0}, Case{0.99f, 0}, Case{1, 2}, Case{3.99f, 2}, Case{4, 0}})
    EXPECT_EQ(Tools::WeightsBasedIndex(weights, c.r), c.index) << c.r;
  // With no weights, or with a total of zero, there is nothing to choose from and the answer is 0.
  // For an empty list that is not a valid index, so callers must check the size themselves.
  EXPECT_EQ(Tools::WeightsBasedRandom({}), 0);
  EXPECT_EQ(Tools::WeightsBasedRandom({0, 0}), 0);
}

}  // namespace
}  // namespace Simmerak::Legacy
