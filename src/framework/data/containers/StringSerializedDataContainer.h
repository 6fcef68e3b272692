#pragma once

#include "framework/data/containers/DataContainer.h"

namespace Tarvello::Data {

/// A container that serializes all its records as one text per tag group and stores each text in
/// chunks through its formatter. Every save rewrites every group, so the cache of the last loaded
/// or saved records is what each save starts from.
class StringSerializedDataContainer : public DataContainer {
 public:
  static void Describe(Base::TypeBuilder<StringSerializedDataContainer> type);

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
  std::string ClassName() const override { return "StringSerializedDataContainer"; }

 protected:
  void ClearCaches() override;

 private:
  using GroupsCallback =
      std::function<void(bool, std::map<std::string, std::string>, std::string error)>;
  void GroupByTagsAndSerialize(const PropertyDataMap& records, bool force, GroupsCallback callback);
  /// Serializes and writes the whole cache; `failureLog` names the operation in the error log.
  void WriteCache(bool force, const char* failureLog, ResultCallback callback);
  bool EnsureCacheLoaded();

  IStringContainerFormatter* formatter = nullptr;
  std::optional<PropertyDataMap> cache;
};

}  // namespace Tarvello::Data
