/*
 * Turns the CSV tables into generated config nodes, checking their rows against the ids the config
 * defines. BakeTables merges the config, installs it through a ContentScope, collects the KnownIds
 * and picks a bake function by file name. Each bake function imports its rows, checks them and
 * returns them as JSON text. The scope replaces shared state, the type registry in use and the
 * config slot, so it has to outlive the reading and baking. The first problem found throws and no
 * nodes are returned.
 */
#include "bake/TableBaker.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "bake/ConfigBaker.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "game/config/CsvImporters.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/DishesConfig.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelData.h"
#include "game/config/RegisterTypes.h"
#include "game/config/Restaurants.h"

namespace Bake {

namespace fs = std::filesystem;
using namespace Simmerak::Data;

namespace {

// Matched exactly against the file name; a CSV with any other name fails the bake.
constexpr const char* LevelsTable = "levels.csv";
constexpr const char* RecommendationsTable = "recommendations.csv";
constexpr const char* PricesTable = "prices.csv";
// The spawn interval leaves the first customer's offsets and the closing seconds out.
constexpr int MinimumPlayTime = 6;

// Binary mode hands the importers the bytes as stored, with no line-ending translation.
std::string ReadWhole(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw ConfigSourceError(fmt::format("{}: cannot be read", file.generic_string()));
  std::stringstream buffer;
  buffer << stream.rdbuf();
  return buffer.str();
}

// Being noreturn lets Imported end its catch block with this call although it must return a value.
[[noreturn]] void Fail(const std::string& origin, std::size_t line, const std::string& what) {
  throw ConfigSourceError(fmt::format("{}:{}: {}", origin, line, what));
}

/// The ids the hand-written nodes define, read through the game's own readers.
struct KnownIds {
  std::set<std::string> restaurants;
  // Has an entry for each id in restaurants, even one without items, so at() succeeds once the
  // restaurant is known to exist.
  std::map<std::string, std::set<std::string>> itemsByRestaurant;  // item tokens
  std::set<std::string> devices;                                   // full ids without level
  std::set<std::string> ingredients;

  // Takes a full id with its level, as the price table writes it, and strips the level because the
  // sets hold ids without one.
  bool IsItem(const std::string& fullId) const {
    const std::string bare = IdUtility::StripItemLevel(fullId);
    return devices.contains(bare) || ingredients.contains(bare);
  }
};

/// Loads the merged document with the game's types for the duration of the table step.
class ContentScope {
 public:
  // The types are registered before the config is built from them, and the config exists before
  // the slot points at it.
  explicit ContentScope(const std::string& document) {
    ::Engine::RegisterTypes(registry);
    Tarvello::RegisterKernelTypes(registry);
    RegisterTypes(registry);
    Tarvello::TypeRegistry::Use(registry);
    auto tree = Tarvello::Json::GetPropertyTreeFromJson(document);
    config = std::make_unique<Tarvello::Config>(registry, *tree);
    // Kept before the slot is overwritten, so the destructor can put it back.
    previous = Tarvello::Core::GetConfig();
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
  }
  // Runs before the members are destroyed, so the slot no longer points at this config when it is
  // freed. The type registry goes back to the global one, not to a remembered one.
  ~ContentScope() {
    Tarvello::Core::SetSlot("Tarvello.Config", previous);
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }
  // The slot holds a pointer to this object's config, and restoring it must happen once.
  ContentScope(const ContentScope&) = delete;
  ContentScope& operator=(const ContentScope&) = delete;

  template <typename T>
  std::string Serialize(const T& value) const {
    // The registry looks the type up by typeid, so T has to be registered; the callers pass whole
    // row lists.
    return Tarvello::Json::SerializeToString(registry.Require(typeid(T)), &value);
  }

  // Goes through the game's static config lookups, so it depends on this scope being installed. A
  // restaurant id found in several nodes collects its items in one set.
  KnownIds Read() const {
    KnownIds known;
    DishProcessorsCoreConfig devices;
    devices.Initialize({});
    DishesCoreConfig dishes;
    dishes.Initialize({});
    for (const auto& node : ConfigNodes::RestaurantsConfigNode::FindAllConfigs()) {
      for (const auto& restaurant : node->restaurantsData) {
        known.restaurants.insert(restaurant.id);
        // Indexing creates the entry even when the loops below add nothing.
        auto& items = known.itemsByRestaurant[restaurant.id];
        for (const std::string& device : devices.GetDishProcessorIdsForRestaurant(restaurant.id)) {
          // The full id serves the price check, the id without its prefix the per-restaurant
          // checks of the other two tables.
          known.devices.insert(device);
          items.insert(IdUtility::StripPrefixData(device));
        }
        for (const std::string& ingredient : dishes.GetIngredientIdsForRestaurant(restaurant.id)) {
          known.ingredients.insert(ingredient);
          items.insert(IdUtility::StripPrefixData(ingredient));
        }
      }
    }
    return known;
  }

 private:
  // Declared before config so that it is destroyed after it, since the config is built on this
  // registry.
  Base::Registry registry;
  std::unique_ptr<Tarvello::Config> config;
  Tarvello::Config* previous = nullptr;
};

// Importers report trouble in two ways, by filling the diagnostics or by throwing CsvImportError;
// both become one error with origin and line. Of several collected problems the first is reported.
template <typename Import>
auto Imported(const std::string& origin, Import import) {
  CsvDiagnostics diagnostics;
  try {
    auto records = import(diagnostics);
    if (!diagnostics.problems.empty())
      Fail(origin, diagnostics.problems.front().line, diagnostics.problems.front().message);
    return records;
  } catch (const CsvImportError& error) {
    Fail(origin, error.Line(), error.what());
  }
}

// Escapes before adding the quotes; the other way round the enclosing quotes would be escaped too.
std::string Quoted(const std::string& text) {
  return Tarvello::Json::Enquote(Tarvello::Json::Escape(text));
}

// The importer fills lines in step with the rows, so lines[i] is the source line of levels[i] in
// each error below.
GeneratedNode BakeLevels(const ContentScope& scope, const fs::path& file, const std::string& origin,
                         const KnownIds& known) {
  const std::string text = ReadWhole(file);
  std::string version;
  std::vector<std::size_t> lines;
  auto levels = Imported(origin, [&](CsvDiagnostics& diagnostics) {
    return LevelsCsvDeserializer::DeserializeLevelsData(text, version, lines, &diagnostics);
  });
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelDataExternal& stage = levels[i];
    if (!known.restaurants.contains(stage.restaurantId))
      Fail(origin, lines[i], fmt::format("unknown restaurant \"{}\"", stage.restaurantId));
    // Only whether the text parses matters here; the parsed goal is dropped and the row keeps its
    // text.
    RestaurantGameGoal goal;
    if (!LevelData::TryParseGoalType(stage.goalType, goal))
      Fail(origin, lines[i],
           fmt::format("goal type \"{}\" is none of Customer, Dish, Cash, Likes", stage.goalType));
    if (stage.customersCount <= 0) Fail(origin, lines[i], "a stage needs customers");
    // The limit itself is refused: 6 seconds fails, 7 passes.
    if (stage.playTime <= MinimumPlayTime)
      Fail(origin, lines[i], fmt::format("a stage plays more than {} seconds", MinimumPlayTime));
    // With 10 customers, 10 to 30 orders pass, while 9 and 31 fail.
    if (stage.ordersPlaced < stage.customersCount || stage.ordersPlaced > 3 * stage.customersCount)
      Fail(origin, lines[i], "orders_placed lies between customer_count and three times it");
    const auto& items = known.itemsByRestaurant.at(stage.restaurantId);
    // Ids are looked up within the stage's own restaurant, so an item that only another restaurant
    // has is refused.
    for (const std::string& id : stage.throughputIds)
      if (!items.contains(id))
        Fail(origin, lines[i],
             fmt::format("throughput \"{}\" is no device or ingredient of {}", id,
                         stage.restaurantId));
  }
  // The JSON is joined by hand, so the version needs quoting while the serialized levels go in as
  // they are.
  return {"LevelsConfig",
          "{\"dataVersion\":" + Quoted(version) + ",\"levels\":" + scope.Serialize(levels) + "}",
          origin};
}

// Follows the same steps as BakeLevels, but each row lists several items, and one that its
// restaurant lacks fails the whole table.
GeneratedNode BakeRecommendations(const ContentScope& scope, const fs::path& file,
                                  const std::string& origin, const KnownIds& known) {
  const std::string text = ReadWhole(file);
  std::vector<std::size_t> lines;
  auto rows = Imported(origin, [&](CsvDiagnostics& diagnostics) {
    return UpgradeRecommendationsCsvDeserializer::DeserializeRecommendationsData(text, lines,
                                                                                 &diagnostics);
  });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!known.restaurants.contains(rows[i].restaurantId))
      Fail(origin, lines[i], fmt::format("unknown restaurant \"{}\"", rows[i].restaurantId));
    const auto& items = known.itemsByRestaurant.at(rows[i].restaurantId);
    for (const LeveledItemData& item : rows[i].itemLevels)
      if (!items.contains(item.itemId))
        Fail(origin, lines[i],
             fmt::format("\"{}\" is no device or ingredient of {}", item.itemId,
                         rows[i].restaurantId));
  }
  return {"UpgradeRecommendationsConfig", "{\"data\":" + scope.Serialize(rows) + "}", origin};
}

// Prices belong to no restaurant, so ids are checked against the devices and ingredients of all of
// them.
GeneratedNode BakePrices(const ContentScope& scope, const fs::path& file, const std::string& origin,
                         const KnownIds& known) {
  const std::string text = ReadWhole(file);
  std::vector<std::size_t> lines;
  auto rows = Imported(origin, [&](CsvDiagnostics& diagnostics) {
    return UpgradeExternalCsvDeserializer::DeserializeUpgradesData(text, lines, &diagnostics);
  });
  std::set<std::string> seen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& id = rows[i].itemId;
    std::int32_t level = 0;
    // The level is parsed just to prove the id carries one; its value is not used.
    if (!IdUtility::TryGetItemLevel(id, level))
      Fail(origin, lines[i], fmt::format("\"{}\" names no item level", id));
    if (!known.IsItem(id)) Fail(origin, lines[i], fmt::format("unknown item \"{}\"", id));
    // Compares the id with its level, so one item may be priced at several levels but each level
    // once.
    if (!seen.insert(id).second) Fail(origin, lines[i], fmt::format("\"{}\" is priced twice", id));
  }
  return {"UpgradesExternalConfig", "{\"upgradesData\":" + scope.Serialize(rows) + "}", origin};
}

}  // namespace

// A missing folder or one without CSV files yields no nodes, and the config is then not merged at
// all.
std::vector<GeneratedNode> BakeTables(const fs::path& tables, const fs::path& config) {
  std::vector<GeneratedNode> nodes;
  std::error_code error;
  // The error_code overload reports a missing folder as false instead of throwing.
  if (!fs::is_directory(tables, error)) return nodes;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(tables))
    if (entry.is_regular_file() && entry.path().extension() == ".csv")
      files.push_back(entry.path());
  // Directory order is unspecified; sorting fixes the order of the nodes and which table's error
  // comes first.
  std::sort(files.begin(), files.end());
  if (files.empty()) return nodes;

  // Must come before Read and stay alive through the loop, where the bake functions serialize with
  // its registry.
  ContentScope scope(MergeConfig(config));
  const KnownIds known = scope.Read();
  const fs::path base = tables.parent_path();
  for (const fs::path& file : files) {
    // Relative to the parent, so errors keep the folder's name, as in "tables/prices.csv:7: ..."
    // for a folder called tables.
    const std::string origin = fs::relative(file, base).generic_string();
    const std::string name = file.filename().string();
    if (name == LevelsTable)
      nodes.push_back(BakeLevels(scope, file, origin, known));
    else if (name == RecommendationsTable)
      nodes.push_back(BakeRecommendations(scope, file, origin, known));
    else if (name == PricesTable)
      nodes.push_back(BakePrices(scope, file, origin, known));
    else
      Fail(origin, 1, "no importer reads this table");
  }
  return nodes;
}

}  // namespace Bake
