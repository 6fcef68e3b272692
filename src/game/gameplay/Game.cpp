/*
 * Runs one restaurant level from setup to its result. Initialize builds the recipe tree and a
 * customer queue, then a per-frame routine counts time and moves customers from the queue into the
 * active list. Time running out, an emptied customer-count level or a fatal failed order leads to
 * FinishGame, which stops the routine, stores the summary and takes the win or lose path. Both
 * paths go through StopGameplay, which may wait before a popup opens. A rescue booster can start
 * the routine again from the lose path. Popup callbacks carry a lifetime token, so they do nothing
 * once the game is gone.
 */
#include "game/gameplay/Game.h"

#include "game/gameplay/views/CustomerPresentation.h"

#include <algorithm>
#include <stdexcept>

#include "base/Random.h"
#include "engine/scene/Time.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Log.h"
#include "game/addons/LevelClock.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/dishes/ItemIds.h"
#include "game/gameplay/dishes/Order.h"
#include "game/gameplay/dishes/Tree.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;
using Fail = Records::RestaurantGameFailCondition;
using Restriction = Records::RestaurantGameRestriction;

namespace {
constexpr int MaxActiveCustomers = 4;
constexpr int MaxActiveCustomersInFirstTutorial = 2;
constexpr float FullRestaurantRetry = 2;
constexpr float EmptyQueueRetry = 1;
// Caps the wait before an empty queue is checked in customer-count levels, so their end is noticed
// within about two seconds.
constexpr float EmptyQueueMaxCountdown = 2;
constexpr float SpecialCustomerQueueShare = 0.4f;
}  // namespace

// Static, so the ids gathered by a win outlive this Game and can still be read after the level is
// left. FinalizeWin only appends to it.
std::vector<std::string> Game::itemsToHighlight;

Game::Game(std::shared_ptr<Data::LevelData> levelData) : LevelData(std::move(levelData)) {
  if (!LevelData) throw std::invalid_argument("A level's game needs its stage.");
  LevelServices* services = TryServices();
  // The clock receives the address of a member, so the destructor has to unbind it before the
  // object goes away.
  Addons::LevelClock::Bind(&independentModeTimePassed, services ? services->time : nullptr, this);
}

// Both the loop routine and the delayed end call refer to this object, so they are stopped here.
// Services may already be gone at this point, hence the null checks.
Game::~Game() {
  Addons::LevelClock::Unbind(this);
  if (LevelServices* services = TryServices(); services && services->host) {
    if (gameLoopRoutine) services->host->StopRoutine(gameLoopRoutine);
    if (endDelayPending) services->host->CancelInvokeAfter({this, &Game::OnEndDelayElapsed});
  }
}

// The order of steps matters: the recipe tree must exist before PrepareCustomers, which
// dereferences it, and the times must be set before the loop can start.
void Game::Initialize(std::function<void(bool)> callback) {
  auto& services = Services();
  Restaurant& restaurant = CurrentRestaurant();
  auto recipes = services.config->GetRecipesForRestaurant(LevelData->RestaurantId());
  const auto& active = restaurant.CurrentSettings().processorsSettings.activeProcessorIds;
  std::vector<std::shared_ptr<const Data::IDishProcessorData>> records;
  for (IDishProcessor* device : restaurant.DishProcessors()) {
    // A device feeds the recipe tree only if it stands in the restaurant, is active in the
    // settings and has a configuration record.
    if (std::find(active.begin(), active.end(), device->Id()) == active.end()) continue;
    if (auto record = services.config->GetDishProcessorData(device->Id()))
      records.push_back(record);
  }
  recipesTree = std::make_unique<NodeTree::Tree>(std::move(records), recipes);
  if (!recipesTree->HasValidDishes()) {
    Log::Error("The kitchen of " + LevelData->RestaurantId() + " level " +
               std::to_string(LevelData->LevelIndex()) + " stage " +
               std::to_string(LevelData->StageIndex()) +
               " can make none of its recipes; the level cannot be played.");
    if (callback) callback(false);
    return;
  }
  PrepareCustomers();
  float offset = services.config->CustomerStartGameOffset();
  float delay = services.config->CustomerInitializationDelay();
  // Spreads the customers over the time that is left after the start offset, the initialization
  // delay and, in timed levels, two spare seconds. With 60 seconds of play, an offset of 2 and a
  // delay of 1, a timed level has 55 usable seconds, so ten customers come 5.5 seconds apart. With
  // no customers the play time is used instead, which avoids a division by zero.
  float usable = float(LevelData->PlayTime()) - offset - delay -
                 (LevelData->GameRestriction() == Restriction::Time ? 2.0f : 0.0f);
  customerSpawnTime = LevelData->CustomersCount() > 0 ? usable / float(LevelData->CustomersCount())
                                                      : float(LevelData->PlayTime());
  SetTimeLeft(LevelData->PlayTime());
  levelPlayTime = LevelData->PlayTime();
  timePassed = 0;
  // The first customer waits only for the start offset; the regular interval applies from the
  // second one on.
  timeUntilNextCustomerSpawn = offset;

  services.tutorial->OnRestaurantInitialized();
  progress.Initialize();
  combo.Initialize();
  // If the restaurant state is not active yet, the loop waits for the signal, while the callback
  // below still reports success at once.
  if (services.flow->IsRestaurantStateActive())
    StartGameLoop();
  else
    services.flow->ActiveStateWillChange().Connect(this, &Game::OnActiveStateWillChange,
                                                   stateSubscription);
  isInitialized = true;
  if (callback) callback(true);
}

void Game::OnActiveStateWillChange(bool toRestaurantState) {
  if (!toRestaurantState) return;
  // The subscription ends before the loop starts, because a second activation would make
  // StartGameLoop throw while the loop is running.
  stateSubscription.Restart();
  StartGameLoop();
}

void Game::Deinitialize() {
  StopGameLoop();
  // A pending end of the level must not fire on a game that is gone.
  if (endDelayPending) {
    endDelayPending = false;
    pendingStopAction = nullptr;
    if (LevelServices* services = TryServices(); services && services->host)
      services->host->CancelInvokeAfter({this, &Game::OnEndDelayElapsed});
    // The cancelled callback would have released the lock that StopGameplay raised, so it is
    // released here instead.
    if (InputLockSemaphore.IsLocked()) InputLockSemaphore.Release();
  }
  stateSubscription.Restart();
  combo.Deinitialize();
  progress.Deinitialize();
  // Works on a copy, so a customer that is taken out of activeCustomers during its teardown cannot
  // invalidate the iteration.
  auto customers = activeCustomers;
  for (auto& customer : customers) customer->Deinitialize();
  isInitialized = false;
}

void Game::PrepareCustomers() {
  customersToSpawn.clear();
  activeCustomers.clear();
  Restaurant& restaurant = CurrentRestaurant();
  const RestaurantSettings& settings = restaurant.CurrentSettings();
  OrderGroup orders(LevelData, settings, *recipesTree);
  int n = int(orders.GeneratedOrders.size());
  int k = int(float(n) * SpecialCustomerQueueShare);
  // Picks how many customers come before the special one, within the first 40 percent of the
  // queue. Ten orders give k = 4; two orders give k = 0, and then the special customer comes first
  // without a random draw.
  int p = k > 0 ? Base::Random::Default().Range(0, k) : 0;
  for (int i = 0; i < n; ++i) {
    Order& order = orders.GeneratedOrders[i];
    // Customers are popped from the back, so index n - 1 arrives first. With n = 10 and p = 3 the
    // special customer sits at index 6 and arrives fourth.
    if (!settings.specialClientId.empty() && i == n - 1 - p) {
      Log::Info("Special customer pushed to spot " + std::to_string(p) + " in queue.");
      PushCustomer(std::make_shared<SpecialCustomer>(std::move(order), settings.specialClientId));
    } else {
      PushCustomer(std::make_shared<Customer>(std::move(order)));
    }
    SetCustomersVisualLeft(customersVisualLeft + 1);
  }
}

void Game::PushCustomer(CustomerPtr customer) { customersToSpawn.push_back(std::move(customer)); }

// Takes the customer pushed last, which makes the queue a stack. Callers must check that it is not
// empty, since back() on an empty vector is undefined.
CustomerPtr Game::PopCustomer() {
  CustomerPtr customer = std::move(customersToSpawn.back());
  customersToSpawn.pop_back();
  return customer;
}

void Game::SetTimeLeft(int value) {
  // The loop calls this on each frame, and this check limits the signal to changes of the whole
  // second.
  if (value == timeLeft) return;
  timeLeft = value;
  TimeLeftChanged.Raise(value);
}

// Raises the signal even for an unchanged value. This count is separate from CustomersLeft:
// TriggerCustomerSpawn takes a customer off the queue without lowering it.
void Game::SetCustomersVisualLeft(int value) {
  customersVisualLeft = value;
  CustomersVisualLeftChanged.Raise(value);
}

void Game::StartGameLoop() {
  // A second routine would count time and spawn customers twice, so a running loop is an error.
  // Callers that may meet a running loop test the handle first, as UseBoost does.
  if (gameLoopRoutine) throw std::logic_error("Game loop is already running!");
  gameIsRunning = true;
  gameLoopRoutine = Services().host->StartRoutine(GameLoop(lifetime.GetToken()));
}

void Game::StopGameLoop() {
  if (gameLoopRoutine)
    if (LevelServices* services = TryServices(); services && services->host)
      services->host->StopRoutine(gameLoopRoutine);
  // The handle is cleared even when the services are gone, since an empty handle is what allows a
  // later start. Clearing gameIsRunning also makes further FinishGame calls do nothing.
  gameLoopRoutine = {};
  gameIsRunning = false;
}

Base::Routine Game::GameLoop(Base::LifetimeToken alive) {
  // No time passes and no customer is spawned until the spawner reports that it is ready. The
  // token is checked after each wait, before a member is read again, because the game may have
  // been destroyed in between.
  while (!IsCustomerSpawnerReady) {
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
  while (alive.Alive()) {
    if (!(timePassed < float(levelPlayTime))) {
      Services().tutorial->OnLooseTimeUp();
      // Running out of time is not a failed condition, so the level is still won if the goal has
      // been reached. The zero delay makes the end follow in the same call.
      FinishGame(Fail::None, 0);
      co_return;
    }
    const float dt = startHeld ? 0.0f : Services().time->deltaTime;
    independentModeTimePassed += dt;
    // Only timed levels advance timePassed, so in other levels the time left stays at the full
    // play time.
    if (GameRestriction() == Restriction::Time) timePassed += dt;
    // The cast drops the fraction: with 60 seconds of play and 0.5 passed it gives 59, and it
    // gives 0 throughout the last second. TryShowBoostPopup relies on that 0 to recognize a level
    // that ran out of time.
    SetTimeLeft(int(float(levelPlayTime) - timePassed));
    // The end of a customer-count level is found only by a spawn attempt on an empty queue.
    // Without this cap the player could wait a whole spawn interval for the result.
    if (CustomersLeft() == 0 && GameRestriction() == Restriction::CustomersCount)
      timeUntilNextCustomerSpawn =
          std::clamp(timeUntilNextCustomerSpawn, 0.0f, EmptyQueueMaxCountdown);
    timeUntilNextCustomerSpawn -= dt;
    if (timeUntilNextCustomerSpawn <= 0) {
      // Set before the call, because TriggerCustomerSpawn may replace it with a shorter or longer
      // retry time.
      timeUntilNextCustomerSpawn = customerSpawnTime;
      TriggerCustomerSpawn();
    }
    co_await Base::NextFrame{};
  }
}

void Game::TriggerCustomerSpawn() {
  bool firstTutorial =
      Services().tutorial->GetCurrentTutorialType() == ILevelTutorial::Type::FirstTutorial;
  int limit = firstTutorial ? MaxActiveCustomersInFirstTutorial : MaxActiveCustomers;
  // At the limit the queue stays untouched and the attempt is repeated after FullRestaurantRetry
  // seconds instead of the normal interval.
  if (ActiveCustomerCount() >= limit) {
    timeUntilNextCustomerSpawn = FullRestaurantRetry;
    return;
  }
  if (!customersToSpawn.empty()) {
    CustomerPtr customer = PopCustomer();
    // The customer joins the active list before the signals go out, so listeners already find it
    // there. A special customer raises both spawn signals.
    activeCustomers.push_back(customer);
    customer->StartDelayedInitialization();
    CustomerSpawned.Raise(*customer);
    if (auto* special = dynamic_cast<SpecialCustomer*>(customer.get()))
      SpecialCustomerSpawned.Raise(*special);
    CustomersLeftChanged.Raise(CustomersLeft());
    return;
  }
  // The level ends only once the last active customer has left as well. Until then, and in timed
  // levels until time is up, the empty queue is simply checked again every second.
  if (activeCustomers.empty() && GameRestriction() == Restriction::CustomersCount) {
    FinishGame(Fail::None, finishPopupTimeDelay);
    return;
  }
  timeUntilNextCustomerSpawn = EmptyQueueRetry;
}

std::vector<DishPtr> Game::RandomOrderDishes() {
  std::vector<DishPtr> dishes;
  int count = Base::Random::Default().Range(1, 4);
  // Missing dishes are skipped, so the result can be shorter than the drawn count, and it is empty
  // when there is no recipe tree.
  for (int i = 0; i < count; ++i)
    if (DishPtr dish = recipesTree ? recipesTree->GetRandomDish() : nullptr) dishes.push_back(dish);
  return dishes;
}

// The new customers land on top of the stack and therefore arrive before those already queued.
// CustomersLeftChanged is raised once for the whole batch.
void Game::AddCustomers(int customersCount) {
  for (int i = 0; i < customersCount; ++i) {
    PushCustomer(std::make_shared<Customer>(Order(RandomOrderDishes())));
    SetCustomersVisualLeft(customersVisualLeft + 1);
  }
  CustomersLeftChanged.Raise(CustomersLeft());
}

// The customer arrives next, ahead of the existing queue, with exactly the dishes given.
void Game::AddCustomerToStack(std::vector<DishPtr> orderDishes) {
  PushCustomer(std::make_shared<Customer>(Order(std::move(orderDishes))));
  SetCustomersVisualLeft(customersVisualLeft + 1);
}

Customer* Game::AddCustomerToGameOnPosition(std::vector<DishPtr> orderDishes, int position) {
  // An empty list asks for a random order. The customer skips the queue, so neither of the two
  // remaining counts changes.
  if (orderDishes.empty()) orderDishes = RandomOrderDishes();
  return AdmitOnPosition(std::make_shared<Customer>(Order(std::move(orderDishes))), position);
}

// Does not apply the limit on active customers that TriggerCustomerSpawn keeps. The returned
// pointer does not own the customer; activeCustomers does.
Customer* Game::AdmitOnPosition(CustomerPtr customer, int position) {
  activeCustomers.push_back(customer);
  CustomerSpawnedInstant.Raise(*customer, position);
  customer->Initialize();
  // With 3 seconds until the next spawn the customer gains 2.9 seconds plus the initialization
  // delay. If the countdown has already run out, the start offset takes the place of the 2.9.
  float extra = timeUntilNextCustomerSpawn > 0 ? std::max(timeUntilNextCustomerSpawn - 0.1f, 0.0f)
                                               : Services().config->CustomerStartGameOffset();
  extra += Services().config->CustomerInitializationDelay();
  customer->AddBonusWaitTime(extra);
  return customer.get();
}

Customer* Game::AddSpecialCustomerToGameOnPosition(std::vector<DishPtr> orderDishes,
                                                   const std::string& customerId, int position) {
  if (orderDishes.empty()) orderDishes = RandomOrderDishes();
  std::vector<CustomerPtr> queued;
  // Empties the queue and refills it without its special customers. Popping yields arrival order,
  // so refilling in reverse restores it: a queue of A, S, B pops as B, S, A and becomes A, B, with
  // B still first. The visual count ends lower by one for each special customer dropped.
  while (!customersToSpawn.empty()) {
    queued.push_back(PopCustomer());
    SetCustomersVisualLeft(customersVisualLeft - 1);
  }
  for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
    if (dynamic_cast<SpecialCustomer*>(it->get())) continue;
    PushCustomer(*it);
    SetCustomersVisualLeft(customersVisualLeft + 1);
  }
  return AdmitOnPosition(
      std::make_shared<SpecialCustomer>(Order(std::move(orderDishes)), customerId), position);
}

void Game::SpawnSpecificDish(const std::string& dishProcessorId, int index, DishPtr dish) {
  // The cast gives null both for an unknown device and for one that cannot hold dishes, and the
  // request is then ignored.
  auto* holder = dynamic_cast<IDishHolder*>(CurrentRestaurant().GetDishProcessor(dishProcessorId));
  if (holder) holder->ForceDishAssign(std::move(dish), index);
}

bool Game::CanProduceIngredient(const std::string& ingredientId) const {
  // Answers false until Initialize has built the tree.
  return recipesTree && recipesTree->ContainsComponent(ingredientId);
}

void Game::HandleDishServed(const DishPtr& dish) {
  int value = dish->CalculateValue();
  // The doubling happens before the signal, so listeners receive the final amount: a dish worth 15
  // is reported as 30. The dish must not be null.
  if (CurrentRestaurant().IsBoostActive("BoostMultiplicationMoney")) value *= 2;
  DishServed.Raise(dish, value);
}

void Game::RemoveActiveCustomer(Customer& customer) {
  // Matches by address, because callers hold a reference rather than the shared pointer. Erasing
  // the entry may drop the last owner of the customer.
  std::erase_if(activeCustomers,
                [&](const CustomerPtr& entry) { return entry.get() == &customer; });
}

void Game::CompleteCustomersOrder(Customer& sender) {
  // Keeps the customer alive after it leaves the active list, as it is still passed to the signal
  // below. This requires that a shared pointer owns the sender.
  auto keep = sender.shared_from_this();
  sender.Deinitialize();
  RemoveActiveCustomer(sender);
  OrderCompleted.Raise(sender);
}

void Game::FailCustomersOrder(Customer& sender) {
  // Needed for the same reason as in CompleteCustomersOrder: the tutorial and the failure handling
  // still use the customer and its order after its removal.
  auto keep = sender.shared_from_this();
  sender.Deinitialize();
  RemoveActiveCustomer(sender);
  Services().tutorial->OnOrderFailed(sender);
  HandleOrderFailed(sender.order);
}

void Game::HandleOrderFailed(const Order& order) {
  OrderFailed.Raise(order);
  // In this tutorial a failed order is reported but never ends the level, whatever the fail
  // conditions say.
  if (Services().tutorial->GetCurrentTutorialType() == ILevelTutorial::Type::SecondChanceTutorial)
    return;
  // The conditions are combined flags. A level without this one goes on after a failed order.
  if (Records::HasFlag(GameFailConditions(), Fail::CustomerNotServed))
    FinishGame(Fail::CustomerNotServed, finishPopupTimeDelay);
}

void Game::PauseGame() {
  paused = true;
  ApplyPause();
}

void Game::UnpauseGame() {
  paused = false;
  ApplyPause();
}

void Game::HoldForNotice(bool held) {
  heldByNotice = held;
  ApplyPause();
}

// Both pause flags share one time scale, so UnpauseGame leaves it at 0 while a notice still holds
// the level. GamePaused carries the combined state and may repeat the same value.
void Game::ApplyPause() {
  Services().time->SetTimeScale(IsPaused() ? 0 : 1);
  GamePaused.Raise(IsPaused());
}

// ---- Boosters

bool Game::TryShowBoostPopup(const Records::LevelSummaryData& levelSummary,
                             std::function<void()> cancel) {
  // The first matching reason wins: a level lost through an unserved customer offers the next
  // chance even if the time left is also 0. If nothing matches, for example when time and
  // customers remain, no booster is offered.
  std::string id;
  if (levelSummary.FulfilledGameFailConditions != Fail::None)
    id = "BoostNextChance";
  else if (timeLeft == 0)
    id = "BoostAdditionalSeconds";
  else if (activeCustomers.empty() && customersToSpawn.empty())
    id = "BoostMoreCustomers";
  auto& services = Services();
  // On false the cancel callback is not called, so the caller has to carry on with the loss
  // itself.
  if (id.empty() || !services.save->IsUnlocked(id)) return false;
  auto alive = lifetime.GetToken();
  services.ui->ShowUseBoostPopup(
      id, levelSummary.FulfilledGameFailConditions,
      [this, alive, id] {
        if (alive.Alive()) UseBoost(id);
      },
      std::move(cancel));
  return true;
}

void Game::UseBoost(const std::string& boostId) {
  auto& services = Services();
  if (boostId == "BoostInstantOrder") {
    UnpauseGame();
    if (activeCustomers.empty()) return;
    std::vector<CustomerPtr> sorted = activeCustomers;
    // Sorts a copy, leaving the order of activeCustomers alone. Customers that compare equal keep
    // their relative order, and the first initialized one is served.
    std::stable_sort(sorted.begin(), sorted.end(), CustomerPatienceComparer());
    auto first = std::find_if(sorted.begin(), sorted.end(), [](const CustomerPtr& customer) {
      return customer->IsInitialized();
    });
    if (first == sorted.end()) return;
    CustomerPtr customer = *first;
    const auto dishes = customer->order.Dishes();
    for (int i = 0; i < int(dishes.size()); ++i) {
      // Checked again for each dish, because serving one can complete the order and deinitialize
      // the customer. The local pointer and the copied dish list stay valid through that.
      if (customer->order.IsDishDone(i) || !customer->IsInitialized()) continue;
      auto transfer = std::make_shared<DishTransferData>();
      transfer->target = customer.get();
      transfer->targetSpotIndex = i;
      transfer->dish = dishes[i]->Clone();
      customer->ProcessTransfer(transfer);
    }
    return;
  }
  if (boostId == "BoostNextChance") {
    UnpauseGame();
    for (auto& customer : std::vector<CustomerPtr>(activeCustomers)) customer->ResetTimer();
    for (IDishProcessor* device : CurrentRestaurant().DishProcessors())
      device->TriggerSecondChance();
  } else if (boostId == "BoostAdditionalSeconds") {
    UnpauseGame();
    int seconds = services.config->AdditionalTimeAmount();
    levelPlayTime += seconds;
    // Adds as many customers as fit into the extra time, plus one. With 30 more seconds and an
    // interval of 8, the division gives 3 and four customers are added; an interval of zero adds
    // just one.
    int extra = customerSpawnTime > 0 ? int(float(seconds) / customerSpawnTime) : 0;
    AddCustomers(extra + 1);
  } else if (boostId == "BoostMoreCustomers") {
    UnpauseGame();
    AddCustomers(services.config->AdditionalCustomersAmount());
  } else {
    throw std::logic_error("Behaviour for booster with ID " + boostId + " is not implemented.");
  }
  // FinishGame stopped the loop before a rescue booster was offered, so it has to start again
  // here. The instant order returns earlier and leaves the loop as it is.
  if (!gameLoopRoutine) StartGameLoop();
}

void Game::InGameBoostTryUse(const std::string& boostId) {
  if (boostId != "BoostInstantOrder")
    throw std::logic_error("Usage behaviour for booster with ID " + boostId +
                           " is not implemented.");
  bool anyStarted =
      std::any_of(activeCustomers.begin(), activeCustomers.end(),
                  [](const CustomerPtr& customer) { return customer->IsInitialized(); });
  // Without an initialized customer there is nobody to serve, so neither an item is spent nor a
  // popup shown.
  if (!anyStarted) return;
  auto& services = Services();
  if (!services.flow->IsItemOwned(boostId)) {
    // The level stands still while the offer is open. Accepting unpauses it through UseBoost, and
    // declining does so directly.
    PauseGame();
    auto alive = lifetime.GetToken();
    services.ui->ShowUseBoostPopup(
        boostId, Fail::None,
        [this, alive, boostId] {
          if (alive.Alive()) UseBoost(boostId);
        },
        [this, alive] {
          if (alive.Alive()) UnpauseGame();
        });
    return;
  }
  // The item is taken before the effect, so a refused consumption leaves the level unchanged.
  if (!services.flow->TryConsumeItem(boostId, 1)) return;
  BoosterUsed.Raise();
  UseBoost(boostId);
}

// ---- Level end

void Game::FinishGame(Fail failedConditions, float popupDelay) {
  // Only the first end counts. If two customers fail one after the other, the second call finds
  // the game stopped and cannot replace the result.
  if (!gameIsRunning) return;
  // Closed before the goal check and the summary, so that both read the combo's final state.
  combo.FinalizeCombo();
  StopGameLoop();
  bool won = failedConditions == Fail::None && progress.GoalReached();
  // Raised before the summary is stored, so a listener that reads Summary() here does not see this
  // result yet.
  Finished.Raise(won);
  summary = GenerateGameSummary(won, failedConditions);
  if (won)
    WinLevel(popupDelay);
  else
    PreLoseLevel(popupDelay);
}

// Popups get a copy, so later changes to the member do not reach them. Corrections such as the one
// in FinalizeWin must come before this call.
std::shared_ptr<Records::LevelSummaryData> Game::SharedSummary() const {
  return std::make_shared<Records::LevelSummaryData>(summary);
}

Records::LevelSummaryData Game::GenerateGameSummary(bool victory, Fail failedConditions) const {
  auto& config = *Services().config;
  Records::LevelSummaryData result;
  result.InitLevelData = LevelData;
  result.SoftCurrency = progress.CollectedDishMoney + progress.BonusMoney;
  result.SoftCurrencyFromCombo = combo.TotalComboMoneyEarned;
  // Bonus gems count even on a loss, the level's reward only on a win: a reward of 2 and 1 bonus
  // gem give 3 or 1.
  result.HardCurrency = (victory ? LevelData->HardReward() : 0) + progress.BonusGems;
  result.CurrentProgress = progress.CurrentProgress();
  result.ProgressToWin = progress.ProgressToWin;
  result.IsFoodFestival = ItemIds::GetCityId(LevelData->RestaurantId()) == "ff";
  if (result.IsFoodFestival)
    result.FoodFestivalId = config.GetFoodFestivalIdFromRestaurantId(LevelData->RestaurantId());
  result.IsCompletedFoodFestival = false;
  result.IsCompleted = victory;
  if (const Records::RestaurantData* record = config.GetRestaurantData(LevelData->RestaurantId()))
    result.SceneName = record->SceneName;
  result.GameGoal = LevelData->GoalType();
  result.GameRestriction = LevelData->GameRestriction();
  result.GameFailConditions = LevelData->FailCondition();
  result.FulfilledGameFailConditions = failedConditions;
  return result;
}

void Game::StopGameplay(float delay, std::function<void()> actionOnStop) {
  // The lock is released by OnEndDelayElapsed, or by Deinitialize and FailLevelNoRestart when they
  // cancel the pending end.
  InputLockSemaphore.Raise();
  if (delay > 0) {
    Multipliers.LogicTimeMultiplier.AddMultiplier(0, Base::TimeSpan::FromSeconds(delay));
    pendingStopAction = std::move(actionOnStop);
    endDelayPending = true;
    Services().host->InvokeAfter({this, &Game::OnEndDelayElapsed}, delay, lifetime.GetToken());
    return;
  }
  pendingStopAction = std::move(actionOnStop);
  OnEndDelayElapsed();
}

void Game::OnEndDelayElapsed() {
  endDelayPending = false;
  // Moved out and cleared before it runs, so that the action can lead to another end of the level
  // without its new pending action being overwritten.
  auto action = std::move(pendingStopAction);
  pendingStopAction = nullptr;
  // The pause comes first, so the action opens its popup over a stopped level. Using a booster,
  // restarting or returning to the city lifts it.
  PauseGame();
  if (InputLockSemaphore.IsLocked()) InputLockSemaphore.Release();
  if (action) action();
}

void Game::WinLevel(float delay) {
  auto alive = lifetime.GetToken();
  // Rewards are saved before the success popup opens, so they do not depend on the player closing
  // it.
  StopGameplay(delay, [this, alive] {
    Services().ui->TryShowNoInternetPopupIfNeeded([this, alive] {
      if (!alive.Alive()) return;
      FinalizeWin();
      Services().ui->ShowLevelSuccessPopup(SharedSummary(), [this, alive] {
        if (alive.Alive()) ReturnToCity();
      });
    });
  });
}

void Game::FinalizeWin() {
  auto& services = Services();
  auto& config = *services.config;
  auto& save = *services.save;
  const std::string& restaurantId = LevelData->RestaurantId();
  if (LevelData->StageIndex() == 0) {
    auto next =
        config.GetProcessorsAndIngredientsForLevel(restaurantId, LevelData->LevelIndex() + 1, 0);
    auto current =
        config.GetProcessorsAndIngredientsForLevel(restaurantId, LevelData->LevelIndex(), 0);
    for (const auto& item : next) {
      if (item.itemLevel != 1) continue;
      // An item counts as newly available when the current level lists it at level 0 and the next
      // one at level 1. An item that the current level does not list at all is not highlighted.
      bool absentNow = std::any_of(current.begin(), current.end(), [&](const auto& here) {
        return here.itemId == item.itemId && here.itemLevel == 0;
      });
      if (absentNow) itemsToHighlight.push_back(ItemIds::AppendItemLevel(item.itemId, 1));
    }
  }
  bool replay = false;
  {
    // The level's rewards and the record that it was won reach the disk together: a game
    // killed at any moment has paid them once, or not yet.
    const Tarvello::Data::SaveTransaction whole;
    save.SetLevelDoneResult(true);
    save.AddSoftCurrency(progress.BonusMoney + progress.CollectedSoftCurrency(), "levelFinished");
    if (summary.IsFoodFestival) {
      if (!summary.FoodFestivalId.empty()) {
        // The index starts at zero while festival levels are looked up from one, so index 0 asks
        // for the rewards of level 1.
        for (const auto& reward : config.GetRewardsForFestivalLevel(summary.FoodFestivalId,
                                                                    LevelData->LevelIndex() + 1)) {
          if (reward.RewardId() == "hardCurrency")
            save.AddHardCurrency(reward.Amount(), "FoodFestivalReward");
          else if (reward.RewardId() == "softCurrency")
            save.AddSoftCurrency(reward.Amount(), "FoodFestivalReward");
          else
            save.AddConsumableItems(reward.RewardId(), reward.Amount(), "FoodFestivalReward");
        }
      }
      const Records::RestaurantData* record = config.GetRestaurantData(restaurantId);
      // True on the last level group: with 10 groups, that is index 9.
      if (record && LevelData->LevelIndex() + 1 == record->LevelGroupCount)
        save.FoodFestivalRewardClaimed();
    }
    // Must be read before SetLevelCompleted, or a first win would look like a replay. Replays
    // still earn soft currency but no gems, and an extra job is not treated as a replay.
    replay = save.IsLevelCompleted(restaurantId, LevelData->LevelIndex(), false) &&
             !save.IsExtraJob(restaurantId, LevelData->LevelIndex());
    if (!replay) {
      save.AddHardCurrency(LevelData->HardReward() + progress.BonusGems, "levelFinished");
      save.SetLevelCompleted(*LevelData);
    }
  }
  // A replay credits no gems, so the result panel must not show or fly any in.
  if (replay) summary.HardCurrency = 0;
  services.flow->HandleLevelEnd(LevelEndType::Win);
}

void Game::PreLoseLevel(float delay) {
  auto alive = lifetime.GetToken();
  StopGameplay(delay, [this, alive] {
    Services().ui->TryShowNoInternetPopupIfNeeded([this, alive] {
      if (!alive.Alive()) return;
      // The life is taken only in LoseLevel, so a player who accepts the booster keeps it.
      // Declining runs LoseLevel through the cancel callback.
      bool offered = TryShowBoostPopup(summary, [this, alive] {
        if (alive.Alive()) LoseLevel();
      });
      if (!offered) LoseLevel();
    });
  });
}

void Game::LoseLevel() {
  auto& services = Services();
  auto& save = *services.save;
  save.SetLevelDoneResult(false);
  services.flow->HandleLevelEnd(LevelEndType::Lose);
  if (!save.IsInifinityLifeEnabled()) save.SetLives(save.Lives() - 1);
  // Counts failed money goals in the festival. The value rises up to 3 and then stays: 2 becomes
  // 3, while 3 no longer passes the check.
  if (ItemIds::GetCityId(LevelData->RestaurantId()) == "ff" &&
      LevelData->GoalType() == Records::RestaurantGameGoal::CollectMoney &&
      save.FoodFestivalFailCoinsGoal() <= 2)
    save.SetFoodFestivalFailCoinsGoal(save.FoodFestivalFailCoinsGoal() + 1);
  auto alive = lifetime.GetToken();
  services.ui->ShowLevelFailPopup(
      SharedSummary(),
      [this, alive] {
        if (alive.Alive()) RestartLevel();
      },
      [this, alive] {
        if (alive.Alive()) ReturnToCity();
      });
}

void Game::FailLevelNoRestart() {
  // Quitting ends the level here: no loop step, patience or pending end may take a second life.
  StopGameLoop();
  // Input would stay locked if the cancelled end did not give its lock back here.
  if (endDelayPending) {
    endDelayPending = false;
    pendingStopAction = nullptr;
    Services().host->CancelInvokeAfter({this, &Game::OnEndDelayElapsed});
    if (InputLockSemaphore.IsLocked()) InputLockSemaphore.Release();
  }
  auto& services = Services();
  services.save->SetLevelDoneResult(false);
  services.flow->HandleLevelEnd(LevelEndType::Exit);
  if (!services.save->IsInifinityLifeEnabled()) services.save->SetLives(services.save->Lives() - 1);
  ReturnToCity();
}

void Game::RestartLevel() {
  auto& services = Services();
  // Runs at once when lives remain, otherwise it is handed to the out-of-lives popup, which may
  // outlive this game; hence the token.
  auto restart = [this, alive = lifetime.GetToken()] {
    if (!alive.Alive()) return;
    UnpauseGame();
    Restaurant& restaurant = CurrentRestaurant();
    auto settings = restaurant.SharedSettings();
    // The retry uses the level's settings without the boosters that were active in the last
    // attempt.
    settings->activeBoosters.clear();
    Services().flow->TransitionToRestaurant(LevelData->RestaurantId(), settings,
                                            TransitionType::Retry);
  };
  if (services.save->HasLives()) {
    restart();
    return;
  }
  services.ui->ShowOutOfLivesPopup(restart, nullptr);
}

void Game::ReturnToCity() {
  auto& services = Services();
  // Harmless after a normal end, where the loop has already stopped.
  StopGameLoop();
  if (ItemIds::GetCityId(LevelData->RestaurantId()) == "ff") {
    services.flow->SetLastGameExited(LastGameExitType::FoodFestival);
    services.flow->SetLastFoodFestivalId(
        services.config->GetFoodFestivalIdFromRestaurantId(LevelData->RestaurantId()));
  } else {
    services.flow->SetLastGameExited(LastGameExitType::Normal);
  }
  // The time scale belongs to a shared service and not to this game, so a pause left on would
  // carry over into the city.
  UnpauseGame();
  services.flow->TransitionToCity(services.save->LastPlayedCityId());
}

glm::vec3 Game::GetCustomerPositionOnScreen(const Customer& customer) const {
  // Calling an empty std::function throws, so it is tested first. The function itself may also
  // return null, which gives the zero vector as well.
  Views::CustomerPresentation* view =
      CustomerPositionOnScreen ? CustomerPositionOnScreen(customer) : nullptr;
  return view ? view->GetTutorialScreenPosition() : glm::vec3{0, 0, 0};
}

glm::vec3 Game::GetCustomerOrderLikePostionOnScreen(const Customer& customer) const {
  Views::CustomerPresentation* view =
      CustomerPositionOnScreen ? CustomerPositionOnScreen(customer) : nullptr;
  return view ? view->GetOrderLikePosition() : glm::vec3{0, 0, 0};
}

}  // namespace Simmerak::Gameplay::Restaurants
