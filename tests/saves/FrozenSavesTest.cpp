#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "app/GameState.h"
#include "app/SettledStep.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/MainThread.h"
#include "engine/platform/ScratchFolder.h"
#include "framework/kernel/Core.h"
#include "framework/store/IStoreService.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradesConfig.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"

namespace App {
namespace {

namespace fs = std::filesystem;

/// A save's figures by name ("coins sf", "stages sf.r1_pancakes_cafe", ...), each as text.
using Figures = std::map<std::string, std::string>;

/// What the save records hold once a game has loaded it: coins per city, gems and lives, the
/// won stages, highest won level and every upgrade bought of each restaurant, every store item
/// owned or counted, and the food festival's start. Only what is there is named, so a figure that
/// goes missing reads as absent.
Figures LoadedFigures() {
  Figures figures;
  Simmerak::Save::SaveData* save = Simmerak::Save::Current();
  Simmerak::Data::Configuration* configuration = Simmerak::Data::Configuration::Current();
  if (!save || !configuration || !configuration->Cities()) return figures;
  const Simmerak::Save::ItemsSave& items = save->Items();
  const Simmerak::Save::RestaurantsSave& restaurants = save->Restaurants();
  const Simmerak::Save::UnlockedContentSave& unlocked = save->UnlockedContent();
  figures["gems"] = std::to_string(items.HardCurrency());
  figures["lives"] = std::to_string(items.Lives());
  for (const std::string& city : configuration->Cities()->AllCitiesIds()) {
    if (const int coins = items.GetSoftCurrencyCount(city); coins != 0)
      figures["coins " + city] = std::to_string(coins);
    const auto data = configuration->Cities()->GetCityData(city);
    if (!data) continue;
    for (const auto& restaurant : data->RestaurantsData()) {
      const std::string& id = restaurant->Id();
      if (const int won = restaurants.GetCompletedStagesCountForRestaurant(id); won != 0) {
        figures["stages " + id] = std::to_string(won);
        figures["levels " + id] =
            std::to_string(restaurants.GetHighestCompletedLevelInRestaurant(id) + 1);
      }
      if (configuration->Upgrades()) {
        for (const std::string& upgrade :
             configuration->Upgrades()->GetPossibleUpgradesForRestaurantId(id))
          if (unlocked.IsUnlocked(upgrade)) figures["upgrade " + upgrade] = "bought";
      }
    }
  }
  if (RuvexStore::IStoreService* store = Tarvello::Core::Store()) {
    for (const std::string& id : store->GetAllItemIDs()) {
      if (store->IsItemPurchased(id)) {
        figures["owned " + id] = store->IsItemPurchasedForRealMoney(id) ? "paid" : "yes";
      } else if (const int count = store->GetItemCount(id); count != 0) {
        figures["count " + id] = std::to_string(count);
      }
    }
  }
  if (items.SpecialCoinsPackBought()) figures["special-coins-pack"] = "yes";
  const Base::DateTime festival = save->FoodFestival().GetCurrentFestivalStartTime();
  if (festival.Ticks() != 0) figures["festival-start"] = festival.ToString("s");
  return figures;
}

/// One kept save: its folder, the moment it was made and the figures written down beside it.
struct FrozenSave {
  fs::path folder;
  Base::DateTime made;
  Figures figures;
};

/// Reads `figures` in a save's folder: a line `made ISO-8601`, then one figure a line, its
/// name's words then its value; `#` starts a comment.
FrozenSave ReadFrozenSave(const fs::path& folder) {
  FrozenSave save{folder, {}, {}};
  std::ifstream file(folder / "figures");
  if (!file) throw std::runtime_error((folder / "figures").string() + ": cannot be read");
  std::string line;
  bool dated = false;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto last = line.rfind(' ');
    if (last == std::string::npos) throw std::runtime_error("figures: no value in: " + line);
    const std::string name = line.substr(0, last), value = line.substr(last + 1);
    if (name == "made") {
      if (!Base::DateTime::TryParse(value, save.made))
        throw std::runtime_error("figures: not a time: " + value);
      dated = true;
    } else {
      save.figures[name] = value;
    }
  }
  if (!dated) throw std::runtime_error((folder / "figures").string() + ": no line `made TIME`");
  return save;
}

std::string Listed(const Figures& figures) {
  std::ostringstream out;
  for (const auto& [name, value] : figures) out << name << ' ' << value << '\n';
  return out.str();
}

/// Saves made by earlier builds, kept under tests/saves/frozen and never remade: today's game
/// must load each with its progress whole. The game starts, headless, on a copy of the save at
/// the moment the save was made (so no day turns over and no event ends on the way in) and is
/// stepped until the map shows; then every figure written down when the save was frozen must
/// read the same.
class FrozenSaves : public ::testing::TestWithParam<const char*> {};

TEST_P(FrozenSaves, LoadWithTheirProgressWhole) {
  const FrozenSave frozen = ReadFrozenSave(fs::path(SIMMERAK_FROZEN_SAVES) / GetParam());
  ASSERT_FALSE(frozen.figures.empty()) << "no figures for " << GetParam();
  Engine::Testing::ScratchFolder data;
  fs::copy(frozen.folder, data.Path(), fs::copy_options::recursive);
  fs::remove(data / "figures");

  Base::VirtualClock clock(frozen.made.Ticks());
  Base::ScopedClock useClock(clock);
  Options options;
  options.headless = true;
  options.size = {1280, 720};
  options.dataDir = data.Path();
  options.content = SIMMERAK_CONTENT;
  options.drawEachFrame = false;
  Application game(options);
  const auto onMap = [] {
    return DescribeGameState().find(R"("state":"CityState")") != std::string::npos;
  };
  for (int frame = 0; frame < 3000 && !onMap(); ++frame) {
    Base::MainThread::WaitForPosted(5);
    Testing::SettledStep(game, clock);
  }
  ASSERT_TRUE(onMap()) << "the save did not load to the map: " << DescribeGameState();

  const Figures loaded = LoadedFigures();
  for (const auto& [name, value] : frozen.figures) {
    const auto found = loaded.find(name);
    EXPECT_EQ(found == loaded.end() ? "(absent)" : found->second, value)
        << GetParam() << ": " << name;
  }
  if (HasFailure())
    ADD_FAILURE() << "what the game loaded from " << GetParam() << ":\n" << Listed(loaded);
}

INSTANTIATE_TEST_SUITE_P(EarlierBuilds, FrozenSaves,
                         ::testing::Values("new", "festival", "middle", "late"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace App
