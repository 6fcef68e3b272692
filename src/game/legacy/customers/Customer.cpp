/*
 * Runs one kitchen customer from walking in, through showing an order and losing patience, to
 * being rewarded and walking out. Awake builds a hidden order frame, Set chooses the looks and
 * skill, Order hangs dishes on the frame, and WalkIn starts the movement that Update carries on.
 * The state goes from Walking to WaitingForOrder and, on the way out, from Walking to Ready. Two
 * lists share the order: orderedDishes holds what is still owed, orderedDishSpots what can still
 * be claimed by RegisterDish. Call Set and Order after Awake, which clears both lists, and before
 * WalkIn, which copies the patience.
 */
#include "game/legacy/customers/Customer.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/LevelData.h"
#include "game/legacy/customers/CustomerAnimator.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/customers/SpecialCustomerSkillExecutor.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/kitchen/UpgradeObject.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tutorials/KitchenTutorials.h"

namespace Simmerak::Legacy {

namespace {

constexpr float OrderDishScale = 0.6f;
constexpr float ProgressBarScale = 0.01f;
constexpr float ServedBonusShare = 1.5f;
constexpr float HopFrequency = 15;
constexpr float HopHeight = 0.02f;
// Must stay above zero, because WalkOut counts a customer as served when any patience is left.
constexpr float LeastPatienceWhileHeld = 0.01f;
constexpr float OrderSquashDuration = 0.25f;
constexpr float OrderSquashStrength = 0.1f;

}  // namespace

glm::vec3 CustomOrderPositioner::GetDishPosition(int index, int outOf) const {
  // Other counts have no layout, so their dishes land on the frame's origin.
  if (outOf < 1 || outOf > 3) return {0, 0, 0};
  // Three dishes take places 0, 2 and 4; two take 1 and 3; one takes 2.
  const int slot = outOf == 3 ? index * 2 : outOf == 2 ? 1 + index * 2 : 2;
  // Guards against an index that does not fit the count: index 2 of 2 gives place 5. The sign is
  // tested before the cast, which would make a negative place huge.
  if (slot < 0 || slot >= static_cast<int>(dishPositions.size()) ||
      !dishPositions[static_cast<std::size_t>(slot)])
    return {0, 0, 0};
  return dishPositions[static_cast<std::size_t>(slot)]->Transform().LocalPosition();
}

glm::vec3 CustomOrderPositioner::GetProgressBarLocalPosition() const {
  return progressBar ? progressBar->Transform().LocalPosition() : glm::vec3(0);
}

// Falls back to 1 rather than 0, since a zero scale would make the bar vanish.
glm::vec3 CustomOrderPositioner::GetProgressBarLocalScale() const {
  return progressBar ? progressBar->Transform().LocalScale() : glm::vec3(1);
}

void Customer::Awake() {
  state = CustomerState::Ready;
  orderedDishes.clear();
  orderedDishSpots.clear();
  if (orderBackground) {
    // The frame is a child of the customer and moves with it; it stays hidden until
    // SetCustomerState shows it on arrival.
    Engine::GameObject& frame = Manager().Clone(*orderBackground, &Object());
    frame.SetActive(false);
    orderBackgroundInstance = &frame;
    SetOrderFrameOffset(orderBackground->Transform().LocalPosition());
    if (progressBar) {
      Engine::GameObject& bar = Manager().Clone(*progressBar, &frame);
      bar.SetName("New Progress Bar");
      bar.SetActive(true);
      // Positioner() looks on the cloned frame, so this works only after orderBackgroundInstance
      // has been assigned above.
      if (CustomOrderPositioner* positioner = Positioner()) {
        bar.Transform().SetLocalPosition(positioner->GetProgressBarLocalPosition());
        bar.Transform().SetLocalScale(positioner->GetProgressBarLocalScale() * ProgressBarScale);
      }
      progressBarInstance = bar.GetComponent<ProgressBar>();
      if (progressBarInstance) progressBarInstance->SetupLikeIcon();
    }
  }
  // An ordinary customer gets the shared default. Set for a special customer later overwrites it
  // with the value of the skill level.
  defaultWaitTimer = SkillData ? static_cast<float>(SkillData->WaitingForOrder)
                               : CustomersManager::DEAFULT_CUSTOMERS_WAITING_TIME;
  animator = Object().GetComponent<CustomerAnimator>();
}

CustomOrderPositioner* Customer::Positioner() const {
  return orderBackgroundInstance ? orderBackgroundInstance->GetComponent<CustomOrderPositioner>()
                                 : nullptr;
}

// An unknown name leaves the previous appearance and offset as they were.
bool Customer::Set(const std::string& appearanceToSet) {
  const CustomerAppearance* found =
      CustomersAppearanceManager::Instance
          ? CustomersAppearanceManager::Instance->GetAppearance(appearanceToSet)
          : nullptr;
  if (!found) {
    Tarvello::Log::Error("No customer appearance is called " + appearanceToSet);
    return false;
  }
  appearance = *found;
  // GoTo adds this to each destination, so a change takes effect from the next walk on.
  verticalOffset = appearance.Offset.y;
  if (animator) animator->SetAppearance(appearance);
  return true;
}

bool Customer::Set(const SpecialCustomer& specialCustomerData,
                   SpecialCustomerSkillExecutor* executor) {
  // Checked before anything is changed, and needed by the clamp below, whose upper bound must not
  // be less than 1.
  if (!specialCustomerData.Skill || specialCustomerData.Skill->SkillLevels.empty()) {
    Tarvello::Log::Error("The special customer " + specialCustomerData.Appearance +
                         " has no skill; it stays out of the level");
    return false;
  }
  if (!Set(specialCustomerData.Appearance)) return false;
  SkillType = specialCustomerData.Skill->Behaviour;
  // Levels count from 1; a level below that takes the first entry.
  const auto& levels = specialCustomerData.Skill->SkillLevels;
  // With three entries, level 5 becomes 3 and reads index 2, while level 0 becomes 1 and reads
  // index 0.
  const int level =
      std::clamp(GetCustomerLevel(specialCustomerData), 1, static_cast<int>(levels.size()));
  SkillData = levels[static_cast<std::size_t>(level - 1)];
  defaultWaitTimer = static_cast<float>(SkillData->WaitingForOrder);
  SkillExecutor = executor;
  SpecialCustomerType = specialCustomerData.Type;
  return true;
}

void Customer::SetSfx(std::string order, std::string cash) {
  orderSfx = std::move(order);
  cashSfx = std::move(cash);
}

void Customer::PlaySfx(const std::string& key) const { PlaySound(key); }

// Called once per dish of the order; index and outOf give a first place on the frame, which Resort
// then recalculates.
void Customer::Order(Dish* dish, int index, int outOf) {
  if (!dish) return;
  if (orderBackgroundInstance) dish->Object().SetParent(orderBackgroundInstance.Get(), false);
  Engine::Transform& transform = dish->GetTransform();
  // Multiplies the current scale, so passing the same dish twice would shrink it from 1 to 0.6 and
  // then to 0.36.
  transform.SetLocalScale(transform.LocalScale() * OrderDishScale);
  if (CustomOrderPositioner* positioner = Positioner())
    transform.SetLocalPosition(positioner->GetDishPosition(index, outOf));
  // Hidden until the customer arrives; SetCustomerState switches the ordered dishes on.
  dish->Object().SetActive(false);
  orderedDishes.push_back(dish);
  orderedDishSpots.push_back(dish);
  dish->UpdateScaleForOrder();
  dish->OrderFrameCenterFix();
  // Lays the dishes out by the number present so far. The first of three therefore moves to the
  // middle place, and the final layout stands once the third is added.
  Resort();
}

void Customer::Resort() {
  // Has to come before the sort, whose comparison dereferences both handles.
  std::erase_if(orderedDishes, [](const Base::Handle<Dish>& dish) { return !dish; });
  // The highest m_orderOnCustomerOrderFrame comes first; equal values keep the order in which they
  // were added.
  std::stable_sort(orderedDishes.begin(), orderedDishes.end(),
                   [](const Base::Handle<Dish>& a, const Base::Handle<Dish>& b) {
                     return a->m_orderOnCustomerOrderFrame > b->m_orderOnCustomerOrderFrame;
                   });
  const int count = static_cast<int>(orderedDishes.size());
  CustomOrderPositioner* positioner = Positioner();
  for (int i = 0; i < count; ++i) {
    Dish& dish = *orderedDishes[static_cast<std::size_t>(i)];
    if (positioner) dish.GetTransform().SetLocalPosition(positioner->GetDishPosition(i, count));
    dish.OrderFrameCenterFix();
    // Gives each dish its own base: 0, 10000 and 20000 for three dishes.
    UpgradeObject::ChangeSortingOrderWithModuleRecursive(dish.Object(), i * 10000, 10000);
  }
}

void CustomOrderPositioner::RemapReferences(const Engine::CloneMap& map) {
  progressBar = map.Remap(progressBar);
  for (auto& position : dishPositions) position = map.Remap(position);
}

// Remaps skelarObject alone; orderBackground and progressBar, the sources that Awake clones, are
// left as they are.
void Customer::RemapReferences(const Engine::CloneMap& map) {
  skelarObject = map.Remap(skelarObject);
}

void Customer::WalkIn(glm::vec3 to, glm::vec3 returnTo) {
  Object().SetActive(true);
  exitDestination = returnTo;
  // Comes before the animator call because GoTo draws the movementSpeed that the duration is
  // divided by. A horizontal distance of 6 at speed 3 gives 2 seconds.
  GoTo(to, CustomerState::WaitingForOrder);
  if (animator && movementSpeed != 0)
    animator->WalkIn(std::abs(GetTransform().Position().x - to.x) / movementSpeed);
  // Filled here but drained by Wait, so the walk itself costs no patience.
  waitTimer = defaultWaitTimer;
  if (SkillData && animator) PlaySfx(SpecialCustomerSfx(appearance.Name));
}

void Customer::GoTo(glm::vec3 to, CustomerState next) {
  // Drawn anew for each walk: a default of 3 with a randomizer of 0.5 gives a speed between 2.5
  // and 3.5.
  movementSpeed = defaultMovementSpeed +
                  Base::Random::Default().Range(-movementSpeedRandomizer, movementSpeedRandomizer);
  destination = to + glm::vec3(0, verticalOffset, 0);
  state = CustomerState::Walking;
  // Taken over on arrival by MakeCustomerReadyForDishes.
  nextState = next;
}

void Customer::Update() {
  const float delta = Manager().Time().deltaTime;
  // Walk can change the state, and the next test reads it again, so patience already starts to run
  // in the frame of arrival.
  if (state == CustomerState::Walking) Walk(delta);
  if (state == CustomerState::WaitingForOrder) Wait(delta);
}

void Customer::Walk(float delta) {
  Engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position();
  const glm::vec3 toGo = destination - position;
  const float distance = glm::length(toGo);
  const float step = movementSpeed * delta;
  // Lands exactly on the destination once a step would reach it, which prevents overshooting and
  // makes the equality test below work. The zero test avoids dividing by zero.
  position = distance <= step || distance == 0 ? destination : position + toGo / distance * step;
  const bool hops =
      !animator || !animator->HasWalkingAnimation || animator->ShouldWalkOutWithoutWalkingAnimation;
  // The height follows from the horizontal distance left. At the destination the sine is 0, so the
  // hop ends at the right height.
  if (hops)
    position.y = destination.y + std::sin((position.x - destination.x) * HopFrequency) * HopHeight;
  transform.SetPosition(position);
  // Compares x alone. While WaitAfterArrivingAtSpot is set, the customer stays in the Walking
  // state at its place.
  if (position.x == destination.x && !(animator && animator->WaitAfterArrivingAtSpot)) {
    if (hops) transform.SetPosition(destination);
    MakeCustomerReadyForDishes();
  }
}

void Customer::Wait(float delta) {
  const float before = waitTimer;
  // A TimeMultiplier of 0.5 makes patience last twice as long.
  waitTimer -= delta * TimeMultiplier;
  if (FirstTutorial::DontLetCustomersWalkOut || CantWalkAwayUnservedOnce)
    waitTimer = std::max(waitTimer, LeastPatienceWhileHeld);
  if (progressBarInstance && defaultWaitTimer > 0)
    progressBarInstance->SetProgress(waitTimer / defaultWaitTimer);
  const float half = defaultWaitTimer * 0.5f;
  // Compares the values before and after the step, so the frame is set at the crossing and not on
  // each later update. A boost from GiveDish can lift the timer above half and let it fire again.
  if (before > half && waitTimer < half && animator)
    animator->SetAnimationFrameToFirstImpatientFrame();
  // Running out removes the owed dishes but does not start the exit; the negative timer is what
  // later makes WalkOut take the unserved branch.
  if (waitTimer < 0) {
    for (const auto& dish : orderedDishes)
      if (dish) dish->Object().Destroy();
    orderedDishes.clear();
  }
}

void Customer::MakeCustomerReadyForDishes() {
  // Runs for both arrivals: nextState is WaitingForOrder at the counter and Ready at the exit.
  SetCustomerState(nextState);
  if (animator) {
    animator->WaitAfterArrivingAtSpot = false;
    animator->RemoveListenerAfterArrivingAtSpot();
    animator->SetNewAnimatingState("idle");
  }
}

void Customer::SetCustomerState(CustomerState value) {
  if (value == CustomerState::WaitingForOrder) {
    for (const auto& dish : orderedDishes)
      if (dish) dish->Object().SetActive(true);
    if (orderBackgroundInstance) {
      orderBackgroundInstance->SetActive(true);
      const glm::vec3 offset =
          orderBackground ? orderBackground->Transform().LocalPosition() : glm::vec3(0);
      // The customer stands verticalOffset above its spot, so the frame is lowered by the same
      // amount. With an offset of 0.5, a frame at 2 goes to 1.5 and, at scale 1, keeps its height
      // above the spot.
      SetOrderFrameOffset(offset - glm::vec3(0, verticalOffset, 0));
      TransformEffects::SquashAndStretch(orderBackgroundInstance.Get(), OrderSquashDuration, 0,
                                         OrderSquashStrength, 1);
    }
    PlaySfx(orderSfx);
  }
  state = value;
}

void Customer::SetOrderFrameOffset(glm::vec3 offset) {
  if (orderBackgroundInstance) orderBackgroundInstance->Transform().SetLocalPosition(offset);
}

// Claims the spot of a matching dish and returns the ordered dish's object. The order itself stays
// open until GiveDish; two equal dishes claim two different spots.
Engine::GameObject* Customer::RegisterDish(Dish& dish) {
  if (state != CustomerState::WaitingForOrder) return nullptr;
  for (auto spot = orderedDishSpots.begin(); spot != orderedDishSpots.end(); ++spot) {
    if (!*spot) {
      Tarvello::Log::Error("Missing Dish component on orderedDishSpots???");
      continue;
    }
    if ((*spot)->IsTheSame(&dish)) {
      // Fetched before the erase, which invalidates the iterator.
      Engine::GameObject* visual = &(*spot)->Object();
      orderedDishSpots.erase(spot);
      return visual;
    }
  }
  return nullptr;
}

// Completes one matching order and returns true; a refused dish changes nothing.
bool Customer::GiveDish(Dish& dish) {
  if (state != CustomerState::WaitingForOrder) return false;
  auto match = std::find_if(
      orderedDishes.begin(), orderedDishes.end(),
      [&](const Base::Handle<Dish>& ordered) { return ordered && ordered->IsTheSame(&dish); });
  if (match == orderedDishes.end()) return false;
  (*match)->Object().Destroy();
  orderedDishes.erase(match);
  LevelProgress* progress = LevelProgress::Instance.Get();
  int cash = dish.GetDishValue();
  // Doubles before the served bonus is applied, so a dish worth 7 earns 14, or 21 with the bonus.
  if (progress && progress->DoubleCashBoostActive) cash *= 2;
  LevelProgress::AddDish(1);
  // The bonus needs a skill level as well as patience, so ordinary customers get the plain value.
  // The cast cuts off fractions: 7 gives 10.5 and pays 10. Below zero patience no cash is added.
  if (ClientIsNotImpatientYet() && SkillData)
    LevelProgress::AddCash(static_cast<int>(static_cast<float>(cash) * ServedBonusShare));
  else if (waitTimer >= 0)
    LevelProgress::AddCash(cash);
  PlaySfx(cashSfx);
  if (animator) animator->SetNewAnimatingState("single dish");
  Resort();
  // Rebuilds the claimable spots from the dishes still owed, which also drops the handle of the
  // one just destroyed.
  orderedDishSpots = orderedDishes;
  // The boost is a share of the full patience, capped at full. With a share of 0.2 and a full
  // value of 20, 6 becomes 10 and 18 becomes 20. The last dish brings no boost.
  if (!orderedDishes.empty())
    waitTimer =
        std::min(defaultWaitTimer,
                 waitTimer + CustomersManager::CUSTOMER_WAITING_TIME_BOOST_AFTER_GIVING_DISH *
                                 defaultWaitTimer);
  else
    waitTimer = std::min(waitTimer, defaultWaitTimer);
  return true;
}

std::vector<std::string> Customer::GetOrderedDishesNames() const {
  std::vector<std::string> names;
  for (const auto& dish : orderedDishes)
    if (dish) names.push_back(dish->Object().Name());
  return names;
}

void Customer::WalkOut() {
  if (orderBackgroundInstance) orderBackgroundInstance->SetActive(false);
  // Judged by the patience left, not by the list of dishes; exactly 0 counts as unserved.
  const bool served = waitTimer > 0;
  if (served) {
    // A like is earned only by serving before impatience sets in; a later customer still counts as
    // served but brings none.
    if (ClientIsNotImpatientYet()) {
      if (animator) animator->SetNewAnimatingState("served");
      LevelProgress::AddLike(DoubleLikes ? 2 : 1);
    } else if (animator) {
      animator->SetNewAnimatingState("single dish");
    }
    LevelProgress::AddCustomer(1);
    if (SkillExecutor) {
      if (LevelProgress* progress = LevelProgress::Instance.Get())
        ++progress->SpecialCustomersCollected;
      // The part of patience left, for example 5 of 20 gives 0.25; a zero full value gives 0
      // instead of a division by zero.
      const float share = defaultWaitTimer > 0 ? waitTimer / defaultWaitTimer : 0;
      SkillExecutor->ExecuteSkill(SkillType, SkillData ? SkillData->BonusTime : 0,
                                  SkillData ? SkillData->Amount : 0, share, SpecialCustomerType);
    }
  } else {
    if (LevelProgress* progress = LevelProgress::Instance.Get()) ++progress->UnservedCustomers;
    if (animator) animator->SetNewAnimatingState("unserved");
    auto level = LevelProgress::CurrentLevel();
    // A level that forbids cancelled orders reacts to the first customer leaving unserved.
    if (level && level->NoCanceledOrders())
      LevelProgress::PreFail("Customer left!", "Second chance", "Use Second chance", "");
  }
  // Without an animator there is no exit routine to run, so the walk to the exit starts at once.
  if (animator)
    animator->StartRoutine(animator->PlayAnimationAndWalkOut(served));
  else
    GoToExit();
}

void Customer::GoToExit() {
  // Frees the place as the customer sets off, so it can be given away before this one has reached
  // the exit.
  if (CustomersManager::Instance)
    CustomersManager::Instance->SetCustomerPositionAvailable(positionIndex);
  if (orderBackgroundInstance) orderBackgroundInstance->SetActive(false);
  // Reuses the point given to WalkIn; GoTo adds the vertical offset and draws a new speed.
  GoTo(exitDestination, CustomerState::Ready);
}

}  // namespace Simmerak::Legacy
