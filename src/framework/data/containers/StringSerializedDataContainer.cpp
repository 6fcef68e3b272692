/*
 * Keeps the records in a memory cache and writes that cache out whole on a save, as one text per
 * tag. Loading runs the other way: the provider loads, the formatter hands over the tagged texts,
 * and the deserialized records fill the cache. Saves and deletes change the cache first and then
 * go through WriteCache, which serializes the groups, drops a result older than what was already
 * written, and passes the texts to the formatter before the provider saves. SetupProvider has to
 * succeed first, because it sets the formatter that loading and writing use.
 */
#include "framework/data/containers/StringSerializedDataContainer.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello::Data {

void StringSerializedDataContainer::Describe(
    Base::TypeBuilder<StringSerializedDataContainer> type) {
  type.Named("Tarvello.Data.StringSerializedDataContainer");
}

std::shared_ptr<DataContainer> StringSerializedDataContainer::NewOfSameKind() const {
  return std::make_shared<StringSerializedDataContainer>();
}

bool StringSerializedDataContainer::SetupProvider(IDataProviderPtr newProvider,
                                                  const std::string& formatterName,
                                                  const std::string& serializerName) {
  if (!DataContainer::SetupProvider(std::move(newProvider), formatterName, serializerName))
    return false;
  // `formatter` is a borrowed pointer into the provider's own formatter object, so it must not be
  // used once that object is gone.
  formatter = dynamic_cast<IStringContainerFormatter*>(provider->FormatterObject().get());
  if (!formatter) {
    Exceptions::Throw(InvalidOperationException("Invalid Formatter type '" + formatterName +
                                                "'. Possible invalid config manipulation."));
    return false;
  }
  return true;
}

void StringSerializedDataContainer::ClearCaches() {
  cache.reset();
  // The null check also covers `provider`, because a formatter is only found through a provider
  // that was set up.
  if (formatter) formatter->PushData({}, provider->DataIdentifier());
}

bool StringSerializedDataContainer::TryLoadAll(PropertyDataMap& records,
                                               DeserializationErrorHandler handler) {
  // The cache is engaged before the first early return, so it holds a map even when loading fails.
  // The save and delete methods rely on this: they ignore the result of EnsureCacheLoaded and
  // dereference the cache.
  cache.emplace();
  records = {};
  if (!provider || !formatter) return false;
  provider->LoadAll();
  for (const auto& [tag, text] : formatter->PullData()) {
    if (text.empty()) continue;
    PropertyDataMap group;
    if (!TryDeserialize(text, group, handler)) {
      // Groups read before the failing one stay in the cache and are handed out along with the
      // false result.
      records = *cache;
      return false;
    }
    for (auto& [key, record] : group) {
      if (!record) continue;
      record->Key = key;
      record->LoadingTag = tag;
      cache->Set(key, record);
    }
  }
  records = *cache;
  return true;
}

bool StringSerializedDataContainer::EnsureCacheLoaded() {
  // An empty cache counts as not loaded, so after the last record is deleted the next lookup asks
  // the provider again.
  if (cache && !cache->Empty()) return true;
  PropertyDataMap ignored;
  return TryLoadAll(ignored, nullptr);
}

bool StringSerializedDataContainer::TryLoad(const std::string& key, PropertyDataPtr& record) {
  record = nullptr;
  if (!EnsureCacheLoaded()) return false;
  const PropertyDataPtr* found = cache->TryGet(key);
  if (!found) return false;
  record = *found;
  return true;
}

void StringSerializedDataContainer::GroupByTagsAndSerialize(const PropertyDataMap& records,
                                                            bool force, GroupsCallback callback) {
  std::map<std::string, PropertyDataMap> groups;
  for (const auto& [key, record] : records) groups[record->Tag()].Set(key, record);
  // Without groups TrySerialize would not run and nothing would answer the callback, so the empty
  // case answers here.
  if (groups.empty()) {
    callback(true, {}, "");
    return;
  }
  struct Collect {
    std::size_t expected = 0;
    std::size_t finished = 0;
    std::map<std::string, std::string> serialized;
    std::string failures;
  };
  auto collect = std::make_shared<Collect>();
  // The total is fixed before the first TrySerialize, because its callback may run inside the
  // call; a total counted up in the loop could make the first answer look like the last.
  collect->expected = groups.size();
  for (const auto& [tag, group] : groups) {
    TrySerialize(group, force, [collect, callback, tag = tag](bool success, std::string text) {
      if (success) {
        collect->serialized[tag] = std::move(text);
      } else {
        Log::Error(fmt::format(
            "StringSerializedDataContainer failed to serialize properties for tag '{0}'.", tag));
        collect->failures +=
            "Failed serialization for tag: '" + tag + "' with error: " + text + "\n";
      }
      // Only the last answer reports. With two groups of which the first fails, `finished` goes to
      // 1 and returns, then to 2 and calls back with false, the one good text and the one failure
      // message.
      if (++collect->finished < collect->expected) return;
      callback(collect->failures.empty(), std::move(collect->serialized), collect->failures);
    });
  }
}

void StringSerializedDataContainer::WriteCache(bool force, const char* failureLog,
                                               ResultCallback callback) {
  if (!cache) cache.emplace();
  // The number is taken before serialization starts, so saves are ordered by when they were
  // requested, not by when their texts are ready.
  std::uint64_t snapshot = NextSnapshot();
  // The container must be owned by a shared_ptr: otherwise this weak pointer is empty, counts as
  // expired, and the lambda below returns without writing.
  std::weak_ptr<DataContainer> self = weak_from_this();
  GroupByTagsAndSerialize(
      *cache, force,
      [this, self, snapshot, failureLog, force, callback](
          bool success, std::map<std::string, std::string> groups, std::string error) {
        if (self.expired()) return;
        if (!success) {
          Log::Error(failureLog);
          Answer(callback, DataOperationResult::Failure(DataErrorCodes::SerializationError, error));
          return;
        }
        if (IsStale(snapshot)) {
          // A newer snapshot of this container is already on disk; this older one must not
          // replace it.
          Answer(callback, DataOperationResult::Success());
          return;
        }
        MarkWritten(snapshot);
        formatter->PushData(groups, provider->DataIdentifier());
        // The background setting has to be in place before SaveAll reads it; a forced save turns
        // it off whatever SerializeOnThread says.
        provider->SetPersistInBackground(SerializeOnThread && !force);
        provider->SaveAll(callback);
      });
}

void StringSerializedDataContainer::SaveAll(PropertyDataMap records, bool force,
                                            ResultCallback callback) {
  // The given records replace the cache, so a key missing from them is gone from the next written
  // texts too.
  cache = std::move(records);
  WriteCache(force, "StringSerializedDataContainer SaveAll failed to serialize data.",
             std::move(callback));
}

void StringSerializedDataContainer::SaveProperties(PropertyDataMap records, bool force,
                                                   ResultCallback callback) {
  EnsureCacheLoaded();
  for (const auto& [key, record] : records) cache->Set(key, record);
  WriteCache(force, "StringSerializedDataContainer SaveProperties failed to serialize data.",
             std::move(callback));
}

void StringSerializedDataContainer::SaveProperty(PropertyDataPtr record, bool force,
                                                 PropertyResultCallback callback) {
  EnsureCacheLoaded();
  cache->Set(record->Key, record);
  WriteCache(
      force, "StringSerializedDataContainer SaveProperty failed to serialize data.",
      [record, callback](const DataOperationResult& result) { Answer(callback, record, result); });
}

void StringSerializedDataContainer::DeleteProperty(const std::string& key, bool force,
                                                   ResultCallback callback) {
  EnsureCacheLoaded();
  if (!cache->Remove(key)) {
    Answer(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
    return;
  }
  WriteCache(force, "StringSerializedDataContainer DeleteProperty failed to serialize data.",
             std::move(callback));
}

void StringSerializedDataContainer::DeleteProperties(const std::vector<std::string>& keys,
                                                     bool force, ResultCallback callback) {
  EnsureCacheLoaded();
  // All keys are checked before the first removal, so a delete of one known and one unknown key
  // changes nothing. A key listed twice passes both checks, and its second removal simply finds
  // nothing.
  for (const auto& key : keys)
    if (!cache->Contains(key)) {
      Answer(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
      return;
    }
  for (const auto& key : keys) cache->Remove(key);
  WriteCache(force, "StringSerializedDataContainer DeleteProperties failed to serialize data.",
             std::move(callback));
}

}  // namespace Tarvello::Data
