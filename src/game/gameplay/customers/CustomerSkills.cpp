/*
 * Turns a special customer's skill name into an object whose Trigger changes the running game when
 * her order is completed. CreateSkill makes the object, and SetCustomerId then takes its strength
 * from the customer's landmark; this has to come before Trigger or the texts, as many of them read
 * that strength through currentLevel. Skills push timed modifiers or counts into the game's
 * RestaurantMultipliers, add to its progress, or act on customers and devices directly. Customer
 * and WaiterBoostHandler are among the readers of those modifiers.
 */
#include "game/gameplay/customers/CustomerSkills.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "base/TimeSpan.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants::CustomerSkills {

namespace {

// Returns the whole settings record by value, so methods that need two fields keep a local copy
// instead of asking twice.
Records::SpecialCustomersSettings Settings() {
  return Services().config->SpecialCustomersSettings();
}
Game& CurrentGame() { return CurrentRestaurant().Game(); }
RestaurantMultipliers& Modifiers() { return CurrentGame().Multipliers; }
Base::TimeSpan Seconds(float seconds) { return Base::TimeSpan::FromSeconds(seconds); }

/// The entry of a per-strength array; a shorter array gives its last entry, an empty one 0.
template <typename T>
T At(const std::vector<T>& values, int level) {
  if (values.empty()) return T{};
  // With values {5, 10}, level 2 gives 10 and a negative level gives 5.
  return values[std::clamp(level, 0, int(values.size()) - 1)];
}

/// One decimal with group separators, as the invariant culture writes it.
std::string N1(float value) {
  std::string text = fmt::format("{:.1f}", double(value));
  std::size_t dot = text.find('.');
  std::size_t start = text[0] == '-' ? 1 : 0;
  // Walks left from the decimal point in steps of three: 1234567.5 becomes 1234,567.5 and then
  // 1,234,567.5. Going right to left keeps the positions still to visit valid after an insert.
  // Counting from after the minus sign keeps -123.4 from turning into -,123.4.
  for (std::size_t i = dot; i > start + 3; i -= 3) text.insert(i - 3, ",");
  return text;
}

// Writes the shortest text that reads back as the same float, so 2.25 stays 2.25 where N1 would
// cut it to one decimal.
std::string FloatText(float value) { return fmt::format("{}", value); }

/// Percent of speed-up shown for a multiplier, rounded to the nearest whole number.
std::string Percent(float multiplier) {
  // 1.25 gives 25 and 0.8 gives -20. Rounding matters because 1.15 as a float lies just under its
  // value, and cutting off the decimals would show 14.
  return std::to_string(std::lround((double(multiplier) - 1.0) * 100.0));
}

// Turns the class name into a string literal, which lives for the whole program, so the returned
// pointer stays valid after the skill is gone.
#define SIMMERAK_SKILL_NAME(Class) \
  const char* SkillName() const override { return #Class; }

// Reaches guests in two ways: those already active get the time at once and keep it, while those
// who arrive during the duration get it from the adder that Customer::Initialize reads.
class AdditionalWaitingTime final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(AdditionalWaitingTime)
  void Trigger() override {
    auto settings = Settings();
    float value = At(settings.additionalWaitingTimeValues, currentLevel);
    // Loops over a copy, whose shared pointers keep the guests alive whatever happens to the
    // game's own list.
    for (auto& customer : std::vector<CustomerPtr>(CurrentGame().ActiveCustomers()))
      customer->AddBonusWaitTime(value);
    Modifiers().CustomerWaitTimeAdder.AddAdder(value,
                                               Seconds(settings.additionalWaitingTimeDuration));
  }
  std::string BonusValue() const override {
    return N1(At(Settings().additionalWaitingTimeValues, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().additionalWaitingTimeValues, currentLevel))};
  }
};

// Prompts each device that has products once, right away, and then turns on the flag for a time
// that depends on strength.
class AutomaticProduction final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(AutomaticProduction)
  void Trigger() override {
    // The device list is copied so the loop does not depend on the restaurant's own vector while
    // the actions run.
    for (IDishProcessor* device :
         std::vector<IDishProcessor*>(CurrentRestaurant().DishProcessors()))
      if (!device->Products().empty()) device->TryPerformAction(-1);
    Modifiers().AutomaticProductionFlag.EnableForTime(
        At(Settings().automaticDuration, currentLevel));
  }
  std::string BonusValue() const override { return ""; }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().automaticDuration, currentLevel))};
  }
};

class ComboNoReset final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ComboNoReset)
  void Trigger() override {
    // The flag takes the configured number directly, unlike the multipliers, which need a TimeSpan
    // from Seconds.
    Modifiers().ComboNoResetFlag.EnableForTime(At(Settings().comboNoResetDuration, currentLevel));
  }
  std::string BonusValue() const override { return ""; }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().comboNoResetDuration, currentLevel))};
  }
};

// The factor is fixed at 2 and strength buys a longer duration. Triggering again while it runs
// does not give 4: an equal value only moves the expiry later.
class DoubleComboBonus final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(DoubleComboBonus)
  void Trigger() override {
    Modifiers().ComboBonusMultiplier.AddMultiplier(
        2, Seconds(At(Settings().doubleComboBonusDuration, currentLevel)));
  }
  std::string BonusValue() const override { return ""; }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().doubleComboBonusDuration, currentLevel))};
  }
};

// Neither the factor of 2 nor the duration depends on strength, so this skill works the same at
// any landmark level.
class DoubleDishMoney final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(DoubleDishMoney)
  void Trigger() override {
    Modifiers().DishMoneyMultiplier.AddMultiplier(2, Seconds(Settings().doubleMoneyDuration));
  }
  std::string BonusValue() const override { return N1(Settings().doubleMoneyDuration); }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(Settings().doubleMoneyDuration)};
  }
};

// Measured in customers, not in time, and it adds up: 3 left plus a new 2 makes 5. No expiry is
// set here.
class DoubleLikes final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(DoubleLikes)
  void Trigger() override {
    Modifiers().DoubleLikesCustomersLeft += At(Settings().doubleLikesCustomerCount, currentLevel);
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().doubleLikesCustomerCount, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override { return {BonusValue()}; }
};

// Strength sets how many customers are added, and the game is told at once.
class ExtraCustomers final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ExtraCustomers)
  void Trigger() override {
    CurrentGame().AddCustomers(At(Settings().extraCustomersAmount, currentLevel));
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().extraCustomersAmount, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override { return {BonusValue()}; }
};

// The gems go to the level's progress as a bonus when the skill fires, not straight to the
// player's balance.
class ExtraGemsAfterLevel final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ExtraGemsAfterLevel)
  void Trigger() override {
    CurrentGame().progress.AddBonusGems(At(Settings().extraGemsAfterLevel, currentLevel));
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().extraGemsAfterLevel, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override { return {BonusValue()}; }
};

// Works like the gem skill, with its own amounts and the money side of progress.
class ExtraMoneyAfterLevel final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ExtraMoneyAfterLevel)
  void Trigger() override {
    CurrentGame().progress.AddBonusMoney(At(Settings().extraMoneyAfterLevel, currentLevel));
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().extraMoneyAfterLevel, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override { return {BonusValue()}; }
};

// Strength sets the amount and the duration is fixed, so both texts show the amount.
class ExtraMoneyForCustomer final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ExtraMoneyForCustomer)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().CustomerBonusMoney.Add(At(settings.extraMoneyForCustomerAmount, currentLevel),
                                       Seconds(settings.extraMoneyForCustomerDuration));
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().extraMoneyForCustomerAmount, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override { return {BonusValue()}; }
};

// The other way round from the customer and drink bonuses: the amount is fixed and strength sets
// the duration. That is why the bonus text shows the amount while the short description shows the
// time.
class ExtraMoneyForDish final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ExtraMoneyForDish)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().DishBonusMoney.Add(settings.extraMoneyForDishAmount,
                                   Seconds(At(settings.extraMoneyForDishDuration, currentLevel)));
  }
  std::string BonusValue() const override {
    return std::to_string(Settings().extraMoneyForDishAmount);
  }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().extraMoneyForDishDuration, currentLevel))};
  }
};

// Strength picks the amount from an array; the duration is one value for all strengths.
class ExtraMoneyForDrink final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(ExtraMoneyForDrink)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().DrinkBonusMoney.Add(At(settings.extraMoneyForDrinkAmount, currentLevel),
                                    Seconds(settings.extraMoneyForDrinkDuration));
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().extraMoneyForDrinkAmount, currentLevel));
  }
  std::vector<std::string> GetShortDescriptionParams() const override { return {BonusValue()}; }
};

// The speed-up is the same at all strengths, and a higher one makes it last longer. With a
// multiplier of 1.5 the bonus text is 50, while the short description gives the duration.
class FasterCooking final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(FasterCooking)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().FastCookingTimeMultiplier.AddMultiplier(
        settings.fasterCookingTimeMultiplier,
        Seconds(At(settings.fasterCookingDuration, currentLevel)));
  }
  std::string BonusValue() const override {
    return Percent(Settings().fasterCookingTimeMultiplier);
  }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().fasterCookingDuration, currentLevel))};
  }
};

// Same scheme as FasterCooking, but on the drinks multiplier, so the two can run side by side with
// their own expiries.
class FasterDrinks final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(FasterDrinks)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().FastDrinksTimeMultiplier.AddMultiplier(
        settings.fasterDrinksTimeMultiplier,
        Seconds(At(settings.fasterDrinksDuration, currentLevel)));
  }
  std::string BonusValue() const override { return Percent(Settings().fasterDrinksTimeMultiplier); }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().fasterDrinksDuration, currentLevel))};
  }
};

// Adds charges that WaiterBoostHandler spends one per dish it serves: 1 left plus 3 makes 4.
// Raising the count serves nothing by itself; the handler acts on the next change in a spot or the
// next customer who opens her order.
class HelpingHand final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(HelpingHand)
  void Trigger() override {
    Modifiers().HelpingHandBonusLeft += At(Settings().helpingHandAmount, currentLevel);
  }
  std::string BonusValue() const override {
    return std::to_string(At(Settings().helpingHandAmount, currentLevel));
  }
};

// The multiplier is fixed and strength decides how long it stays.
class SlowCombo final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(SlowCombo)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().SlowComboTimeMultiplier.AddMultiplier(
        settings.slowComboTimeMultiplier, Seconds(At(settings.slowComboDuration, currentLevel)));
  }
  std::string BonusValue() const override { return ""; }
  std::vector<std::string> GetShortDescriptionParams() const override {
    return {FloatText(At(Settings().slowComboDuration, currentLevel))};
  }
};

// Strength picks the multiplier here and the duration is fixed. At 0.5, Customer::OnUpdate takes
// half a second of patience per second of kitchen time.
class SlowWaitingTime final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(SlowWaitingTime)
  void Trigger() override {
    auto settings = Settings();
    Modifiers().CustomerWaitTimeMultiplier.AddMultiplier(
        At(settings.slowWaitingTimeMultiplier, currentLevel),
        Seconds(settings.slowWaitingTimeDuration));
  }
  std::string BonusValue() const override { return ""; }
};

// Uses the same multiplier as SlowWaitingTime with a factor of 0, so Customer::OnUpdate subtracts
// nothing while it holds. It is read on each frame, which means guests who arrive during that time
// are covered too.
class StopTime final : public CustomerSkill {
 public:
  SIMMERAK_SKILL_NAME(StopTime)
  void Trigger() override {
    Modifiers().CustomerWaitTimeMultiplier.AddMultiplier(0, Seconds(Settings().stopTimeDuration));
  }
  std::string BonusValue() const override { return N1(Settings().stopTimeDuration); }
};

#undef SIMMERAK_SKILL_NAME

using Factory = std::unique_ptr<CustomerSkill> (*)();

// Gives each skill class a plain function of the same signature, so that all of them fit the one
// Factory pointer type.
template <typename Skill>
std::unique_ptr<CustomerSkill> Make() {
  return std::make_unique<Skill>();
}

// The list of skills that can be created, built on the first call. A new skill class needs an
// entry here, or CreateSkill returns null for its name.
const std::map<std::string, Factory>& Factories() {
  static const std::map<std::string, Factory> factories = {
      {"AdditionalWaitingTime", &Make<AdditionalWaitingTime>},
      {"AutomaticProduction", &Make<AutomaticProduction>},
      {"ComboNoReset", &Make<ComboNoReset>},
      {"DoubleComboBonus", &Make<DoubleComboBonus>},
      {"DoubleDishMoney", &Make<DoubleDishMoney>},
      {"DoubleLikes", &Make<DoubleLikes>},
      {"ExtraCustomers", &Make<ExtraCustomers>},
      {"ExtraGemsAfterLevel", &Make<ExtraGemsAfterLevel>},
      {"ExtraMoneyAfterLevel", &Make<ExtraMoneyAfterLevel>},
      {"ExtraMoneyForCustomer", &Make<ExtraMoneyForCustomer>},
      {"ExtraMoneyForDish", &Make<ExtraMoneyForDish>},
      {"ExtraMoneyForDrink", &Make<ExtraMoneyForDrink>},
      {"FasterCooking", &Make<FasterCooking>},
      {"FasterDrinks", &Make<FasterDrinks>},
      {"HelpingHand", &Make<HelpingHand>},
      {"SlowCombo", &Make<SlowCombo>},
      {"SlowWaitingTime", &Make<SlowWaitingTime>},
      {"StopTime", &Make<StopTime>},
  };
  return factories;
}

constexpr std::string_view Namespace = "Simmerak.Gameplay.Restaurants.CustomerSkills.";

}  // namespace

// Derived from the factory map, so the two cannot drift apart; the names come out in the map's
// sorted order.
const std::vector<std::string>& SkillNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& [name, factory] : Factories()) list.push_back(name);
    return list;
  }();
  return names;
}

std::unique_ptr<CustomerSkill> CreateSkill(const std::string& skillTypeName) {
  std::string_view name = skillTypeName;
  // Accepts both the full and the bare form: the namespace followed by StopTime is looked up as
  // StopTime. The match is exact and case-sensitive, and an unknown name gives null, which
  // SpecialCustomer logs and then does without a skill.
  if (name.starts_with(Namespace)) name.remove_prefix(Namespace.size());
  auto found = Factories().find(std::string(name));
  if (found == Factories().end()) return nullptr;
  return found->second();
}

// Strengths are indexes 0 to 2. At clamps again to the length of the array it reads, so a shorter
// array is fine.
void CustomerSkill::SetCurrentLevel(int level) { currentLevel = std::clamp(level, 0, 2); }

// Landmark levels count from 1 and strengths from 0, so level 3 gives index 2; an unbuilt landmark
// gives -1, which is raised to 0. The first landmark with this customer decides, and if the
// current city has none, the strength stays as it was.
void CustomerSkill::SetCustomerId(const std::string& customerId) {
  auto& services = Services();
  for (const auto& landmark :
       services.config->GetLandmarksDataForCity(services.flow->CurrentCityId()))
    if (landmark.SpecialCustomerID == customerId) {
      SetCurrentLevel(landmark.CurrentLevel - 1);
      return;
    }
}

std::string CustomerSkill::GetShortDescriptionForMenu(const std::string& localeKey, int level) {
  // Must come before the parameters are read, since they depend on it. Menu level 2 selects index
  // 1, and the skill object keeps that strength after the call.
  SetCurrentLevel(level - 1);
  return Services().flow->GetStringFormat(localeKey, GetShortDescriptionParams());
}

// The class name from SkillName tells the flow which skill to show; the caller supplies the text
// to fill in.
void CustomerSkill::ShowBonusReceiveInternal(const Customer& customer,
                                             const std::string& valueToReplace) {
  Services().flow->ShowSkillBonus(customer, SkillName(), valueToReplace);
}

}  // namespace Simmerak::Gameplay::Restaurants::CustomerSkills
