/*
 * Turns the flat lists of the legacy configuration into the grouped objects the kitchen works
 * with. On Awake the manager publishes itself as Instance and builds the skills, then the special
 * customers that share them; the dish queries read their section anew on each call. Rows are
 * grouped by comparing neighbours, so their order in the data matters. Missing sections and
 * unknown names are logged, and the caller gets an empty, partial or fallback result.
 */
#include "game/legacy/config/ConfigManager.h"

#include "framework/kernel/Log.h"

namespace Simmerak::Legacy {

namespace {

void ConfigurationError(const std::string& text) {
  Tarvello::Log::Error("Legacy kitchen configuration: " + text);
}

/// The section's list, or null after an error naming the section when the document lacks it.
/// Without any document (a scene built only to be checked, as the bake does) there is nothing
/// to read and nothing wrong with the data, so nothing is reported.
template <typename List>
const List* Required(const List* list, const char* section) {
  // A list that is present does not prove the document had the section, so the key is checked as
  // well.
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  if (!config) return nullptr;
  if (list && config->ContainsPropertyTreeKey(section)) return list;
  ConfigurationError(std::string("the section \"") + section + "\" is missing");
  return nullptr;
}

}  // namespace

// The type is written with Legacy:: because inside the class the plain name means this method. The
// four accessors below do the same.
std::shared_ptr<Legacy::CustomersConfig> ConfigManager::CustomersConfig() const {
  return GetConfig<Legacy::CustomersConfig>(Legacy::CustomersConfig::ConfigKey);
}
std::shared_ptr<Legacy::DishesConfig> ConfigManager::DishesConfig() const {
  return GetConfig<Legacy::DishesConfig>(Legacy::DishesConfig::ConfigKey);
}
std::shared_ptr<Legacy::DishesNamesConfig> ConfigManager::DishesNamesConfig() const {
  return GetConfig<Legacy::DishesNamesConfig>(Legacy::DishesNamesConfig::ConfigKey);
}
std::shared_ptr<Legacy::SpecialCustomerSkillConfig> ConfigManager::SpecialCustomerSkillConfig()
    const {
  return GetConfig<Legacy::SpecialCustomerSkillConfig>(
      Legacy::SpecialCustomerSkillConfig::ConfigKey);
}
std::shared_ptr<Legacy::SkillDescriptionsConfig> ConfigManager::SkillDescriptionsConfig() const {
  return GetConfig<Legacy::SkillDescriptionsConfig>(Legacy::SkillDescriptionsConfig::ConfigKey);
}

void ConfigManager::Awake() {
  Instance = this;
  Build();
}

// Skills come first because BuildSpecialCustomers looks them up in the finished list.
void ConfigManager::Build() {
  BuildSkills();
  BuildSpecialCustomers();
}

// Takes the first row whose Behaviour is the name of the type. A missing section, a missing row or
// an unknown icon is logged and gives no value, which makes BuildSkills stop.
std::optional<CustomerSkillDescription> ConfigManager::DescribeSkill(CustomerSkillType type) const {
  auto section = SkillDescriptionsConfig();
  const auto* descriptions = Required(section ? &section->Descriptions : nullptr,
                                      Legacy::SkillDescriptionsConfig::ConfigKey);
  if (!descriptions) return std::nullopt;
  for (const SerializableSkillDescription& entry : *descriptions) {
    if (entry.Behaviour != NameOf(type)) continue;
    auto icon = ParseCustomerSkillIcon(entry.Icon);
    if (!icon) {
      ConfigurationError("\"" + entry.Icon + "\" is no skill icon");
      return std::nullopt;
    }
    return CustomerSkillDescription{entry.Description, *icon};
  }
  ConfigurationError("the skill " + std::string(NameOf(type)) + " has no description");
  return std::nullopt;
}

void ConfigManager::BuildSkills() {
  skills.clear();
  auto section = SpecialCustomerSkillConfig();
  const auto* entries =
      Required(section ? &section->Skills : nullptr, Legacy::SpecialCustomerSkillConfig::ConfigKey);
  if (!entries) return;
  std::shared_ptr<CustomerSkill> last;
  for (const SerializableCustomerSkillLevel& entry : *entries) {
    // A new skill begins when the name differs from the row before. Rows A, A, B give A with two
    // levels and B with one, while A, B, A would give three skills.
    if (!last || NameOf(last->Behaviour) != entry.Behaviour) {
      auto type = ParseCustomerSkillType(entry.Behaviour);
      if (!type) {
        ConfigurationError("\"" + entry.Behaviour + "\" is no customer skill");
        // Stops the build but keeps the skills finished so far.
        return;
      }
      auto description = DescribeSkill(*type);
      if (!description) return;
      last = std::make_shared<CustomerSkill>();
      last->Behaviour = *type;
      last->Description = *description;
      skills.push_back(last);
    }
    // The list already holds this same object through its shared pointer, so levels added now show
    // up there too.
    last->SkillLevels.push_back(CustomerSkillLevel{entry.AppearanceChancePercent, entry.BonusTime,
                                                   entry.WaitingForOrder, entry.Amount});
  }
}

void ConfigManager::BuildSpecialCustomers() {
  specialCustomersOfCities.clear();
  auto section = CustomersConfig();
  const auto* entries =
      Required(section ? &section->Customers : nullptr, Legacy::CustomersConfig::ConfigKey);
  if (!entries) return;
  for (const SerializableSpecialCustomer& entry : *entries) {
    // Cities are grouped by runs as well: a city whose rows are split by another city gets two
    // entries.
    if (specialCustomersOfCities.empty() || specialCustomersOfCities.back().CityId != entry.cityId)
      specialCustomersOfCities.push_back(SpecialCustomersOfCity{entry.cityId, {}});
    SpecialCustomer customer;
    customer.CityId = entry.cityId;
    customer.CityStarsId = entry.CityStarsId;
    customer.Type = entry.type;
    customer.Appearance = entry.Appearance;
    customer.LandmarkName = entry.LandmarkName;
    // The customer shares the skill object instead of copying it. When no skill matches, Skill
    // keeps its initial value and nothing is logged.
    for (const auto& skill : skills)
      if (NameOf(skill->Behaviour) == entry.Behaviour) {
        customer.Skill = skill;
        break;
      }
    specialCustomersOfCities.back().SpecialCustomers.push_back(std::move(customer));
  }
}

// Falls back to the identifier itself, so the caller has something to show even without a name.
std::string ConfigManager::GetDishName(const std::string& dishIdentifier) const {
  auto section = DishesNamesConfig();
  const auto* names =
      Required(section ? &section->DishNames : nullptr, Legacy::DishesNamesConfig::ConfigKey);
  if (names)
    for (const DishNameData& entry : *names)
      if (entry.DishIdentifier == dishIdentifier) return entry.NameToDisplay;
  return dishIdentifier;
}

// Splits the matching rows into descriptions, a new one starting at the first generator after a
// row of another type. Generator, generator, other, generator gives two descriptions, with three
// cells and one.
std::vector<DescriptionRef> ConfigManager::GetDishesDescriptions(
    const std::string& cityId, const std::string& restaurantName) const {
  std::vector<DescriptionRef> result;
  auto section = DishesConfig();
  const auto* entries =
      Required(section ? &section->Descriptions : nullptr, Legacy::DishesConfig::ConfigKey);
  if (!entries) return result;
  bool previousWasGenerator = false;
  for (const SerializableDishDescriptionEntry& entry : *entries) {
    // Rows of other restaurants are skipped before previousWasGenerator is touched, so they do not
    // break up a group.
    if (entry.CityId != cityId || entry.RestaurantName != restaurantName) continue;
    auto type = ParseCellType(entry.Type);
    if (!type) {
      ConfigurationError("\"" + entry.Type + "\" of " + entry.Id + " is no cell type");
      return result;
    }
    const bool generator = *type == eCellType::Generator;
    if (generator && !previousWasGenerator)
      result.push_back(std::make_shared<UniversalDescription>());
    // Without a leading generator there is no description to put the cell in, and back() on an
    // empty list would be undefined.
    if (result.empty()) {
      ConfigurationError("the dishes of " + restaurantName + " start with " + entry.Id +
                         ", not with a generator");
      return result;
    }
    result.back()->Cells.push_back(
        UniversalDescriptionCell{*type, entry.Id, entry.Level, entry.Price, entry.Id2, entry.Value,
                                 entry.Time, entry.Count, entry.Specials, entry.LockedUntil});
    previousWasGenerator = generator;
  }
  return result;
}

// Sums the prices over the restaurant's rows, so 100 and 250 give 350. Rows are matched by
// restaurant name alone, and a missing section gives 0.
float ConfigManager::GetRestaurantUpgradeTotalSum(const std::string& restaurantName) const {
  auto section = DishesConfig();
  const auto* entries =
      Required(section ? &section->Descriptions : nullptr, Legacy::DishesConfig::ConfigKey);
  float sum = 0;
  if (entries)
    for (const SerializableDishDescriptionEntry& entry : *entries)
      if (entry.RestaurantName == restaurantName) sum += static_cast<float>(entry.Price);
  return sum;
}

// The first row with the id decides; an empty string means none was found.
std::string ConfigManager::GetRestaurantNameOfDish(const std::string& id) const {
  auto section = DishesConfig();
  const auto* entries =
      Required(section ? &section->Descriptions : nullptr, Legacy::DishesConfig::ConfigKey);
  if (entries)
    for (const SerializableDishDescriptionEntry& entry : *entries)
      if (entry.Id == id) return entry.RestaurantName;
  return {};
}

// Searches the grouped cells, so rows after one that stopped GetDishesDescriptions are not found.
// The result is -1 when no cell has both the id and the level.
int ConfigManager::GetDishLockedUntil(const std::string& cityId, const std::string& restaurantName,
                                      const std::string& dishId, int level) const {
  for (const DescriptionRef& description : GetDishesDescriptions(cityId, restaurantName))
    for (const UniversalDescriptionCell& cell : description->Cells)
      if (cell.Id == dishId && cell.Level == level) return cell.LockedUntil;
  return -1;
}

}  // namespace Simmerak::Legacy
