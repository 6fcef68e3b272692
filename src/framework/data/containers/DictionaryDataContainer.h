#pragma once

#include "framework/data/containers/DataContainer.h"

namespace Tarvello::Data {

/// A container that stores each record as its own entry under the property key, so one property
/// can be saved without touching the others.
class DictionaryDataContainer : public DataContainer {
 public:
  static void Describe(Base::TypeBuilder<DictionaryDataContainer> type);

  bool SetupProvider(IDataProviderPtr provider, const std::string& formatterTypeName,
                     const std::string& dataSerializerTypeName) override;
  using DataContainer::SetupProvider;
  bool TryLoadAll(PropertyDataMap& records, DeserializationErrorHandler handler) override;
  bool TryLoad(const std::string& key, PropertyDataPtr& record) override;
  void SaveAll(PropertyDataMap records, bool force, ResultCallback callback) override;
  void SaveProperties(PropertyDataMap records, bool force, ResultCallback callback) override;
  void SaveProperty(PropertyDataPtr record, bool force, PropertyResultCallback callback) override;
  void DeleteProperty(const std::string& key, bool force, ResultCallback callback) override;
  void DeleteProperties(const std::vector<std::string>& keys, bool force,
                        ResultCallback callback) override;
  std::shared_ptr<DataContainer> NewOfSameKind() const override;
  std::string ClassName() const override { return "DictionaryDataContainer"; }

 protected:
  void ClearCaches() override;

 private:
  using SerializedMapCallback = std::function<void(bool, StringMap, std::string error)>;
  /// Serializes the records one after another; the first failure ends the walk.
  void SerializePropertySequential(std::shared_ptr<std::vector<PropertyDataPtr>> records,
                                   std::size_t index, bool force, StringMap done,
                                   SerializedMapCallback callback);
  using SnapshotWriter = std::function<void(StringMap texts, std::uint64_t snapshot)>;
  /// Serializes the records of one save and hands their texts to `write`, unless a failure or a
  /// newer save came first: those are answered to `callback` here.
  void SerializeForSave(PropertyDataMap records, bool force, ResultCallback callback,
                        SnapshotWriter write);
  /// A key the key index cannot hold, reported as a failure; null when all keys are fine.
  static std::optional<DataOperationResult> RefuseKeys(const PropertyDataMap& records);

  IDictionaryContainerFormatter* containerFormatter = nullptr;
  /// The snapshot number of the last write of each key, so an older full save does not put back
  /// an older text of a key that a newer single save wrote.
  std::map<std::string, std::uint64_t> keyWritten;
};

}  // namespace Tarvello::Data
