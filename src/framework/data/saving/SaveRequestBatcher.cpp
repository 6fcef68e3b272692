#include "framework/data/saving/SaveRequestBatcher.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>

#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/saving/DataSaveController.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Data {

void SaveRequestBatcher::Initialize() {
  for (const auto& [key, controller] : dataContainerControllers->Controllers()) {
    ContainerBatchInfo& info = containerBatchInfos[key];
    info.resolveAutomatically = controller->Configuration().enableSaveBatching;
    info.batchDuration = controller->Configuration().saveBatchingDuration;
  }
}

SaveRequestBatcher::ContainerBatchInfo* SaveRequestBatcher::Info(const std::string& key) {
  auto found = containerBatchInfos.find(key);
  if (found != containerBatchInfos.end()) return &found->second;
  // A container registered after initialization gets its batch info on first use.
  auto controller = dataContainerControllers->Get(key);
  if (!controller) return nullptr;
  ContainerBatchInfo& info = containerBatchInfos[key];
  info.resolveAutomatically = controller->Configuration().enableSaveBatching;
  info.batchDuration = controller->Configuration().saveBatchingDuration;
  return &info;
}

void SaveRequestBatcher::ChangeContainerConfiguration(
    const std::string& key, const DataContainerConfigurationChange& change) {
  Log::Info(fmt::format("Save Request Batcher change configuration of '{0}'", key));
  auto found = containerBatchInfos.find(key);
  if (found == containerBatchInfos.end()) {
    Log::Error(fmt::format("Unknown Data Container '{0}'", key));
    return;
  }
  if (std::fabs(change.SaveBatchingDuration - found->second.batchDuration) > FLT_TRUE_MIN)
    found->second.batchDuration = change.SaveBatchingDuration;
}

void SaveRequestBatcher::Append(KeyResultCallback& entry, KeyResultCallback callback) {
  if (!callback) return;
  if (!entry) {
    entry = std::move(callback);
    return;
  }
  entry = [first = std::move(entry), second = std::move(callback)](
              const std::string& key, const DataOperationResult& result) {
    first(key, result);
    second(key, result);
  };
}

void SaveRequestBatcher::BatchContainerSave(DataContainerController& controller,
                                            KeyResultCallback callback) {
  Log::Info(fmt::format("Batching save container request for container '{0}'", controller.Key()));
  BeginBatchIfNotStarted(controller.Key());
  if (KeyResultCallback* entry = batchedSaveContainerCalls.TryGet(controller.Key()))
    Append(*entry, std::move(callback));
  else
    batchedSaveContainerCalls.Set(controller.Key(), std::move(callback));
}

void SaveRequestBatcher::BatchPropertySave(const PropertyDataPtr& record,
                                           KeyResultCallback callback) {
  Log::Info(fmt::format("Batching save property request for property '{0}'", record->Key));
  BeginBatchIfNotStarted(record->CurrentDataContainerKey());
  for (auto& [queued, entry] : batchedSavePropertyCalls)
    if (queued == record) return Append(entry, std::move(callback));
  batchedSavePropertyCalls.emplace_back(record, std::move(callback));
}

void SaveRequestBatcher::SaveContainerImmediate(DataContainerController& controller,
                                                KeyResultCallback callback) {
  Log::Info(
      fmt::format("Saving all batched request immediately for container '{0}'", controller.Key()));
  std::string key = controller.Key();
  if (KeyResultCallback* entry = batchedSaveContainerCalls.TryGet(key))
    Append(*entry, std::move(callback));
  else
    batchedSaveContainerCalls.Set(key, std::move(callback));
  CancelBatchAndSave(key);
}

void SaveRequestBatcher::SavePropertyImmediate(const PropertyDataPtr& record,
                                               KeyResultCallback callback) {
  Log::Info(fmt::format("Saving all batched request immediately for container of property '{0}'",
                        record->Key));
  bool queued = false;
  for (auto& [existing, entry] : batchedSavePropertyCalls)
    if (existing == record) {
      Append(entry, std::move(callback));
      queued = true;
      break;
    }
  if (!queued) batchedSavePropertyCalls.emplace_back(record, std::move(callback));
  CancelBatchAndSave(record->CurrentDataContainerKey());
}

void SaveRequestBatcher::BeginBatchIfNotStarted(const std::string& key) {
  ContainerBatchInfo* info = Info(key);
  if (info && info->resolveAutomatically && !info->isBatchInProgress) BeginBatch(key, *info);
}

void SaveRequestBatcher::CancelBatch(ContainerBatchInfo& info) {
  if (info.cancellation) info.cancellation->Cancel();
  info.isBatchInProgress = false;
}

void SaveRequestBatcher::CancelBatchAndSave(const std::string& key) {
  if (ContainerBatchInfo* info = Info(key); info && info->isBatchInProgress) CancelBatch(*info);
  SaveBatchedRequestsForContainer(key, true);
}

std::vector<std::pair<PropertyDataPtr, KeyResultCallback>>
SaveRequestBatcher::ExtractContainerBatchedProperties(const std::string& key) {
  std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> taken;
  std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> kept;
  for (auto& request : batchedSavePropertyCalls)
    (request.first->CurrentDataContainerKey() == key ? taken : kept).push_back(std::move(request));
  batchedSavePropertyCalls = std::move(kept);
  return taken;
}

void SaveRequestBatcher::SaveBatchedRequestsForContainer(const std::string& key, bool isImmediate) {
  if (KeyResultCallback* entry = batchedSaveContainerCalls.TryGet(key)) {
    KeyResultCallback callback = std::move(*entry);
    batchedSaveContainerCalls.Remove(key);
    return SaveBatchedContainerRequests(key, isImmediate, std::move(callback));
  }
  auto requests = ExtractContainerBatchedProperties(key);
  if (!requests.empty()) SaveBatchedPropertyRequests(std::move(requests), isImmediate);
}

void SaveRequestBatcher::SaveBatchedContainerRequests(const std::string& key, bool isImmediate,
                                                      KeyResultCallback callback) {
  Log::Info(fmt::format("Executing batched save call for container '{0}'", key));
  auto properties = ExtractContainerBatchedProperties(key);
  auto controller = dataContainerControllers->Get(key);
  if (!controller) {
    auto failure = DataOperationResult::Failure(DataErrorCodes::ContainerNotFound);
    for (auto& [record, propertyCallback] : properties)
      Answer(propertyCallback, record->Key, failure);
    return Answer(callback, key, failure);
  }
  dataSaveController->SaveContainerExplicit(
      *controller, isImmediate,
      [properties, callback](const std::string& savedKey, const DataOperationResult& result) {
        for (auto& [record, propertyCallback] : properties)
          Answer(propertyCallback, record->Key, result);
        Answer(callback, savedKey, result);
      });
}

void SaveRequestBatcher::SaveBatchedPropertyRequests(
    std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> requests, bool isImmediate) {
  std::vector<PropertyDataPtr> records;
  for (const auto& [record, callback] : requests) records.push_back(record);
  dataSaveController->SavePropertiesExplicit(records, isImmediate,
                                             [requests](const DataOperationResult& result) {
                                               for (const auto& [record, callback] : requests)
                                                 Answer(callback, record->Key, result);
                                             });
}

void SaveRequestBatcher::SaveAllBatchedRequests() {
  std::vector<std::pair<std::string, KeyResultCallback>> containers;
  for (auto& [key, callback] : batchedSaveContainerCalls) containers.emplace_back(key, callback);
  batchedSaveContainerCalls.Clear();
  for (auto& [key, info] : containerBatchInfos)
    if (info.isBatchInProgress) CancelBatch(info);
  for (auto& [key, callback] : containers) SaveBatchedContainerRequests(key, true, callback);
  auto properties = std::move(batchedSavePropertyCalls);
  batchedSavePropertyCalls.clear();
  if (!properties.empty()) SaveBatchedPropertyRequests(std::move(properties), true);
}

void TaskSaveRequestBatcher::Describe(Base::TypeBuilder<TaskSaveRequestBatcher> type) {
  type.Named("TaskSaveRequestBatcher")
      .Inherits<SaveRequestBatcher>()
      .Factory<DataContainerControllers*, DataSaveController*>(
          [](DataContainerControllers* controllers, DataSaveController* saver) {
            return std::make_shared<TaskSaveRequestBatcher>(controllers, saver);
          });
}

void TaskSaveRequestBatcher::BeginBatch(const std::string& key, ContainerBatchInfo& info) {
  info.isBatchInProgress = true;
  info.cancellation = std::make_shared<Base::CancellationSource>();
  Base::Spawn(RunBatch(key, info.cancellation->Token()), lifetime);
}

Base::Task<> TaskSaveRequestBatcher::RunBatch(std::string key, Base::CancellationToken token) {
  ContainerBatchInfo* info = Info(key);
  if (!info) co_return;
  int milliseconds = static_cast<int>(info->batchDuration * 1000.0f);
  try {
    co_await Base::Delay(milliseconds, token);
  } catch (const Base::OperationCanceled& error) {
    Log::Warning(
        fmt::format("The batching task cancellation exception occured: '{0}'", error.what()));
    co_return;
  }
  if (token.IsCancellationRequested()) co_return;
  BatchWaitEnded(key);
}

void SaveRequestBatcher::BatchWaitEnded(const std::string& key) {
  ContainerBatchInfo* info = Info(key);
  if (!info || !info->isBatchInProgress) return;
  info->isBatchInProgress = false;
  SaveBatchedRequestsForContainer(key, false);
}

void RoutineSaveRequestBatcher::Describe(Base::TypeBuilder<RoutineSaveRequestBatcher> type) {
  type.Named("RoutineSaveRequestBatcher")
      .Inherits<SaveRequestBatcher>()
      .Factory<DataContainerControllers*, DataSaveController*>(
          [](DataContainerControllers* controllers, DataSaveController* saver) {
            return std::make_shared<RoutineSaveRequestBatcher>(controllers, saver);
          });
}

void RoutineSaveRequestBatcher::BeginBatch(const std::string& key, ContainerBatchInfo& info) {
  info.isBatchInProgress = true;
  auto* host = Core::EngineBehaviourHost();
  if (!host) {
    // Without a frame loop there is nothing to wait on: the batch ends at the next pump.
    Log::Warning(fmt::format("No engine host to batch the saves of '{0}'; saving at once.", key));
    Base::MainThread::Post([this, key, token = lifetime.GetToken()] {
      if (token.Alive()) BatchWaitEnded(key);
    });
    return;
  }
  info.routine = host->StartRoutine(RunBatch(key, info.batchDuration, lifetime.GetToken()));
}

void RoutineSaveRequestBatcher::CancelBatch(ContainerBatchInfo& info) {
  if (auto* host = Core::EngineBehaviourHost(); host && info.routine)
    host->StopRoutine(info.routine);
  info.routine = {};
  info.isBatchInProgress = false;
}

Base::Routine RoutineSaveRequestBatcher::RunBatch(std::string key, double seconds,
                                                  Base::LifetimeToken owner) {
  co_await Base::WaitForRealSeconds{seconds};
  if (owner.Alive()) BatchWaitEnded(key);
}

}  // namespace Tarvello::Data
