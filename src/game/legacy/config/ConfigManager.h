#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "game/legacy/config/LegacyConfig.h"

namespace Simmerak::Legacy {

struct CustomerSkillLevel {
  int AppearanceChancePercent = 0;
  int BonusTime = 0;
  int WaitingForOrder = 0;
  int Amount = 0;
};

struct CustomerSkillDescription {
  std::string TextDescription;
  CustomerSkillIcon Icon = CustomerSkillIcon::Time;
};

/// One skill of the special customers; its first level entry is level 1.
struct CustomerSkill {
  std::vector<CustomerSkillLevel> SkillLevels;
  CustomerSkillType Behaviour = CustomerSkillType::SlowCustomersWaitingTime;
  CustomerSkillDescription Description;
};

struct SpecialCustomer {
  std::string Appearance;
  SpecialCustomerType Type = SpecialCustomerType::GameplayHelper;
  std::shared_ptr<const CustomerSkill> Skill;  // null when no skill of its behaviour was built
  std::string LandmarkName;
  std::string CityId;
  std::string CityStarsId;
};

struct SpecialCustomersOfCity {
  std::string CityId;
  std::vector<SpecialCustomer> SpecialCustomers;
};

/// The kitchen's reader of its configuration sections. At creation it builds the special
/// customers of every city with their skills, once; the sections themselves are read on every
/// access, so a live patch of the document reaches the kitchen. A configuration error is logged
/// and stops the operation that met it, keeping what it had built.
class ConfigManager : public Engine::Component {
 public:
  static inline Base::Handle<ConfigManager> Instance;

  bool UseDynamicDifficultyAdjustment = false;

  /// The section of type T under `key`; null without a configuration document.
  template <typename T>
  static std::shared_ptr<T> GetConfig(const std::string& key) {
    Tarvello::Config* config = Tarvello::Core::GetConfig();
    return config ? config->GetConfigNode<T>(key) : nullptr;
  }
  std::shared_ptr<Legacy::CustomersConfig> CustomersConfig() const;
  std::shared_ptr<Legacy::DishesConfig> DishesConfig() const;
  std::shared_ptr<Legacy::DishesNamesConfig> DishesNamesConfig() const;
  std::shared_ptr<Legacy::SpecialCustomerSkillConfig> SpecialCustomerSkillConfig() const;
  std::shared_ptr<Legacy::SkillDescriptionsConfig> SkillDescriptionsConfig() const;

  const std::vector<SpecialCustomersOfCity>& GetSpecialCustomers() const {
    return specialCustomersOfCities;
  }
  const std::vector<std::shared_ptr<const CustomerSkill>>& Skills() const { return skills; }
  /// The name shown for a dish; the identifier itself when it has none.
  std::string GetDishName(const std::string& dishIdentifier) const;
  /// The device chains of one restaurant, each starting at a run of generators.
  std::vector<DescriptionRef> GetDishesDescriptions(const std::string& cityId,
                                                    const std::string& restaurantName) const;
  float GetRestaurantUpgradeTotalSum(const std::string& restaurantName) const;
  std::string GetRestaurantNameOfDish(const std::string& id) const;
  /// The level until which a dish stays locked; -1 when no cell has that id and level.
  int GetDishLockedUntil(const std::string& cityId, const std::string& restaurantName,
                         const std::string& dishId, int level) const;
  int GetCashMultiplierForCustomers() const { return 1; }
  int GetCashMultiplierForLikes() const { return 1; }
  int GetCashMultiplierForDishes() const { return 1; }

  /// Builds the skills, then the special customers, anew from the sections.
  void Build();

 protected:
  void Awake() override;

 private:
  void BuildSkills();
  void BuildSpecialCustomers();
  std::optional<CustomerSkillDescription> DescribeSkill(CustomerSkillType type) const;

  std::vector<std::shared_ptr<const CustomerSkill>> skills;
  std::vector<SpecialCustomersOfCity> specialCustomersOfCities;
};

}  // namespace Simmerak::Legacy
