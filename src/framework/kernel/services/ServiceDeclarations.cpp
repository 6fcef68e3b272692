/*
 * Supplies ordering declarations by implementation name from one table that starts with the
 * framework's own services and can be extended at run time. An empty list and `std::nullopt` mean
 * different things: the first declares that nothing is required, the second that nothing was
 * declared.
 */
#include "framework/kernel/services/ServiceDeclarations.h"

#include <map>

namespace Tarvello {

namespace {

constexpr const char* HostService = "Tarvello.Engine.IEngineBehaviourHostService";
constexpr const char* DataService = "Tarvello.Data.IDataService";
constexpr const char* StateService = "Tarvello.States.IStateService";
constexpr const char* UIService = "Tarvello.UI.IUIService";
constexpr const char* PluginsService = "Tarvello.Plugins.IPluginsService";

using Names = std::vector<std::string>;

// The table is built on first use, so `Declare` also works during static initialization elsewhere.
// `std::less<>` lets `Find` search by `string_view` without building a string.
std::map<std::string, ServiceDeclaration, std::less<>>& Table() {
  static std::map<std::string, ServiceDeclaration, std::less<>> table = {
      {"Tarvello.Engine.EngineBehaviourHostService", {Names{}, std::nullopt}},
      {"Tarvello.FilteredLoggerConfigurator.LoggerConfiguratorService", {Names{}, std::nullopt}},
      {"Tarvello.Input.InputService", {Names{}, std::nullopt}},
      {"Tarvello.Data.DataService", {Names{HostService}, std::nullopt}},
      {"Tarvello.States.StateService", {Names{HostService}, std::nullopt}},
      {"Tarvello.UI.UIService", {std::nullopt, Names{StateService}}},
      {"Tarvello.Localization.LocalizationService", {std::nullopt, Names{DataService}}},
      {"Tarvello.ActivityService", {std::nullopt, Names{UIService, StateService, PluginsService}}},
  };
  return table;
}

}  // namespace

const ServiceDeclaration* ServiceDeclarations::Find(std::string_view implementationName) {
  auto found = Table().find(implementationName);
  return found == Table().end() ? nullptr : &found->second;
}

// Replacing an entry overwrites both lists in place, so a pointer obtained earlier from `Find`
// stays valid but shows the new declaration.
void ServiceDeclarations::Declare(std::string implementationName, ServiceDeclaration declaration) {
  Table()[std::move(implementationName)] = std::move(declaration);
}

}  // namespace Tarvello
