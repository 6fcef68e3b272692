/*
 * Keeps a provider's text values in the engine's preference store. One store pointer, set through
 * SetStore, serves every instance and is not owned here. GetString, SetString and DeleteKey work
 * directly on that store, and the three persist calls all end in PersistAll, which flushes it and
 * answers the callback. With no store set, reads give an empty string, writes and deletes do
 * nothing, and only CanSave and the persist calls report the failure.
 */
#include "framework/data/storage/KeyValueStoreDataProvider.h"

#include <utility>

#include "base/reflection/TypeBuilder.h"
#include "engine/storage/Preferences.h"

namespace Tarvello::Data {

namespace {
::Engine::Preferences* store = nullptr;
constexpr const char* NoStore = "The preference store is not open.";
}  // namespace

void KeyValueStoreDataProvider::Describe(Base::TypeBuilder<KeyValueStoreDataProvider> type) {
  type.Named("Tarvello.Data.KeyValueStoreDataProvider")
      .Inherits<KeysStoringDictionaryDataProvider>();
}

void KeyValueStoreDataProvider::SetStore(::Engine::Preferences* preferences) {
  store = preferences;
}
::Engine::Preferences* KeyValueStoreDataProvider::Store() { return store; }

void KeyValueStoreDataProvider::CanSave(ResultCallback callback) {
  if (!store) {
    Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, NoStore));
    return;
  }
  Answer(callback, DataOperationResult::Success());
}

std::string KeyValueStoreDataProvider::GetString(const std::string& key) {
  return store ? store->GetString(key) : "";
}

void KeyValueStoreDataProvider::SetString(const std::string& key, const std::string& value) {
  if (store) store->SetString(key, value);
}

void KeyValueStoreDataProvider::DeleteKey(const std::string& key) {
  if (store) store->Delete(key);
}

void KeyValueStoreDataProvider::PersistAll(ResultCallback callback) {
  if (!store) {
    Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, NoStore));
    return;
  }
  // The background request holds for one save: reading it also clears it, so the next PersistAll
  // flushes synchronously unless SetPersistInBackground(true) is called again.
  if (std::exchange(persistInBackground, false)) {
    store->FlushInBackground([callback, token = lifetime.GetToken()](::Engine::Status status) {
      // The flush may complete after this provider has been destroyed. The token is checked before
      // Answer touches the provider, and in that case the caller's callback is never called.
      if (!token.Alive()) return;
      if (!status)
        return Answer(callback,
                      DataOperationResult::Failure(DataErrorCodes::CannotSaveData, status.Error()));
      Answer(callback, DataOperationResult::Success());
    });
    return;
  }
  ::Engine::Status status = store->Flush();
  if (!status) {
    Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, status.Error()));
    return;
  }
  Answer(callback, DataOperationResult::Success());
}

// The key list is ignored because the store is flushed as a whole, so changes made to other keys
// are written too.
void KeyValueStoreDataProvider::PersistSelectedKeys(const std::vector<std::string>&,
                                                    ResultCallback callback) {
  PersistAll(std::move(callback));
}

void KeyValueStoreDataProvider::PersistKey(const std::string&, ResultCallback callback) {
  PersistAll(std::move(callback));
}

}  // namespace Tarvello::Data
