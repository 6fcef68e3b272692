#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"
#include "game/legacy/config/LegacyConfig.h"

namespace Simmerak::Legacy {

class Customer;
class Generator;
class LevelProgress;
class Transformer;

/// Carries out the skill of a special guest that leaves served: for some seconds guests wait
/// slower or not at all, likes count twice, devices cook at once or never burn, or dishes,
/// likes and guests earn more; the HUD shows the active bonus. Skills of one kind that overlap
/// hold their effect until the last of them ends.
class SpecialCustomerSkillExecutor : public Engine::Component {
 public:
  std::vector<Base::Handle<Customer>> allCustomers;
  std::vector<Base::Handle<Generator>> generators;
  std::vector<Base::Handle<Transformer>> transformers;
  Base::Handle<LevelProgress> levelProgress;
  bool setGameplayHelperText = false;
  bool setEarningBoosterText = false;

  void ExecuteSkill(CustomerSkillType skillType, int time, int amount, float timeLeft,
                    SpecialCustomerType specialCustomerType);

  Base::Routine ChangeCustomersTimeMultiplier(float time, float newMultiplier);
  Base::Routine DoubleLikes(float time);
  Base::Routine InstantDish(float time);
  Base::Routine NoBurn(float time);
  Base::Routine DoubleMoneyFromAllDishes(float time);
  Base::Routine DoubleComboBonus(float time);
  Base::Routine PlusMoneyForEveryCustomer(float time, int moneyAmount);
  Base::Routine DoubleMoneyForLikes(float time);

  /// The label text of a skill: the localized "CitySpecialCustomerSkill" + its name.
  static std::string SkillLabel(CustomerSkillType type);

 protected:
  void Start() override;

 private:
  enum Effect { TimeMultiplier, Likes, Instant, Burn, DishMoney, Combo, CustomerMoney, LikeMoney };
  static constexpr int EffectCount = 8;

  void SetGameplayHelperLabel(const std::string& text);
  void SetEarningBoosterLabel(const std::string& text);
  /// Whether this is the last running skill of its kind, which then restores the neutral state.
  bool EndEffect(Effect effect);

  std::array<int, EffectCount> running{};
};

}  // namespace Simmerak::Legacy
