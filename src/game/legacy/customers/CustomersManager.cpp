/*
 * Runs the guests of a level from arrival to departure. Start fills two pools of hidden guests,
 * ordinary and special, and Update counts down to the next arrival, watches for the end of the
 * level and sends out guests whose orders are complete. NewCustomer joins a Ready guest to a place
 * and an order, and GiveOutOrder matches finished dishes to the guests present. The names ordered
 * feed DynamicDifficultyAdjuster, whose ban steers later draws in DrawDish. While a lesson leads,
 * arrivals, the clock and the level's end stand still.
 */
#include "game/legacy/customers/CustomersManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/LevelData.h"
#include "game/flow/IGameplayModule.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/CustomerAnimator.h"
#include "game/legacy/customers/SpecialCustomerSkillExecutor.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/scene/SmallScripts.h"
#include "game/legacy/tracking/DataTrackingHandler.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/modules/Modules.h"

namespace Simmerak::Legacy {

namespace {

constexpr float DishFlightSeconds = 0.25f;
constexpr float RepeatedOrderKeepChance = 0.75f;

std::string CurrentCityId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentCityId() : std::string();
}

// Returns a snapshot without the guests already destroyed. Callers can therefore change the handle
// list while they loop over the result, as MoveServedCustomersOut does.
template <typename T>
std::vector<T*> Live(const std::vector<Base::Handle<T>>& handles) {
  std::vector<T*> live;
  for (const auto& handle : handles)
    if (handle) live.push_back(handle.Get());
  return live;
}

}  // namespace

void CustomersAppearanceManager::Awake() {
  Instance = this;
  if (ConfigManager::Instance)
    CitiesSpecialCustomers = ConfigManager::Instance->GetSpecialCustomers();
}

// The pointer leads into customerAppearances and holds only until that list changes. Of two looks
// with the same name the first is found; an unknown name gives null.
const CustomerAppearance* CustomersAppearanceManager::GetAppearance(
    const std::string& appearance) const {
  for (const CustomerAppearance& look : customerAppearances)
    if (look.Name == appearance) return &look;
  return nullptr;
}

const Engine::Sprite* CustomersAppearanceManager::GetCustomerSprite(
    const std::string& appearance) const {
  // Pictures live in the game's atlases, whichever bundle brought them: found by name.
  const CustomerAppearance* look = GetAppearance(appearance);
  const auto& find = Manager().Assets().findSprite;
  if (!look || !find) return nullptr;
  return find(look->PhotoName);
}

std::vector<Customer*> CustomersManager::AvailableCustomers() const {
  return Live(availableCustomers);
}
std::vector<Customer*> CustomersManager::SpecialCustomers() const { return Live(specialCustomers); }
std::vector<Customer*> CustomersManager::CustomersInRestaurant() const { return Live(customers); }

std::vector<Customer*> CustomersManager::GetAllCustomers() const {
  std::vector<Customer*> all = AvailableCustomers();
  for (Customer* special : SpecialCustomers()) all.push_back(special);
  return all;
}

void CustomersManager::Awake() {
  Instance = this;
  dynamicDifficultyAdjuster = Object().GetComponent<DynamicDifficultyAdjuster>();
}

void CustomersManager::OnDestroy() {
  if (mainCamera) mainCamera->SetActive(true);
}

// The order matters: the pools and the free places must exist before NewCustomer draws from them,
// and the initial tutorials are checked first because a lesson that leads takes over the arrivals.
// Otherwise the first guest comes at once and the timer starts for the second.
void CustomersManager::Start() {
  if (DataTrackingHandler::Instance) DataTrackingHandler::Instance->LevelStarted();
  LevelProgress::SetupInGameUI();
  CreateNormalCustomers();
  CreateSpecialCustomers();
  customers.clear();
  positionAvailable.assign(customerPositions.size(), true);
  if (TutorialManager::Instance && LevelProgress::CurrentLevel())
    TutorialManager::Instance->CheckRestaurantInitialTutorials(*LevelProgress::CurrentLevel());
  if (!TutorialManager::LessonLeads()) {
    NewCustomer(-1, std::nullopt, false, "");
    WaitForNextCustomer();
  }
  timePlayed = 0;
  endWindowShown = false;
  usedFailureCanceling = false;
  if (Engine::Camera* camera = Engine::Camera::Main(Manager())) mainCamera = &camera->Object();
}

// Returns null without the catalogue or its template. The copy has no look yet, so the caller must
// dress it with Set and destroy it if that fails.
Customer* CustomersManager::MakeCustomer() {
  if (!CustomersAppearanceManager::Instance ||
      !CustomersAppearanceManager::Instance->customerTemplate)
    return nullptr;
  Engine::GameObject& copy =
      Manager().Clone(*CustomersAppearanceManager::Instance->customerTemplate, &Object());
  copy.SetActive(true);
  return copy.GetComponent<Customer>();
}

// Makes one guest per listed name, so a name listed twice can be in the restaurant twice at once.
// A name without a look is skipped, while a missing template ends the loop, as no later name could
// succeed either.
void CustomersManager::CreateNormalCustomers() {
  auto section = ConfigManager::Instance ? ConfigManager::Instance->CustomersConfig() : nullptr;
  const std::vector<std::string>* names =
      section ? section->GetCustomersForCity(CurrentCityId()) : nullptr;
  if (!names) return;
  for (const std::string& name : *names) {
    Customer* customer = MakeCustomer();
    if (!customer) return;
    if (!customer->Set(name)) {
      customer->Object().Destroy();
      continue;
    }
    // Only the figure is hidden; the guest object stays active in the pool, and NewCustomer shows
    // the figure when the guest is given a place.
    if (customer->skelarObject) customer->skelarObject->SetActive(false);
    availableCustomers.push_back(customer);
  }
}

void CustomersManager::CreateSpecialCustomers() {
  // The restaurant's special customers are its city's, one of each kind at most.
  if (!CustomersAppearanceManager::Instance) return;
  const std::string city = CurrentCityId();
  // These point into CitiesSpecialCustomers, which must not change before the guests are made.
  // When two entries share a type, the one listed first is kept.
  std::vector<const SpecialCustomer*> chosen;
  bool twoOfAType = false;
  for (const SpecialCustomersOfCity& group :
       CustomersAppearanceManager::Instance->CitiesSpecialCustomers) {
    if (group.CityId != city) continue;
    for (const SpecialCustomer& special : group.SpecialCustomers) {
      const bool typeTaken = std::any_of(chosen.begin(), chosen.end(),
                                         [&](auto* other) { return other->Type == special.Type; });
      if (typeTaken) {
        twoOfAType = true;
        continue;
      }
      chosen.push_back(&special);
    }
  }
  if (twoOfAType) {
    Tarvello::Log::Error(
        "There are two special customers with the same type assigned to this "
        "restaurant.");
    Tarvello::Log::Error("There are more than two special customers assigned to this restaurant.");
  }
  auto* executor = Object().GetComponent<SpecialCustomerSkillExecutor>();
  for (const SpecialCustomer* special : chosen) {
    Customer* customer = MakeCustomer();
    if (!customer) return;
    if (!customer->Set(*special, executor)) {
      customer->Object().Destroy();
      continue;
    }
    if (customer->skelarObject) customer->skelarObject->SetActive(false);
    specialCustomers.push_back(customer);
  }
}

// Spreads arrivals over one second: a CustomerSpawnTime of 5 gives a wait between 5 and 6 seconds.
// Without a level the wait lies between 0 and 1.
void CustomersManager::WaitForNextCustomer() {
  auto level = LevelProgress::CurrentLevel();
  const float start = level ? level->CustomerSpawnTime() : 0;
  timeUntilNextCustomer = Base::Random::Default().Range(start, start + 1);
}

// Draws evenly among the ordinary guests that are Ready, which keeps one still walking or waiting
// from being sent in a second time. Gives -1 when none is.
int CustomersManager::GetReadyClientIndex() const {
  std::vector<int> ready;
  for (int i = 0; i < static_cast<int>(availableCustomers.size()); ++i)
    if (availableCustomers[static_cast<std::size_t>(i)] &&
        availableCustomers[static_cast<std::size_t>(i)]->State() == CustomerState::Ready)
      ready.push_back(i);
  if (ready.empty()) return -1;
  return ready[Base::Random::Default().Index(ready.size())];
}

int CustomersManager::GetAvailablePositionIndex() const {
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(positionAvailable.size()); ++i)
    if (positionAvailable[static_cast<std::size_t>(i)]) free.push_back(i);
  if (free.empty()) return -1;
  return free[Base::Random::Default().Index(free.size())];
}

// Ignores an index outside the list, such as the -1 a guest holds before its first place.
void CustomersManager::SetCustomerPositionAvailable(int positionIndex) {
  if (positionIndex >= 0 && positionIndex < static_cast<int>(positionAvailable.size()))
    positionAvailable[static_cast<std::size_t>(positionIndex)] = true;
}

void CustomersManager::MarkAppeared(const Customer& customer) {
  if (customer.SpecialCustomerType == SpecialCustomerType::EarningBooster)
    earningBoosterHasAppeared = true;
  else
    gameplayHelperHasAppeared = true;
}

// Works in two ways. A given name brings that guest whatever its state, chance or earlier visit,
// or null if it is not in the pool. An empty name lets chance decide among guests that are Ready,
// have skill data and whose kind has not appeared yet. Both ways mark the kind as seen, so a guest
// brought by name also uses up its kind's visit by chance.
Customer* CustomersManager::GetSpecialCustomer(const std::string& desired) {
  if (!desired.empty()) {
    for (Customer* special : SpecialCustomers())
      if (special->appearance.Name == desired) {
        MarkAppeared(*special);
        PlaySound(SpecialCustomerSfx(desired));
        return special;
      }
    return nullptr;
  }
  std::vector<Customer*> candidates;
  for (Customer* special : SpecialCustomers()) {
    if (special->State() != CustomerState::Ready || !special->SkillData) continue;
    // With AppearanceChancePercent at 30, a roll of 30 passes and 31 does not.
    if (Base::Random::Default().Range(1, 101) > special->SkillData->AppearanceChancePercent)
      continue;
    const bool appeared = special->SpecialCustomerType == SpecialCustomerType::EarningBooster
                              ? earningBoosterHasAppeared
                              : gameplayHelperHasAppeared;
    if (!appeared) candidates.push_back(special);
  }
  // With two candidates a coin toss removes one. Anything but exactly one left means no special
  // guest this time, and the caller falls back to an ordinary one.
  if (candidates.size() > 1)
    candidates.erase(candidates.begin() + Base::Random::Default().Range(0, 2));
  if (candidates.size() != 1) return nullptr;
  MarkAppeared(*candidates.front());
  return candidates.front();
}

// A position of -1 asks for a random free place and lets a special guest come by chance; a fixed
// position brings one only by name. Dishes, when given, script the order, otherwise it is drawn.
// The result can be null, and a guest for whom no place was found is returned without being shown,
// counted or given an order.
Customer* CustomersManager::NewCustomer(int positionInTutorial,
                                        const std::optional<std::vector<Order>>& dishes,
                                        bool appearInstantly,
                                        const std::string& specialCustomerAppearance) {
  Customer* customer = nullptr;
  if (!specialCustomerAppearance.empty() || positionInTutorial == -1) {
    customer = GetSpecialCustomer(specialCustomerAppearance);
    if (customer)
      if (LevelProgress* progress = LevelProgress::Instance.Get())
        ++progress->SpecialCustomersShowed;
  }
  if (!customer) {
    const int index = GetReadyClientIndex();
    if (index >= 0) customer = availableCustomers[static_cast<std::size_t>(index)].Get();
  }
  const int position = positionInTutorial == -1 ? GetAvailablePositionIndex() : positionInTutorial;
  if (position < 0 || position >= static_cast<int>(customerPositions.size()) || !customer ||
      !customerPositions[static_cast<std::size_t>(position)])
    return customer;
  if (customer->skelarObject) customer->skelarObject->SetActive(true);
  ++customersSpawned;
  glm::vec3 start = entrancePosition ? entrancePosition->Transform().Position() : glm::vec3(0);
  const bool walks = customer->animator && customer->animator->HasWalkingAnimation;
  // A guest without a walking animation enters from the side chosen by its place. With the
  // entrance at x = -8, places 0 and 1 are reached from -8 and left towards 8, and places from 2
  // on the other way round. A look with SetFixedEntrance replaces the exit's x by FixedEntranceX.
  if (!walks && position >= 2) start.x = -start.x;
  customer->GetTransform().SetPosition(start);
  glm::vec3 exit = start;
  exit.x = customer->appearance.SetFixedEntrance ? customer->appearance.FixedEntranceX : -start.x;
  const glm::vec3 spot =
      customerPositions[static_cast<std::size_t>(position)]->Transform().Position();
  // WalkIn still runs for a guest already on its spot, because it also receives the exit the guest
  // will need later.
  if (appearInstantly) customer->GetTransform().SetPosition(spot);
  customer->WalkIn(spot, exit);
  customer->SetPositionIndex(position);
  positionAvailable[static_cast<std::size_t>(position)] = false;
  customers.push_back(customer);
  const RestaurantAudio& audio = RestaurantAudioManager::Current();
  if (!audio.orderPopUp.empty() && !audio.customerCash.empty())
    customer->SetSfx(audio.orderPopUp, audio.customerCash);
  else
    Tarvello::Log::Error("Set RestaurantAudio field order pop up or customer cash");
  // The weighted draw gives an index from 0, so one is added: index 0 means a single dish.
  // DrawDish uses the same weights again, there for the complexity of each dish.
  const int count = dishes ? static_cast<int>(dishes->size())
                           : Tools::WeightsBasedRandom(GetCurrentLevelDishWeights()) + 1;
  std::array<std::string, 3> names;
  for (int i = 0; i < count; ++i) {
    Dish* dish = nullptr;
    if (dishes) {
      // The first string names the dish and the rest go along as its details; an empty order finds
      // no dish and falls to the random draw below.
      const Order& order = (*dishes)[static_cast<std::size_t>(i)];
      if (!order.empty() && Chef::Instance)
        dish = Chef::Instance->GetSpecificDish(
            order.front(), std::vector<std::string>(order.begin() + 1, order.end()));
      if (!dish) {
        Tarvello::Log::Error(
            "A scripted order names no dish of this kitchen; a drawn one "
            "takes its place");
        if (Chef::Instance) dish = Chef::Instance->GetRandomDish(1);
      }
    } else {
      dish = DrawDish(names, i);
    }
    // A missing dish leaves a gap: the others keep their index and the full count, so their places
    // in the frame do not shift.
    if (!dish) continue;
    customer->Order(dish, i, count);
    Dish::MoveToLayer(dish->Object(), "OrderFrames", i * 1000);
  }
  UpdateBannedFood(*customer);
  const auto& positionObject = customerPositions[static_cast<std::size_t>(position)];
  if (auto* positioner = positionObject->GetComponentInChildren<CustomOrderPositioner>(true))
    customer->SetOrderFrameOffset(positioner->GetTransform().LocalPosition());
  return customer;
}

// Draws one dish for the given slot of a guest's order, with names remembering the slots before
// it. Each draw makes a real object, so a rejected dish is destroyed before the next is drawn. The
// result is null without a chef, for a slot outside 0 to 2, or when a draw yields nothing.
Dish* CustomersManager::DrawDish(std::array<std::string, 3>& names, int slot) {
  Chef* chef = Chef::Instance.Get();
  if (!chef || slot < 0 || slot >= 3) return nullptr;
  const int complexity = Tools::WeightsBasedRandom(GetCurrentLevelDishWeights()) + 1;
  Dish* dish = dynamicDifficultyAdjuster ? dynamicDifficultyAdjuster->GetProperDish(complexity)
                                         : chef->GetRandomDish(complexity);
  // With one dish on the menu the ban and the repeat rule cannot be met: the draws are bounded.
  for (int draw = 0;
       dish && bannedFood && dish->Object().Name() == *bannedFood && draw < MaximumRedraws;
       ++draw) {
    dish->Object().Destroy();
    dish = chef->GetRandomDish(complexity);
  }
  if (!dish) return nullptr;
  names[static_cast<std::size_t>(slot)] = dish->Object().Name();
  // Can hold only at the third slot, since the later names are still empty before it. Three equal
  // names lead to a new draw when the roll is at most 0.75, so about one such triple in four
  // stays. A drink is replaced in any slot.
  const bool allSame = names[0] == names[1] && names[1] == names[2];
  if ((allSame && Base::Random::Default().Range(0.0f, 1.0f) <= RepeatedOrderKeepChance) ||
      dish->IsDrink()) {
    int draw = 0;
    do {
      dish->Object().Destroy();
      dish = chef->GetRandomDish(complexity);
    } while (dish && dish->Object().Name() == names[2] && ++draw < MaximumRedraws);
  }
  return dish;
}

// Guests are asked in order of arrival, so when two want the same dish, the one who came first
// gets it. RegisterDish returns the picture in the order frame that the dish flies to, or null if
// this guest does not take it. False means nobody took the dish and no flight was started.
bool CustomersManager::GiveOutOrder(Dish& dish) {
  for (Customer* customer : CustomersInRestaurant()) {
    Engine::GameObject* visual = customer->RegisterDish(dish);
    if (!visual) continue;
    Engine::GameObject& flight = Manager().ActiveScene()->CreateObject("MoveDish");
    auto& move = flight.AddComponent<EffectMove>();
    Engine::GameObject* moving =
        move.MoveDish(&dish, &dish.Object(), visual, customer, DishFlightSeconds, true, true);
    if (moving) Dish::MoveToLayer(*moving, "UI", 100);
    return true;
  }
  return false;
}

void CustomersManager::UpdateCustomersCountUI() {
  if (LevelProgress::LevelCustomers() > 0)
    LevelProgress::SetCustomersValue(LevelProgress::LevelCustomers() - customersServiced);
}

// Keeps a sliding window of the last six names: after a to f, ordering g leaves b to g.
// NewCustomer calls this once the whole order is placed, so the ban it yields affects the next
// guest and not this one.
void CustomersManager::UpdateBannedFood(const Customer& customer) {
  for (const std::string& name : customer.GetOrderedDishesNames()) {
    std::rotate(lastSixOrders.begin(), lastSixOrders.begin() + 1, lastSixOrders.end());
    lastSixOrders.back() = name;
  }
  bannedFood = dynamicDifficultyAdjuster
                   ? dynamicDifficultyAdjuster->GetDominantDishName(lastSixOrders)
                   : std::nullopt;
}

void CustomersManager::Update() {
  const float delta = Manager().Time().deltaTime;
  if (TutorialManager::LessonLeads()) {
    UpdateTimeDisplay();
    MoveServedCustomersOut();
    return;
  }
  timePlayed += delta;
  timeUntilNextCustomer -= delta;
  LevelProgress* progress = LevelProgress::Instance.Get();
  if (timeUntilNextCustomer < 0 && !(progress && progress->LevelIsFailed)) {
    const int time = LevelProgress::LevelTime();
    const int limit = LevelProgress::LevelCustomers();
    // A limit below 1 means the level has none. With a time limit, arrivals stop for the last
    // CUSTOMERS_BLOCK_TIME seconds. The timer restarts even when nobody could come, so the next
    // attempt waits a full interval.
    const bool timeLeft = time < 1 || timePlayed < static_cast<float>(time) - CUSTOMERS_BLOCK_TIME;
    const bool guestsLeft = limit < 1 || customersSpawned < limit;
    if (timeLeft && guestsLeft) NewCustomer(-1, std::nullopt, false, "");
    WaitForNextCustomer();
  }
  if (!endWindowShown) {
    HandleLevelEnd();
    UpdateTimeDisplay();
  }
  MoveServedCustomersOut();
}

// A won level closes only when both pools are entirely Ready, so the window waits for the last
// guest to get out. The guests still present are told to leave once, not on every frame. After a
// loss the player is offered more time or more customers, time first if the level limits both;
// once usedFailureCanceling is set, the loss is final.
void CustomersManager::HandleLevelEnd() {
  switch (LevelProgress::GetLevelState()) {
    case eLevelState::Won: {
      auto all = GetAllCustomers();
      const bool allGone = std::all_of(all.begin(), all.end(), [](Customer* customer) {
        return customer->State() == CustomerState::Ready;
      });
      if (allGone) {
        endWindowShown = true;
        LevelProgress::Win();
      } else if (!customersWereOrderedToGoOut) {
        for (Customer* customer : CustomersInRestaurant()) customer->GoToExit();
        customersWereOrderedToGoOut = true;
      }
      break;
    }
    case eLevelState::Lost:
      endWindowShown = true;
      if (usedFailureCanceling)
        LevelProgress::Fail();
      else if (LevelProgress::LevelTime() >= 1)
        LevelProgress::PreFail("Out of time!", "+30 seconds", "Use +30 seconds?", "");
      else if (LevelProgress::LevelCustomers() >= 1)
        LevelProgress::PreFail("Out of customers!", "+3 customers", "Use +3 customers?", "");
      break;
    case eLevelState::InProgress:
      break;
  }
}

void CustomersManager::UpdateTimeDisplay() {
  auto level = LevelProgress::CurrentLevel();
  if (!level || LevelProgress::TimeLimitOf(*level) < 1) return;
  // Fractions are cut off, so 12.7 seconds left show as 12, and time played past the limit shows
  // as 0.
  LevelProgress::SetTimeValue(static_cast<int>(
      std::max(0.0f, static_cast<float>(LevelProgress::LevelTime()) - timePlayed)));
}

// A guest waiting with no dish left on its order counts as served. WalkOut comes first, then the
// count, then the guest leaves the list of those present; its object stays in the pool for a later
// visit. CantWalkAwayUnservedOnce is cleared so that it does not carry over to that visit.
void CustomersManager::MoveServedCustomersOut() {
  for (Customer* customer : CustomersInRestaurant()) {
    if (customer->State() != CustomerState::WaitingForOrder ||
        customer->WaitingForDishesCount() > 0)
      continue;
    customer->WalkOut();
    ++customersServiced;
    UpdateCustomersCountUI();
    customer->CantWalkAwayUnservedOnce = false;
    std::erase_if(customers, [customer](const auto& handle) { return handle.Get() == customer; });
  }
}

void DynamicDifficultyAdjuster::Awake() {
  SetUsageChance();
  const int visuals = Chef::Instance ? Chef::Instance->GetDishVisualsCount() : 0;
  // The more dishes the kitchen shows, the fewer repeats make one dominant: 2 visuals need 5 of
  // the last six orders, 5 visuals need 3. Without a chef all six must be the same.
  dominantDishThreshold = 6 - static_cast<int>(std::ceil(0.5 * visuals));
}

// The last digit of the restaurant's id sets the chance: an id ending in 1 gets the base chance,
// one ending in 3 gets two steps of growth on top. A last character that is not a digit counts as
// 0, one step below the base. Whether the level has a cash target decides which growth applies.
void DynamicDifficultyAdjuster::SetUsageChance() {
  auto level = LevelProgress::CurrentLevel();
  if (!level || level->RestaurantId().empty()) return;
  const char last = level->RestaurantId().back();
  const int number = last >= '0' && last <= '9' ? last - '0' : 0;
  const float growth = level->CashToWin() >= 1 ? CHEAP_DISH_CHANCE_GROWTH_PER_RESTAURANT_NUMBER
                                               : COMPLEX_DISH_CHANCE_GROWTH_PER_RESTAURANT_NUMBER;
  usageChance = USAGE_BASE_CHANCE + static_cast<float>(number - 1) * growth;
}

std::optional<std::string> DynamicDifficultyAdjuster::GetDominantDishName(
    const std::array<std::string, 6>& orders) const {
  std::vector<std::pair<std::string, int>> counts;
  for (const std::string& name : orders) {
    if (name.empty()) continue;
    auto found = std::find_if(counts.begin(), counts.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found == counts.end())
      counts.emplace_back(name, 1);
    else
      ++found->second;
  }
  // A window without any name bans nothing.
  if (counts.empty()) return std::nullopt;
  // On a tie the first entry wins, which is the name met earliest in the window: with a threshold
  // of 3, the orders A B A B A B ban A.
  auto highest = std::max_element(counts.begin(), counts.end(),
                                  [](const auto& a, const auto& b) { return a.second < b.second; });
  if (highest->second < dominantDishThreshold) return std::nullopt;
  return highest->first;
}

// Returns either an adjusted dish or the chef's random one. The complexity passed in counts only
// for the random one; an adjusted dish follows from the level's goal. The first two levels of the
// named restaurant are left unadjusted, whatever the setting says.
Dish* DynamicDifficultyAdjuster::GetProperDish(int complexity) {
  Chef* chef = Chef::Instance.Get();
  if (!chef) return nullptr;
  auto level = LevelProgress::CurrentLevel();
  const bool early = level && level->RestaurantId() == "sanfrancisco01" &&
                     (level->LevelIndex() == 1 || level->LevelIndex() == 2);
  const bool adjust =
      ConfigManager::Instance && ConfigManager::Instance->UseDynamicDifficultyAdjustment;
  if (adjust && !early && Base::Random::Default().Range(0.0f, 1.0f) <= usageChance) {
    // Without a cash target the adjustment picks the most complex dish, with one it favours cheap
    // ones.
    if (!level || level->CashToWin() < 1) return chef->GetMostComplexDish();
    // One roll is compared with running sums, so each constant is the width of its own band, and
    // whatever lies above them all goes to the cheapest dish of complexity 3.
    const float v = Base::Random::Default().Range(0.0f, 1.0f);
    if (v < DRINK_CHANCE) return chef->GetDrink();
    if (v < DRINK_CHANCE + LOW_COMPLEXITY_DISH_CHANCE)
      return chef->GetCheapestDishExcludingDrink(1);
    if (v < DRINK_CHANCE + LOW_COMPLEXITY_DISH_CHANCE + MEDIUM_COMPLEXITY_DISH_CHANCE)
      return chef->GetCheapestDishExcludingDrink(2);
    return chef->GetCheapestDishExcludingDrink(3);
  }
  return chef->GetRandomDish(complexity);
}

}  // namespace Simmerak::Legacy
