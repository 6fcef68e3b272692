#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"

#include <algorithm>
#include <set>

#include "base/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Preferences.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/data/IDataService.h"
#include "framework/data/controllers/DataConflict.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::DataPoints {
namespace {

constexpr const char* kName = "CachedDataPointDataProvider";

CachedDataPointDataProviderConfiguration Settings() {
  auto* service = Core::GetService<DataPointService>();
  if (service && service->ConfigNode())
    return service->ConfigNode()->cachedDataPointDataProviderConfiguration;
  return {};
}

}  // namespace

/// The cache as a key store of its own, so the key index never reaches the server document.
class CachedDataPointDataProvider::CacheStore : public Data::KeysStoringDictionaryDataProvider {
 public:
  explicit CacheStore(CachedDataPointDataProvider& owner) : owner(owner) {}
  Data::ProviderKeysCache& Keys() { return providerKeysCache; }

  bool IsAvailable() const override { return true; }
  void CanSave(Data::ResultCallback callback) override {
    Data::Answer(callback, Data::DataOperationResult::Success());
  }
  std::string GetString(const std::string& key) override { return owner.GetStringFromCache(key); }
  void SetString(const std::string& key, const std::string& value) override {
    owner.SetStringInCache(key, value);
  }
  void DeleteKey(const std::string& key) override { owner.DeleteStringFromCache(key); }
  void PersistAll(Data::ResultCallback callback) override {
    owner.PersistCache();
    Data::Answer(callback, Data::DataOperationResult::Success());
  }
  void PersistSelectedKeys(const std::vector<std::string>&,
                           Data::ResultCallback callback) override {
    PersistAll(std::move(callback));
  }
  void PersistKey(const std::string&, Data::ResultCallback callback) override {
    PersistAll(std::move(callback));
  }

 private:
  CachedDataPointDataProvider& owner;
};

void CachedDataPointDataProvider::Describe(Base::TypeBuilder<CachedDataPointDataProvider> type) {
  type.Named("Tarvello.DataPoints.CachedDataPointDataProvider")
      .Module("Tarvello.Core")
      .Inherits<DataPointDataProvider>()
      .Implements<Data::IDataProvider>();
}

CachedDataPointDataProvider::CachedDataPointDataProvider()
    : cacheStore(std::make_shared<CacheStore>(*this)) {}

CachedDataPointDataProvider::~CachedDataPointDataProvider() = default;

Data::ProviderKeysCache& CachedDataPointDataProvider::KeysCache() { return cacheStore->Keys(); }

void CachedDataPointDataProvider::SetFormatterObject(std::shared_ptr<Data::IFormatter> formatter) {
  DataPointDataProvider::SetFormatterObject(formatter);
  cacheStore->SetFormatterObject(std::move(formatter));
}

void CachedDataPointDataProvider::SetDataIdentifier(std::string identifier) {
  cacheStore->SetDataIdentifier(identifier);
  DataPointDataProvider::SetDataIdentifier(std::move(identifier));
  KeysCache().Reset();
}

void CachedDataPointDataProvider::SetProfileIdentifier(std::string identifier) {
  cacheStore->SetProfileIdentifier(identifier);
  DataPointDataProvider::SetProfileIdentifier(std::move(identifier));
}

bool CachedDataPointDataProvider::HasInternet() {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  return client && !client->Offline();
}

bool CachedDataPointDataProvider::SaveToServer() {
  if (saveToServer) return *saveToServer;
  if (!parametersProvider) return Settings().defaultSaveToServer;
  bool value = parametersProvider->ContainsParameter(SaveToServerKey())
                   ? parametersProvider->GetBoolParameter(SaveToServerKey())
                   : Settings().defaultSaveToServer;
  saveToServer = value;
  return value;
}

void CachedDataPointDataProvider::SetSaveToServer(bool value) {
  if (!parametersProvider) return;
  parametersProvider->SetAndSaveBoolParameter(SaveToServerKey(), value, nullptr);
  saveToServer = value;
}

void CachedDataPointDataProvider::GoOffline() {
  Log::InfoFormat("{0} {1}", kName, "GoOffline");
  isOffline = true;
  OfflineStateChanged.Raise(true);
}

void CachedDataPointDataProvider::GoOnline(std::function<void(bool)> callback) {
  Log::InfoFormat("{0} {1}", kName, "GoOnline");
  InitializeInternal(useSeparateSession, [this, token = cachedLifetime.GetToken(),
                                          callback](const DataPointOperationResult& result) {
    if (!token.Alive()) return;
    if (result.IsSuccess) OfflineStateChanged.Raise(isOffline);
    if (callback) callback(!isOffline);
  });
}

void CachedDataPointDataProvider::InitializeInternal(bool readOnly,
                                                     DataPointResultCallback callback) {
  if (!parametersProvider)
    parametersProvider = std::make_shared<ContainerDataPointParametersProvider>(*this);
  dataPointService = Core::GetService<DataPointService>();
  bool online = HasInternet() && SaveToServer() &&
                (IsInitialized() || !Settings().forceOfflineInitialization);
  if (online) return DataPointDataProvider::InitializeInternal(readOnly, std::move(callback));
  InitializeOffline(DataPointError::NoInternet);
  if (callback)
    callback(DataPointOperationResult::Make(
        true, DataPointOperationErrorCodes::InitializedWithoutInternet,
        "Data point was initialized in offline mode.", DataPointError::NoInternet));
}

void CachedDataPointDataProvider::InitializeOffline(std::int32_t error) {
  GoOffline();
  FinishInitialization(DataPointOperationResult::Make(true, std::nullopt, std::nullopt, error));
}

void CachedDataPointDataProvider::OnInitializationFinished(const DataPointOperationResult& result) {
  if (result.IsSuccess) {
    isOffline = false;
    return FinishInitialization(result);
  }
  Log::InfoFormat("Online data point initialization failed with error '{0}'",
                  result.DataPointErrorCode);
  if (Settings().initializeOnFailedServerConnection)
    return InitializeOffline(result.DataPointErrorCode);
  FinishInitialization(result);
}

std::optional<std::string> CachedDataPointDataProvider::GetContentsStringFromPropertyTree(
    const std::string& key, const PropertyTree& contents) {
  if (auto leaf = contents.GetProperty(key)) return leaf->Value();
  if (auto tree = contents.GetPropertyTree(key)) return Json::GetJsonFromPropertyTree(*tree);
  return std::nullopt;
}

bool CachedDataPointDataProvider::EqualsCacheData(const PropertyTree* contents, bool sameKeys) {
  const auto& keys = KeysCache().Keys();
  std::vector<std::string> documentKeys = GetPropertyTreeKeys(contents);
  if (keys.empty()) return documentKeys.empty();
  for (const std::string& key : keys) {
    std::string stored = CreateProfileString(key);
    auto remote = contents ? GetContentsStringFromPropertyTree(stored, *contents) : std::nullopt;
    if (!remote || *remote != GetStringFromCache(stored)) return false;
  }
  if (!sameKeys) return true;
  // A key deleted here while offline must not come back from the older copy on the server.
  return std::all_of(documentKeys.begin(), documentKeys.end(), [&](const std::string& key) {
    return keys.contains(StripProfileString(key));
  });
}

std::shared_ptr<PropertyTree> CachedDataPointDataProvider::CreatePropertyTreeFromCache() {
  auto tree = std::make_shared<PropertyTree>();
  for (const std::string& key : KeysCache().Keys()) {
    std::string stored = CreateProfileString(key);
    std::string value = GetStringFromCache(stored);
    if (SerializationFormat() == Data::SerializationFormat::Json) {
      try {
        tree->AddPropertyTree(stored, Json::GetPropertyTreeFromJson(value));
        continue;
      } catch (const std::exception&) {
      }
    }
    tree->AddOrUpdateProperty(stored, value);
  }
  return tree;
}

void CachedDataPointDataProvider::UpdateData(const std::shared_ptr<DataPointResponseData>& data,
                                             const std::string& errorMessage, bool canApplyData,
                                             bool invokeDataUpdateEvent) {
  bool announce = invokeDataUpdateEvent && !IsInitialized();
  if (!canApplyData) return DataPointDataProvider::UpdateData(data, errorMessage, false, announce);
  std::int64_t local = parametersProvider->LastUpdateTimestamp();
  std::int64_t remote = data->lastUpdateTimestamp;
  const PropertyTree* contents = data->contents.get();
  if (remote == local) {
    if (EqualsCacheData(contents, true))
      return DataPointDataProvider::UpdateData(data, errorMessage, true, false);
    return OverrideDataPointWithCache(data, announce, nullptr);
  }
  if (remote == 0 && GetPropertyTreeKeys(contents).empty())
    return OverrideDataPointWithCache(data, announce, nullptr);
  if (EqualsCacheData(contents))
    return DataPointDataProvider::UpdateData(data, errorMessage, true, announce);
  RaiseConflict(data, announce);
}

void CachedDataPointDataProvider::OverrideDataPointWithCache(
    const std::shared_ptr<DataPointResponseData>& data, bool announce,
    std::function<void(bool)> callback) {
  data->contents = CreatePropertyTreeFromCache();
  UpdateDataPoint(data, [this, token = cachedLifetime.GetToken(), data, announce,
                         callback](DataPointResponse& reply) {
    if (!token.Alive()) return;
    if (!reply.isSuccessful) {
      DataPointDataProvider::UpdateData(data, reply.errorMessage, false, announce);
      if (callback) callback(false);
      return;
    }
    data->signature = reply.data->signature;
    parametersProvider->SetAndSaveLastUpdateTimestamp(
        reply.data->lastUpdateTimestamp,
        [this, token = cachedLifetime.GetToken(), data, announce, callback](bool stored) {
          if (!token.Alive()) return;
          DataPointDataProvider::UpdateData(data, std::string(), stored, announce);
          if (callback) callback(stored);
        });
  });
}

void CachedDataPointDataProvider::RaiseConflict(const std::shared_ptr<DataPointResponseData>& data,
                                                bool announce) {
  DataPointDataProvider::UpdateData(data, std::string(), false, announce);
  if (isResolvingCacheConflict) return;
  isResolvingCacheConflict = true;
  Log::InfoFormat("{0} {1} detected conflict between cache and remote data.", kName, "UpdateData");
  Data::IDataService* service = Core::Data();
  if ((!service || !service->IsResolvingConflict()) && !IsResolvingConflict)
    return ResolveConflict(data, announce);
  conflictWait.Restart();
  service->DataConflictResolutionFinished.Connect(
      [this, data, announce](std::shared_ptr<Data::DataConflictResolutionStatus> status) {
        conflictWait.Restart();
        if (status && status->IsCoreRestartRequired) return;  // everything starts again
        ResolveConflict(data, announce);
      },
      conflictWait);
}

void CachedDataPointDataProvider::ResolveConflict(
    const std::shared_ptr<DataPointResponseData>& data, bool announce) {
  WillCheckDataConflict.Raise();
  auto providers = CreateConflictingDataProviders(data->dataPointId);
  IsResolvingConflict = true;
  auto answered = std::make_shared<bool>(false);
  auto token = cachedLifetime.GetToken();
  auto once = [answered, token] {
    if (*answered || !token.Alive()) return false;
    *answered = true;
    return true;
  };
  Data::Action useCurrent = [this, once, data, announce] {
    if (!once()) return;
    OverrideDataPointWithCache(data, announce, [this](bool success) {
      isResolvingCacheConflict = false;
      FinishCacheDataConflictResolution(
          false, success ? std::string() : "Failed to override DataPoint with cache.");
    });
  };
  Data::Action useAlternative = [this, once, data] {
    if (!once()) return;
    OverrideCacheWithDataPointResponse(data, [this](bool success) {
      // The container reloads from the new cache only through a restart.
      FinishCacheDataConflictResolution(
          success,
          success ? std::string() : "Failed to override cache with Data Point response data.");
    });
  };
  Data::Action failed = [this, once, data, announce] {
    if (!once()) return;
    DataPointDataProvider::UpdateData(data, std::string(), false, announce);
    FinishCacheDataConflictResolution(false, "External conflict resolution failure.");
  };
  DataUpdateConflict.Raise(providers, useCurrent, useAlternative, failed);
  DataConflictChecked.Raise();
}

void CachedDataPointDataProvider::FinishCacheDataConflictResolution(bool coreRestartRequired,
                                                                    const std::string& error) {
  isResolvingCacheConflict = false;
  IsResolvingConflict = false;
  DataConflictResolutionFinished.Raise(coreRestartRequired, error);
}

std::shared_ptr<const Data::ConflictingDataProvidersMap>
CachedDataPointDataProvider::CreateConflictingDataProviders(const std::string& dataPointId) {
  auto alternative = std::make_shared<DataPointDataProvider>();
  alternative->ForceUseCurrentSession = true;
  alternative->SetDataPointId(dataPointId);
  alternative->SetDataIdentifier(DataIdentifier());
  alternative->SetProfileIdentifier(ProfileIdentifier());
  alternative->SetSerializationFormat(SerializationFormat());
  auto map = std::make_shared<Data::ConflictingDataProvidersMap>();
  Data::ConflictingDataProviders pair;
  std::shared_ptr<Data::IDataProvider> self = weak_from_this().lock();
  // A provider not held by a shared pointer (a test's own) is lent without ownership.
  if (!self) self = std::shared_ptr<Data::IDataProvider>(this, [](Data::IDataProvider*) {});
  pair.CurrentDataProvider = self;
  pair.AlternativeDataProvider = alternative;
  map->Set(ProfileIdentifier(), pair);
  return map;
}

void CachedDataPointDataProvider::OverrideCacheWithDataPointDataProviderContent(
    DataPointDataProvider& other, std::function<void(bool)> callback) {
  // Without a loaded document there is nothing to take: say so rather than leave the caller
  // waiting.
  if (!other.ResponseData()) {
    if (callback) callback(false);
    return;
  }
  OverrideCacheWithDataPointResponse(other.ResponseData(), std::move(callback));
}

void CachedDataPointDataProvider::OverrideCacheWithDataPointResponse(
    const std::shared_ptr<DataPointResponseData>& data, std::function<void(bool)> callback) {
  std::set<std::string> previous = KeysCache().Keys();
  for (const std::string& key : previous) {
    DeleteStringFromCache(CreateProfileString(key));
    KeysCache().RemoveExistingKey(key);
  }
  const PropertyTree* contents = data ? data->contents.get() : nullptr;
  for (const std::string& key : GetPropertyTreeKeys(contents)) {
    KeysCache().AddNewKey(StripProfileString(key));
    SetStringInCache(key, GetContentsStringFromPropertyTree(key, *contents).value_or(""));
  }
  KeysCache().SetKeys();
  PersistCache();
  if (!parametersProvider) {
    if (callback) callback(true);
    return;
  }
  parametersProvider->SetAndSaveLastUpdateTimestamp(data ? data->lastUpdateTimestamp : 0,
                                                    std::move(callback));
}

std::string CachedDataPointDataProvider::GetStringFromCache(const std::string& key) {
  ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  std::string value = store ? store->GetString(key) : std::string();
  Log::InfoFormat("{0} {1} '{2}':'{3}'", kName, "GetStringFromCache", key, value);
  return value;
}

void CachedDataPointDataProvider::SetStringInCache(const std::string& key,
                                                   const std::string& value) {
  Log::InfoFormat("{0} {1} '{2}':'{3}'", kName, "SetStringInCache", key, value);
  if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store())
    store->SetString(key, value);
}

void CachedDataPointDataProvider::DeleteStringFromCache(const std::string& key) {
  Log::InfoFormat("{0} {1} '{2}'", kName, "DeleteStringFromCache", key);
  if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store()) store->Delete(key);
}

void CachedDataPointDataProvider::PersistCache() {
  if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store())
    if (auto flushed = store->Flush(); !flushed)
      Log::ErrorFormat("{0} PersistCache failed: {1}", kName, flushed.Error());
}

std::string CachedDataPointDataProvider::GetString(const std::string& key) {
  if (!isOffline) return DataPointDataProvider::GetString(key);
  if (IsInitialized()) return GetStringFromCache(key);
  Log::WarningFormat("{0} {1} trying to access data before it was initialized.", kName,
                     "GetString");
  return {};
}

void CachedDataPointDataProvider::SetString(const std::string& key, const std::string& value) {
  if (!isOffline) DataPointDataProvider::SetString(key, value);
  if (IsInitialized()) return SetStringInCache(key, value);
  Log::WarningFormat("{0} {1} trying to set data before it was initialized.", kName, "SetString");
}

void CachedDataPointDataProvider::DeleteKey(const std::string& key) {
  if (!isOffline && key != KeysCache().GetProfileMetadataKey())
    DataPointDataProvider::DeleteKey(key);
  if (IsInitialized()) return DeleteStringFromCache(key);
  Log::WarningFormat("{0} {1} trying to delete data before it was initialized.", kName,
                     "DeleteKey");
}

void CachedDataPointDataProvider::SetProfileString(const std::string& key,
                                                   const std::string& value) {
  KeysCache().AddNewKey(key);
  SetString(CreateProfileString(key), value);
}

void CachedDataPointDataProvider::DeleteProfileKey(const std::string& key) {
  KeysCache().RemoveExistingKey(key);
  DeleteKey(CreateProfileString(key));
}

std::vector<std::string> CachedDataPointDataProvider::GetAllDataKeys() {
  if (isOffline) {
    const auto& keys = KeysCache().Keys();
    return {keys.begin(), keys.end()};
  }
  return DataPointDataProvider::GetAllDataKeys();
}

bool CachedDataPointDataProvider::ProfileMetaDataExists(const std::string& profileIdentifier) {
  return DataPointDataProvider::ProfileMetaDataExists(profileIdentifier) ||
         KeysCache().ProfileMetadataKeyExists(profileIdentifier);
}

void CachedDataPointDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                                 std::function<void(bool, bool)> callback) {
  if (!isOffline) return DataPointDataProvider::IsProfileEmpty(profileIdentifier, callback);
  if (callback) callback(true, !KeysCache().ProfileMetadataKeyExists(profileIdentifier));
}

void CachedDataPointDataProvider::DeleteProfileData(const std::string& profileIdentifier,
                                                    Data::ResultCallback callback) {
  KeysCache().DeleteProfileKeys(profileIdentifier);
  if (!isOffline) return DataPointDataProvider::DeleteProfileData(profileIdentifier, callback);
  Data::Answer(callback, Data::DataOperationResult::Success());
}

void CachedDataPointDataProvider::WriteFormatterData(const std::vector<std::string>* selected) {
  KeysCache().RemoveUnusedKeys();
  if (!Formatter()) return;
  if (!selected) {
    SetAllData();
  } else {
    for (const std::string& key : *selected)
      SetProfileString(key, Formatter()->GetData(key).value_or(""));
  }
  KeysCache().SetKeys();
}

void CachedDataPointDataProvider::SaveAll(Data::ResultCallback callback) {
  WriteFormatterData(nullptr);
  PersistAll(std::move(callback));
}

void CachedDataPointDataProvider::SaveProperties(const std::vector<std::string>& keys,
                                                 Data::ResultCallback callback) {
  WriteFormatterData(&keys);
  PersistAll(std::move(callback));
}

void CachedDataPointDataProvider::SaveProperty(const std::string& key,
                                               Data::ResultCallback callback) {
  std::vector<std::string> keys{key};
  WriteFormatterData(&keys);
  PersistAll(std::move(callback));
}

void CachedDataPointDataProvider::PersistAll(Data::ResultCallback callback) {
  if (!IsInitialized()) {
    Log::WarningFormat("{0} {1} trying to set data before it was initialized.", kName,
                       "PersistAll");
    // The caller is told, so a save that waits on it goes on.
    return Data::Answer(callback, Data::DataOperationResult::Failure(
                                      DataPointOperationErrorCodes::ProviderNotInitialized));
  }
  Log::InfoFormat("{0} WillPersist", kName);
  WillPersist.Raise();
  Log::InfoFormat("{0} PersistCache", kName);
  PersistCache();
  bool internet = HasInternet();
  if (internet && SaveToServer() && !isResolvingCacheConflict) {
    if (!isOffline) return PersistOnline(std::move(callback));
    return GoOnline([this, token = cachedLifetime.GetToken(), callback](bool online) {
      if (!token.Alive()) return Data::Answer(callback, Data::DataOperationResult::Success());
      if (online) return PersistOnline(callback);
      PersistFinished.Raise(false, std::string("Failed going online."));
      Data::Answer(callback, Data::DataOperationResult::Success());
    });
  }
  Log::InfoFormat(
      "{0} PersistFinished. HasInternet = '{1}'. SaveToServer = '{2}'. isResolvingCacheConflict = "
      "'{3}'",
      kName, internet, SaveToServer(), isResolvingCacheConflict);
  PersistFinished.Raise(false,
                        std::string(internet ? "Saving to server disabled." : "No internet."));
  Data::Answer(callback, Data::DataOperationResult::Success());
}

void CachedDataPointDataProvider::PersistOnline(Data::ResultCallback callback) {
  Log::InfoFormat("{0} {1}.{2}", kName, "PersistAll", "PersistOnline");
  DataPointDataProvider::PersistAll([this, token = cachedLifetime.GetToken(),
                                     callback](const Data::DataOperationResult& result) {
    if (token.Alive()) {
      Log::InfoFormat("{0} {1}.{2} success = '{3}'", kName, "PersistAll", "PersistOnline",
                      result.IsSuccess);
      if (!result.IsSuccess) GoOffline();
      PersistFinished.Raise(result.IsSuccess, result.IsSuccess
                                                  ? std::optional<std::string>()
                                                  : std::string("Failed to persist to server."));
    }
    Data::Answer(callback, Data::DataOperationResult::Success());
  });
}

void CachedDataPointDataProvider::OnUpdateDataPoint(DataPointResponse& reply,
                                                    Data::ResultCallback callback) {
  if (reply.isSuccessful &&
      reply.data->lastUpdateTimestamp > parametersProvider->LastUpdateTimestamp()) {
    auto data = reply.data;
    bool success = reply.isSuccessful;
    std::string message = reply.errorMessage;
    parametersProvider->SetAndSaveLastUpdateTimestamp(
        data->lastUpdateTimestamp,
        [this, token = cachedLifetime.GetToken(), data, success, message, callback](bool) {
          if (!token.Alive()) return Data::Answer(callback, Data::DataOperationResult::Success());
          DataPointResponse copy;
          copy.isSuccessful = success;
          copy.errorMessage = message;
          copy.data = data;
          DataPointDataProvider::OnUpdateDataPoint(copy, callback);
        });
    return;
  }
  DataPointDataProvider::OnUpdateDataPoint(reply, std::move(callback));
}

void CachedDataPointDataProvider::CanSave(Data::ResultCallback callback) {
  Log::InfoFormat("{0} {1}", kName, "CanSave");
  if (!HasInternet() || !SaveToServer() || isResolvingCacheConflict) {
    if (!isOffline) GoOffline();
    return Data::Answer(callback, Data::DataOperationResult::Success());
  }
  auto* service = Core::GetService<DataPointService>();
  if (!service) return Data::Answer(callback, Data::DataOperationResult::Success());
  service->DataPointClient().ValidateSession(
      [this, token = cachedLifetime.GetToken(), callback](bool valid, std::int32_t error) {
        if (!token.Alive()) return Data::Answer(callback, Data::DataOperationResult::Success());
        Log::InfoFormat("{0} {1} result = '{2}'; error = '{3}'", kName, "CanSave", valid, error);
        if (error == 0 && !valid)
          return Data::Answer(callback, Data::DataOperationResult::Failure(
                                            DataPointOperationErrorCodes::SessionInvalid));
        if (error == 0) {
          if (!isOffline) return Data::Answer(callback, Data::DataOperationResult::Success());
          return GoOnline(
              [callback](bool) { Data::Answer(callback, Data::DataOperationResult::Success()); });
        }
        if (!isOffline) GoOffline();
        Data::Answer(callback, Data::DataOperationResult::Success());
      });
}

}  // namespace Tarvello::DataPoints
