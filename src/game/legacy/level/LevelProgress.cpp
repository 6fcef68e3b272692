#include "game/legacy/level/LevelProgress.h"

#include <algorithm>
#include <memory>

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/saving/SaveTransaction.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/LevelData.h"
#include "game/config/LevelSummaryData.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Restaurant.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/scene/SceneHelpers.h"
#include "game/legacy/tracking/DataTrackingHandler.h"
#include "game/legacy/tutorials/TutorialBase.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/ui/level/UILevelResultPanels.h"

namespace Simmerak::Legacy {

namespace {

Save::SaveData* SaveData() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

std::string CurrentRestaurantId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Gameplay::Restaurants::Restaurant* restaurant =
      gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant ? restaurant->Id() : std::string();
}

constexpr float FailCheckInterval = 0.1f;

}  // namespace

int LevelProgress::TimeLimitOf(const Data::LevelData& level) {
  return level.UseTimeLimit() ? level.PlayTime() : 0;
}

void LevelProgress::Awake() {
  if (Instance && Instance.Get() != this) {
    Object().Destroy();
    return;
  }
  Instance = this;
}

void LevelProgress::OnDestroy() {
  // The handle reads as null once this object is gone; nothing else to clear.
}

void LevelProgress::SetupInGameUI() {
  if (LevelProgress* progress = Instance.Get()) progress->Setup();
}

void LevelProgress::Setup() {
  auto level = levelDescription;
  levelTime = level ? TimeLimitOf(*level) : 0;
  levelCustomers = level ? level->CustomersCount() : 0;
  CurrentGameTime = levelTime;
  CurrentGameCustomers = levelCustomers;
  if (ConfigManager* config = ConfigManager::Instance.Get()) {
    cashMultiplierForCustomers = config->GetCashMultiplierForCustomers();
    cashMultiplierForLikes = config->GetCashMultiplierForLikes();
    cashMultiplierForDishes = config->GetCashMultiplierForDishes();
  }
  cashCollected = likesCollected = CustomersCollected = DishesCollected = 0;
  SpecialCustomersCollected = UnservedCustomers = SpecialCustomersShowed = DishesBurned =
      DishesTrashed = 0;
  cashToWin = likesToWin = dishesToWin = customersToWin = 0;
  AddCash(0);
  AddCustomer(0);
  AddLike(0);
  AddDish(0);
  doubleValueDishesCount = doubleValueLikesCount = extraValueCustomersCount = 0;
  ExtraMoneyAmountForCustomer = 0;
  if (level) {
    if (level->CustomersToWin() >= 1) {
      customersToWin = level->CustomersToWin();
      CurrentGameGoal = Goal::ServeCustomers;
      ProgressToWin = customersToWin;
    } else if (level->LikesToWin() >= 1) {
      likesToWin = level->LikesToWin();
      CurrentGameGoal = Goal::CollectLikes;
      ProgressToWin = likesToWin;
    } else if (level->DishesToWin() >= 1) {
      dishesToWin = level->DishesToWin();
      CurrentGameGoal = Goal::ServeDishes;
      ProgressToWin = dishesToWin;
    } else if (level->CashToWin() >= 1) {
      cashToWin = level->CashToWin();
      CurrentGameGoal = Goal::CollectMoney;
      ProgressToWin = cashToWin;
    }
  }
  if (levelTime >= 1)
    CurrentGameRestriction = Restriction::Time;
  else if (levelCustomers >= 1)
    CurrentGameRestriction = Restriction::CustomersCount;
  finished = finishedByTime = false;
  // A kind without a target is reached from the start: only the goal's counter decides the win.
  cashWin = cashToWin == 0;
  likesWin = likesToWin == 0;
  dishesWin = dishesToWin == 0;
  customersWin = customersToWin == 0;
  FailCondition conditions = FailCondition::None;
  if (level && level->DontBurn()) conditions = conditions | FailCondition::FoodBurned;
  if (level && level->DontBin()) conditions = conditions | FailCondition::FoodTrashed;
  if (level && level->NoCanceledOrders())
    conditions = conditions | FailCondition::CustomerNotServed;
  CurrentGameFailConditions = conditions;
  LevelIsFailed = false;
  failPanelShown = false;
  GameStarted.Raise();
}

void LevelProgress::Count(int& counter, bool& reached, int target, int amount) {
  counter += amount;
  reached = counter >= target;
  TryToUpdateCurrentProgress();
}

void LevelProgress::AddCash(int amount) {
  if (LevelProgress* p = Instance.Get())
    p->Count(p->cashCollected, p->cashWin, p->cashToWin, amount);
}

void LevelProgress::AddLike(int amount) {
  LevelProgress* p = Instance.Get();
  if (!p) return;
  if (p->DoubleValueLikesBonusActive) p->doubleValueLikesCount += amount;
  p->Count(p->likesCollected, p->likesWin, p->likesToWin, amount);
}

void LevelProgress::AddCustomer(int amount) {
  LevelProgress* p = Instance.Get();
  if (!p) return;
  if (p->ExtraMoneyForCustomerBonusActive) p->extraValueCustomersCount += amount;
  p->Count(p->CustomersCollected, p->customersWin, p->customersToWin, amount);
}

void LevelProgress::AddDish(int amount) {
  LevelProgress* p = Instance.Get();
  if (!p) return;
  if (p->DoubleValueDishesBonusActive) p->doubleValueDishesCount += amount;
  p->Count(p->DishesCollected, p->dishesWin, p->dishesToWin, amount);
}

int LevelProgress::GetProgressByGameGoal() const {
  switch (CurrentGameGoal) {
    case Goal::ServeCustomers:
      return CustomersCollected;
    case Goal::ServeDishes:
      return DishesCollected;
    case Goal::CollectMoney:
      return cashCollected;
    case Goal::CollectLikes:
      return likesCollected;
    case Goal::None:
      break;
  }
  return 0;
}

void LevelProgress::TryToUpdateCurrentProgress() {
  const int progress = GetProgressByGameGoal();
  if (progress == CurrentProgress) return;
  CurrentProgress = progress;
  GameProgressChanged.Raise(CurrentProgress);
}

void LevelProgress::SetTimeValue(int value) {
  LevelProgress* p = Instance.Get();
  if (!p) return;
  p->CurrentGameTime = value;
  p->GameTimeChanged.Raise(value);
  if (levelTime >= 1) p->finished = p->finishedByTime = value == 0;
}

void LevelProgress::SetCustomersValue(int value) {
  LevelProgress* p = Instance.Get();
  if (!p) return;
  p->CurrentGameCustomers = value;
  p->GameCustomersCountChanged.Raise(value);
  if (levelCustomers > 0) p->finished = value == 0;
}

float LevelProgress::GetTimeTotal() { return static_cast<float>(levelTime); }

float LevelProgress::GetCustomersTotal() {
  return levelDescription ? static_cast<float>(levelDescription->CustomersCount()) : 0;
}

eLevelState LevelProgress::GetLevelState() {
  LevelProgress* p = Instance.Get();
  if (!p || !p->finished) return eLevelState::InProgress;
  return p->cashWin && p->likesWin && p->dishesWin && p->customersWin ? eLevelState::Won
                                                                      : eLevelState::Lost;
}

int LevelProgress::WinReward() const {
  if (likesToWin > 0) return (likesCollected + doubleValueLikesCount) * cashMultiplierForLikes;
  if (dishesToWin > 0) return (DishesCollected + doubleValueDishesCount) * cashMultiplierForDishes;
  if (customersToWin > 0)
    return CustomersCollected * cashMultiplierForCustomers +
           extraValueCustomersCount * ExtraMoneyAmountForCustomer;
  if (cashToWin > 0) return cashCollected;
  return 0;
}

void LevelProgress::Credit(int coins, int gems) {
  Save::SaveData* save = SaveData();
  if (!save) return;
  // Both currencies reach the disk in one commit: a game killed now has paid them once or not.
  const Tarvello::Data::SaveTransaction whole;
  if (coins > 0) save->Items().AddSoftCurrency(coins, "levelFinished");
  if (gems > 0) save->Items().AddHardCurrency(gems, "levelFinished");
}

void LevelProgress::Win() {
  LevelProgress* p = Instance.Get();
  if (!p) return;
  p->TutorialActivities();
  p->Manager().Time().SetTimeScale(0);
  const int coins = p->WinReward();
  const int gems = levelDescription ? levelDescription->HardReward() : 0;
  p->Credit(coins, gems);
  if (auto* panel = GUIManager::GetModalPanel<UI::UILevelSuccessPanel>())
    panel->Show(std::make_shared<Data::LevelSummaryData>(coins, 0, gems, true), nullptr);
  PlanTutorialsAfterWinning();
  if (DataTrackingHandler::Instance) DataTrackingHandler::Instance->LevelEnded("win");
}

void LevelProgress::TutorialActivities() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay || gameplay->CurrentCityId() != "sf") return;
  if (auto* helper = Manager().FindComponent<ContentPositionHelper>(true))
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&helper->GetTransform()))
      rect->SetAnchoredPosition({-348.5476f, -916.1564f});
}

void LevelProgress::PlanTutorialsAfterWinning() {
  TutorialManager* tutorials = TutorialManager::Instance.Get();
  if (!tutorials || !levelDescription) return;
  const int index = levelDescription->LevelIndex();
  if (index >= 2) {
    if (CurrentRestaurantId() == "sanfrancisco01")
      tutorials->PlanTutorial(TutorialKind::UpgradeTutorial, "");
    if (index >= 3) tutorials->PlanTutorial(TutorialKind::MapTutorial, "");
    if (index >= 6) tutorials->PlanTutorial(TutorialKind::UnlockingRestaurantMapTutorial, "");
    if (index >= 8) tutorials->PlanTutorial(TutorialKind::BoosterTutorial, "");
  }
  Data::Configuration* configuration = Data::Configuration::Current();
  Data::IFoodFestivalsConfig* festivals = configuration ? configuration->FoodFestivals() : nullptr;
  if (festivals && index >= festivals->CompletedLevelsToUnlockFestivals())
    tutorials->PlanTutorial(TutorialKind::FoodFestivalButtonTutorial, "");
}

void LevelProgress::PreFail(const std::string&, const std::string& name, const std::string&,
                            const std::string&) {
  LevelProgress* p = Instance.Get();
  // A level already failed is not failed again by what happens during its fail routine.
  if (!p || p->LevelIsFailed) return;
  p->pendingOffer = name;
  CustomersManager* customers = CustomersManager::Instance.Get();
  if (customers && customers->UsedFailureCanceling()) {
    Fail();
    return;
  }
  TutorialManager* tutorials = TutorialManager::Instance.Get();
  if (tutorials) tutorials->CheckTutorial(TutorialKind::SecondChanceTutorial, "", nullptr);
  // Without a second-chance offer on screen the loss is final.
  TutorialBase* running = tutorials ? tutorials->CurrentTutorial.Get() : nullptr;
  if (!running || running->Kind != TutorialKind::SecondChanceTutorial) Fail();
}

void LevelProgress::CancelFailure() {
  if (CustomersManager* customers = CustomersManager::Instance.Get()) {
    customers->SetUsedFailureCanceling(true);
    customers->SetEndWindowShown(false);
  }
  LevelIsFailed = false;
}

void LevelProgress::GrantSecondChance() {
  constexpr int ExtraSeconds = 30;
  constexpr int ExtraCustomers = 3;
  CustomersManager* customers = CustomersManager::Instance.Get();
  if (pendingOffer == "+30 seconds") {
    levelTime += ExtraSeconds;
    finished = finishedByTime = false;
  } else if (pendingOffer == "+3 customers") {
    levelCustomers += ExtraCustomers;
    finished = false;
    if (customers) customers->UpdateCustomersCountUI();
  }
  pendingOffer.clear();
  CancelFailure();
}

void LevelProgress::FailLevel() {
  Pause(false);
  Fail();
}

void LevelProgress::Pause(bool value) {
  if (value)
    Manager().Time().SetTimeScale(0);
  else if (!TutorialManager::TimeIsStoppedByTutorial)
    Manager().Time().SetTimeScale(1);
}

void LevelProgress::Fail() {
  LevelProgress* p = Instance.Get();
  if (!p || p->LevelIsFailed) return;
  if (Save::SaveData* save = SaveData())
    if (!save->Boosters().IsInifinityLifeEnabled())
      save->Items().SetLives(std::max(0, save->Items().Lives() - 1));
  p->LevelIsFailed = true;
  // The end is handled: a failed level cannot be won and paid later.
  if (CustomersManager* customers = CustomersManager::Instance.Get())
    customers->SetEndWindowShown(true);
  p->StartRoutine(p->FailRoutine());
  if (DataTrackingHandler::Instance) DataTrackingHandler::Instance->LevelEnded("lose");
}

bool LevelProgress::EveryGuestHasLeft() const {
  CustomersManager* customers = CustomersManager::Instance.Get();
  if (!customers) return true;
  for (Customer* customer : customers->GetAllCustomers())
    if (customer && customer->State() != CustomerState::Ready) return false;
  return true;
}

Base::Routine LevelProgress::FailRoutine() {
  Pause(false);
  if (CustomersManager* customers = CustomersManager::Instance.Get())
    for (Customer* customer : customers->CustomersInRestaurant())
      if (customer) customer->GoToExit();
  co_await Base::EndOfFrame{};
  while (!EveryGuestHasLeft()) co_await Base::WaitForSeconds{FailCheckInterval};
  Manager().Time().SetTimeScale(0);
  auto summary = std::make_shared<Data::LevelSummaryData>();
  summary->GameGoal = CurrentGameGoal;
  summary->GameRestriction = CurrentGameRestriction;
  summary->GameFailConditions = CurrentGameFailConditions;
  summary->FulfilledGameFailConditions = GetFulfilledGameFailConditions();
  summary->IsCompleted = false;
  summary->SceneName = levelDescription ? levelDescription->RestaurantId() : std::string();
  summary->CurrentProgress = CurrentProgress;
  summary->ProgressToWin = ProgressToWin;
  if (auto* panel = GUIManager::GetModalPanel<UI::UILevelFailPanel>()) {
    panel->Show(summary, nullptr, nullptr);
    failPanelShown = true;
  }
}

LevelProgress::FailCondition LevelProgress::GetFulfilledGameFailConditions() const {
  FailCondition met = FailCondition::None;
  if (Data::Enums::HasFlag(CurrentGameFailConditions, FailCondition::FoodTrashed) &&
      DishesTrashed >= 1)
    met = met | FailCondition::FoodTrashed;
  if (Data::Enums::HasFlag(CurrentGameFailConditions, FailCondition::FoodBurned) &&
      DishesBurned > 0)
    met = met | FailCondition::FoodBurned;
  if (Data::Enums::HasFlag(CurrentGameFailConditions, FailCondition::CustomerNotServed) &&
      UnservedCustomers >= 1)
    met = met | FailCondition::CustomerNotServed;
  return met;
}

void LevelProgress::HideLevelEnd() {
  if (levelFailed) levelFailed->SetActive(false);
  if (levelPassed) levelPassed->SetActive(false);
}

}  // namespace Simmerak::Legacy
