#include "drive/GameParts.h"

#include <algorithm>

#include "app/Application.h"
#include "app/GameState.h"
#include "app/ScreenHolds.h"
#include "drive/KitchenAutoplay.h"
#include "drive/LessonMarks.h"
#include "drive/ScreenFit.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/states/IStateService.h"
#include "framework/states/StatesConfig.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/ui/city/UICitySelectionPanel.h"

namespace Drive {

namespace {

/// Asks the state machine for the state of that identifier, as a developer's patch of the states
/// node would start it; an error text for an identifier the node does not list.
std::string EnterNamedState(const std::string& name) {
  Tarvello::States::IStateService* states = Tarvello::Core::States();
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  if (!states || !config) return "the game's states are not running";
  using Node = Tarvello::States::StatesConfigNode;
  auto node = config->GetConfigNode<Node>(Node::ConfigKey);
  const bool listed =
      node && std::any_of(node->states.begin(), node->states.end(),
                          [&](const auto& state) { return state.identifier == name; });
  if (!listed) return "no state is called " + name;
  if (states->IsSwitchingState()) return "the game is between states";
  states->SwitchState(name);
  return {};
}

/// Shows the window registered under that key, as the game would; an error text for a key no
/// loaded window has.
std::string OpenNamedWindow(const std::string& key) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) return "the game's windows are not running";
  if (!ui->GetWindow(key)) return "no window is called " + key;
  ui->ShowWindow(key);
  return {};
}

/// Once the city on screen is done, the first open city, in the order the cities open, that has
/// levels left, with the path of its card's travel button on the city selection.
std::optional<Destination> NextCity(std::string& why) {
  Simmerak::Flow::IGameplayModule* gameplay = Simmerak::Modules::Modules::Gameplay();
  Simmerak::Data::Configuration* configuration = Simmerak::Data::Configuration::Current();
  const std::string here = gameplay ? gameplay->CurrentCityId() : std::string();
  if (!configuration || !configuration->Cities() || here.empty()) {
    why = "no city's map is on screen";
    return std::nullopt;
  }
  Simmerak::Data::ICitiesConfig& cities = *configuration->Cities();
  // A player goes on once the city on screen is done.
  if (const auto data = cities.GetCityData(here);
      data && data->GetCompletedLevelCount() < data->GetLevelCount()) {
    why = here + " still has levels left to win";
    return std::nullopt;
  }
  std::string city;
  for (const std::string& id : cities.CitiesUnlockOrder()) {
    const auto data = cities.GetCityData(id);
    if (id == here || !data || !data->IsUnlocked()) continue;
    if (data->GetCompletedLevelCount() < data->GetLevelCount()) {
      city = id;
      break;
    }
  }
  if (city.empty()) {
    why = "no open city has levels left to win";
    return std::nullopt;
  }
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* selection = ui ? ui->GetWindow<Simmerak::UI::UICitySelectionPanel>() : nullptr;
  if (selection)
    for (const auto& card : selection->uiCitySelectionControls)
      if (card && card->cityId == city && card->loadCityButton)
        return Destination{city, card->loadCityButton->Object().Path()};
  why = "the city selection has no card for " + city;
  return std::nullopt;
}

}  // namespace

EngineParts GameParts(App::Application& game, Base::VirtualClock& clock,
                      std::function<void()> step) {
  if (!step) step = [&game] { game.Step(); };
  EngineParts parts{game.Window(),
                    game.Scenes(),
                    game.Frame(),
                    clock,
                    std::move(step),
                    [&game](const std::string& file) -> std::optional<std::string> {
                      try {
                        game.Draw();
                        game.Renderer().SaveScreenshot(file);
                      } catch (const std::exception& error) {
                        return std::string(error.what());
                      }
                      return std::nullopt;
                    }};
  parts.http = &game.Http();
  parts.state = [] { return App::DescribeGameState(); };
  parts.autoplay = [](EngineDriveHost& host, int stages, const std::string& until,
                      std::ostream& output) {
    return AutoplayKitchen(host, stages, until, output);
  };
  parts.hint = [](EngineDriveHost& host) { return LessonTarget(host); };
  parts.marks = [](EngineDriveHost& host, const std::string& target, std::ostream& output) {
    return CheckLessonMarks(host, target, output);
  };
  parts.fit = [](EngineDriveHost& host, std::ostream& output) {
    return CheckScreenFit(host, output);
  };
  parts.resources = &game.Resources();
  parts.events = &game.Events();
  parts.holds = [] { return App::DescribeScreenHolds(); };
  parts.nextCity = [](std::string& why) { return NextCity(why); };
  parts.enter = [](const std::string& name) { return EnterNamedState(name); };
  parts.open = [](const std::string& key) { return OpenNamedWindow(key); };
  return parts;
}

}  // namespace Drive
