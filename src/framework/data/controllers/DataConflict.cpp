/*
 * Holds the choices open to the game when a container has two competing sides, and makes sure one
 * choice per container takes effect. DataContainerConflict finds the sides of one container by
 * profile and runs the action chosen for it through Decide. DataConflict keeps those objects by
 * container key and passes each call on to them, so its answers and its resolved state come from
 * theirs.
 */
#include "framework/data/controllers/DataConflict.h"

#include <fmt/format.h>

#include "framework/kernel/Log.h"

namespace Tarvello::Data {

// A null map is replaced by an empty one, so the lookups can dereference `containers` without a
// check. `profiles` is borrowed and may be null.
DataContainerConflict::DataContainerConflict(
    const Profiles* profiles, std::shared_ptr<const ConflictingDataContainersMap> containers,
    Action useCurrent, Action useAlternative, Action failed)
    : profiles(profiles),
      containers(containers ? std::move(containers)
                            : std::make_shared<ConflictingDataContainersMap>()),
      useCurrentContainer(std::move(useCurrent)),
      useAlternativeContainer(std::move(useAlternative)),
      conflictResolutionFailed(std::move(failed)) {}

void DataContainerConflict::Decide(const Action& action) {
  if (resolved) return;
  // The flag is set before the action runs, so a choice made from inside the action is ignored. An
  // empty action still counts as the decision.
  resolved = true;
  if (action) action();
}

DataContainerPtr DataContainerConflict::GetCurrentReadOnlyDataContainer() const {
  const auto* pair = containers->TryGet("");
  return pair ? pair->CurrentDataContainer : nullptr;
}

DataContainerPtr DataContainerConflict::GetAlternativeReadOnlyDataContainer() const {
  const auto* pair = containers->TryGet("");
  return pair ? pair->AlternativeDataContainer : nullptr;
}

// The map is keyed by the profile's unique identifier, so the profile key is translated first.
// Null has two meanings: an unknown profile, which is logged, or a known profile without a
// conflict, which is not. A missing `profiles` counts as unknown.
const ConflictingDataContainers* DataContainerConflict::Side(const std::string& profileKey) const {
  const ProfileDefinition* profile = profiles ? profiles->GetProfile(profileKey) : nullptr;
  if (!profile) {
    Log::Error(
        fmt::format("Profile with id '{0}' not found. Unable to get container.", profileKey));
    return nullptr;
  }
  return containers->TryGet(profile->uniqueIdentifier);
}

DataContainerPtr DataContainerConflict::GetCurrentReadOnlyDataContainer(
    const std::string& profileKey) const {
  const auto* pair = Side(profileKey);
  return pair ? pair->CurrentDataContainer : nullptr;
}

DataContainerPtr DataContainerConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& profileKey) const {
  const auto* pair = Side(profileKey);
  return pair ? pair->AlternativeDataContainer : nullptr;
}

bool DataContainerConflict::ProfileConflictExists(const std::string& profileKey) const {
  return Side(profileKey) != nullptr;
}

bool DataConflict::IsResolved() const {
  for (const auto& [key, conflict] : DataContainersConflicts)
    if (!conflict->IsResolved()) return false;
  // With no container conflicts at all, the whole counts as resolved.
  return true;
}

void DataConflict::UseCurrentData() {
  // The actions run inside this loop, so they must not add or remove entries of this map. The
  // controller lets go of a conflict before offering it, and conflicts found later go into a new
  // object.
  for (const auto& [key, conflict] : DataContainersConflicts) conflict->UseCurrentData();
}

void DataConflict::UseAlternativeData() {
  for (const auto& [key, conflict] : DataContainersConflicts) conflict->UseAlternativeData();
}

void DataConflict::ConflictResolutionFailed() {
  for (const auto& [key, conflict] : DataContainersConflicts) conflict->ConflictResolutionFailed();
}

DataContainerPtr DataConflict::GetCurrentReadOnlyDataContainer(
    const std::string& containerKey) const {
  const auto* conflict = DataContainersConflicts.TryGet(containerKey);
  // TryGet returns a pointer to the stored shared pointer, hence the double dereference.
  return conflict ? (*conflict)->GetCurrentReadOnlyDataContainer() : nullptr;
}

DataContainerPtr DataConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& containerKey) const {
  const auto* conflict = DataContainersConflicts.TryGet(containerKey);
  return conflict ? (*conflict)->GetAlternativeReadOnlyDataContainer() : nullptr;
}

DataContainerPtr DataConflict::GetCurrentReadOnlyDataContainer(
    const std::string& containerKey, const std::string& profileKey) const {
  const auto* conflict = DataContainersConflicts.TryGet(containerKey);
  return conflict ? (*conflict)->GetCurrentReadOnlyDataContainer(profileKey) : nullptr;
}

DataContainerPtr DataConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& containerKey, const std::string& profileKey) const {
  const auto* conflict = DataContainersConflicts.TryGet(containerKey);
  return conflict ? (*conflict)->GetAlternativeReadOnlyDataContainer(profileKey) : nullptr;
}

std::optional<std::string> DataConflictResolutionStatus::GetDataContainerConflictResolutionError(
    const std::string& key) const {
  auto found = conflictResolutionErrors.find(key);
  // No entry means no error was recorded; it does not prove that the container has reported yet.
  if (found == conflictResolutionErrors.end()) return std::nullopt;
  return found->second;
}

}  // namespace Tarvello::Data
