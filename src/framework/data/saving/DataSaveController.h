#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/data/controllers/DataContainerControllers.h"
#include "framework/data/saving/SaveRequestBatcher.h"
#include "framework/kernel/Semaphore.h"

namespace Tarvello::Data {

/// Turns save requests (a property, a container, everything) into container saves. It tracks
/// what is being saved, sends requests that arrive meanwhile (or for batching containers) to the
/// batcher, writes the containers touched by moved properties in dependency order (the new home
/// first), and reports results and events. Every request answers exactly once, also when there
/// is nothing to save.
class DataSaveController {
 public:
  DataSaveController(Properties* properties, DataContainerControllers* controllers);
  ~DataSaveController();

  /// The save state of one subject (a container or a property): raised once per running save of
  /// it, released when that save ends.
  struct SaveRequestInfo {
    Semaphore saveStatus;
    bool IsSaving() const { return saveStatus.IsLocked(); }
  };

  Base::Signal<std::string> WillSaveContainer;
  Base::Signal<std::string> SavingContainerSucceeded;
  Base::Signal<std::string> SavingContainerFailed;
  Base::Signal<std::string, DataOperationResult> SavingContainerFinished;
  Base::Signal<std::string> WillSaveProperty;
  Base::Signal<std::string> SavingPropertySucceeded;
  Base::Signal<std::string> SavingPropertyFailed;
  Base::Signal<std::string, DataOperationResult> SavingPropertyFinished;
  Base::Signal<std::string> DataSaveError;

  /// Creates the batcher named `batcherTypeName`; false (after reporting) when it cannot be made.
  bool Initialize(const std::optional<std::string>& internalContainerKey,
                  const std::string& batcherTypeName);
  /// Runs every batched request at once; `finished` follows when no save is left running.
  void Deinitialize(Action finished = nullptr);
  /// Runs every batched request now, on the calling thread: the application is about to end.
  void SaveBatchedRequestsNow() {
    if (saveRequestBatcher) saveRequestBatcher->SaveAllBatchedRequests();
  }
  void ChangeConfiguration(const std::string& containerKey,
                           const DataContainerConfigurationChange& change);
  bool HasBatcher() const { return saveRequestBatcher != nullptr; }

  /// While a save transaction is open every request is written at once, on the calling thread:
  /// no batch window and no serialization on a worker, so all of it reaches the preference
  /// store before the transaction commits there. Transactions nest.
  void BeginTransaction() { ++transactionDepth; }
  /// Ends one; the outermost also writes every request still waiting in a batch.
  void EndTransaction();
  bool InTransaction() const { return transactionDepth > 0; }

  void SaveAll(bool isImmediate, ResultCallback callback);
  void SaveContainer(const std::string& containerKey, bool isImmediate, KeyResultCallback callback);
  void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyResultCallback callback);
  void SaveContainerExplicit(DataContainerController& controller, bool isImmediate,
                             KeyResultCallback callback);
  void SavePropertiesExplicit(const std::vector<PropertyDataPtr>& records, bool isImmediate,
                              ResultCallback callback);

  bool IsSavingContainer(const std::string& containerKey) const;
  bool IsSavingProperty(const PropertyDataPtr& record) const;
  bool IsSavingPropertyInContainer(const std::string& containerKey) const;
  /// Saves started and not yet answered.
  int SavesInFlight() const { return savesInFlight; }

 private:
  bool ShouldBatch(DataContainerController& controller) const;
  /// Raises or releases the subject's entry, made on first use, and logs the count.
  template <typename Key>
  static void SetSaveStatus(std::map<Key, SaveRequestInfo>& saveInfo, const Key& key,
                            const std::string& subject, bool status);
  void SetContainerSaveStatus(const std::string& key, bool status);
  void SetPropertySaveStatus(const PropertyDataPtr& record, bool status);
  void SavePropertyExplicit(const PropertyDataPtr& record, DataContainerController& controller,
                            bool isImmediate, KeyResultCallback callback);
  void SaveAllContainerProperties(DataContainerController& controller, bool isImmediate,
                                  KeyResultCallback callback);
  void PerformMovedPropertiesSave(bool isImmediate, ResultCallback callback);
  void SaveSequential(std::shared_ptr<std::vector<std::string>> keys, std::size_t index,
                      bool isImmediate, ResultCallback callback);
  void GroupedSave(const std::vector<PropertyDataPtr>& records, bool isImmediate,
                   ResultCallback callback);
  void SignalProperty(const std::string& key, const DataOperationResult& result);
  void SaveBatched(const std::string& key, bool isImmediate);
  /// Wraps a callback so the in-flight count follows it.
  template <typename F>
  F Track(F callback);
  void Settled();

  Properties* properties;
  DataContainerControllers* dataContainerControllers;
  std::shared_ptr<SaveRequestBatcher> saveRequestBatcher;
  std::map<std::string, SaveRequestInfo> containerSaveInfo;
  std::map<std::string, Semaphore> propertiesInContainerSave;
  std::map<PropertyData*, SaveRequestInfo> propertiesSaveInfo;
  std::string internalContainerKey = "Internal";
  int savesInFlight = 0;
  int transactionDepth = 0;
  std::vector<Action> whenSettled;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
