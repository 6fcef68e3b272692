#pragma once

#include <set>

#include "base/reflection/Reflection.h"
#include "framework/data/storage/IDataProvider.h"

namespace Tarvello::Data {

/// A provider over a store of string keys and values. Keys of a profile carry the profile's
/// unique identifier and "#" in front; the formatter's cache holds them without it. The provider
/// events of the interface never fire here; providers that push updates raise them.
class DictionaryDataProvider : public IDataProvider {
 public:
  static constexpr const char* ProfileStringSeparator = "#";
  static void Describe(Base::TypeBuilder<DictionaryDataProvider> type);

  bool IsInitialized() const override { return initialized; }
  std::shared_ptr<IFormatter> FormatterObject() const override { return formatterObject; }
  void SetFormatterObject(std::shared_ptr<IFormatter> formatter) override;
  IDictionaryProviderFormatter* Formatter() const { return formatter; }
  const std::string& DataIdentifier() const override { return dataIdentifier; }
  void SetDataIdentifier(std::string identifier) override {
    dataIdentifier = std::move(identifier);
  }
  const std::string& ProfileIdentifier() const override { return profileIdentifier; }
  void SetProfileIdentifier(std::string identifier) override {
    profileIdentifier = std::move(identifier);
  }
  Data::SerializationFormat SerializationFormat() const override { return serializationFormat; }
  void SetSerializationFormat(Data::SerializationFormat format) override {
    serializationFormat = format;
  }

  void Initialize(ResultCallback callback) override;
  void Initialize(bool readOnly, ResultCallback callback) override;
  void Deinitialize() override { initialized = false; }
  void LoadAll() override;
  void Load(const std::string& key) override;
  void SaveAll(ResultCallback callback) override;
  void SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) override;
  void SaveProperty(const std::string& key, ResultCallback callback) override;
  void DeleteAll(ResultCallback callback) override;

  std::string CreateProfileString(const std::string& baseString) const {
    return CreateProfileString(baseString, profileIdentifier);
  }
  static std::string CreateProfileString(const std::string& baseString,
                                         const std::string& profileIdentifier);
  std::string StripProfileString(const std::string& profileString) const;

  virtual std::vector<std::string> GetAllDataKeys() = 0;
  virtual std::string GetString(const std::string& key) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetProfileString(const std::string& key, const std::string& value);
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteProfileKey(const std::string& key);
  virtual void PersistAll(ResultCallback callback) = 0;
  virtual void PersistSelectedKeys(const std::vector<std::string>& keys,
                                   ResultCallback callback) = 0;
  virtual void PersistKey(const std::string& key, ResultCallback callback) = 0;
  /// Whether the store holds anything that names the profile (its key index, say); none here.
  virtual bool ProfileMetaDataExists(const std::string& profileIdentifier);

  /// Raw store access, without a profile prefix, for the key index (`ProviderKeysCache`). A
  /// provider that mirrors a remote store answers these from its local copy, so the index never
  /// travels to the server.
  virtual std::string KeysCacheGetString(const std::string& key) { return GetString(key); }
  virtual void KeysCacheSetString(const std::string& key, const std::string& value) {
    SetString(key, value);
  }
  virtual void KeysCacheDeleteKey(const std::string& key) { DeleteKey(key); }

 protected:
  /// Writes the whole cache and deletes the keys queued for removal.
  void SetAllData();

  bool initialized = false;
  std::shared_ptr<IFormatter> formatterObject;
  IDictionaryProviderFormatter* formatter = nullptr;
  std::string dataIdentifier;
  std::string profileIdentifier;
  Data::SerializationFormat serializationFormat = Data::SerializationFormat::Binary;
};

/// The index of the keys a provider wrote, kept in the store under "dict_formatter_meta_{id}"
/// (profile prefix applied) as the keys joined by ";". Loading reads exactly the keys of the
/// index, so the index must be written whenever the set of stored keys changes.
class ProviderKeysCache {
 public:
  static constexpr const char* MetadataKeyFormat = "dict_formatter_meta_{0}";
  static constexpr char MetaSeparator = ';';

  explicit ProviderKeysCache(DictionaryDataProvider& provider) : provider(provider) {}

  const std::set<std::string>& Keys();
  std::set<std::string> LoadProfileKeys(const std::string& profileIdentifier);
  std::string GetMetadataKey() const;
  std::string GetProfileMetadataKey(const std::string& profileIdentifier) const;
  std::string GetProfileMetadataKey() const;
  void AddNewKey(const std::string& key);
  void RemoveExistingKey(const std::string& key);
  void RemoveUnusedKeys();
  void SetKeys();
  bool ProfileMetadataKeyExists(const std::string& profileIdentifier);
  void DeleteProfileKeys(const std::string& profileIdentifier);
  /// Forgets the loaded set, so the next use reads the index again.
  void Reset();

 private:
  void LoadKeys();
  std::string SerializeKeys() const;

  DictionaryDataProvider& provider;
  std::optional<std::set<std::string>> keys;
  bool isKeysDirty = false;
};

/// A dictionary provider that remembers which keys it wrote in a key index.
class KeysStoringDictionaryDataProvider : public DictionaryDataProvider {
 public:
  static void Describe(Base::TypeBuilder<KeysStoringDictionaryDataProvider> type);

  KeysStoringDictionaryDataProvider() : providerKeysCache(*this) {}

  void SaveAll(ResultCallback callback) override;
  void SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) override;
  void SaveProperty(const std::string& key, ResultCallback callback) override;
  void SetProfileString(const std::string& key, const std::string& value) override;
  void DeleteProfileKey(const std::string& key) override;
  std::vector<std::string> GetAllDataKeys() override;
  void IsProfileEmpty(const std::string& profileIdentifier,
                      std::function<void(bool, bool)> callback) override;
  void DeleteProfileData(const std::string& profileIdentifier, ResultCallback callback) override;
  void SetProfileIdentifier(std::string identifier) override;

  bool ProfileMetaDataExists(const std::string& profileIdentifier) override;

 protected:
  ProviderKeysCache providerKeysCache;
};

}  // namespace Tarvello::Data
