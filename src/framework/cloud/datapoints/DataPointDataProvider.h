/*
 * Declares a data provider backed by a single cloud document, together with the result type and
 * error codes that its operations report. Initialize queues the caller and loads the document; the
 * key methods then work on the copy in dataPointResponse until PersistAll sends it. The protected
 * virtual methods let a subclass step into the start of a load, the applying of data, the end of a
 * load and the handling of a save's reply. The state they share is protected too, so overrides
 * must keep its rules.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/cloud/datapoints/DataPointClient.h"
#include "framework/cloud/datapoints/DataPointParametersProvider.h"
#include "framework/data/storage/DictionaryDataProvider.h"

namespace Tarvello::DataPoints {

// Only pointers to the service are used here, so a declaration is enough and its full definition
// is left to the source file.
class DataPointService;

/// The result of a data-point operation: the data service's result and the numeric data-point
/// error behind it (0 for none).
struct DataPointOperationResult : Data::DataOperationResult {
  std::int32_t DataPointErrorCode = 0;
  // Failures pass an error code, a text and a number; success passes nullopt twice and 0.
  static DataPointOperationResult Make(bool success, std::optional<std::string> code,
                                       std::optional<std::string> details, std::int32_t error) {
    DataPointOperationResult result;
    result.IsSuccess = success;
    result.ErrorCode = std::move(code);
    result.ErrorDetails = std::move(details);
    result.DataPointErrorCode = error;
    return result;
  }
};
using DataPointResultCallback = std::function<void(const DataPointOperationResult&)>;

namespace DataPointOperationErrorCodes {
// These strings go into ErrorCode, which tells which step failed. DataPointErrorCode carries the
// numeric cause separately.
inline constexpr const char* SessionInvalid = "datapoint_session_invalid";
inline constexpr const char* DataPointNotFound = "datapoint_not_found";
inline constexpr const char* UserAuthorizationFailed = "datapoint_user_authorization_failed";
inline constexpr const char* DataPointUpdateFailed = "datapoint_update_failed";
inline constexpr const char* ProviderNotInitialized = "datapoint_provider_not_initialized";
inline constexpr const char* InitializedWithoutInternet = "initialized_without_internet";
inline constexpr const char* GetDatapointFailed = "get_datapoint_failed";
}  // namespace DataPointOperationErrorCodes

struct RequestContentsUpdateMode {
  static constexpr const char* Default = "";
  static constexpr const char* Full = "full";
};
struct RequestReturnMode {
  static constexpr const char* None = "none";
  static constexpr const char* Partial = "partial";
  static constexpr const char* Contents = "contents";
  static constexpr const char* Signatures = "signatures";
};

/// A provider of the data service whose keys live in one cloud document, read and written
/// through the data-point client. While initialized it holds the whole document in memory;
/// reads and writes change only that copy, and persisting sends the whole of it.
class DataPointDataProvider : public Data::DictionaryDataProvider,
                              public std::enable_shared_from_this<DataPointDataProvider> {
 public:
  static void Describe(Base::TypeBuilder<DataPointDataProvider> type);
  DataPointDataProvider();
  ~DataPointDataProvider() override;

  // Carries the success flag and the numeric error. It is raised at the end of a load, before the
  // callbacks passed to Initialize run.
  Base::Signal<bool, std::int32_t> InitializationFinished;

  bool IsAvailable() const override { return true; }
  void Initialize(Data::ResultCallback callback) override;
  void Initialize(bool readOnly, Data::ResultCallback callback) override;
  // The callback may be empty. If a load is already running, it gets that load's result.
  void Initialize(bool readOnly, DataPointResultCallback callback);
  /// Opens the given document, keeping its id in memory only.
  void Initialize(const std::string& dataPointId, bool readOnly, Data::ResultCallback callback);
  // Loads nothing by itself: it replaces the parameters provider, and the id is used by the next
  // Initialize.
  void SetDataPointId(const std::string& dataPointId);
  void Deinitialize() override;

  std::string DataPointId() const;
  // Null until Initialize or SetDataPointId has run. SetDataPointId replaces the object, so a
  // pointer kept from before may no longer be valid.
  IDataPointParametersProvider* ParametersProvider() const { return parametersProvider.get(); }
  // The number from the last finished load, 0 after a success. Deinitialize does not reset it.
  std::int32_t InitializationError = 0;
  bool IsResolvingConflict = false;
  // Filled by authorization during a load, replaced through UpdateAccessToken when a save brings a
  // new one, and sent with each UpdateDataPoint.
  std::string AccessToken;
  // Has to be set before Initialize, which reads it once, and matters only for read-only loads.
  bool ForceUseCurrentSession = false;
  // Holds null before the first successful load and after Deinitialize. The reference is to the
  // member itself, so copy the pointer to keep a document across a reload.
  const std::shared_ptr<DataPointResponseData>& ResponseData() const { return dataPointResponse; }
  void UpdateAccessToken(const std::string& updatedAccessToken) {
    AccessToken = updatedAccessToken;
  }
  void AbortRequest();
  void OverrideAppId(std::function<void(bool)> callback);

  void CanSave(Data::ResultCallback callback) override;
  void IsProfileEmpty(const std::string& profileIdentifier,
                      std::function<void(bool, bool)> callback) override;
  void DeleteProfileData(const std::string& profileIdentifier,
                         Data::ResultCallback callback) override;
  virtual bool ProfileMetaDataExists(const std::string& profileIdentifier);

  std::vector<std::string> GetAllDataKeys() override;
  std::string GetString(const std::string& key) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void PersistAll(Data::ResultCallback callback) override;
  void PersistSelectedKeys(const std::vector<std::string>& keys,
                           Data::ResultCallback callback) override;
  void PersistKey(const std::string& key, Data::ResultCallback callback) override;

  /// Sends the given document's contents as a full, authorized update.
  void UpdateDataPoint(const std::shared_ptr<DataPointResponseData>& responseData,
                       DataPointClient::Callback callback);

  void StartDataConflictCheck();
  void ResolveDataPointConflict(std::shared_ptr<const Data::ConflictingDataProvidersMap> providers,
                                Data::Action useCurrentProvider,
                                Data::Action useAlternativeProvider,
                                Data::Action conflictResolutionFailed);
  void FinishDataConflictCheck();
  void FinishDataConflictResolution(bool coreRestartRequired, const std::string& error);

  /// The leaf keys but the signature, then the subtree keys, all sorted.
  static std::vector<std::string> GetPropertyTreeKeys(const PropertyTree* contents);

 protected:
  // Runs for PersistAll only while its token is alive. An override has to answer the callback
  // itself or call this version.
  virtual void OnUpdateDataPoint(DataPointResponse& reply, Data::ResultCallback callback);
  // Expects parametersProvider to be set. An override that does not call this version takes over
  // the queueing as well.
  virtual void InitializeInternal(bool readOnly, DataPointResultCallback callback);
  virtual void OnInitializationFinished(const DataPointOperationResult& result);
  // With canApplyData false nothing is stored and the load ends as a failure. With
  // invokeDataUpdateEvent false the document is applied without raising DataUpdated.
  virtual void UpdateData(const std::shared_ptr<DataPointResponseData>& data,
                          const std::string& errorMessage, bool canApplyData,
                          bool invokeDataUpdateEvent);
  // Records the outcome and empties the queue; each load has to end here or in Deinitialize.
  void FinishInitialization(const DataPointOperationResult& result);
  DataPointService* Service() const { return dataPointService; }

  // Once set by UpdateData, its contents pointer is not null.
  std::shared_ptr<DataPointResponseData> dataPointResponse;
  // Not owned: nothing here deletes it. It is looked up again at each new load and kept through
  // Deinitialize.
  DataPointService* dataPointService = nullptr;
  std::shared_ptr<IDataPointParametersProvider> parametersProvider;
  bool useSeparateSession = false;
  bool isReadOnly = false;
  // Callers waiting for the running load, in the order of their calls, which is also the order in
  // which they are answered.
  std::vector<DataPointResultCallback> initializationCallback;
  bool initializing = false;
  Base::Lifetime requests;  // ends with Deinitialize: late answers of a torn-down load drop

 private:
  void WaitForClient();
  void WaitForParameters();
  void LoadDataPoint();
  void OnGetDataPoint(DataPointResponse& reply, bool hadId);
  void AuthorizeAndUpdateData(const std::shared_ptr<DataPointResponseData>& data,
                              const std::string& errorMessage, bool canApplyData);
  // Connections of the waiting step in progress. Kept apart from requests because it restarts at
  // each step, while the request tokens must last for the whole load and later saves.
  Base::Lifetime waits;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::DataPoints
