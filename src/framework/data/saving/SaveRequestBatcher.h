#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "base/Routine.h"
#include "base/Task.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/controllers/DataContainerControllers.h"

namespace Tarvello::Data {

class DataSaveController;

/// Holds the save requests that the save pipeline does not run at once: those of containers that
/// batch their saves and those that arrive while their container is being saved. Requests are
/// merged per container and per property, and handed back as one container save or one grouped
/// property save; every requester hears the result.
class SaveRequestBatcher {
 public:
  struct ContainerBatchInfo {
    bool resolveAutomatically = false;
    float batchDuration = 0.0333f;
    bool isBatchInProgress = false;
    std::shared_ptr<Base::CancellationSource> cancellation;
    Base::RoutineHandle routine;
  };

  SaveRequestBatcher(DataContainerControllers* controllers, DataSaveController* saveController)
      : dataContainerControllers(controllers), dataSaveController(saveController) {}
  virtual ~SaveRequestBatcher() = default;

  void Initialize();
  void Deinitialize() { SaveAllBatchedRequests(); }
  void ChangeContainerConfiguration(const std::string& key,
                                    const DataContainerConfigurationChange& change);
  void BatchContainerSave(DataContainerController& controller, KeyResultCallback callback);
  void BatchPropertySave(const PropertyDataPtr& record, KeyResultCallback callback);
  void SaveContainerImmediate(DataContainerController& controller, KeyResultCallback callback);
  void SavePropertyImmediate(const PropertyDataPtr& record, KeyResultCallback callback);
  void SaveBatchedRequestsForContainer(const std::string& key, bool isImmediate);
  void SaveAllBatchedRequests();
  bool HasBatchedRequests() const {
    return !batchedSaveContainerCalls.Empty() || !batchedSavePropertyCalls.empty();
  }

 protected:
  virtual void BeginBatch(const std::string& key, ContainerBatchInfo& info) = 0;
  ContainerBatchInfo* Info(const std::string& key);
  virtual void CancelBatch(ContainerBatchInfo& info);
  /// The end of a container's wait: its queue runs unless the batch was cancelled.
  void BatchWaitEnded(const std::string& key);

  DataContainerControllers* dataContainerControllers;
  DataSaveController* dataSaveController;
  std::map<std::string, ContainerBatchInfo> containerBatchInfos;
  Base::Lifetime lifetime;

 private:
  void BeginBatchIfNotStarted(const std::string& key);
  void CancelBatchAndSave(const std::string& key);
  void SaveBatchedContainerRequests(const std::string& key, bool isImmediate,
                                    KeyResultCallback callback);
  void SaveBatchedPropertyRequests(
      std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> requests, bool isImmediate);
  std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> ExtractContainerBatchedProperties(
      const std::string& key);
  static void Append(KeyResultCallback& entry, KeyResultCallback callback);

  Base::OrderedMap<std::string, KeyResultCallback> batchedSaveContainerCalls;
  std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> batchedSavePropertyCalls;
};

/// Waits out a container's batch window with an asynchronous delay on the engine clock; an
/// immediate request cancels the wait.
class TaskSaveRequestBatcher : public SaveRequestBatcher {
 public:
  using SaveRequestBatcher::SaveRequestBatcher;
  static void Describe(Base::TypeBuilder<TaskSaveRequestBatcher> type);

 protected:
  void BeginBatch(const std::string& key, ContainerBatchInfo& info) override;

 private:
  Base::Task<> RunBatch(std::string key, Base::CancellationToken token);
};

/// Waits out a container's batch window in real time with a routine on the engine host, so the
/// wait follows the frame loop.
class RoutineSaveRequestBatcher : public SaveRequestBatcher {
 public:
  using SaveRequestBatcher::SaveRequestBatcher;
  static void Describe(Base::TypeBuilder<RoutineSaveRequestBatcher> type);

 protected:
  void BeginBatch(const std::string& key, ContainerBatchInfo& info) override;
  void CancelBatch(ContainerBatchInfo& info) override;

 private:
  Base::Routine RunBatch(std::string key, double seconds, Base::LifetimeToken owner);
};

}  // namespace Tarvello::Data
