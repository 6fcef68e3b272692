#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/properties/PropertyData.h"
#include "framework/data/storage/IDataProvider.h"
#include "framework/data/storage/IDataSerializer.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Data {

class DataContainer;

/// The two sides of one profile's data in a conflict.
struct ConflictingDataContainers {
  std::shared_ptr<DataContainer> CurrentDataContainer;
  std::shared_ptr<DataContainer> AlternativeDataContainer;
};
using ConflictingDataContainersMap = Base::OrderedMap<std::string, ConflictingDataContainers>;

/// What code that does not own a container may do with it: initialize it read-only and read
/// values.
class IReadonlyDataContainer {
 public:
  virtual ~IReadonlyDataContainer() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(ResultCallback callback) = 0;
  virtual PropertyDataPtr ReadRecord(const std::string& key) = 0;

  /// The stored value of `key`, or `defaultValue` (with an error log) when it is missing.
  template <typename T>
  T GetPropertyValue(const std::string& key, T defaultValue = T{}) {
    PropertyDataPtr record = ReadRecord(key);
    if (record && record->Property()) {
      std::any value = record->Property()->UntypedValue();
      if (const T* typed = std::any_cast<T>(&value)) return *typed;
    }
    Log::Error("Property not found: " + key);
    return defaultValue;
  }
};

/// The storage side of one configured container: it binds a provider, the provider's formatter
/// and a serializer, all made by type name from a definition; serializes records (on a worker
/// when allowed) and reads them back; dumps stored text it cannot read to a file beside the save
/// before anyone may replace it; and turns the provider's conflict reports into pairs of
/// containers. Saves are numbered: a snapshot that finishes after a newer one of the same
/// container has been written is dropped, so older data never lands over newer data.
class DataContainer : public IReadonlyDataContainer,
                      public std::enable_shared_from_this<DataContainer> {
 public:
  using Reporter = std::function<void(bool report)>;
  using DeserializationErrorHandler =
      std::function<void(const std::exception& error, Reporter reporter)>;
  using SerializedCallback = std::function<void(bool success, std::string text)>;
  using PropertyResultCallback = std::function<void(PropertyDataPtr, const DataOperationResult&)>;

  DataContainer();
  ~DataContainer() override;

  Base::Signal<std::shared_ptr<const ConflictingDataContainersMap>, Action, Action, Action>
      DataConflict;

  bool IsInitialized() const override;
  bool IsAvailable() const;
  void Initialize(ResultCallback callback) override { Initialize(true, std::move(callback)); }
  void Initialize(bool readOnly, ResultCallback callback);
  void Deinitialize();
  void IsProfileEmpty(const std::string& profileIdentifier,
                      std::function<void(bool, bool)> callback);
  void ClearProfileData(const std::string& profileIdentifier, ResultCallback callback);
  void CanSave(ResultCallback callback);
  PropertyDataPtr ReadRecord(const std::string& key) override;

  const IDataProviderPtr& Provider() const { return provider; }
  const std::shared_ptr<IDataSerializer>& DataSerializer() const { return serializer; }
  const DataContainerDefinition* ContainerDefinition() const {
    return hasDefinition ? &containerDefinition : nullptr;
  }
  bool SerializeOnThread = false;

  /// Makes the provider named by `definition` and sets it up; false when a type could not be made.
  bool SetupProvider(const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
                     const DataContainerDefinition& definition);
  virtual bool SetupProvider(IDataProviderPtr provider, const std::string& formatterTypeName,
                             const std::string& dataSerializerTypeName);

  virtual bool TryLoadAll(PropertyDataMap& records, DeserializationErrorHandler handler) = 0;
  virtual bool TryLoad(const std::string& key, PropertyDataPtr& record) = 0;
  virtual void SaveAll(PropertyDataMap records, bool forceSynchronousSerialization,
                       ResultCallback callback) = 0;
  virtual void SaveProperties(PropertyDataMap records, bool forceSynchronousSerialization,
                              ResultCallback callback) = 0;
  virtual void SaveProperty(PropertyDataPtr record, bool forceSynchronousSerialization,
                            PropertyResultCallback callback) = 0;
  virtual void DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                              ResultCallback callback) = 0;
  virtual void DeleteProperties(const std::vector<std::string>& keys,
                                bool forceSynchronousSerialization, ResultCallback callback) = 0;
  /// Deletes everything the provider stored and forgets every cached record and stored text, so
  /// no later save writes the cleared data back.
  virtual void DeleteAll(ResultCallback callback);

  /// A new, unset container of this container's own kind.
  virtual std::shared_ptr<DataContainer> NewOfSameKind() const = 0;
  /// A container of this kind over another provider, set up like this one.
  std::shared_ptr<DataContainer> CreateDataContainer(const IDataProviderPtr& otherProvider);
  virtual std::string ClassName() const = 0;

  /// The folder under which "DataContainerDump/" receives unreadable stored text.
  static void SetPersistentDataPath(std::filesystem::path path);
  static const std::filesystem::path& PersistentDataPath();
  static constexpr const char* DumpFolder = "DataContainerDump/";

  void SignalSerializationError(const std::exception& error, const std::string& text);
  void DumpInvalidData(const std::string& text);

 protected:
  /// Serializes a snapshot of `records` (or one record) and answers on the main thread.
  void TrySerialize(const PropertyDataMap& records, bool forceSynchronousSerialization,
                    SerializedCallback callback);
  void TrySerialize(const PropertyData& record, bool forceSynchronousSerialization,
                    SerializedCallback callback);
  bool TryDeserialize(const std::string& text, PropertyDataMap& records,
                      const DeserializationErrorHandler& handler);
  bool TryDeserialize(const std::string& text, PropertyDataPtr& record,
                      const DeserializationErrorHandler& handler);
  virtual void ClearCaches() = 0;
  /// Empties the formatter once the provider has deleted what it held.
  void ForgetFormatterData();

  /// Save numbering: each save takes the next number when it starts; one whose number is below
  /// the last written is stale.
  std::uint64_t NextSnapshot() { return ++snapshotsTaken; }
  bool IsStale(std::uint64_t snapshot) const { return snapshot < lastWrittenSnapshot; }
  void MarkWritten(std::uint64_t snapshot) {
    if (snapshot > lastWrittenSnapshot) lastWrittenSnapshot = snapshot;
  }

  IDataProviderPtr provider;
  std::shared_ptr<IDataSerializer> serializer;
  DataContainerDefinition containerDefinition;
  bool hasDefinition = false;
  std::string formatterTypeName;
  std::string serializerTypeName;

 private:
  template <typename Snapshot>
  void Serialize(const Snapshot& subject, bool forceSynchronousSerialization,
                 SerializedCallback callback);
  void OnProviderConflict(std::shared_ptr<const ConflictingDataProvidersMap> providers,
                          Action useCurrent, Action useAlternative, Action failed);

  std::uint64_t snapshotsTaken = 0;
  std::uint64_t lastWrittenSnapshot = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

using DataContainerPtr = std::shared_ptr<DataContainer>;

}  // namespace Tarvello::Data
