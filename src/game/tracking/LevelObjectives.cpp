/*
 * Counts what happens in the running level for objectives such as served dishes, combos and wins.
 * On attach an objective connects to signals of the current restaurant, its game or the gameplay
 * module, and answers false when that source is absent. Some kinds gather a count during the level
 * and hand it to Flush on detach; others set their progress as each event comes. The levelEvents
 * lifetime holds the connections: it is restarted before connecting, so attaching twice does not
 * count twice, and again on detach. The streak kinds also set progress back to zero when the
 * streak breaks.
 */
#include <charconv>

#include "base/Console.h"
#include "game/config/AchievementsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/modules/Modules.h"
#include "game/tracking/ObjectiveKinds.h"

// The kinds that count inside the running level.
namespace Simmerak::Tracking {
namespace {

Rules::Restaurant* CurrentRestaurant() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentRestaurant() : nullptr;
}

// Game() gives a reference and so cannot report absence; HasGame is asked first and turned into a
// null here.
Rules::Game* CurrentGame() {
  Rules::Restaurant* restaurant = CurrentRestaurant();
  return restaurant && restaurant->HasGame() ? &restaurant->Game() : nullptr;
}

}  // namespace

bool AddIngredientsObjective::TryAttachRestaurantEvents() {
  Rules::Restaurant* restaurant = CurrentRestaurant();
  if (!restaurant) return false;
  levelEvents.Restart();
  restaurant->TransitionApplied.Connect([this](const Rules::Transition&) { ++dishesTransformed; },
                                        levelEvents);
  return true;
}

bool AddIngredientsObjective::TryDetachRestaurantEvents() {
  // Disconnects before flushing, so the count can't change while it is handed over. The other
  // counting kinds keep the same order.
  levelEvents.Restart();
  Flush(dishesTransformed);
  return true;
}

// Uses no signal: it reads the level's total of likes once, so the game must still exist at this
// point and one detach per level is expected. Without a game it adds nothing and still answers
// true.
bool CollectLikesObjective::TryDetachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  // Likes gathered in a level with another goal are not added.
  if (game && game->GameGoal() == Rules::Records::RestaurantGameGoal::CollectLikes) {
    const int likes = game->progress.CollectedLikes();
    if (likes > 0) SetProgress(Progress() + likes);
  }
  return true;
}

// Takes the combo level from the parameter, which must be a number from its first character to its
// last: "4" gives 4, while "4x" or an empty text is logged and gives 0. Level 0 does not switch
// the objective off; it makes OnComboEnded accept a range of levels.
void MakeComboObjective::Initialize(Data::AchievementData& data, const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  const std::string& text = data.parameter;
  const char* end = text.data() + text.size();
  auto [pointer, error] = std::from_chars(text.data(), end, trackedLevel);
  if (text.empty() || error != std::errc() || pointer != end) {
    // Needed for text like "4x", where from_chars has already stored the 4 before the leftover
    // character is noticed.
    trackedLevel = 0;
    Base::Console::Error("Achievement " + data.id + " is tracking combo on level 0.");
  }
}

bool MakeComboObjective::TryAttachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  if (!game) return false;
  levelEvents.Restart();
  game->combo.ComboEnded.Connect(this, &MakeComboObjective::OnComboEnded, levelEvents);
  return true;
}

bool MakeComboObjective::TryDetachRestaurantEvents() {
  // Each combo has already moved the progress, so there is nothing to flush.
  levelEvents.Restart();
  return true;
}

void MakeComboObjective::OnComboEnded(int level, int) {
  constexpr int lowestCountedCombo = 3;
  // A set level must match exactly: with 4, a combo that ends at 5 does not count. With 0, combos
  // ending at 3, 4 or 5 count and one ending at 2 does not.
  if (level == trackedLevel || (trackedLevel == 0 && level >= lowestCountedCombo))
    SetProgress(Progress() + 1);
}

void ServeCustomersObjective::Initialize(Data::AchievementData& data,
                                         const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  // The filter has three states: unset counts every customer, false only male and true only female
  // ones. Any other parameter text leaves it unset or as it was.
  if (data.parameter == "maleOnly") genderToCheck = false;
  if (data.parameter == "femaleOnly") genderToCheck = true;
}

bool ServeCustomersObjective::TryAttachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  if (!game) return false;
  levelEvents.Restart();
  game->OrderCompleted.Connect(this, &ServeCustomersObjective::OnOrderCompleted, levelEvents);
  return true;
}

void ServeCustomersObjective::OnOrderCompleted(Rules::Customer& customer) {
  if (!genderToCheck || customer.IsFemale == *genderToCheck) ++customersServed;
}

bool ServeCustomersObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  Flush(customersServed);
  return true;
}

bool ServeCustomersStreakObjective::TryAttachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  if (!game) return false;
  levelEvents.Restart();
  game->OrderCompleted.Connect(this, &ServeCustomersStreakObjective::OnOrderCompleted, levelEvents);
  game->OrderFailed.Connect(this, &ServeCustomersStreakObjective::OnOrderFailed, levelEvents);
  return true;
}

void ServeCustomersStreakObjective::OnOrderCompleted(Rules::Customer&) { ++customersServed; }

void ServeCustomersStreakObjective::OnOrderFailed(const Rules::Order&) {
  // The streak so far counts toward the tiers before it breaks.
  Flush(customersServed);
  // The level's counter and the objective's progress both go to zero, or the broken streak would
  // leak into the next one. After 5 served customers and a failed order, 5 is flushed and counting
  // begins again at 0.
  customersServed = 0;
  SetProgress(0);
}

// The end of a level does not break the streak: nothing here sets the progress to zero, only a
// failed order does.
bool ServeCustomersStreakObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  Flush(customersServed);
  return true;
}

void ServeDishesObjective::Initialize(Data::AchievementData& data, const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  ingredientId = data.parameter;
}

bool ServeDishesObjective::TryAttachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  if (!game) return false;
  // A level that can't produce the wanted ingredient is refused, so nothing is connected for it.
  if (!ingredientId.empty() && !game->CanProduceIngredient(ingredientId)) return false;
  levelEvents.Restart();
  game->DishServed.Connect(
      [this](const Rules::DishPtr& dish, int) {
        // An empty ingredient accepts whatever is served. Otherwise the dish must be present and
        // contain the ingredient.
        if (ingredientId.empty() || (dish && dish->ContainsComponent(ingredientId))) ++dishesServed;
      },
      levelEvents);
  return true;
}

bool ServeDishesObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  Flush(dishesServed);
  return true;
}

bool ServeDishesStreakObjective::TryAttachRestaurantEvents() {
  Rules::Restaurant* restaurant = CurrentRestaurant();
  if (!restaurant) return false;
  levelEvents.Restart();
  restaurant->TransferApplied.Connect(this, &ServeDishesStreakObjective::OnTransferApplied,
                                      levelEvents);
  restaurant->TemporalTransitionApplied.Connect(
      this, &ServeDishesStreakObjective::OnTemporalTransitionApplied, levelEvents);
  return true;
}

void ServeDishesStreakObjective::OnTransferApplied(const Rules::DishTransferData& transfer) {
  // A dish counts when it is moved off a cooker, wherever it goes, and not when a customer
  // receives it. Transfers without a source device are skipped.
  if (transfer.source && transfer.source->Role() == Rules::DeviceRole::Cooker) ++dishesServed;
}

void ServeDishesStreakObjective::OnTemporalTransitionApplied(const Rules::Transition& transition) {
  // Only burning breaks the streak; other timed transitions pass without effect.
  if (transition.TransitionType != Rules::Records::DishTransitionType::Burning) return;
  Flush(dishesServed);
  dishesServed = 0;
  SetProgress(0);
}

bool ServeDishesStreakObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  Flush(dishesServed);
  return true;
}

bool ServeDrinksObjective::TryAttachRestaurantEvents() {
  Rules::Restaurant* restaurant = CurrentRestaurant();
  if (!restaurant) return false;
  levelEvents.Restart();
  restaurant->AutoProcessorDishServed.Connect([this] { ++drinksServed; }, levelEvents);
  return true;
}

bool ServeDrinksObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  Flush(drinksServed);
  return true;
}

bool ServeSpecialCustomersObjective::TryAttachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  if (!game) return false;
  levelEvents.Restart();
  game->OrderCompleted.Connect(
      [this](Rules::Customer& customer) {
        // The cast gives null for ordinary customers, so only SpecialCustomer and types derived
        // from it are counted.
        if (dynamic_cast<Rules::SpecialCustomer*>(&customer)) ++specialCustomersServed;
      },
      levelEvents);
  return true;
}

bool ServeSpecialCustomersObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  Flush(specialCustomersServed);
  return true;
}

bool WinObjective::TryAttachRestaurantEvents() {
  Rules::Game* game = CurrentGame();
  if (!game) return false;
  levelEvents.Restart();
  game->Finished.Connect(
      [this](bool victory) {
        // A defeat leaves the progress as it is, unlike in WinStreakObjective.
        if (victory) SetProgress(Progress() + 1);
      },
      levelEvents);
  return true;
}

bool WinObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  return true;
}

bool WinStreakObjective::TryAttachRestaurantEvents() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay) return false;
  levelEvents.Restart();
  // Listens to the gameplay module and not to the game, so it can attach before a restaurant is
  // there. It must still be attached when LevelEnd is raised, or that level's result is missed.
  gameplay->LevelEnd.Connect(this, &WinStreakObjective::OnLevelEnd, levelEvents);
  return true;
}

void WinStreakObjective::OnLevelEnd(Flow::LevelEndType type) {
  // Every end other than Win breaks the streak: from 3, a win gives 4 and any other end gives 0.
  if (type == Flow::LevelEndType::Win)
    SetProgress(Progress() + 1);
  else
    SetProgress(0);
}

bool WinStreakObjective::TryDetachRestaurantEvents() {
  levelEvents.Restart();
  return true;
}

}  // namespace Simmerak::Tracking
