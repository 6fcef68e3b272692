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

/// One container's conflict as the game sees it: both sides per profile and three ways out, of
/// which the first taken decides it.
class IDataContainerConflict {
 public:
  virtual ~IDataContainerConflict() = default;
  virtual const ConflictingDataContainersMap& ConflictingDataContainers() const = 0;
  virtual bool IsResolved() const = 0;
  virtual void UseCurrentData() = 0;
  virtual void UseAlternativeData() = 0;
  virtual void ConflictResolutionFailed() = 0;
  /// The side stored for containers without profile support; null when absent.
  virtual DataContainerPtr GetCurrentReadOnlyDataContainer() const = 0;
  virtual DataContainerPtr GetAlternativeReadOnlyDataContainer() const = 0;
  /// The side stored for that profile; null (after logging) for an unknown profile.
  virtual DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& profileKey) const = 0;
  virtual DataContainerPtr GetAlternativeReadOnlyDataContainer(
      const std::string& profileKey) const = 0;
  virtual bool ProfileConflictExists(const std::string& profileKey) const = 0;
};

/// The conflicts of one checking phase, offered to the game at once. A call on the whole conflict
/// acts on every container conflict not yet decided, in the order they were found.
class IDataConflict {
 public:
  virtual ~IDataConflict() = default;

  Base::OrderedMap<std::string, std::shared_ptr<IDataContainerConflict>> DataContainersConflicts;

  virtual bool IsResolved() const = 0;
  virtual void UseCurrentData() = 0;
  virtual void UseAlternativeData() = 0;
  virtual void ConflictResolutionFailed() = 0;
  /// The same call on that container's conflict; null for a container without one.
  virtual DataContainerPtr GetCurrentReadOnlyDataContainer(
      const std::string& containerKey) const = 0;
  virtual DataContainerPtr GetAlternativeReadOnlyDataContainer(
      const std::string& containerKey) const = 0;
  virtual DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& containerKey,
                                                           const std::string& profileKey) const = 0;
  virtual DataContainerPtr GetAlternativeReadOnlyDataContainer(
      const std::string& containerKey, const std::string& profileKey) const = 0;
};

/// The outcome of a resolution as the game sees it.
class IDataConflictResolutionStatus {
 public:
  virtual ~IDataConflictResolutionStatus() = default;
  /// No error recorded, and every conflicting container reported.
  virtual bool IsSuccessful() const = 0;
  virtual bool IsDataContainerConflictResolutionSuccessful(const std::string& key) const = 0;
  virtual std::optional<std::string> GetDataContainerConflictResolutionError(
      const std::string& key) const = 0;
};

/// One container's conflict: both sides per profile and the provider's three ways out, each
/// taken at most once.
class DataContainerConflict : public IDataContainerConflict {
 public:
  DataContainerConflict(const Profiles* profiles,
                        std::shared_ptr<const ConflictingDataContainersMap> containers,
                        Action useCurrent, Action useAlternative, Action failed);

  const ConflictingDataContainersMap& ConflictingDataContainers() const override {
    return *containers;
  }
  bool IsResolved() const override { return resolved; }
  void UseCurrentData() override { Decide(useCurrentContainer); }
  void UseAlternativeData() override { Decide(useAlternativeContainer); }
  void ConflictResolutionFailed() override { Decide(conflictResolutionFailed); }
  DataContainerPtr GetCurrentReadOnlyDataContainer() const override;
  DataContainerPtr GetAlternativeReadOnlyDataContainer() const override;
  DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& profileKey) const override;
  DataContainerPtr GetAlternativeReadOnlyDataContainer(
      const std::string& profileKey) const override;
  bool ProfileConflictExists(const std::string& profileKey) const override;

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

class DataConflict : public IDataConflict {
 public:
  bool IsResolved() const override;
  void UseCurrentData() override;
  void UseAlternativeData() override;
  void ConflictResolutionFailed() override;
  DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& containerKey) const override;
  DataContainerPtr GetAlternativeReadOnlyDataContainer(
      const std::string& containerKey) const override;
  DataContainerPtr GetCurrentReadOnlyDataContainer(const std::string& containerKey,
                                                   const std::string& profileKey) const override;
  DataContainerPtr GetAlternativeReadOnlyDataContainer(
      const std::string& containerKey, const std::string& profileKey) const override;
};

/// The outcome of a resolution, gathered from every provider's report.
class DataConflictResolutionStatus : public IDataConflictResolutionStatus {
 public:
  explicit DataConflictResolutionStatus(std::vector<std::string> keys)
      : ConflictingDataContainersKeys(std::move(keys)) {}

  std::vector<std::string> ConflictingDataContainersKeys;
  int ResolvedConflictsCount = 0;
  bool IsCoreRestartRequired = false;
  std::map<std::string, std::string> conflictResolutionErrors;

  bool IsSuccessful() const override {
    return conflictResolutionErrors.empty() &&
           ResolvedConflictsCount == static_cast<int>(ConflictingDataContainersKeys.size());
  }
  bool IsDataContainerConflictResolutionSuccessful(const std::string& key) const override {
    return !conflictResolutionErrors.contains(key);
  }
  std::optional<std::string> GetDataContainerConflictResolutionError(
      const std::string& key) const override;
};

}  // namespace Tarvello::Data
