#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/properties/Profiles.h"

namespace Tarvello::Data {

/// One container's conflict: both sides per profile and the provider's three ways out, each
/// taken at most once.
class DataContainerConflict {
 public:
  DataContainerConflict(const Profiles* profiles,
                        std::shared_ptr<const ConflictingDataContainersMap> containers,
                        Action useCurrent, Action useAlternative, Action failed);

  const ConflictingDataContainersMap& ConflictingDataContainers() const { return *containers; }
  bool IsResolved() const { return resolved; }
  void UseCurrentData() { Decide(useCurrentContainer); }
  void UseAlternativeData() { Decide(useAlternativeContainer); }
  void ConflictResolutionFailed() { Decide(conflictResolutionFailed); }
  DataContainerPtr GetCurrentReadOnlyDataContainer() const;
  DataContainerPtr GetAlternativeReadOnlyDataContainer() const;
  DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& profileKey) const;
  DataContainerPtr GetAlternativeReadOnlyDataContainer(const std::string& profileKey) const;
  bool ProfileConflictExists(const std::string& profileKey) const;

 private:
  void Decide(const Action& action);
  const Data::ConflictingDataContainers* Side(const std::string& profileKey) const;

  const Profiles* profiles;
  std::shared_ptr<const ConflictingDataContainersMap> containers;
  Action useCurrentContainer;
  Action useAlternativeContainer;
  Action conflictResolutionFailed;
  bool resolved = false;
};

/// The conflicts of one checking phase, offered to the game at once.
class DataConflict {
 public:
  Base::OrderedMap<std::string, std::shared_ptr<DataContainerConflict>> DataContainersConflicts;

  bool IsResolved() const;
  void UseCurrentData();
  void UseAlternativeData();
  void ConflictResolutionFailed();
  DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& containerKey) const;
  DataContainerPtr GetAlternativeReadOnlyDataContainer(const std::string& containerKey) const;
};

/// The outcome of a resolution, gathered from every provider's report.
class DataConflictResolutionStatus {
 public:
  explicit DataConflictResolutionStatus(std::vector<std::string> keys)
      : ConflictingDataContainersKeys(std::move(keys)) {}

  std::vector<std::string> ConflictingDataContainersKeys;
  int ResolvedConflictsCount = 0;
  bool IsCoreRestartRequired = false;
  std::map<std::string, std::string> conflictResolutionErrors;

  bool IsSuccessful() const {
    return conflictResolutionErrors.empty() &&
           ResolvedConflictsCount == static_cast<int>(ConflictingDataContainersKeys.size());
  }
  bool IsDataContainerConflictResolutionSuccessful(const std::string& key) const {
    return !conflictResolutionErrors.contains(key);
  }
  std::optional<std::string> GetDataContainerConflictResolutionError(const std::string& key) const;
};

}  // namespace Tarvello::Data
