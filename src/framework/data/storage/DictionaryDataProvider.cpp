/*
 * Moves string entries between a formatter's in-memory cache and a key-value store whose access
 * subclasses supply. Loads fill the cache from the store; saves write cached values under
 * profile-prefixed keys and then ask the subclass to persist them. The keys-storing provider also
 * keeps an index of its keys, which tells a full load what to read. Its saves update the index in
 * memory, write it with SetKeys and only then persist, and that order has to be kept.
 */
#include "framework/data/storage/DictionaryDataProvider.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Data {

void DictionaryDataProvider::Describe(Base::TypeBuilder<DictionaryDataProvider> type) {
  type.Named("Tarvello.Data.DictionaryDataProvider").Implements<IDataProvider>();
}

// A null object fails the cast too and takes the error path. The raw pointer is a non-owning view
// of the object that formatterObject keeps alive, so the two must be replaced together.
void DictionaryDataProvider::SetFormatterObject(std::shared_ptr<IFormatter> object) {
  auto* dictionary = dynamic_cast<IDictionaryProviderFormatter*>(object.get());
  if (!dictionary) {
    Exceptions::Throw(InvalidOperationException(
        "Invalid formatter type. Formatter has to implement IDictionaryProviderFormatter "
        "interface"));
    return;
  }
  formatterObject = std::move(object);
  formatter = dictionary;
}

void DictionaryDataProvider::Initialize(ResultCallback callback) { Initialize(false, callback); }

void DictionaryDataProvider::Initialize(bool, ResultCallback callback) {
  Log::Info(
      fmt::format("Initialize Dictionary Data Provider with identifier '{0}' and profile '{1}'",
                  dataIdentifier, profileIdentifier));
  initialized = true;
  Answer(callback, DataOperationResult::Success());
}

void DictionaryDataProvider::LoadAll() {
  if (!formatter) return;
  StringMap data;
  for (const auto& key : GetAllDataKeys()) data.Set(key, GetString(CreateProfileString(key)));
  formatter->SetAllData(std::move(data));
}

void DictionaryDataProvider::Load(const std::string& key) {
  if (!formatter) return;
  formatter->SetData(key, GetString(CreateProfileString(key)));
}

void DictionaryDataProvider::SetAllData() {
  if (!formatter) return;
  for (const auto& [key, value] : formatter->GetAllData()) SetProfileString(key, value);
  std::vector<std::string> removed = std::move(formatter->KeysToRemove());
  // A moved-from vector has no guaranteed content, so it is cleared to make sure no key is deleted
  // again at the next save.
  formatter->KeysToRemove().clear();
  for (const auto& key : removed) DeleteProfileKey(key);
}

void DictionaryDataProvider::SaveAll(ResultCallback callback) {
  SetAllData();
  PersistAll(std::move(callback));
}

void DictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys,
                                            ResultCallback callback) {
  std::vector<std::string> prefixed;
  for (const auto& key : keys) {
    // A key absent from the cache, or any key while no formatter is set, is stored as an empty
    // string rather than deleted.
    SetProfileString(key, formatter ? formatter->GetData(key).value_or("") : "");
    prefixed.push_back(CreateProfileString(key));
  }
  PersistSelectedKeys(prefixed, std::move(callback));
}

void DictionaryDataProvider::SaveProperty(const std::string& key, ResultCallback callback) {
  SetProfileString(key, formatter ? formatter->GetData(key).value_or("") : "");
  PersistKey(CreateProfileString(key), std::move(callback));
}

void DictionaryDataProvider::DeleteAll(ResultCallback callback) {
  for (const auto& key : GetAllDataKeys()) DeleteProfileKey(key);
  PersistAll(std::move(callback));
}

std::string DictionaryDataProvider::CreateProfileString(const std::string& baseString,
                                                        const std::string& profileIdentifier) {
  // With profile "p1" the key "coins" becomes "p1#coins"; without a profile it stays "coins".
  if (profileIdentifier.empty()) return baseString;
  return profileIdentifier + ProfileStringSeparator + baseString;
}

std::string DictionaryDataProvider::StripProfileString(const std::string& profileString) const {
  if (profileIdentifier.empty()) return profileString;
  // The prefix is not compared, only its length is cut: with "p1", "p1#coins" loses three
  // characters and gives "coins". The size check keeps the start within the string, since substr
  // throws for a start past the end.
  if (profileString.size() <= profileIdentifier.size()) return "";
  return profileString.substr(profileIdentifier.size() + 1);
}

void DictionaryDataProvider::SetProfileString(const std::string& key, const std::string& value) {
  SetString(CreateProfileString(key), value);
}

void DictionaryDataProvider::DeleteProfileKey(const std::string& key) {
  DeleteKey(CreateProfileString(key));
}

// The key index.

std::string ProviderKeysCache::GetMetadataKey() const {
  return fmt::format(MetadataKeyFormat, provider.DataIdentifier());
}

std::string ProviderKeysCache::GetProfileMetadataKey(const std::string& profileIdentifier) const {
  return DictionaryDataProvider::CreateProfileString(GetMetadataKey(), profileIdentifier);
}

std::string ProviderKeysCache::GetProfileMetadataKey() const {
  return GetProfileMetadataKey(provider.ProfileIdentifier());
}

const std::set<std::string>& ProviderKeysCache::Keys() {
  // Loading waits for the first use, so the index is read under the profile set at that time. The
  // returned reference ends with the next Reset.
  if (!keys) LoadKeys();
  return *keys;
}

void ProviderKeysCache::LoadKeys() {
  isKeysDirty = false;
  keys = LoadProfileKeys(provider.ProfileIdentifier());
}

// Reads the store and leaves the loaded set alone, so it serves any profile. "a;b" gives "a" on
// the first pass and "b" on the last, where no separator is found. An empty text returns early, as
// the loop would otherwise insert one empty key. Keys must not contain ';' themselves.
std::set<std::string> ProviderKeysCache::LoadProfileKeys(const std::string& profileIdentifier) {
  std::set<std::string> loaded;
  std::string text = provider.KeysCacheGetString(GetProfileMetadataKey(profileIdentifier));
  if (text.empty()) return loaded;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(MetaSeparator, start);
    loaded.insert(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return loaded;
}

void ProviderKeysCache::AddNewKey(const std::string& key) {
  // Loading comes before the flag is raised, because LoadKeys clears it.
  Keys();
  if (keys->insert(key).second) isKeysDirty = true;
}

void ProviderKeysCache::RemoveExistingKey(const std::string& key) {
  Keys();
  if (keys->erase(key)) isKeysDirty = true;
  // An emptied index is deleted at once, because DeleteAll never calls SetKeys. While other keys
  // remain, only the flag is raised, and SetKeys must follow to write the index.
  if (keys->empty()) provider.KeysCacheDeleteKey(GetProfileMetadataKey());
}

void ProviderKeysCache::RemoveUnusedKeys() {
  IDictionaryProviderFormatter* formatter = provider.Formatter();
  if (!formatter || formatter->KeysToRemove().empty()) return;
  Keys();
  // The queue is read but not emptied: SetAllData still needs it to delete the stored values.
  for (const auto& key : formatter->KeysToRemove()) keys->erase(key);
  isKeysDirty = true;
}

std::string ProviderKeysCache::SerializeKeys() const {
  std::string text;
  for (const auto& key : *keys) {
    if (!text.empty()) text += MetaSeparator;
    text += key;
  }
  return text;
}

void ProviderKeysCache::SetKeys() {
  if (!isKeysDirty) return;
  Keys();
  // An empty text would read back as no index, so the entry is removed rather than written empty.
  if (keys->empty())
    provider.KeysCacheDeleteKey(GetProfileMetadataKey());
  else
    provider.KeysCacheSetString(GetProfileMetadataKey(), SerializeKeys());
  isKeysDirty = false;
}

bool ProviderKeysCache::ProfileMetadataKeyExists(const std::string& profileIdentifier) {
  return !provider.KeysCacheGetString(GetProfileMetadataKey(profileIdentifier)).empty();
}

// Works from the index as stored, so keys added since the last SetKeys are not seen. For the
// current profile the loaded set is dropped as well, so that the deleted index is not written back
// from it.
void ProviderKeysCache::DeleteProfileKeys(const std::string& profileIdentifier) {
  for (const auto& key : LoadProfileKeys(profileIdentifier))
    provider.KeysCacheDeleteKey(
        DictionaryDataProvider::CreateProfileString(key, profileIdentifier));
  provider.KeysCacheDeleteKey(GetProfileMetadataKey(profileIdentifier));
  if (profileIdentifier == provider.ProfileIdentifier()) Reset();
}

void ProviderKeysCache::Reset() {
  keys.reset();
  isKeysDirty = false;
}

bool DictionaryDataProvider::ProfileMetaDataExists(const std::string&) { return false; }

// The keys-storing provider.

void KeysStoringDictionaryDataProvider::Describe(
    Base::TypeBuilder<KeysStoringDictionaryDataProvider> type) {
  type.Named("Tarvello.Data.KeysStoringDictionaryDataProvider").Inherits<DictionaryDataProvider>();
}

void KeysStoringDictionaryDataProvider::SetProfileIdentifier(std::string identifier) {
  DictionaryDataProvider::SetProfileIdentifier(std::move(identifier));
  // The loaded set belongs to the previous profile. Index changes not yet written by SetKeys are
  // dropped with it.
  providerKeysCache.Reset();
}

void KeysStoringDictionaryDataProvider::SaveAll(ResultCallback callback) {
  // This has to run before SetAllData, which empties the removal queue. SetKeys follows the
  // writes, which may add keys, and precedes PersistAll so that the index is in place by then.
  providerKeysCache.RemoveUnusedKeys();
  SetAllData();
  providerKeysCache.SetKeys();
  PersistAll(std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys,
                                                       ResultCallback callback) {
  // Queued keys leave the index first, so that a key both queued and saved here is added back by
  // SetProfileString. This call does not delete the queued keys' values; SaveAll does.
  providerKeysCache.RemoveUnusedKeys();
  std::vector<std::string> prefixed;
  for (const auto& key : keys) {
    SetProfileString(key, formatter ? formatter->GetData(key).value_or("") : "");
    prefixed.push_back(CreateProfileString(key));
  }
  providerKeysCache.SetKeys();
  PersistSelectedKeys(prefixed, std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperty(const std::string& key,
                                                     ResultCallback callback) {
  providerKeysCache.RemoveUnusedKeys();
  SetProfileString(key, formatter ? formatter->GetData(key).value_or("") : "");
  providerKeysCache.SetKeys();
  PersistKey(CreateProfileString(key), std::move(callback));
}

void KeysStoringDictionaryDataProvider::SetProfileString(const std::string& key,
                                                         const std::string& value) {
  providerKeysCache.AddNewKey(key);
  SetString(CreateProfileString(key), value);
}

void KeysStoringDictionaryDataProvider::DeleteProfileKey(const std::string& key) {
  providerKeysCache.RemoveExistingKey(key);
  DeleteKey(CreateProfileString(key));
}

std::vector<std::string> KeysStoringDictionaryDataProvider::GetAllDataKeys() {
  const auto& keys = providerKeysCache.Keys();
  // Returns a copy, which lets DeleteAll erase keys from the set while it walks the list.
  return {keys.begin(), keys.end()};
}

void KeysStoringDictionaryDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                                       std::function<void(bool, bool)> callback) {
  if (!callback) return;
  callback(true, !ProfileMetaDataExists(profileIdentifier));
}

void KeysStoringDictionaryDataProvider::DeleteProfileData(const std::string& profileIdentifier,
                                                          ResultCallback callback) {
  providerKeysCache.DeleteProfileKeys(profileIdentifier);
  // The deletion reaches the disk now, and a failed write is reported.
  PersistAll(std::move(callback));
}

bool KeysStoringDictionaryDataProvider::ProfileMetaDataExists(
    const std::string& profileIdentifier) {
  return providerKeysCache.ProfileMetadataKeyExists(profileIdentifier);
}

}  // namespace Tarvello::Data
