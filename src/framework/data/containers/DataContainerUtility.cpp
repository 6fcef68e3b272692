#include "framework/data/containers/DataContainerUtility.h"

#include "base/reflection/Registry.h"
#include "framework/data/containers/DictionaryDataContainer.h"
#include "framework/data/containers/StringSerializedDataContainer.h"

namespace Tarvello::Data {

DataContainerPtr DataContainerUtility::CreateDataContainer(const std::string& formatterTypeName) {
  std::shared_ptr<IFormatter> probe;
  try {
    probe = Base::Registry::Global().Create<IFormatter>(formatterTypeName);
  } catch (const std::exception&) {
  }
  if (!probe) {
    Log::Error("Invalid formatter type.");
    return nullptr;
  }
  if (dynamic_cast<IStringContainerFormatter*>(probe.get()))
    return std::make_shared<StringSerializedDataContainer>();
  if (dynamic_cast<IDictionaryContainerFormatter*>(probe.get()))
    return std::make_shared<DictionaryDataContainer>();
  return nullptr;
}

namespace {

void InitializeFrom(std::shared_ptr<std::vector<DataContainerPtr>> containers, std::size_t index,
                    bool readOnly, ResultCallback callback) {
  while (index < containers->size() && !(*containers)[index]) ++index;
  if (index == containers->size()) return Answer(callback, DataOperationResult::Success());
  (*containers)[index]->Initialize(
      readOnly, [containers, index, readOnly, callback](const DataOperationResult& result) {
        if (!result.IsSuccess) return Answer(callback, result);
        InitializeFrom(containers, index + 1, readOnly, callback);
      });
}

}  // namespace

void DataContainerUtility::InitializeContainersSequentially(
    std::vector<DataContainerPtr> containers, bool readOnly, ResultCallback callback) {
  InitializeFrom(std::make_shared<std::vector<DataContainerPtr>>(std::move(containers)), 0,
                 readOnly, std::move(callback));
}

std::vector<DataContainerPtr> DataContainerUtility::SelectUninitializedDataContainers(
    const ConflictingDataContainersMap& containers) {
  std::vector<DataContainerPtr> selected;
  for (const auto& [profile, pair] : containers) {
    bool current = pair.CurrentDataContainer && !pair.CurrentDataContainer->IsInitialized();
    bool alternative =
        pair.AlternativeDataContainer && !pair.AlternativeDataContainer->IsInitialized();
    if (alternative) selected.push_back(pair.AlternativeDataContainer);
    if (current) selected.push_back(pair.CurrentDataContainer);
  }
  return selected;
}

}  // namespace Tarvello::Data
