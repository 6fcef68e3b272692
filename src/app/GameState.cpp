/*
 * Builds the JSON snapshot by asking the state, UI, gameplay, data and tutorial services in turn.
 * Most answers land in optionals that start empty, and a service that is not there leaves its own
 * empty, so a call early in start-up still gives a complete object, with nulls and an empty window
 * list. The modules are asked only once they report themselves initialized. The gameplay step must
 * run before the data step, because the coins are looked up under the city it found.
 */
#include "app/GameState.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tutorial/ITutorialModule.h"

namespace App {

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be taken for a control
    // character below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += fmt::format("\\u{:04x}", byte);
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string Text(const std::optional<std::string>& text) {
  return text ? Quoted(*text) : std::string("null");
}

std::string Number(const std::optional<int>& number) {
  return number ? std::to_string(*number) : std::string("null");
}

}  // namespace

std::string DescribeGameState() {
  std::optional<std::string> state, city, restaurant, tutorial, special;
  std::optional<int> level, stage, coins, gems, lives;
  std::vector<std::string> windows;

  if (Tarvello::States::IStateService* states = Tarvello::Core::States()) {
    if (Tarvello::States::IState* current = states->CurrentState()) state = current->Identifier();
  }
  if (Tarvello::UI::IUIService* ui = Tarvello::Core::UI()) {
    for (Tarvello::UI::Window* window : ui->GetWindows())
      if (window && window->IsVisible()) windows.push_back(window->Key());
  }
  if (Simmerak::Modules::Modules::Initialized()) {
    if (Simmerak::Flow::IGameplayModule* gameplay = Simmerak::Modules::Modules::Gameplay()) {
      auto* current = gameplay->CurrentRestaurant();
      // With neither a restaurant nor a city the id is not read, so city stays null and, further
      // down, coins too.
      if (current || gameplay->CurrentCity()) {
        if (const std::string id = gameplay->CurrentCityId(); !id.empty()) city = id;
      }
      if (current) {
        restaurant = current->Data().Id;
        if (const std::string& id = current->CurrentSettings().specialClientId; !id.empty())
          special = id;
        if (current->HasGame()) {
          // Reported counting from one: index 0 is level 1. The same goes for the stage.
          level = current->Game().LevelData->LevelIndex() + 1;
          stage = current->Game().LevelData->StageIndex() + 1;
        }
      }
    }
    if (Simmerak::Modules::IDataModule* data = Simmerak::Modules::Modules::Data()) {
      if (Simmerak::Save::SaveData* save = data->SaveData()) {
        const Simmerak::Save::ItemsSave& items = save->Items();
        if (city) coins = items.GetSoftCurrencyCount(*city);  // coins are kept per city
        gems = items.HardCurrency();
        lives = items.Lives();
      }
    }
    if (Simmerak::Tutorial::ITutorialModule* tutorials = Simmerak::Modules::Modules::Tutorial()) {
      if (const auto type = tutorials->GetCurrentTutorialType();
          type != Simmerak::Data::TutorialType::None)
        tutorial = std::string(Simmerak::Data::TutorialTypeName(type));
    }
  }

  std::string list;
  for (const std::string& key : windows) list += (list.empty() ? "" : ",") + Quoted(key);
  // Doubled braces are literal ones to fmt. The arguments follow the order of the keys in the
  // text, so a new field must be added at the same place in both.
  return fmt::format(
      R"({{"state":{},"city":{},"restaurant":{},"level":{},"stage":{},"coins":{},"gems":{},)"
      R"("lives":{},"tutorial":{},"windows":[{}],"special":{}}})",
      Text(state), Text(city), Text(restaurant), Number(level), Number(stage), Number(coins),
      Number(gems), Number(lives), Text(tutorial), list, Text(special));
}

}  // namespace App
