/*
 * Translates configuration enumerations to and from their text and describes the configuration
 * records and sections to the reflection registry. Three name tables serve both directions of the
 * text conversion and the enumeration registration, so a spelling is written once, and a name's
 * position in its table is its numeric value. RegisterConfigTypes feeds the enumerations, records
 * and sections to the registry, while each section's Describe gives its type name, its base and
 * its fields. The one lookup over loaded data finds the customers listed for a city.
 */
#include "game/legacy/config/LegacyConfig.h"

#include <array>
#include <utility>

#include "base/reflection/TypeBuilder.h"

namespace Simmerak::Legacy {

namespace {

// Treats the value as an index into the table. A negative value turns into a huge unsigned index,
// so the single upper check rejects it as well: with 12 names, both -1 and 12 give an empty view.
template <typename E, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view();
}

// The reverse of NameIn: the position of the matching text becomes the value, so "TimeStop" at
// position 2 yields the enumerator numbered 2. Case and spaces count.
template <typename E, std::size_t N>
std::optional<E> ParseIn(const std::array<std::string_view, N>& names, std::string_view name) {
  // An array size larger than its list of names would leave empty entries at the end, and an empty
  // text would then match one of them; keep the size and the list in step.
  for (std::size_t index = 0; index < N; ++index)
    if (names[index] == name) return static_cast<E>(index);
  return std::nullopt;
}

// The order must follow the numbers of CustomerSkillType. Swapping two names would change what
// NameOf, the parser and the registered enumeration say about both values.
constexpr std::array<std::string_view, 12> SkillNames{"SlowCustomersWaitingTime",
                                                      "DoubleLikes",
                                                      "TimeStop",
                                                      "ExtraCustomers",
                                                      "DoubleDish",
                                                      "AcceptAnyDish",
                                                      "PlusMoneyForAllDishes",
                                                      "DoubleComboBonus",
                                                      "ExtraMoneyAfterLevel",
                                                      "PlusMoneyForEveryCustomer",
                                                      "DoubleMoneyForLikes",
                                                      "DoubleMoneyForDrinks"};
// Position is the number of the CustomerSkillIcon here, Time at 0 up to Money at 3.
constexpr std::array<std::string_view, 4> IconNames{"Time", "Likes", "Customers", "Money"};
// Same rule for eCellType: Transformer is 2 and Transformation 4, two spellings that are easy to
// mix up.
constexpr std::array<std::string_view, 6> CellNames{"Generator", "Ingredient",     "Transformer",
                                                    "DishSpot",  "Transformation", "Recipe"};

// Starts the description of a plain record and returns the builder, so that the caller can chain
// its fields. The namespace prefix is added here and callers pass the bare name.
template <typename T>
Base::TypeBuilder<T> Record(Base::Registry& registry, const char* name) {
  Base::TypeBuilder<T> type(registry);
  type.Named(std::string("Simmerak.Legacy.") + name).Struct();
  return type;
}

// Registers each table entry under its index, which ties the registered numbers to the same order
// that NameIn and ParseIn rely on.
template <typename E, std::size_t N>
void Enumeration(Base::Registry& registry, const char* name,
                 const std::array<std::string_view, N>& names) {
  Base::TypeBuilder<E> type(registry);
  type.Named(std::string("Simmerak.Legacy.") + name);
  for (std::size_t index = 0; index < N; ++index) type.Value(names[index], static_cast<E>(index));
}

}  // namespace

// The returned view points at a string literal of the table, so it stays valid for the whole run.
std::string_view NameOf(CustomerSkillType value) { return NameIn(SkillNames, value); }
std::string_view NameOf(CustomerSkillIcon value) { return NameIn(IconNames, value); }
std::string_view NameOf(eCellType value) { return NameIn(CellNames, value); }

// A caller has to handle the empty optional, which is the sole sign of a misspelled behaviour.
std::optional<CustomerSkillType> ParseCustomerSkillType(std::string_view name) {
  return ParseIn<CustomerSkillType>(SkillNames, name);
}
std::optional<CustomerSkillIcon> ParseCustomerSkillIcon(std::string_view name) {
  return ParseIn<CustomerSkillIcon>(IconNames, name);
}
std::optional<eCellType> ParseCellType(std::string_view name) {
  return ParseIn<eCellType>(CellNames, name);
}

// With two entries for one city the first wins. The pointer leads into CustomersOfCities, so it
// must not be kept across a change of that vector. A city with an empty list gives a non-null
// pointer, unlike a city without an entry.
const std::vector<std::string>* CustomersConfig::GetCustomersForCity(
    const std::string& city) const {
  for (const CustomersOfCity& entry : CustomersOfCities)
    if (entry.cityId == city) return &entry.customers;
  return nullptr;
}

// Marked abstract because it serves as the common base; the six concrete sections below name it in
// Inherits.
void LegacyConfigSection::Describe(Base::TypeBuilder<LegacyConfigSection> type) {
  type.Named("Simmerak.Legacy.LegacyConfigSection").Inherits<Tarvello::ConfigNode>().Abstract();
}

// The quoted field names are independent of the C++ members, so renaming a member leaves the
// described name as it was until the text is changed too.
void DishesConfig::Describe(Base::TypeBuilder<DishesConfig> type) {
  type.Named("Simmerak.Legacy.DishesConfig")
      .Inherits<LegacyConfigSection>()
      .Field("Descriptions", &DishesConfig::Descriptions)
      .Field("TotalUpgradesValuesForCities", &DishesConfig::TotalUpgradesValuesForCities);
}

void DishesNamesConfig::Describe(Base::TypeBuilder<DishesNamesConfig> type) {
  type.Named("Simmerak.Legacy.DishesNamesConfig")
      .Inherits<LegacyConfigSection>()
      .Field("DishNames", &DishesNamesConfig::DishNames);
}

void CustomersConfig::Describe(Base::TypeBuilder<CustomersConfig> type) {
  type.Named("Simmerak.Legacy.CustomersConfig")
      .Inherits<LegacyConfigSection>()
      .Field("CustomersOfCities", &CustomersConfig::CustomersOfCities)
      .Field("Customers", &CustomersConfig::Customers);
}

void SpecialCustomerSkillConfig::Describe(Base::TypeBuilder<SpecialCustomerSkillConfig> type) {
  type.Named("Simmerak.Legacy.SpecialCustomerSkillConfig")
      .Inherits<LegacyConfigSection>()
      .Field("Skills", &SpecialCustomerSkillConfig::Skills);
}

void SkillDescriptionsConfig::Describe(Base::TypeBuilder<SkillDescriptionsConfig> type) {
  type.Named("Simmerak.Legacy.SkillDescriptionsConfig")
      .Inherits<LegacyConfigSection>()
      .Field("Descriptions", &SkillDescriptionsConfig::Descriptions);
}

// The field name starts in lower case here, unlike those of the other sections.
void RecommendedUpgradesConfig::Describe(Base::TypeBuilder<RecommendedUpgradesConfig> type) {
  type.Named("Simmerak.Legacy.RecommendedUpgradesConfig")
      .Inherits<LegacyConfigSection>()
      .Field("upgrades", &RecommendedUpgradesConfig::upgrades);
}

// Goes from the parts to the wholes: enumerations, then the records that use them, then the
// sections holding lists of those records.
void RegisterConfigTypes(Base::Registry& registry) {
  Enumeration<CustomerSkillType>(registry, "CustomerSkillType", SkillNames);
  Enumeration<CustomerSkillIcon>(registry, "CustomerSkillIcon", IconNames);
  // This enumeration has no NameOf or parser, so its names are written in place; their order must
  // still match GameplayHelper = 0 and EarningBooster = 1.
  Enumeration<SpecialCustomerType>(
      registry, "SpecialCustomerType",
      std::array<std::string_view, 2>{"GameplayHelper", "EarningBooster"});
  Enumeration<eCellType>(registry, "eCellType", CellNames);

  using Entry = SerializableDishDescriptionEntry;
  // Type is described as text, not as eCellType; ParseCellType accepts the spellings of CellNames
  // for it.
  Record<Entry>(registry, "SerializableDishDescriptionEntry")
      .Field("CityId", &Entry::CityId)
      .Field("Type", &Entry::Type)
      .Field("Id", &Entry::Id)
      .Field("Level", &Entry::Level)
      .Field("Price", &Entry::Price)
      .Field("Id2", &Entry::Id2)
      .Field("Value", &Entry::Value)
      .Field("Time", &Entry::Time)
      .Field("Count", &Entry::Count)
      .Field("Specials", &Entry::Specials)
      .Field("LockedUntil", &Entry::LockedUntil)
      .Field("RestaurantName", &Entry::RestaurantName);
  Record<DishNameData>(registry, "DishNameData")
      .Field("DishIdentifier", &DishNameData::DishIdentifier)
      .Field("NameToDisplay", &DishNameData::NameToDisplay);
  // The city field is spelled cityId here and in the special customer record, but CityId in the
  // dish record.
  Record<CustomersOfCity>(registry, "CustomersOfCity")
      .Field("cityId", &CustomersOfCity::cityId)
      .Field("customers", &CustomersOfCity::customers);
  using Special = SerializableSpecialCustomer;
  // Two kinds of choice stand side by side: type is a registered enumeration, while Behaviour
  // stays plain text.
  Record<Special>(registry, "SerializableSpecialCustomer")
      .Field("cityId", &Special::cityId)
      .Field("Appearance", &Special::Appearance)
      .Field("type", &Special::type)
      .Field("Behaviour", &Special::Behaviour)
      .Field("LandmarkName", &Special::LandmarkName)
      .Field("CityStarsId", &Special::CityStarsId);
  using SkillLevel = SerializableCustomerSkillLevel;
  Record<SkillLevel>(registry, "SerializableCustomerSkillLevel")
      .Field("Behaviour", &SkillLevel::Behaviour)
      .Field("Level", &SkillLevel::Level)
      .Field("AppearanceChancePercent", &SkillLevel::AppearanceChancePercent)
      .Field("BonusTime", &SkillLevel::BonusTime)
      .Field("WaitingForOrder", &SkillLevel::WaitingForOrder)
      .Field("Amount", &SkillLevel::Amount);
  Record<SerializableSkillDescription>(registry, "SerializableSkillDescription")
      .Field("Behaviour", &SerializableSkillDescription::Behaviour)
      .Field("Description", &SerializableSkillDescription::Description)
      .Field("Icon", &SerializableSkillDescription::Icon);
  Record<UpgradeRecommendations>(registry, "UpgradeRecommendations")
      .Field("UpgradeId", &UpgradeRecommendations::UpgradeId)
      .Field("Level1", &UpgradeRecommendations::Level1)
      .Field("Level2", &UpgradeRecommendations::Level2)
      .Field("Level3", &UpgradeRecommendations::Level3);

  // The shared base goes in ahead of the sections that inherit from it. A new section needs its
  // own line here as well as a Describe.
  registry.Add<LegacyConfigSection>();
  registry.Add<DishesConfig>();
  registry.Add<DishesNamesConfig>();
  registry.Add<CustomersConfig>();
  registry.Add<SpecialCustomerSkillConfig>();
  registry.Add<SkillDescriptionsConfig>();
  registry.Add<RecommendedUpgradesConfig>();
}

}  // namespace Simmerak::Legacy
