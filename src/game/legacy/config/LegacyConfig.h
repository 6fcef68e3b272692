/*
 * Declares the data that the kitchen reads from its configuration: flat records, and sections that
 * hold lists of them under a fixed key. Records refer to cities, dishes and behaviours by text,
 * and the parsers declared here turn such text into enumerators where a typed value is wanted.
 * Each section pairs a static Describe for reflection with a ConfigKey that Key() returns, so a
 * section can be asked for by key before an instance is at hand.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/legacy/config/UniversalDescription.h"

namespace Simmerak::Legacy {

// The numbers double as positions in the SkillNames table of the source file. A new skill needs
// the next free number, a name at that position and a larger array size.
enum class CustomerSkillType : std::int32_t {
  SlowCustomersWaitingTime = 0,
  DoubleLikes = 1,
  TimeStop = 2,
  ExtraCustomers = 3,
  DoubleDish = 4,
  AcceptAnyDish = 5,
  PlusMoneyForAllDishes = 6,
  DoubleComboBonus = 7,
  ExtraMoneyAfterLevel = 8,
  PlusMoneyForEveryCustomer = 9,
  DoubleMoneyForLikes = 10,
  DoubleMoneyForDrinks = 11,
};

// Numbered in step with the IconNames table.
enum class CustomerSkillIcon : std::int32_t { Time = 0, Likes = 1, Customers = 2, Money = 3 };

enum class SpecialCustomerType : std::int32_t { GameplayHelper = 0, EarningBooster = 1 };

/// The identifier of a value, as the configuration spells it.
std::string_view NameOf(CustomerSkillType value);
std::string_view NameOf(CustomerSkillIcon value);
std::string_view NameOf(eCellType value);
/// The value of an identifier, matched exactly; none for any other text.
std::optional<CustomerSkillType> ParseCustomerSkillType(std::string_view name);
std::optional<CustomerSkillIcon> ParseCustomerSkillIcon(std::string_view name);
// Turns the text in a dish row's Type into the enumerator that a UniversalDescriptionCell holds.
std::optional<eCellType> ParseCellType(std::string_view name);

// One row of the dish section. It has the fields of UniversalDescriptionCell, with Type still as
// text, plus the city and the restaurant that the row belongs to.
struct SerializableDishDescriptionEntry {
  std::string CityId;
  std::string Type;
  std::string Id;
  std::int32_t Level = 0;
  std::int32_t Price = 0;
  std::string Id2;
  std::int32_t Value = 0;
  float Time = 0;
  std::int32_t Count = 0;
  std::string Specials;
  // Stays 0 when nothing is set, which differs from the -1 that ConfigManager::GetDishLockedUntil
  // gives for a missing cell.
  std::int32_t LockedUntil = 0;
  std::string RestaurantName;
};

struct DishNameData {
  std::string DishIdentifier;
  std::string NameToDisplay;
};

struct CustomersOfCity {
  std::string cityId;
  std::vector<std::string> customers;
};

struct SerializableSpecialCustomer {
  std::string cityId;
  std::string Appearance;
  SpecialCustomerType type = SpecialCustomerType::GameplayHelper;
  // Kept as text, so an unknown behaviour can be stored here and shows up only when it is parsed.
  std::string Behaviour;
  std::string LandmarkName;
  std::string CityStarsId;
};

// One row per behaviour and level. The level is an explicit number here, while CustomerSkill
// expresses it by position: the row for level 1 corresponds to entry 0 of SkillLevels.
struct SerializableCustomerSkillLevel {
  std::string Behaviour;
  std::int32_t Level = 0;
  std::int32_t AppearanceChancePercent = 0;
  // Whole numbers, like the other values of the row; Customer converts WaitingForOrder to float
  // when it takes it as its patience.
  std::int32_t BonusTime = 0;
  std::int32_t WaitingForOrder = 0;
  std::int32_t Amount = 0;
};

struct SerializableSkillDescription {
  std::string Behaviour;
  std::string Description;
  // The text form of a CustomerSkillIcon, to be spelled as in IconNames, for example "Likes".
  std::string Icon;
};

struct UpgradeRecommendations {
  std::string UpgradeId;
  std::int32_t Level1 = 0;
  std::int32_t Level2 = 0;
  std::int32_t Level3 = 0;
};

/// Base of the kitchen's configuration sections. A section missing from the document is a
/// configuration error that its readers report.
class LegacyConfigSection : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LegacyConfigSection> type);
  // None of the sections below overrides this, so the answer holds for all six.
  bool SupportsGoogleSheets() const override { return true; }
};

class DishesConfig : public LegacyConfigSection {
 public:
  static void Describe(Base::TypeBuilder<DishesConfig> type);
  // Part of the document's format: a changed key no longer matches documents written with the old
  // one. The same holds for the keys below.
  static constexpr const char* ConfigKey = "Dishes";
  std::string Key() const override { return ConfigKey; }

  std::vector<SerializableDishDescriptionEntry> Descriptions;
  // The numbers carry no city name, so their position is all that tells them apart.
  std::vector<std::int32_t> TotalUpgradesValuesForCities;
};

class DishesNamesConfig : public LegacyConfigSection {
 public:
  static void Describe(Base::TypeBuilder<DishesNamesConfig> type);
  static constexpr const char* ConfigKey = "Dishes names";
  std::string Key() const override { return ConfigKey; }

  std::vector<DishNameData> DishNames;
};

class CustomersConfig : public LegacyConfigSection {
 public:
  static void Describe(Base::TypeBuilder<CustomersConfig> type);
  // The key speaks of special customers, yet the section also holds the lists of ordinary ones.
  static constexpr const char* ConfigKey = "Special customers";
  std::string Key() const override { return ConfigKey; }

  /// The appearance names of a city's ordinary customers; none for a city without an entry.
  const std::vector<std::string>* GetCustomersForCity(const std::string& city) const;

  // Ordinary customers grouped by city, whereas Customers below is one flat list whose rows each
  // carry their cityId.
  std::vector<CustomersOfCity> CustomersOfCities;
  std::vector<SerializableSpecialCustomer> Customers;
};

class SpecialCustomerSkillConfig : public LegacyConfigSection {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomerSkillConfig> type);
  static constexpr const char* ConfigKey = "Special customers skills";
  std::string Key() const override { return ConfigKey; }

  std::vector<SerializableCustomerSkillLevel> Skills;
};

class SkillDescriptionsConfig : public LegacyConfigSection {
 public:
  static void Describe(Base::TypeBuilder<SkillDescriptionsConfig> type);
  static constexpr const char* ConfigKey = "Skills descriptions";
  std::string Key() const override { return ConfigKey; }

  std::vector<SerializableSkillDescription> Descriptions;
};

class RecommendedUpgradesConfig : public LegacyConfigSection {
 public:
  static void Describe(Base::TypeBuilder<RecommendedUpgradesConfig> type);
  static constexpr const char* ConfigKey = "Recommended upgrades";
  std::string Key() const override { return ConfigKey; }

  std::vector<UpgradeRecommendations> upgrades;
};

/// The records and sections above, and their enumerations.
void RegisterConfigTypes(Base::Registry& registry);

}  // namespace Simmerak::Legacy
