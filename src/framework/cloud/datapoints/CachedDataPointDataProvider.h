#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/cloud/datapoints/DataPointDataProvider.h"

namespace Tarvello::DataPoints {

/// A data-point provider that mirrors every key into the engine's preference store, so its
/// container keeps working without a network. At each initialization it decides whether it runs
/// online (the server document is the live data) or offline (the cache is); going online again
/// it compares cache and document and raises a data conflict when it cannot settle them itself.
/// A persist always reports success once the cache is safe: the server copy follows later.
class CachedDataPointDataProvider : public DataPointDataProvider {
 public:
  static void Describe(Base::TypeBuilder<CachedDataPointDataProvider> type);
  CachedDataPointDataProvider();
  ~CachedDataPointDataProvider() override;

  Base::Signal<> WillPersist;
  Base::Signal<bool, std::optional<std::string>> PersistFinished;
  Base::Signal<bool> OfflineStateChanged;

  std::string SaveToServerKey() const { return "saveToServer_" + DataIdentifier(); }
  bool IsOffline() const { return isOffline; }
  bool SaveToServer();
  void SetSaveToServer(bool value);
  void GoOffline();
  void GoOnline(std::function<void(bool)> callback);

  void OverrideCacheWithDataPointDataProviderContent(DataPointDataProvider& other,
                                                     std::function<void(bool)> callback);
  void OverrideCacheWithDataPointResponse(const std::shared_ptr<DataPointResponseData>& data,
                                          std::function<void(bool)> callback);
  std::shared_ptr<const Data::ConflictingDataProvidersMap> CreateConflictingDataProviders(
      const std::string& dataPointId);
  /// Whether the cache holds what `contents` holds; with `sameKeys`, a key the document has and
  /// the cache lacks is a difference too.
  bool EqualsCacheData(const PropertyTree* contents, bool sameKeys = false);
  std::shared_ptr<PropertyTree> CreatePropertyTreeFromCache();
  static std::optional<std::string> GetContentsStringFromPropertyTree(const std::string& key,
                                                                      const PropertyTree& contents);
  std::string GetStringFromCache(const std::string& key);
  void SetStringInCache(const std::string& key, const std::string& value);
  void DeleteStringFromCache(const std::string& key);
  void PersistCache();
  static bool HasInternet();

  void SetFormatterObject(std::shared_ptr<Data::IFormatter> formatter) override;
  void SetDataIdentifier(std::string identifier) override;
  void SetProfileIdentifier(std::string identifier) override;

  void IsProfileEmpty(const std::string& profileIdentifier,
                      std::function<void(bool, bool)> callback) override;
  void DeleteProfileData(const std::string& profileIdentifier,
                         Data::ResultCallback callback) override;
  void CanSave(Data::ResultCallback callback) override;
  void SaveAll(Data::ResultCallback callback) override;
  void SaveProperties(const std::vector<std::string>& keys, Data::ResultCallback callback) override;
  void SaveProperty(const std::string& key, Data::ResultCallback callback) override;
  std::vector<std::string> GetAllDataKeys() override;
  std::string GetString(const std::string& key) override;
  void SetString(const std::string& key, const std::string& value) override;
  void SetProfileString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteProfileKey(const std::string& key) override;
  void PersistAll(Data::ResultCallback callback) override;
  bool ProfileMetaDataExists(const std::string& profileIdentifier) override;

 protected:
  void OnUpdateDataPoint(DataPointResponse& reply, Data::ResultCallback callback) override;
  void InitializeInternal(bool readOnly, DataPointResultCallback callback) override;
  void OnInitializationFinished(const DataPointOperationResult& result) override;
  void UpdateData(const std::shared_ptr<DataPointResponseData>& data,
                  const std::string& errorMessage, bool canApplyData,
                  bool invokeDataUpdateEvent) override;

 private:
  class CacheStore;
  Data::ProviderKeysCache& KeysCache();
  void InitializeOffline(std::int32_t error);
  void OverrideDataPointWithCache(const std::shared_ptr<DataPointResponseData>& data, bool announce,
                                  std::function<void(bool)> callback);
  void RaiseConflict(const std::shared_ptr<DataPointResponseData>& data, bool announce);
  void ResolveConflict(const std::shared_ptr<DataPointResponseData>& data, bool announce);
  void FinishCacheDataConflictResolution(bool coreRestartRequired, const std::string& error);
  void WriteFormatterData(const std::vector<std::string>* selected);
  void PersistOnline(Data::ResultCallback callback);

  std::shared_ptr<CacheStore> cacheStore;
  bool isOffline = false;
  std::optional<bool> saveToServer;
  bool isResolvingCacheConflict = false;
  Base::Lifetime conflictWait;
  Base::Lifetime cachedLifetime;  // last member, so it ends first
};

}  // namespace Tarvello::DataPoints
