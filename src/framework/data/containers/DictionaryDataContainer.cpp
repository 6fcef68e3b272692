#include "framework/data/containers/DictionaryDataContainer.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello::Data {

void DictionaryDataContainer::Describe(Base::TypeBuilder<DictionaryDataContainer> type) {
  type.Named("Tarvello.Data.DictionaryDataContainer");
}

std::shared_ptr<DataContainer> DictionaryDataContainer::NewOfSameKind() const {
  return std::make_shared<DictionaryDataContainer>();
}

bool DictionaryDataContainer::SetupProvider(IDataProviderPtr newProvider,
                                            const std::string& formatterName,
                                            const std::string& serializerName) {
  if (!DataContainer::SetupProvider(std::move(newProvider), formatterName, serializerName))
    return false;
  containerFormatter =
      dynamic_cast<IDictionaryContainerFormatter*>(provider->FormatterObject().get());
  if (!containerFormatter) {
    Exceptions::Throw(InvalidOperationException(
        "Invalid Formatter type '" + formatterName +
        "'. Formatter is required to implement IDictionaryFormatter interface. Possible invalid "
        "remote config manipulation."));
    return false;
  }
  return true;
}

void DictionaryDataContainer::ClearCaches() {
  keyWritten.clear();
  if (containerFormatter) containerFormatter->PushAllData({});
}

std::optional<DataOperationResult> DictionaryDataContainer::RefuseKeys(
    const PropertyDataMap& records) {
  for (const auto& [key, record] : records)
    if (key.find(';') != std::string::npos) {
      // The key index joins keys with ';': such a key would read back as two unknown keys.
      std::string details =
          fmt::format("Property key '{0}' contains ';', which stored keys cannot hold.", key);
      Log::Error(details);
      return DataOperationResult::Failure(DataErrorCodes::SerializationError, details);
    }
  return std::nullopt;
}

void DictionaryDataContainer::SerializePropertySequential(
    std::shared_ptr<std::vector<PropertyDataPtr>> records, std::size_t index, bool force,
    StringMap done, SerializedMapCallback callback) {
  if (index == records->size()) {
    callback(true, std::move(done), "");
    return;
  }
  PropertyDataPtr record = (*records)[index];
  std::weak_ptr<DataContainer> self = weak_from_this();
  TrySerialize(*record, force,
               [this, self, records, index, force, done = std::move(done), callback, record](
                   bool success, std::string text) mutable {
                 if (self.expired()) return;
                 if (!success) {
                   Log::Error(fmt::format(
                       "Unable to serialize property '{0}'. Data save will fail.", record->Key));
                   callback(false, {}, text);
                   return;
                 }
                 done.Set(record->Key, std::move(text));
                 SerializePropertySequential(records, index + 1, force, std::move(done), callback);
               });
}

void DictionaryDataContainer::SerializeForSave(PropertyDataMap records, bool force,
                                               ResultCallback callback, SnapshotWriter write) {
  if (auto refused = RefuseKeys(records)) return Answer(callback, *refused);
  auto list = std::make_shared<std::vector<PropertyDataPtr>>();
  for (const auto& [key, record] : records) list->push_back(record);
  std::uint64_t snapshot = NextSnapshot();
  std::weak_ptr<DataContainer> self = weak_from_this();
  SerializePropertySequential(
      list, 0, force, {},
      [this, self, snapshot, callback, write = std::move(write)](bool success, StringMap texts,
                                                                 std::string error) {
        if (self.expired()) return;
        if (!success)
          return Answer(callback,
                        DataOperationResult::Failure(DataErrorCodes::SerializationError, error));
        if (IsStale(snapshot)) return Answer(callback, DataOperationResult::Success());
        write(std::move(texts), snapshot);
      });
}

void DictionaryDataContainer::SaveAll(PropertyDataMap records, bool force,
                                      ResultCallback callback) {
  SerializeForSave(std::move(records), force, callback,
                   [this, force, callback](StringMap texts, std::uint64_t snapshot) {
                     for (auto& [key, text] : texts) {
                       auto written = keyWritten.find(key);
                       if (written != keyWritten.end() && written->second > snapshot)
                         text = containerFormatter->PullData(key).value_or(text);
                       keyWritten[key] = snapshot;
                     }
                     MarkWritten(snapshot);
                     containerFormatter->PushAllData(std::move(texts));
                     provider->SetPersistInBackground(SerializeOnThread && !force);
                     provider->SaveAll(callback);
                   });
}

void DictionaryDataContainer::SaveProperties(PropertyDataMap records, bool force,
                                             ResultCallback callback) {
  SerializeForSave(std::move(records), force, callback,
                   [this, force, callback](StringMap texts, std::uint64_t snapshot) {
                     StringMap fresh;
                     std::vector<std::string> keys;
                     for (auto& [key, text] : texts) {
                       auto written = keyWritten.find(key);
                       if (written != keyWritten.end() && written->second > snapshot) continue;
                       keyWritten[key] = snapshot;
                       keys.push_back(key);
                       fresh.Set(key, std::move(text));
                     }
                     containerFormatter->PushSelectedData(fresh);
                     provider->SetPersistInBackground(SerializeOnThread && !force);
                     provider->SaveProperties(keys, callback);
                   });
}

void DictionaryDataContainer::SaveProperty(PropertyDataPtr record, bool force,
                                           PropertyResultCallback callback) {
  PropertyDataMap one;
  one.Set(record->Key, record);
  SaveProperties(std::move(one), force, [record, callback](const DataOperationResult& result) {
    Answer(callback, record, result);
  });
}

void DictionaryDataContainer::DeleteProperty(const std::string& key, bool force,
                                             ResultCallback callback) {
  DeleteProperties({key}, force, std::move(callback));
}

void DictionaryDataContainer::DeleteProperties(const std::vector<std::string>& keys, bool,
                                               ResultCallback callback) {
  StringMap remaining = containerFormatter->PullAllData();
  for (const auto& key : keys)
    if (!remaining.Contains(key))
      return Answer(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
  for (const auto& key : keys) {
    remaining.Remove(key);
    keyWritten.erase(key);
  }
  MarkWritten(NextSnapshot());
  containerFormatter->PushAllData(std::move(remaining));
  provider->SaveAll(std::move(callback));
}

bool DictionaryDataContainer::TryLoadAll(PropertyDataMap& records,
                                         DeserializationErrorHandler handler) {
  records = {};
  if (!provider || !containerFormatter) return false;
  provider->LoadAll();
  bool ignoreEmpty = hasDefinition && containerDefinition.ignoreEmptyPropertiesWhenLoading;
  bool all = true;
  for (const auto& [key, text] : containerFormatter->PullAllData()) {
    if (text.empty()) {
      if (!ignoreEmpty) all = false;
      continue;
    }
    PropertyDataPtr record;
    if (!TryDeserialize(text, record, handler)) {
      all = false;
      continue;
    }
    record->Key = key;
    record->LoadingTag = "";
    records.Set(key, record);
  }
  return all;
}

bool DictionaryDataContainer::TryLoad(const std::string& key, PropertyDataPtr& record) {
  record = nullptr;
  if (!provider || !containerFormatter) return false;
  provider->Load(key);
  if (!TryDeserialize(containerFormatter->PullData(key).value_or(""), record, nullptr))
    return false;
  record->Key = key;
  record->LoadingTag = "";
  return true;
}

}  // namespace Tarvello::Data
