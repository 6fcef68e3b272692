/*
 * Turns host and property events into immediate save requests on DataSaveController.
 * AttachSaveEvents sorts the containers by saving mode into two collections, connects the handlers
 * and watches the records that exist already; DetachSaveEvents undoes this. The handlers read
 * those collections and not the configuration, so a changed mode takes effect only when
 * UpdateConfigSettings or another attach rebuilds them.
 */
#include "framework/data/saving/AutomaticSaveController.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/engine/IEngineBehaviourHostService.h"

namespace Tarvello::Data {

void AutomaticSaveController::AttachSaveEvents() {
  Log::Info("Attaching automatic save events..");
  // Starting from nothing keeps a repeated attach from listing a container twice or connecting a
  // handler twice.
  DetachSaveEvents();
  for (const auto& [key, controller] : dataContainerControllers->Controllers()) {
    SavingMode mode = controller->Configuration().savingMode;
    if (mode == SavingMode::ManualOnly) continue;
    minimalDataContainerControllers.push_back(controller);
    // An aggressive container sits in both collections, so pause and quit save it too.
    if (mode == SavingMode::Aggresive) aggressiveDataContainerControllers[key] = controller;
  }
  if (minimalDataContainerControllers.empty() && aggressiveDataContainerControllers.empty()) return;
  Log::Info(fmt::format("Attaching automatic save events for '{0}' minimal containers.",
                        minimalDataContainerControllers.size()));
  if (host) {
    host->ApplicationPause().Connect(this, &AutomaticSaveController::OnApplicationPause, events);
    host->ApplicationQuit().Connect(this, &AutomaticSaveController::OnApplicationQuit, events);
  }
  if (!properties || aggressiveDataContainerControllers.empty()) return;
  Log::Info(fmt::format("Attaching automatic save events for '{0}' aggressive containers.",
                        aggressiveDataContainerControllers.size()));
  properties->PropertyCreated.Connect(this, &AutomaticSaveController::OnPropertyCreated, events);
  properties->PropertyRemoved.Connect(this, &AutomaticSaveController::OnPropertyRemoved, events);
  // PropertyCreated reports later records only, so those already in the containers are watched
  // here.
  for (const auto& [key, controller] : aggressiveDataContainerControllers)
    for (const auto& [propertyKey, record] : controller->GetContainerProperties())
      WatchProperty(record);
}

void AutomaticSaveController::DetachSaveEvents() {
  events.Restart();
  watched.clear();
  minimalDataContainerControllers.clear();
  aggressiveDataContainerControllers.clear();
}

void AutomaticSaveController::DetachPropertiesEvents(const std::vector<PropertyDataPtr>& records) {
  // Erasing the entry ends its lifetime, and with it the subscription.
  for (const auto& record : records) watched.erase(record.get());
}

void AutomaticSaveController::UpdateConfigSettings() {
  for (const auto& [key, controller] : dataContainerControllers->Controllers()) {
    SavingMode mode = controller->Configuration().savingMode;
    bool minimal =
        std::find(minimalDataContainerControllers.begin(), minimalDataContainerControllers.end(),
                  controller) != minimalDataContainerControllers.end();
    bool aggressive = IsAggressive(key);
    bool matches = (mode == SavingMode::Minimal && minimal) ||
                   (mode == SavingMode::Aggresive && aggressive && minimal) ||
                   (mode == SavingMode::ManualOnly && !minimal && !aggressive);
    if (!matches) {
      // One attach reads the mode of every controller again, so the loop can stop. A container
      // switched from ManualOnly to Minimal, for example, is in neither collection, so matches is
      // false and control gets here.
      AttachSaveEvents();
      return;
    }
  }
}

void AutomaticSaveController::SaveMinimalContainers() {
  // Saving raises signals whose listeners may attach or detach again and so change the list; the
  // loop runs over a copy.
  auto controllers = minimalDataContainerControllers;
  for (const auto& controller : controllers)
    dataSaveController->SaveContainer(controller->Key(), true, nullptr);
}

void AutomaticSaveController::OnApplicationPause(bool paused) {
  if (paused) SaveMinimalContainers();
}

void AutomaticSaveController::OnApplicationQuit() {
  SaveMinimalContainers();
  // Requests still waiting in a batch window would be lost with the process.
  dataSaveController->SaveBatchedRequestsNow();
}

void AutomaticSaveController::WatchProperty(const PropertyDataPtr& record) {
  auto& owner = watched[record.get()];
  // A fresh lifetime replaces an earlier one for the same record, so watching it twice still gives
  // one save per change.
  owner = std::make_unique<Base::Lifetime>();
  std::string key = record->Key;
  record->PropertyUpdated.Connect(
      [this, key](PropertyData& changed) {
        Log::Info(fmt::format("Saving property '{0}' in container '{1}' because its value changed.",
                              key, changed.CurrentDataContainerKey()));
        dataSaveController->SaveProperty(key, true, nullptr);
      },
      *owner);
}

void AutomaticSaveController::OnPropertyCreated(PropertyDataPtr record) {
  if (!IsAggressive(record->CurrentDataContainerKey())) return;
  Log::Info(fmt::format("Saving property '{0}' in container '{1}' because it was just created.",
                        record->Key, record->CurrentDataContainerKey()));
  dataSaveController->SaveProperty(record->Key, true, nullptr);
  WatchProperty(record);
}

void AutomaticSaveController::OnPropertyRemoved(PropertyDataPtr record) {
  if (IsAggressive(record->CurrentDataContainerKey())) watched.erase(record.get());
}

}  // namespace Tarvello::Data
