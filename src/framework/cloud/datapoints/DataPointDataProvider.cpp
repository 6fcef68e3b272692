/*
 * Loads one cloud document into memory, serves key reads and writes from that copy and sends it
 * back when asked to persist. Loading is a chain of asynchronous steps: wait for the game host
 * client, wait for the parameters provider that knows the document id, fetch the document,
 * authorize the user if needed, then apply the data. Success and failure alike end in
 * OnInitializationFinished, which answers the queued callers. Two lifetimes guard the chain: waits
 * holds the signal connections of the current step, and requests hands out tokens by which answers
 * from before a Deinitialize are recognized and dropped.
 */
#include "framework/cloud/datapoints/DataPointDataProvider.h"

#include <algorithm>

#include "base/Format.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::DataPoints {
namespace {

constexpr const char* kNotInitializedRead = "Trying to access data before it was initialized.";

DataPointOperationResult Failure(const char* code, std::string details, std::int32_t error) {
  return DataPointOperationResult::Make(false, code, std::move(details), error);
}

}  // namespace

void DataPointDataProvider::Describe(Base::TypeBuilder<DataPointDataProvider> type) {
  type.Named("Tarvello.DataPoints.DataPointDataProvider")
      .Module("Tarvello.Core")
      .Inherits<Data::DictionaryDataProvider>()
      .Implements<Data::IDataProvider>()
      .FormerName("DataPointProvider.DataPointDataProvider");
}

DataPointDataProvider::DataPointDataProvider() = default;
DataPointDataProvider::~DataPointDataProvider() = default;

// Empty until Initialize or SetDataPointId has created a parameters provider. Deinitialize keeps
// that provider, so the id can outlive the loaded document.
std::string DataPointDataProvider::DataPointId() const {
  return parametersProvider ? parametersProvider->DataPointId() : std::string();
}

void DataPointDataProvider::Initialize(Data::ResultCallback callback) {
  Initialize(false, std::move(callback));
}

void DataPointDataProvider::Initialize(bool readOnly, Data::ResultCallback callback) {
  // Naming DataPointResultCallback picks the overload below that does the work; passing a
  // Data::ResultCallback here would call this same method again.
  Initialize(readOnly, DataPointResultCallback([callback](const DataPointOperationResult& result) {
               Data::Answer(callback, result);
             }));
}

void DataPointDataProvider::Initialize(bool readOnly, DataPointResultCallback callback) {
  Log::InfoFormat("{0} {1}", "DataPointDataProvider", "Initialize");
  // A provider that is already set, by SetDataPointId or an earlier Initialize, is kept.
  // SetDataPointId("x") followed by Initialize(false, cb) therefore opens "x" and not the id
  // stored for the profile.
  if (!parametersProvider)
    parametersProvider = std::make_shared<ContainerDataPointParametersProvider>(*this);
  InitializeInternal(readOnly, std::move(callback));
}

void DataPointDataProvider::Initialize(const std::string& dataPointId, bool readOnly,
                                       Data::ResultCallback callback) {
  Log::InfoFormat("{0} {1} with specified Data Point id '{2}'", "DataPointDataProvider",
                  "Initialize", dataPointId);
  // The temporary provider has to be in place before InitializeInternal, whose later steps take
  // the id from it. It also stays for later Initialize calls that name no id.
  SetDataPointId(dataPointId);
  InitializeInternal(readOnly, [callback](const DataPointOperationResult& result) {
    Data::Answer(callback, result);
  });
}

void DataPointDataProvider::SetDataPointId(const std::string& dataPointId) {
  parametersProvider = std::make_shared<TemporaryDataPointParametersProvider>(dataPointId);
}

// Callers must have set parametersProvider first, because WaitForParameters uses it without a null
// check.
void DataPointDataProvider::InitializeInternal(bool readOnly, DataPointResultCallback callback) {
  // A call made during a running load only joins the queue, and its readOnly value is not used:
  // after Initialize(true, a) and then Initialize(false, b), both callbacks get the result of the
  // one read-only load.
  if (initializing) {
    initializationCallback.push_back(std::move(callback));
    return;
  }
  initializing = true;
  // Queued before anything can fail, so that even the error for an absent service a few lines down
  // reaches the caller.
  initializationCallback.push_back(std::move(callback));
  dataPointService = Core::GetService<DataPointService>();
  isReadOnly = readOnly;
  // True only for readOnly = true with ForceUseCurrentSession = false; the other three
  // combinations use the current session. The value is fixed here, so changing
  // ForceUseCurrentSession later does not affect the load in progress.
  useSeparateSession = readOnly && !ForceUseCurrentSession;
  if (!dataPointService) {
    std::string text = "Unable to find DataPointService. Core initialization must have failed.";
    Log::Error(text);
    return OnInitializationFinished(Failure(Data::DataErrorCodes::InvalidOperation, text,
                                            DataPointError::DataPointServiceNotFound));
  }
  WaitForClient();
}

void DataPointDataProvider::WaitForClient() {
  GameHost::GameHostClient* client = dataPointService->DataPointClient().GameHostClient();
  // With no client at all there is nothing to wait for, so a null client goes on just as an
  // initialized one does.
  if (!client || client->IsInitialized()) return WaitForParameters();
  if (Core::IsDeinitializing()) {
    // The framework is going down (a save on the way out, say) and the client is already gone:
    // it is not coming back for this provider, so the caller is answered instead of waiting.
    std::string text = "Cannot initialize Data Point Data Provider: the game host client is down.";
    Log::Warning(text);
    return OnInitializationFinished(Failure(Data::DataErrorCodes::InvalidOperation, text,
                                            DataPointError::DataPointNotInitialized));
  }
  // The three handlers below share this lifetime. Whichever signal comes first restarts it and so
  // disconnects the other two, which leaves one outcome per wait. Without that, a success followed
  // much later by WillDeinitialize would end the initialization a second time.
  waits.Restart();
  client->InitializationSucceeded.Connect(
      [this] {
        waits.Restart();
        WaitForParameters();
      },
      waits);
  auto giveUp = [this] {
    waits.Restart();
    std::string text =
        "Cannot initialize Data Point Data Provider: the game host client did not start.";
    Log::Warning(text);
    OnInitializationFinished(Failure(Data::DataErrorCodes::InitializationFailed, text,
                                     DataPointError::DataPointNotInitialized));
  };
  client->InitializationFailed.Connect(giveUp, waits);
  // Shutdown counts as a failure too; if the client went down before it had started and nobody
  // listened for that, the callers could stay queued.
  client->WillDeinitialize.Connect(giveUp, waits);
}

void DataPointDataProvider::WaitForParameters() {
  if (parametersProvider->IsInitialized()) return LoadDataPoint();
  waits.Restart();
  // Both handlers are connected before the Initialize call at the end, because
  // ContainerDataPointParametersProvider can raise its signal within that call, for instance when
  // a required container is not configured. Connected later, they would miss it.
  parametersProvider->InitializeSucceeded.Connect(
      [this] {
        waits.Restart();
        LoadDataPoint();
      },
      waits);
  parametersProvider->InitializeFailed.Connect(
      [this] {
        waits.Restart();
        std::string text =
            "Cannot initialize Data Point Data Provider because initialization of Data Point "
            "Parameters Provider failed.";
        Log::Error(text);
        OnInitializationFinished(Failure(Data::DataErrorCodes::InitializationFailed, text,
                                         DataPointError::RequiredContainerNotInitialized));
      },
      waits);
  parametersProvider->Initialize();
}

void DataPointDataProvider::LoadDataPoint() {
  std::string id = parametersProvider->DataPointId();
  // An empty id means that no document is known yet: the client is then asked without an id, and
  // the id in its answer still has to be stored. The flag travels with the request, so
  // OnGetDataPoint knows what was asked for, whatever the parameters provider holds by then.
  bool hadId = !id.empty();
  auto answer = [this, token = requests.GetToken(), hadId](DataPointResponse& reply) {
    // Checked before this is used: once Deinitialize has restarted requests, the answer belongs to
    // an abandoned load.
    if (!token.Alive()) return;
    OnGetDataPoint(reply, hadId);
  };
  if (!hadId) {
    Log::Info("Get clean data point");
    dataPointService->DataPointClient().GetDataPoint(useSeparateSession, answer);
  } else {
    Log::InfoFormat("Get data point '{0}'", id);
    dataPointService->DataPointClient().GetDataPoint(id, useSeparateSession, answer);
  }
}

void DataPointDataProvider::OnGetDataPoint(DataPointResponse& reply, bool hadId) {
  if (!reply.isSuccessful)
    return OnInitializationFinished(
        Failure(DataPointOperationErrorCodes::GetDatapointFailed, reply.errorMessage, reply.error));
  // The shared pointer and the message are copied out because reply is only a reference, while
  // storing the id and authorizing may finish after this method has returned.
  auto data = reply.data;
  std::string message = reply.errorMessage;
  if (hadId) return AuthorizeAndUpdateData(data, message, true);
  // The id is stored before the data is applied, and the outcome becomes canApplyData. If storing
  // fails, UpdateData refuses the document, since a later start would have no id by which to find
  // it again.
  parametersProvider->SetAndSaveDataPointId(
      data->dataPointId, [this, token = requests.GetToken(), data, message](bool stored) {
        if (!token.Alive()) return;
        AuthorizeAndUpdateData(data, message, stored);
      });
}

void DataPointDataProvider::AuthorizeAndUpdateData(
    const std::shared_ptr<DataPointResponseData>& data, const std::string& errorMessage,
    bool canApplyData) {
  // Authorization yields the access token that UpdateDataPoint sends with a save. A read-only load
  // skips it, whatever the document asks for.
  if (isReadOnly || !data->requiresAuthorization)
    return UpdateData(data, errorMessage, canApplyData, true);
  Aliasing::AliasingService* service =
      dataPointService->GetAliasingService(data.get(), ProfileIdentifier());
  dataPointService->DataPointAuthorization().AuthorizeUser(
      data->dataPointId, service,
      [this, token = requests.GetToken(), data, errorMessage,
       canApplyData](DataPointResponse& authorization) {
        if (!token.Alive()) return;
        if (!authorization.isSuccessful)
          return OnInitializationFinished(
              Failure(DataPointOperationErrorCodes::UserAuthorizationFailed,
                      authorization.errorMessage, authorization.error));
        // Tokens are keyed by document id. For a new document DataPointId() already gives the new
        // id, because SetAndSaveDataPointId ran first. If no token is listed for it, AccessToken
        // keeps its value.
        if (const auto* found = authorization.data->accessTokens.TryGet(DataPointId()))
          AccessToken = *found;
        // A new document whose id could not be stored stays unapplied, authorized or not.
        UpdateData(data, errorMessage, canApplyData, true);
      });
}

void DataPointDataProvider::UpdateData(const std::shared_ptr<DataPointResponseData>& data,
                                       const std::string& errorMessage, bool canApplyData,
                                       bool invokeDataUpdateEvent) {
  if (!canApplyData)
    return OnInitializationFinished(Failure(DataPointOperationErrorCodes::DataPointUpdateFailed,
                                            errorMessage, DataPointError::FailedToApplyData));
  dataPointResponse = data;
  // Keeps the rule that a loaded document has a contents tree, possibly empty. GetString,
  // SetString and DeleteKey rely on it and dereference contents without a check.
  if (!dataPointResponse->contents) dataPointResponse->contents = std::make_shared<PropertyTree>();
  // Raised once the new document is in place, so handlers can read its values, but before the
  // result is recorded: initialized is updated only by the call that follows.
  if (invokeDataUpdateEvent) DataUpdated.Raise();
  OnInitializationFinished(DataPointOperationResult::Make(true, std::nullopt, std::nullopt, 0));
}

// The point where a subclass can step in at the end of a load. An override must still reach
// FinishInitialization; otherwise initializing stays true and later Initialize calls do nothing
// but queue.
void DataPointDataProvider::OnInitializationFinished(const DataPointOperationResult& result) {
  FinishInitialization(result);
}

void DataPointDataProvider::FinishInitialization(const DataPointOperationResult& result) {
  initialized = result.IsSuccess;
  InitializationError = result.DataPointErrorCode;
  // The signal goes out while initializing is still true. A handler that calls Initialize here
  // starts no new load: its callback is added to the queue and gets this same result from the loop
  // below.
  InitializationFinished.Raise(result.IsSuccess, result.DataPointErrorCode);
  std::vector<DataPointResultCallback> waiting;
  // The queue is emptied and the flag cleared before the callbacks run, so a callback may call
  // Initialize again and start a fresh load. Looping over the member itself would break as soon as
  // such a call pushed onto it.
  waiting.swap(initializationCallback);
  initializing = false;
  for (const auto& callback : waiting)
    if (callback) callback(result);
}

// Works in the middle of a load as well as after one. The service pointer, the parameters provider
// and AccessToken are kept, and InitializationFinished is not raised; only the queued callbacks
// hear of the teardown.
void DataPointDataProvider::Deinitialize() {
  if (dataPointService) dataPointService->DataPointClient().AbortRequest();
  waits.Restart();
  // Ends the tokens given out so far, so that fetch, authorization and save answers still on their
  // way no longer change this provider.
  requests.Restart();
  // Whoever waited on the torn-down initialization is told, and the next one starts afresh.
  std::vector<DataPointResultCallback> waiting;
  waiting.swap(initializationCallback);
  initializing = false;
  dataPointResponse.reset();
  initialized = false;
  for (const auto& callback : waiting)
    if (callback)
      callback(Failure(Data::DataErrorCodes::InitializationFailed, "Deinitialized.",
                       DataPointError::DataPointNotInitialized));
}

void DataPointDataProvider::AbortRequest() {
  if (dataPointService) dataPointService->DataPointClient().AbortRequest();
}

void DataPointDataProvider::OverrideAppId(std::function<void(bool)> callback) {
  // Asks Core for the service and not the member, which is null before the first Initialize.
  auto* service = Core::GetService<DataPointService>();
  if (!service) return Data::Answer(callback, false);
  service->DataPointClient().OverrideAppId(DataPointId(), std::move(callback));
}

void DataPointDataProvider::CanSave(Data::ResultCallback callback) {
  Log::Info("Can save");
  auto* service = dataPointService ? dataPointService : Core::GetService<DataPointService>();
  if (!service)
    return Data::Answer(
        callback, Data::DataOperationResult::Failure(DataPointOperationErrorCodes::SessionInvalid,
                                                     "Data Point session is invalid."));
  // The lambda holds the callback but not this, so the caller gets the session check's answer even
  // if the provider has been deinitialized meanwhile.
  service->DataPointClient().ValidateSession(std::function<void(bool)>([callback](bool valid) {
    Log::InfoFormat("Can save result '{0}'", valid);
    Data::Answer(callback, valid ? Data::DataOperationResult::Success()
                                 : Data::DataOperationResult::Failure(
                                       DataPointOperationErrorCodes::SessionInvalid,
                                       "Data Point session is invalid."));
  }));
}

// The first flag tells whether a document was read, the second whether the profile counts as
// empty. No stored id gives (false, true), a failed look-up (false, false), a document with one
// subtree (true, false), and a document with neither leaves nor subtrees (true, true).
void DataPointDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                           std::function<void(bool, bool)> callback) {
  Log::InfoFormat("Data Point Data Provider Is Profile Empty for Profile Identifier '{0}'",
                  profileIdentifier);
  if (!callback) return;
  std::string id = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
                       DataIdentifier(), profileIdentifier)
                       ->Value();
  if (id.empty()) {
    Log::InfoFormat("Data Point Id for Profile Id '{0}' not found.", profileIdentifier);
    return callback(false, true);
  }
  auto* service = Core::GetService<DataPointService>();
  if (!service) return callback(false, false);
  // Asks for a separate session regardless of useSeparateSession, and the answer never goes into
  // dataPointResponse, so looking at another profile leaves the open document alone.
  service->DataPointClient().GetDataPoint(id, true, [callback](DataPointResponse& reply) {
    // A failed look-up says nothing about the contents.
    if (!reply.isSuccessful) return callback(false, false);
    const auto& contents = reply.data->contents;
    callback(true, !contents || (contents->Properties().Count() == 0 &&
                                 contents->PropertyTrees().Count() == 0));
  });
}

// Deletes by overwriting the profile's document with an empty tree. The document is fetched first
// only to learn whether a token is needed for that write. The id stored for the profile and the
// copy in dataPointResponse are not changed here.
void DataPointDataProvider::DeleteProfileData(const std::string& profileIdentifier,
                                              Data::ResultCallback callback) {
  Log::InfoFormat("Data Point Data Provider Delete Profile Data for Profile Identifier '{0}'",
                  profileIdentifier);
  std::string id = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
                       DataIdentifier(), profileIdentifier)
                       ->Value();
  if (id.empty()) {
    Log::InfoFormat("Data Point Id for Profile '{0}' not found.", profileIdentifier);
    return Data::Answer(callback,
                        Data::DataOperationResult::Failure(Data::DataErrorCodes::ProfileNotFound));
  }
  auto* service = Core::GetService<DataPointService>();
  if (!service)
    return Data::Answer(callback, Data::DataOperationResult::Failure(
                                      DataPointOperationErrorCodes::DataPointNotFound));
  // The last step of both branches below, with and without a token. It captures values and not
  // this, as do the other lambdas here, so a deletion under way does not depend on the provider's
  // state.
  auto clear = [service, id, profileIdentifier, callback](const std::string& token) {
    auto responseData = std::make_shared<DataPointResponseData>();
    responseData->dataPointId = id;
    service->DataPointClient().UpdateDataPoint(
        id, token, std::make_shared<PropertyTree>(), [callback](DataPointResponse& reply) {
          Data::Answer(callback, reply.isSuccessful
                                     ? Data::DataOperationResult::Success()
                                     : Data::DataOperationResult::Failure(
                                           DataPointOperationErrorCodes::DataPointUpdateFailed,
                                           reply.errorMessage));
        });
  };
  service->DataPointClient().GetDataPoint(
      id, false, [service, id, profileIdentifier, callback, clear](DataPointResponse& reply) {
        if (!reply.isSuccessful) {
          std::string message = Base::Format(
              "Failed to delete profile with identifier '{0}'. Failed to get profile data point "
              "with error '{1}'.",
              profileIdentifier, reply.errorMessage);
          Log::Error(message);
          return Data::Answer(callback,
                              Data::DataOperationResult::Failure(
                                  DataPointOperationErrorCodes::DataPointNotFound, message));
        }
        if (!reply.data->requiresAuthorization) return clear("");
        auto data = reply.data;
        service->DataPointAuthorization().AuthorizeUser(
            id, service->GetAliasingService(data.get(), profileIdentifier),
            [id, profileIdentifier, callback, clear](DataPointResponse& authorization) {
              if (!authorization.isSuccessful) {
                std::string message = Base::Format(
                    "Failed to delete profile with identifier '{0}'. Failed to authorize user "
                    "with error '{1}'.",
                    profileIdentifier, authorization.errorMessage);
                Log::Error(message);
                return Data::Answer(
                    callback, Data::DataOperationResult::Failure(
                                  DataPointOperationErrorCodes::UserAuthorizationFailed, message));
              }
              const auto* token = authorization.data->accessTokens.TryGet(id);
              clear(token ? *token : std::string());
            });
      });
}

// Looks only at the stored id and sends no request: true means that the profile has a document
// assigned, not that the document holds data.
bool DataPointDataProvider::ProfileMetaDataExists(const std::string& profileIdentifier) {
  return !ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(DataIdentifier(),
                                                                              profileIdentifier)
              ->Value()
              .empty();
}

// A key that exists both as a leaf and as a subtree is listed twice. With leaves b and the
// signature key and a subtree a, the result is a, b.
std::vector<std::string> DataPointDataProvider::GetPropertyTreeKeys(const PropertyTree* contents) {
  std::vector<std::string> keys;
  if (!contents) return keys;
  for (const auto& [key, leaf] : contents->Properties().Entries())
    if (key != DataPointClient::SignatureKey) keys.push_back(key);
  for (const auto& [key, tree] : contents->PropertyTrees().Entries()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string> DataPointDataProvider::GetAllDataKeys() {
  if (!dataPointResponse) {
    Log::Warning(kNotInitializedRead);
    return {};
  }
  std::vector<std::string> keys;
  // The keys are sorted before the profile part is stripped, so their order is that of the full
  // keys.
  for (const std::string& key : GetPropertyTreeKeys(dataPointResponse->contents.get()))
    keys.push_back(StripProfileString(key));
  return keys;
}

std::string DataPointDataProvider::GetString(const std::string& key) {
  if (!dataPointResponse) {
    Log::Warning(kNotInitializedRead);
    return {};
  }
  const PropertyTree& contents = *dataPointResponse->contents;
  // A subtree wins over a leaf of the same key and comes back as JSON text. An unknown key gives
  // an empty string, the same as a read before initialization, so the result alone does not tell
  // the two apart.
  if (auto tree = contents.GetPropertyTree(key)) return Json::GetJsonFromPropertyTree(*tree);
  if (auto leaf = contents.GetProperty(key)) return leaf->Value();
  return {};
}

void DataPointDataProvider::SetString(const std::string& key, const std::string& value) {
  if (!dataPointResponse) {
    Log::Warning("Trying to save data before it was initialized.");
    return;
  }
  PropertyTree& contents = *dataPointResponse->contents;
  if (SerializationFormat() == Data::SerializationFormat::Json) {
    // Both forms of the key go first, so it ends up as either a subtree or a leaf: after a leaf a,
    // storing an object under a leaves only the subtree. GetString would otherwise keep returning
    // an old subtree after a new value was stored as a leaf.
    contents.RemovePropertyTree(key);
    contents.RemoveProperty(key);
    try {
      contents.AddPropertyTree(key, Json::GetPropertyTreeFromJson(value));
    } catch (const std::exception&) {
      // Text that fails to parse is kept as it is, in a leaf. Parsing happens before
      // AddPropertyTree is entered, so a parse error leaves no half-added subtree behind.
      contents.AddOrUpdateProperty(key, value);
    }
    return;
  }
  contents.AddOrUpdateProperty(key, value);
}

void DataPointDataProvider::DeleteKey(const std::string& key) {
  if (!dataPointResponse) {
    Log::Warning("Trying to modify data before it was initialized.");
    return;
  }
  if (SerializationFormat() == Data::SerializationFormat::Json)
    dataPointResponse->contents->RemovePropertyTree(key);
  else
    dataPointResponse->contents->RemoveProperty(key);
}

void DataPointDataProvider::PersistAll(Data::ResultCallback callback) {
  // Both conditions are needed: a failed reload clears initialized but leaves the earlier document
  // in dataPointResponse, and that one must not be sent.
  if (!dataPointResponse || !initialized) {
    Log::Warning("Trying to save data before it was initialized.");
    return Data::Answer(callback, Data::DataOperationResult::Failure(
                                      DataPointOperationErrorCodes::ProviderNotInitialized));
  }
  Log::InfoFormat("{0} {1}", "DataPointDataProvider", "PersistAll");
  UpdateDataPoint(
      dataPointResponse, [this, token = requests.GetToken(), callback](DataPointResponse& reply) {
        // After a Deinitialize the caller is still answered, but with a failure and without
        // touching the provider, even if the request itself went through.
        if (!token.Alive())
          return Data::Answer(callback, Data::DataOperationResult::Failure(
                                            DataPointOperationErrorCodes::ProviderNotInitialized));
        OnUpdateDataPoint(reply, callback);
      });
}

void DataPointDataProvider::PersistSelectedKeys(const std::vector<std::string>&,
                                                Data::ResultCallback callback) {
  // The document is sent as a whole, so the key list has no effect and unsaved changes to other
  // keys go out too. PersistKey does the same.
  PersistAll(std::move(callback));
}

void DataPointDataProvider::PersistKey(const std::string&, Data::ResultCallback callback) {
  PersistAll(std::move(callback));
}

// Sends the document passed in, which need not be the loaded one. responseData must not be null.
void DataPointDataProvider::UpdateDataPoint(
    const std::shared_ptr<DataPointResponseData>& responseData,
    DataPointClient::Callback callback) {
  auto* service = dataPointService ? dataPointService : Core::GetService<DataPointService>();
  if (!service) {
    // The reply is a local object handed over by reference, so the callback must not keep a
    // reference to it.
    DataPointResponse reply;
    reply.error = DataPointError::DataPointServiceNotFound;
    reply.errorMessage = *DataPointError::GetMessage(reply.error);
    if (callback) callback(reply);
    return;
  }
  service->UpdateDataPoint(
      responseData, ProfileIdentifier(), AccessToken, responseData->contents,
      [this, token = requests.GetToken()](const std::string& updated) {
        // A token refreshed during the save is taken over only while the provider has not been
        // deinitialized since the request.
        if (token.Alive()) UpdateAccessToken(updated);
      },
      std::move(callback));
}

void DataPointDataProvider::OnUpdateDataPoint(DataPointResponse& reply,
                                              Data::ResultCallback callback) {
  // Only the signature is taken from the reply, so that the next save carries the current one. The
  // contents stay as they are in memory, which keeps edits made while the request was under way.
  if (reply.isSuccessful && dataPointResponse) dataPointResponse->signature = reply.data->signature;
  Data::Answer(callback,
               reply.isSuccessful
                   ? Data::DataOperationResult::Success()
                   : Data::DataOperationResult::Failure(
                         DataPointOperationErrorCodes::DataPointUpdateFailed, reply.errorMessage));
}

void DataPointDataProvider::StartDataConflictCheck() { WillCheckDataConflict.Raise(); }

void DataPointDataProvider::ResolveDataPointConflict(
    std::shared_ptr<const Data::ConflictingDataProvidersMap> providers,
    Data::Action useCurrentProvider, Data::Action useAlternativeProvider,
    Data::Action conflictResolutionFailed) {
  // Set before the signal so that its handlers already see it. It stays true until
  // FinishDataConflictResolution, which must therefore follow, whichever of the three actions is
  // taken.
  IsResolvingConflict = true;
  DataUpdateConflict.Raise(std::move(providers), std::move(useCurrentProvider),
                           std::move(useAlternativeProvider), std::move(conflictResolutionFailed));
}

void DataPointDataProvider::FinishDataConflictCheck() { DataConflictChecked.Raise(); }

void DataPointDataProvider::FinishDataConflictResolution(bool coreRestartRequired,
                                                         const std::string& error) {
  // Cleared before the signal, so handlers see the conflict as over.
  IsResolvingConflict = false;
  DataConflictResolutionFinished.Raise(coreRestartRequired, error);
}

}  // namespace Tarvello::DataPoints
