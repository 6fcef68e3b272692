/*
 * Turns a special customer's skill into a timed change of shared game state. ExecuteSkill picks
 * the case and starts a routine, which raises its counter in `running`, waits, and restores the
 * neutral state only if EndEffect finds no other routine left on that counter. The guests and
 * devices the routines walk are collected in Start, so a skill run before it would reach nobody.
 * Two flags carry word from a routine back to ExecuteSkill about which HUD label to write.
 */
#include "game/legacy/customers/SpecialCustomerSkillExecutor.h"

#include "engine/scene/SceneManager.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Generator.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::Legacy {

// Takes a snapshot of the guests and devices. Chef fills its device lists in Awake, so they must
// be complete before this copy is made; a guest or device created later is reached only if
// something adds it to these lists.
void SpecialCustomerSkillExecutor::Start() {
  if (auto* manager = Object().GetComponent<CustomersManager>())
    for (Customer* customer : manager->GetAllCustomers()) allCustomers.push_back(customer);
  if (auto* chef = Manager().FindComponent<Chef>()) {
    generators = chef->generators;
    transformers = chef->transformers;
  }
  levelProgress = LevelProgress::Instance;
  SetGameplayHelperLabel("");
  SetEarningBoosterLabel("");
}

std::string SpecialCustomerSkillExecutor::SkillLabel(CustomerSkillType type) {
  const std::string key = "CitySpecialCustomerSkill" + std::string(NameOf(type));
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

void SpecialCustomerSkillExecutor::SetGameplayHelperLabel(const std::string& text) {
  if (auto* hud = GUIManager::GetHUDPanel<UI::UIRestaurantGameHUD>())
    hud->SetGameplayHelperText(text);
}

void SpecialCustomerSkillExecutor::SetEarningBoosterLabel(const std::string& text) {
  if (auto* hud = GUIManager::GetHUDPanel<UI::UIRestaurantGameHUD>())
    hud->SetEarningBoosterText(text);
}

// Lowers the counter and reports whether it has reached zero. With two overlapping skills of one
// kind the count goes 2, 1, 0: the first routine to end gets false and leaves the effect on, the
// second gets true and clears it. The test for a positive count keeps it from going below zero.
bool SpecialCustomerSkillExecutor::EndEffect(Effect effect) {
  int& count = running[static_cast<std::size_t>(effect)];
  if (count > 0) --count;
  return count == 0;
}

void SpecialCustomerSkillExecutor::ExecuteSkill(CustomerSkillType skillType, int time, int amount,
                                                float, SpecialCustomerType specialCustomerType) {
  setGameplayHelperText = false;
  setEarningBoosterText = false;
  const float seconds = static_cast<float>(time);
  switch (skillType) {
    case CustomerSkillType::SlowCustomersWaitingTime:
      setGameplayHelperText = true;
      // The amount is a percentage taken off the multiplier: 30 gives (100 - 30) / 100 = 0.7. The
      // cast to float comes before the division, since an integer division would give 0.
      StartRoutine(ChangeCustomersTimeMultiplier(seconds, static_cast<float>(100 - amount) / 100));
      break;
    case CustomerSkillType::DoubleLikes:
      StartRoutine(DoubleLikes(seconds));
      break;
    case CustomerSkillType::TimeStop:
      setGameplayHelperText = true;
      // Shares the routine, and so the counter, with the slowing skill. When the two overlap, the
      // one started last sets the multiplier, and it goes back to 1 when the last of them ends.
      StartRoutine(ChangeCustomersTimeMultiplier(seconds, 0));
      break;
    case CustomerSkillType::ExtraCustomers:
      // A count of zero or less is left alone, so this skill does not give a customer count to a
      // level that has none. The change takes effect at once and has no routine to undo it.
      if (LevelProgress::LevelCustomers() > 0) {
        LevelProgress::SetLevelCustomers(LevelProgress::LevelCustomers() + amount);
        if (auto* manager = Object().GetComponent<CustomersManager>())
          manager->UpdateCustomersCountUI();
      }
      break;
    case CustomerSkillType::DoubleDish:
      StartRoutine(InstantDish(seconds));
      break;
    case CustomerSkillType::AcceptAnyDish:
      StartRoutine(NoBurn(seconds));
      break;
    case CustomerSkillType::PlusMoneyForAllDishes:
      StartRoutine(DoubleMoneyFromAllDishes(seconds));
      break;
    case CustomerSkillType::DoubleComboBonus:
      StartRoutine(DoubleComboBonus(seconds));
      break;
    case CustomerSkillType::PlusMoneyForEveryCustomer:
      StartRoutine(PlusMoneyForEveryCustomer(seconds, amount));
      break;
    case CustomerSkillType::DoubleMoneyForLikes:
      StartRoutine(DoubleMoneyForLikes(seconds));
      break;
    // Nothing is started for these two; they are listed so that they do not fall into the warning
    // below.
    case CustomerSkillType::ExtraMoneyAfterLevel:
    case CustomerSkillType::DoubleMoneyForDrinks:
      break;
    default:
      Tarvello::Log::Warning("Unimplemented customer skill!");
      break;
  }
  // The routines raise these flags before their first wait, so the reads here count on
  // StartRoutine having run them that far before it returns. Clearing both flags at the top stops
  // the previous skill's choice from writing a label now.
  if (setGameplayHelperText) SetGameplayHelperLabel(SkillLabel(skillType));
  if (setEarningBoosterText) SetEarningBoosterLabel(SkillLabel(skillType));
  if (TutorialManager::Instance)
    TutorialManager::Instance->CheckTutorialsAfterExecutingCustomerSkill(
        static_cast<int>(specialCustomerType));
}

Base::Routine SpecialCustomerSkillExecutor::ChangeCustomersTimeMultiplier(float time,
                                                                          float newMultiplier) {
  ++running[TimeMultiplier];
  // The handles are tested on both sides of the wait, because a guest can be destroyed while the
  // routine sleeps.
  for (const auto& customer : allCustomers)
    if (customer) customer->TimeMultiplier = newMultiplier;
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(TimeMultiplier)) co_return;
  for (const auto& customer : allCustomers)
    if (customer) customer->TimeMultiplier = 1;
  SetGameplayHelperLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::DoubleLikes(float time) {
  setGameplayHelperText = true;
  ++running[Likes];
  for (const auto& customer : allCustomers)
    if (customer) customer->DoubleLikes = true;
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(Likes)) co_return;
  for (const auto& customer : allCustomers)
    if (customer) customer->DoubleLikes = false;
  SetGameplayHelperLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::InstantDish(float time) {
  setGameplayHelperText = true;
  ++running[Instant];
  for (const auto& generator : generators)
    if (generator) generator->InstantDish = true;
  // Generators and transformers are kept in separate lists, so both have to be walked here and
  // again when the effect ends.
  for (const auto& transformer : transformers)
    if (transformer) transformer->InstantDish = true;
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(Instant)) co_return;
  for (const auto& generator : generators)
    if (generator) generator->InstantDish = false;
  for (const auto& transformer : transformers)
    if (transformer) transformer->InstantDish = false;
  SetGameplayHelperLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::NoBurn(float time) {
  setGameplayHelperText = true;
  ++running[Burn];
  // Only transformers get this flag; generators are not touched.
  for (const auto& transformer : transformers)
    if (transformer) transformer->NoBurn = true;
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(Burn)) co_return;
  for (const auto& transformer : transformers)
    if (transformer) transformer->NoBurn = false;
  SetGameplayHelperLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::DoubleMoneyFromAllDishes(float time) {
  setEarningBoosterText = true;
  ++running[DishMoney];
  if (levelProgress) levelProgress->DoubleValueDishesBonusActive = true;
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(DishMoney)) co_return;
  // The flag lives in LevelProgress, not here, so a routine that ended without clearing it would
  // leave the bonus on. Only the last routine on the counter may do so.
  if (levelProgress) levelProgress->DoubleValueDishesBonusActive = false;
  SetEarningBoosterLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::DoubleComboBonus(float time) {
  setEarningBoosterText = true;
  ++running[Combo];
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(Combo)) co_return;
  SetEarningBoosterLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::PlusMoneyForEveryCustomer(float time, int moneyAmount) {
  setEarningBoosterText = true;
  ++running[CustomerMoney];
  if (levelProgress) {
    levelProgress->ExtraMoneyForCustomerBonusActive = true;
    // There is one amount for the level, so a second skill of this kind replaces the first one's
    // amount instead of adding to it: 5 followed by 8 gives 8.
    levelProgress->ExtraMoneyAmountForCustomer = moneyAmount;
  }
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(CustomerMoney)) co_return;
  // Only the flag is cleared; the amount keeps its last value until the next skill of this kind
  // overwrites it.
  if (levelProgress) levelProgress->ExtraMoneyForCustomerBonusActive = false;
  SetEarningBoosterLabel("");
}

Base::Routine SpecialCustomerSkillExecutor::DoubleMoneyForLikes(float time) {
  setEarningBoosterText = true;
  ++running[LikeMoney];
  if (levelProgress) levelProgress->DoubleValueLikesBonusActive = true;
  co_await Base::WaitForSeconds{time};
  if (!EndEffect(LikeMoney)) co_return;
  if (levelProgress) levelProgress->DoubleValueLikesBonusActive = false;
  SetEarningBoosterLabel("");
}

}  // namespace Simmerak::Legacy
