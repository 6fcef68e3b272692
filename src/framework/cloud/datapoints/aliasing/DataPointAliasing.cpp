/*
 * Binds cloud data points to a signed-in account and removes such bindings. An assignment is a
 * chain of steps over one shared request: wait for running conflict resolutions, sign in, ask the
 * server what the account holds, compare, settle conflicts, then add or replace aliases and store
 * the result locally. Server replies check a lifetime token before they touch the request. Unless
 * Deinitialize drops it, the chain ends in Finalize, which puts local changes back on failure and
 * answers the caller. Clearing is a separate path whose failures go into a stored list that
 * Initialize retries.
 */
#include "framework/cloud/datapoints/aliasing/DataPointAliasing.h"

#include <algorithm>

#include "base/Format.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointAuthorization.h"
#include "framework/cloud/datapoints/DataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/data/IDataService.h"
#include "framework/data/controllers/DataConflict.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::DataPoints::Aliasing {
namespace {

constexpr const char* kFailedText = "Assigning alias failed.";

// Aliases are made per profile, so callers loop over this list. With no data service or no
// profiles it holds one empty identifier, which makes those loops run once instead of not at all.
std::vector<std::string> ProfileIds() {
  std::vector<std::string> ids;
  if (Data::IDataService* data = Core::Data())
    for (const auto& profile : data->GetProfiles().GetProfiles())
      ids.push_back(profile.uniqueIdentifier);
  if (ids.empty()) ids.push_back("");
  return ids;
}

// The internal container keeps the pending clears and the stored data point ids. An empty string
// means that no key is defined.
std::string InternalKey() {
  Data::IDataService* data = Core::Data();
  return data ? data->InternalContainerKey().value_or("") : std::string();
}

std::string Join(const std::vector<DataPointAliasParameters>& parameters) {
  std::string text;
  // Each id starts with a line break, so the result can be appended directly to a log heading.
  for (const auto& p : parameters) text += "\n" + p.dataPointId;
  return text;
}

// Keeps the order and any repeated or empty ids; callers that do not want those filter beforehand.
std::vector<std::string> Ids(const std::vector<DataPointAliasParameters>& parameters) {
  std::vector<std::string> ids;
  for (const auto& p : parameters) ids.push_back(p.dataPointId);
  return ids;
}

/// Raises a provider's event through a function, so one loop serves both events.
Base::Signal<>& WillCheck(DataPointDataProvider& provider) {
  return provider.WillCheckDataConflict;
}
Base::Signal<>& Checked(DataPointDataProvider& provider) { return provider.DataConflictChecked; }

}  // namespace

// The two field names are also the JSON keys that PendingJson writes and PendingList reads, so a
// rename has to be made in all three places.
void AssignAliasData::Describe(Base::TypeBuilder<AssignAliasData> type) {
  type.Named("Tarvello.DataPoints.Aliasing.AssignAliasData")
      .Struct()
      .Field("dataContainerKey", &AssignAliasData::dataContainerKey)
      .Field("aliasingServiceKey", &AssignAliasData::aliasingServiceKey);
}

// One container combined with one profile. Two containers and three profiles give six of these.
struct DataPointAliasing::AssignAliasArgs {
  std::size_t aliasArgs = 0;  // index into the request's containers
  std::string profileIdentifier;
  DataPointAliasParameters dataPointAliasParameters;
  // Both are set together by TakeAccountData, and only when the local side is a cached provider.
  // TakeAccountContent then copies the alternative's content over the current one's cache.
  std::shared_ptr<CachedDataPointDataProvider> conflictingCurrent;
  std::shared_ptr<DataPointDataProvider> conflictingAlternative;
};

// State of the single running assignment. The pointer to it doubles as the busy flag: it is set
// once the checks in AssignDataPointsAliases pass and is taken away in Finalize or Deinitialize.
struct DataPointAliasing::AssignAliasRequest {
  std::vector<AliasArgs> aliasArgs;
  std::string aliasingServiceKey;
  AssignAliasCallback callbackLegacy;
  Data::BoolCallback callback;
  // Profiles that switch to the account's data point. When this is not empty, a successful
  // Complete goes through StoreAccountIds before it finishes.
  std::vector<AssignAliasArgs> assignAliasArgsForDataPointIdsSave;
  // Providers whose local alias list gains the new alias once the assignment succeeds.
  std::vector<std::shared_ptr<DataPointDataProvider>> providersToUpdateCache;

  // Owned by aliasingServices; Deinitialize drops the services and the request together.
  AliasingService* service = nullptr;
  std::vector<AssignAliasArgs> all;
  // Indices are used instead of copies because Analyze may write a fresh data point id and token
  // into `all` later, and the steps that read through the index have to see them.
  std::vector<std::size_t> aliasesToAssignArgs;  // indices into `all`
  // The server's answer is kept because PrepareReplacement looks up profiles in it after the
  // conflicts are settled.
  std::vector<DataPointAliasParameters> serverAliases;
  // One entry per provider, holding its conflicting pairs by profile, so that all profiles of a
  // provider are settled with a single decision.
  std::vector<std::pair<std::shared_ptr<DataPointDataProvider>,
                        std::shared_ptr<Data::ConflictingDataProvidersMap>>>
      conflictingDataProviders;
  std::vector<std::pair<std::shared_ptr<CachedDataPointDataProvider>, std::vector<std::size_t>>>
      providersToSwitchToOnlineMode;
  // Sent as one ReplaceAliases batch after the last conflict is answered.
  std::vector<DataPointAliasParameters> parametersToReplaceAliases;
  // Filled while conflicts are being answered but acted on only when all have succeeded. After a
  // later failure, RestoreProviders uses the same list to bring the providers back up.
  std::vector<std::shared_ptr<DataPointDataProvider>> providersToDeinitialize;
  // Undo record: each stored-id property with the value it had before StoreAccountIds changed it.
  std::vector<std::pair<std::shared_ptr<SmartProperty<std::string>>, std::string>> replacedIds;
  // Conflicts answered so far, whatever the answer; the step after resolution starts when this
  // reaches the number of conflicting providers.
  int finished = 0;
  bool success = true;
  // Set when at least one conflict was settled in favour of the account's data.
  bool restart = false;

  // A provider can turn up once per profile, so duplicates are filtered out here.
  void AddToUpdateCache(const std::shared_ptr<DataPointDataProvider>& provider) {
    if (std::find(providersToUpdateCache.begin(), providersToUpdateCache.end(), provider) ==
        providersToUpdateCache.end())
      providersToUpdateCache.push_back(provider);
  }
};

DataPointAliasing::DataPointAliasing(DataPointClient* dataPointClient,
                                     DataPointAuthorization* authorization,
                                     std::shared_ptr<DataPointConfigNode> configNode)
    : dataPointClient(dataPointClient),
      dataPointAuthorization(authorization),
      configNode(std::move(configNode)) {}

DataPointAliasing::~DataPointAliasing() = default;

// Creates the configured services and then retries clears left over from earlier. The retry comes
// last because it looks services up in the map built here.
void DataPointAliasing::Initialize() {
  aliasingServices =
      std::make_unique<Base::OrderedMap<std::string, std::shared_ptr<AliasingService>>>();
  if (configNode)
    for (const AliasingServiceDefinition& definition : configNode->aliasingServices) {
      std::shared_ptr<AliasingService> service;
      try {
        // The definition is passed on to the type's factory. A thrown exception and a null result
        // are treated alike below, so one bad entry does not prevent the others from being
        // created.
        service = TypeRegistry::Current().Create<AliasingService>(
            definition.dataPointAliasingServiceType, definition);
      } catch (const std::exception&) {
        service = nullptr;
      }
      if (!service) {
        Log::WarningFormat("Invalid type for aliasing services '{0}'", definition.key);
        continue;
      }
      aliasingServices->Set(definition.key, service);
    }
  // Only logged: initialization goes on without the key.
  if (InternalKey().empty())
    Log::Error(
        "Core.Data.InternalContainerKey is undefined. It is required that it is defined for "
        "DataPointAliasing to work.");
  RetryPendingClears();
}

// Drops a running assignment without answering its callbacks. Restarting the lifetime invalidates
// the tokens held by pending replies, which then return before using the request.
void DataPointAliasing::Deinitialize() {
  aliasingServices.reset();
  if (request)
    for (const AliasArgs& args : request->aliasArgs)
      if (args.dataPointDataProvider) args.dataPointDataProvider->AbortRequest();
  request.reset();
  requestLifetime.Restart();
}

const std::string& DataPointAliasing::DefaultKey() const {
  // The method returns a reference, so the empty fallback has to be static to outlive the call.
  static const std::string none;
  return configNode ? configNode->defaultAliasingServiceKey : none;
}

bool DataPointAliasing::TryGetAliasingService(const std::string& key,
                                              AliasingService*& service) const {
  // Cleared first, so a caller sees null on each failing path, including calls made before
  // Initialize or after Deinitialize.
  service = nullptr;
  if (!aliasingServices) return false;
  if (auto* found = aliasingServices->TryGet(key)) service = found->get();
  return service != nullptr;
}

// Looks only at the configured keys. A default whose type could not be created passes here and is
// refused later by TryGetAliasingService.
bool DataPointAliasing::IsDefaultAliasingServiceValid() const {
  if (configNode)
    for (const auto& definition : configNode->aliasingServices)
      if (definition.key == configNode->defaultAliasingServiceKey) return true;
  Log::ErrorFormat(
      "Default aliasing service is not configured correctly. '{0}' is not valid aliasing "
      "service. Check 'Data Point Data Provider ConfigNode'.",
      DefaultKey());
  return false;
}

// Builds the alias type from service and profile. When the client requires an app id, it is put in
// front: app id "demo" and type "T" give "demo-T". If the id is required but not set, the error is
// reported and the result is nullopt, which comparisons treat as no match.
std::optional<std::string> DataPointAliasing::CreateProfileAliasTypeString(
    const std::string& serviceIdentifier, const std::string& profileIdentifier) const {
  std::string type =
      Data::DictionaryDataProvider::CreateProfileString(serviceIdentifier, profileIdentifier);
  const DataPointClientConfiguration& configuration = dataPointClient->Configuration();
  if (!configuration.requireUniqueAppId) return type;
  if (configuration.uniqueAppId.empty()) {
    Exceptions::Throw(std::runtime_error(
        "UniqueAppId is required but not configured. Check DataPointDataProvider configNode."));
    return std::nullopt;
  }
  return configuration.uniqueAppId + "-" + type;
}

// Includes the container's data identifier, so one account can hold a separate alias for each
// container.
std::string DataPointAliasing::CreateProviderAliasIdString(const std::string& dataIdentifier,
                                                           const std::string& aliasId) {
  return Base::Format(DataPointAliasIdFormat, dataIdentifier, aliasId);
}

DataPointAliasParameters DataPointAliasing::CreateDataPointAliasParameters(
    const DataPointDataProvider& provider, const std::string& profileIdentifier,
    const AliasingService& service) const {
  // The id comes from the stored property for the given profile, not from the provider's own id,
  // because the provider stands for one profile while aliases are made for all of them. It is
  // empty when nothing is stored.
  std::string id = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
                       provider.DataIdentifier(), profileIdentifier)
                       ->Value();
  // The provider's token is used for each profile; an authorized request can replace it per data
  // point id later on.
  return CreateDataPointAliasParameters(id, provider.DataIdentifier(), profileIdentifier,
                                        provider.AccessToken, service);
}

DataPointAliasParameters DataPointAliasing::CreateDataPointAliasParameters(
    const std::string& dataPointId, const std::string& dataIdentifier,
    const std::string& profileIdentifier, const std::string& accessToken,
    const AliasingService& service) const {
  DataPointAliasParameters parameters;
  parameters.dataPointId = dataPointId;
  parameters.accessToken = accessToken;
  // A type that could not be built becomes an empty string here.
  parameters.aliasType =
      CreateProfileAliasTypeString(service.ServiceIdentifier(), profileIdentifier).value_or("");
  parameters.aliasId = CreateProviderAliasIdString(dataIdentifier, service.UniqueIdentifier());
  return parameters;
}

// Both the type and the id have to match, so an alias of the same kind that belongs to another
// account or container does not count. A null or empty list gives false.
bool DataPointAliasing::ContainsAlias(const std::string& serviceIdentifier,
                                      const std::string& uniqueIdentifier,
                                      const std::string& dataIdentifier,
                                      const std::string& profileIdentifier,
                                      const std::vector<AliasParameters>* aliasList) const {
  if (!aliasList || aliasList->empty()) return false;
  auto type = CreateProfileAliasTypeString(serviceIdentifier, profileIdentifier);
  std::string id = CreateProviderAliasIdString(dataIdentifier, uniqueIdentifier);
  return std::any_of(aliasList->begin(), aliasList->end(), [&](const AliasParameters& alias) {
    return type && alias.aliasType == *type && alias.aliasId == id;
  });
}

// Returns the list inside the provider's response data, so changes made through the pointer alter
// the provider's cached state. The result is null when the provider has no response yet; when the
// response has no list, an empty one is created so callers can append to it.
std::vector<AliasParameters>* DataPointAliasing::GetAliasList(DataPointDataProvider* provider) {
  if (!provider) {
    Exceptions::Throw(std::invalid_argument("provider"));
    return nullptr;
  }
  const auto& data = provider->ResponseData();
  if (!data) return nullptr;
  if (!data->aliases) data->aliases = std::make_shared<std::vector<AliasParameters>>();
  return data->aliases.get();
}

// Finds the service through which a data point is already aliased. Only the alias type is
// compared, not the account id, and the service need not be signed in. With several matches the
// first alias in the list decides.
AliasingService* DataPointAliasing::GetAliasingService(const DataPointResponseData* data,
                                                       const std::string& profileIdentifier) const {
  if (!data || !data->aliases || data->aliases->empty() || !aliasingServices) return nullptr;
  for (const AliasParameters& alias : *data->aliases)
    for (const auto& [key, service] : *aliasingServices) {
      auto type = CreateProfileAliasTypeString(service->ServiceIdentifier(), profileIdentifier);
      if (type && *type == alias.aliasType) return service.get();
    }
  return nullptr;
}

bool DataPointAliasing::HasDataPointAlias(DataPointDataProvider& provider,
                                          const std::optional<std::string>& key,
                                          const std::string& uniqueServiceIdentifier) {
  if (!key && !IsDefaultAliasingServiceValid()) return false;
  std::string serviceKey = key.value_or(DefaultKey());
  AliasingService* service = nullptr;
  if (!TryGetAliasingService(serviceKey, service)) return false;
  // Without a signed-in account there is no id to compare with, so this returns false even if an
  // alias exists.
  if (!service->IsLoggedIn()) {
    Log::WarningFormat(
        "HasAlias was called for aliasing services '{0}', but this service is not signed in. Has "
        "alias will always return false in this case.",
        serviceKey);
    return false;
  }
  // A caller may ask about a particular account by passing its id; an empty id means the one now
  // signed in.
  std::string unique =
      uniqueServiceIdentifier.empty() ? service->UniqueIdentifier() : uniqueServiceIdentifier;
  return ContainsAlias(service->ServiceIdentifier(), unique, provider.DataIdentifier(),
                       provider.ProfileIdentifier(), GetAliasList(&provider));
}

// Clearing.

std::shared_ptr<std::vector<AssignAliasData>> DataPointAliasing::PendingList() {
  // The result is not null on any path: no data service, an empty property and unreadable text all
  // give a list callers can extend.
  auto list = std::make_shared<std::vector<AssignAliasData>>();
  Data::IDataService* data = Core::Data();
  if (!data) return list;
  auto property = data->GetProperty<std::string>(PendingClearAliasRequestsDataKey, std::string(),
                                                 InternalKey());
  if (property->Value().empty()) return list;
  try {
    auto tree = Json::GetPropertyTreeFromJson(property->Value());
    // The stored array is read as children named "0", "1" and so on, and the first missing index
    // ends the loop. Two entries are read at 0 and 1, and the lookup of "2" stops it.
    for (int index = 0; tree; ++index) {
      auto entry = tree->GetPropertyTree(std::to_string(index));
      if (!entry) break;
      list->push_back({GameHost::LeafText(*entry, "dataContainerKey").value_or(""),
                       GameHost::LeafText(*entry, "aliasingServiceKey").value_or("")});
    }
  } catch (const std::exception&) {
    // Entries read before the exception stay in the list.
    Log::Warning("Data point aliasing: the pending clear requests could not be read.");
  }
  return list;
}

void DataPointAliasing::RetryPendingClears() {
  Data::IDataService* data = Core::Data();
  if (!data) return;
  // Moves a list stored under the old key to the current one. The copy is saved before the old
  // property is deleted, and the deletion keeps this from running again.
  if (data->Properties().ContainsPropertyKey(LegacyPendingClearAliasRequestsDataKey)) {
    auto legacy = data->GetProperty<std::string>(LegacyPendingClearAliasRequestsDataKey,
                                                 std::string(), InternalKey());
    data->GetProperty<std::string>(PendingClearAliasRequestsDataKey, std::string(), InternalKey())
        ->SetValue(legacy->Value());
    data->SaveProperty(PendingClearAliasRequestsDataKey);
    data->DeleteProperty(LegacyPendingClearAliasRequestsDataKey);
  }
  auto pending = PendingList();
  if (pending->empty()) return;
  // One clear request is sent per service. Entries (a, s1), (b, s2), (c, s1) become s1 with a and
  // c, and s2 with b, so ClearAliases is called twice.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const AssignAliasData& entry : *pending) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.first == entry.aliasingServiceKey; });
    if (group == groups.end()) {
      groups.push_back({entry.aliasingServiceKey, {}});
      // The iterator is taken again because push_back may have moved the elements.
      group = std::prev(groups.end());
    }
    group->second.push_back(entry.dataContainerKey);
  }
  auto* service = Core::GetService<DataPointService>();
  if (!service) return;
  auto counter = std::make_shared<std::size_t>(0);
  auto save = std::make_shared<bool>(false);
  // The lambdas below capture the binding through an initializer: clang 14 cannot name one.
  for (const auto& [key, containers] : groups) {
    auto keys = std::make_shared<std::vector<std::string>>(containers);
    service->ClearAliases(keys.get(), key,
                          [this, token = lifetime.GetToken(), key = key, counter, save,
                           total = groups.size()](bool success) {
                            if (!token.Alive()) return;
                            ++*counter;
                            *save = *save || success;
                            if (!success || *counter != total || !*save) return;
                            if (Data::IDataService* data = Core::Data())
                              data->SaveProperty(PendingClearAliasRequestsDataKey);
                          });
  }
}

namespace {

// Writes the form that PendingList reads. One entry gives
// [{"dataContainerKey":"a","aliasingServiceKey":"s"}], and an empty list gives [], which reads
// back as no entries.
std::string PendingJson(const std::vector<AssignAliasData>& list) {
  std::string json = "[";
  for (const auto& entry : list) {
    // The opening bracket alone has size 1, so a comma is written only from the second entry on.
    if (json.size() > 1) json += ",";
    json += "{\"dataContainerKey\":" + Json::Enquote(Json::Escape(entry.dataContainerKey)) +
            ",\"aliasingServiceKey\":" + Json::Enquote(Json::Escape(entry.aliasingServiceKey)) +
            "}";
  }
  return json + "]";
}

// Replaces the whole stored list, so callers pass the complete list and not just their change. The
// callback gets the outcome of the save, or false at once without a data service.
void StorePending(const std::vector<AssignAliasData>& list, Data::BoolCallback then) {
  Data::IDataService* data = Core::Data();
  if (!data) return Data::Answer(then, false);
  data->GetProperty<std::string>(DataPointAliasing::PendingClearAliasRequestsDataKey, std::string(),
                                 InternalKey())
      ->SetValue(PendingJson(list));
  data->SaveProperty(DataPointAliasing::PendingClearAliasRequestsDataKey,
                     [then](const std::string&, const Data::DataOperationResult& result) {
                       if (!result.IsSuccess)
                         Log::Info("Data point aliasing: Failed to save pending clear requests.");
                       Data::Answer(then, result.IsSuccess);
                     });
}

}  // namespace

void DataPointAliasing::ClearDataPointAlias(const std::shared_ptr<DataPointDataProvider>& provider,
                                            const std::string& dataContainerKey,
                                            const std::optional<std::string>& key,
                                            Data::BoolCallback callback) {
  // The default key is validated only when it is needed; an explicit key goes straight to the
  // lookup in ClearDataPointsAliases.
  if (!key && !IsDefaultAliasingServiceValid()) return Data::Answer(callback, false);
  ClearDataPointsAliases({AliasArgs{dataContainerKey, provider, false}}, key.value_or(DefaultKey()),
                         std::move(callback));
}

// Clears the aliases of several containers in one server request. The checks come first and refuse
// the whole batch if one container fails them; such a refusal is not added to the pending list,
// unlike a failed server reply.
void DataPointAliasing::ClearDataPointsAliases(std::vector<AliasArgs> aliasArgs,
                                               const std::string& key,
                                               Data::BoolCallback callback) {
  AliasingService* service = nullptr;
  if (!TryGetAliasingService(key, service)) {
    Log::ErrorFormat("Invalid aliasing service key '{0}'", key);
    return Data::Answer(callback, false);
  }
  // The alias ids are built from the signed-in account, so there is nothing to name them with
  // while it is logged out.
  if (!service->IsLoggedIn()) {
    Log::WarningFormat("Cannot clear alias when aliasing service '{0}' is logged out.", key);
    return Data::Answer(callback, false);
  }
  for (const AliasArgs& args : aliasArgs)
    if (!args.dataPointDataProvider || !args.dataPointDataProvider->IsInitialized()) {
      Log::Warning("Cannot clear alias when data container is not initialized.");
      return Data::Answer(callback, false);
    }
  auto parameters = std::make_shared<std::vector<DataPointAliasParameters>>();
  for (const AliasArgs& args : aliasArgs)
    for (const std::string& profile : ProfileIds()) {
      auto parametersOfProfile =
          CreateDataPointAliasParameters(*args.dataPointDataProvider, profile, *service);
      // A profile without a stored data point id has no data point to remove an alias from, so it
      // is left out.
      if (!parametersOfProfile.dataPointId.empty()) parameters->push_back(parametersOfProfile);
    }
  auto requestArgs = std::make_shared<std::vector<AliasArgs>>(std::move(aliasArgs));
  dataPointAuthorization->SendAuthorizedRequest(
      Ids(*parameters), service,
      [this, parameters](DataPointClient::Callback done) {
        dataPointClient->RemoveAliases(parameters.get(), std::move(done));
      },
      [parameters, requestArgs](const std::string& id, const std::string& token) {
        // A new token goes to the live provider and into the shared parameters. The send step
        // above reads those parameters when it is called, so it picks up the new token.
        for (const AliasArgs& args : *requestArgs)
          if (args.dataPointDataProvider->DataPointId() == id)
            args.dataPointDataProvider->UpdateAccessToken(token);
        for (auto& p : *parameters)
          if (p.dataPointId == id) p.accessToken = token;
      },
      [this, token = lifetime.GetToken(), service, key, requestArgs,
       callback](DataPointResponse& reply) {
        if (!token.Alive()) return;
        auto pending = PendingList();
        if (reply.isSuccessful) {
          for (const AliasArgs& args : *requestArgs)
            if (auto* list = GetAliasList(args.dataPointDataProvider.get())) {
              auto type = CreateProfileAliasTypeString(
                  service->ServiceIdentifier(), args.dataPointDataProvider->ProfileIdentifier());
              // Removes by type alone, so local aliases of this service and profile go whatever
              // account id they carry.
              std::erase_if(*list,
                            [&](const AliasParameters& a) { return type && a.aliasType == *type; });
            }
          // These containers are done; an entry left behind would make the next Initialize clear
          // them again.
          std::erase_if(*pending, [&](const AssignAliasData& entry) {
            return entry.aliasingServiceKey == key &&
                   std::any_of(requestArgs->begin(), requestArgs->end(), [&](const AliasArgs& a) {
                     return a.dataContainerKey == entry.dataContainerKey;
                   });
          });
          // The server has already removed the aliases, so the caller gets true even if saving the
          // shorter list fails.
          StorePending(*pending, [callback](bool) { Data::Answer(callback, true); });
          return;
        }
        bool added = false;
        for (const AliasArgs& args : *requestArgs) {
          // A container is recorded once per service, so repeated failures do not make the list
          // grow.
          bool present = std::any_of(pending->begin(), pending->end(), [&](const auto& entry) {
            return entry.dataContainerKey == args.dataContainerKey &&
                   entry.aliasingServiceKey == key;
          });
          if (!present) {
            pending->push_back({args.dataContainerKey, key});
            added = true;
          }
        }
        // The stored list already holds these entries, so there is nothing to save. The caller
        // gets false either way, because the clear itself has failed.
        if (!added) return Data::Answer(callback, false);
        StorePending(*pending, [callback](bool) { Data::Answer(callback, false); });
      });
}

// Assigning.

void DataPointAliasing::RaiseOnProviders(Base::Signal<>& (*select)(DataPointDataProvider&)) {
  if (!request) return;
  for (const AliasArgs& args : request->aliasArgs) select(*args.dataPointDataProvider).Raise();
}

// Checks the call, then starts the chain. A refused call answers both callbacks with false and
// leaves no request behind, because the request is created only after the last check.
void DataPointAliasing::AssignDataPointsAliases(std::vector<AliasArgs> aliasArgs,
                                                const std::optional<std::string>& key,
                                                AssignAliasCallback callbackLegacy,
                                                Data::BoolCallback callback) {
  auto refuse = [&] {
    if (callbackLegacy) callbackLegacy(false, false);
    Data::Answer(callback, false);
  };
  if (!key && !IsDefaultAliasingServiceValid()) return refuse();
  std::string serviceKey = key.value_or(DefaultKey());
  // The steps share one request object, so a second assignment is refused, not queued.
  if (request) {
    Log::WarningFormat(
        "Cannot assign alias to by '{0}' while another alias assignment request is in progress.",
        serviceKey);
    return refuse();
  }
  AliasingService* service = nullptr;
  if (!TryGetAliasingService(serviceKey, service)) {
    Log::ErrorFormat("Invalid aliasing service key '{0}'", serviceKey);
    return refuse();
  }
  for (const AliasArgs& args : aliasArgs)
    if (!args.dataPointDataProvider || !args.dataPointDataProvider->IsInitialized()) {
      Log::Error("Cannot assign alias on provider that is not yet initialized.");
      return refuse();
    }
  // From here on the callbacks belong to the request, and the outcome is reported through
  // Finalize.
  request = std::make_unique<AssignAliasRequest>();
  request->aliasArgs = std::move(aliasArgs);
  request->aliasingServiceKey = serviceKey;
  request->callbackLegacy = std::move(callbackLegacy);
  request->callback = std::move(callback);
  request->service = service;
  WaitForRunningResolutions();
}

// Two resolutions on the same provider must not overlap, so the chain starts only when the running
// ones have finished. With two busy containers the counter goes 2, 1, 0, and the last signal moves
// on.
void DataPointAliasing::WaitForRunningResolutions() {
  auto waiting = std::make_shared<int>(0);
  auto restart = std::make_shared<bool>(false);
  for (const AliasArgs& args : request->aliasArgs)
    if (args.dataPointDataProvider->IsResolvingConflict) ++*waiting;
  if (*waiting == 0) return SignIn();
  // Shared by the subscriptions and captured in their handlers, so it lives until the last one has
  // fired.
  auto waits = std::make_shared<Base::Lifetime>();
  for (const AliasArgs& args : request->aliasArgs) {
    if (!args.dataPointDataProvider->IsResolvingConflict) continue;
    args.dataPointDataProvider->DataConflictResolutionFinished.Connect(
        [this, waiting, restart, waits](bool coreRestartRequired, std::string) {
          *restart = *restart || coreRestartRequired;
          if (--*waiting > 0) return;
          Base::MainThread::Post([waits] {});  // the subscriptions end after this raise
          waits->Restart();
          // A resolution that needs a core restart ends this assignment as failed, before anything
          // has been asked or changed.
          if (*restart) return Finalize(false, false);
          SignIn();
        },
        *waits);
  }
}

// Tells the providers that a conflict check begins. The later steps raise the matching
// DataConflictChecked before they finish or wait, so a new exit from the chain has to do the same.
void DataPointAliasing::SignIn() {
  RaiseOnProviders(&WillCheck);
  if (request->service->IsLoggedIn()) return Query();
  request->service->Login([this, token = requestLifetime.GetToken()](bool success) {
    // The login can end after Deinitialize, when the request is gone.
    if (!token.Alive() || !request) return;
    if (success) return Query();
    RaiseOnProviders(&Checked);
    Complete(false, false);
  });
}

void DataPointAliasing::Query() {
  AliasingService& service = *request->service;
  // A service can report being signed in and still have no usable account id. Aliases built from
  // an empty id would not belong to any account, so the chain stops.
  if (service.UniqueIdentifier().empty()) {
    Log::ErrorFormat("Unique identifier of service '{0}' is empty. Check service availability.",
                     request->aliasingServiceKey);
    RaiseOnProviders(&Checked);
    return Complete(false, false);
  }
  Log::Info([this] {
    std::string text = Base::Format(
        "DataPointAliasing AssignDataPointAlias using '{0}' service to Data Containers:",
        request->aliasingServiceKey);
    for (const AliasArgs& args : request->aliasArgs) text += "\n" + args.dataContainerKey;
    return text;
  });
  // Shared with the reply handler below, which keeps the list alive until the server answers.
  auto asked = std::make_shared<std::vector<AliasParameters>>();
  // Builds one entry per container and profile. Each entry remembers its container by index, so
  // the reply can be traced back to the provider.
  for (std::size_t index = 0; index < request->aliasArgs.size(); ++index)
    for (const std::string& profile : ProfileIds()) {
      AssignAliasArgs args;
      args.aliasArgs = index;
      args.profileIdentifier = profile;
      args.dataPointAliasParameters = CreateDataPointAliasParameters(
          *request->aliasArgs[index].dataPointDataProvider, profile, service);
      asked->push_back(args.dataPointAliasParameters);
      request->all.push_back(std::move(args));
    }
  dataPointClient->GetDataPointsInfo(
      asked.get(), [this, asked, token = requestLifetime.GetToken()](DataPointResponse& reply) {
        if (!token.Alive() || !request) return;
        if (!reply.isSuccessful) {
          Log::Info("DataPointAliasing AssignDataPointAlias GetDataPointsInfo failed.");
          RaiseOnProviders(&Checked);
          return Complete(false, false);
        }
        Analyze(reply.data->aliasParameters);
      });
}

// Compares the stored id with the id the server lists for the account, for each container and
// profile. Local "a" with no server id is assigned; local "a" or nothing against server "b" is a
// conflict; "a" on both sides needs at most an update of the local alias list. If both are empty,
// only an offline cached provider's own profile is handled, because it can still obtain an id.
void DataPointAliasing::Analyze(const std::vector<DataPointAliasParameters>& serverAliases) {
  Log::InfoFormat("{0} {1}", "DataPointAliasing", "AnalyzeGetDataPointsInfoResponse");
  request->serverAliases = serverAliases;
  for (std::size_t index = 0; index < request->all.size(); ++index) {
    AssignAliasArgs& args = request->all[index];
    // A mutable reference, because a conflict found below is marked on the container.
    AliasArgs& container = request->aliasArgs[args.aliasArgs];
    const auto& provider = container.dataPointDataProvider;
    auto entry = std::find_if(serverAliases.begin(), serverAliases.end(), [&](const auto& e) {
      return e.aliasType == args.dataPointAliasParameters.aliasType &&
             e.aliasId == args.dataPointAliasParameters.aliasId;
    });
    if (entry == serverAliases.end()) continue;
    const std::string& local = args.dataPointAliasParameters.dataPointId;
    const std::string& server = entry->dataPointId;
    auto cached = std::dynamic_pointer_cast<CachedDataPointDataProvider>(provider);
    bool ownProfile = args.profileIdentifier == provider->ProfileIdentifier();
    if (server.empty() && local.empty()) {
      if (ownProfile && cached && cached->IsOffline()) {
        auto found = std::find_if(request->providersToSwitchToOnlineMode.begin(),
                                  request->providersToSwitchToOnlineMode.end(),
                                  [&](const auto& p) { return p.first == cached; });
        // Record the index under the provider, so the id it obtains online can be written back
        // into the matching entry.
        if (found == request->providersToSwitchToOnlineMode.end())
          request->providersToSwitchToOnlineMode.push_back({cached, {index}});
        else
          found->second.push_back(index);
        request->aliasesToAssignArgs.push_back(index);
        request->AddToUpdateCache(provider);
      }
    } else if (server.empty()) {
      request->aliasesToAssignArgs.push_back(index);
      request->AddToUpdateCache(provider);
    } else if (local != server) {
      auto pairs = std::find_if(request->conflictingDataProviders.begin(),
                                request->conflictingDataProviders.end(),
                                [&](const auto& p) { return p.first == provider; });
      if (pairs == request->conflictingDataProviders.end()) {
        request->conflictingDataProviders.push_back(
            {provider, std::make_shared<Data::ConflictingDataProvidersMap>()});
        pairs = std::prev(request->conflictingDataProviders.end());
      }
      Data::ConflictingDataProviders pair;
      // The live provider can stand for its own profile only. For another profile a separate
      // provider is set up with that profile's id, cached if the live one is cached and with the
      // same save setting.
      if (ownProfile) {
        pair.CurrentDataProvider = provider;
      } else {
        std::shared_ptr<DataPointDataProvider> current;
        if (cached) {
          auto copy = std::make_shared<CachedDataPointDataProvider>();
          copy->SetSaveToServer(cached->SaveToServer());
          current = copy;
        } else {
          current = std::make_shared<DataPointDataProvider>();
        }
        current->SetDataPointId(local);
        current->SetDataIdentifier(provider->DataIdentifier());
        current->SetProfileIdentifier(args.profileIdentifier);
        pair.CurrentDataProvider = current;
      }
      // Stands for the account's data point on the server. It is a plain provider, so it has no
      // local cache of its own.
      auto alternative = std::make_shared<DataPointDataProvider>();
      alternative->SetDataPointId(server);
      alternative->SetDataIdentifier(provider->DataIdentifier());
      alternative->SetProfileIdentifier(args.profileIdentifier);
      alternative->SetSerializationFormat(provider->SerializationFormat());
      pair.AlternativeDataProvider = alternative;
      pairs->second->Set(args.profileIdentifier, pair);
      // Finalize uses this mark to decide which providers are told that their resolution has
      // finished.
      container.dataConflict = true;
    } else {
      auto* list = GetAliasList(provider.get());
      // The server already links this data point, so no request is needed; only a missing entry in
      // the local list is noted.
      if (!ContainsAlias(request->service->ServiceIdentifier(),
                         request->service->UniqueIdentifier(), provider->DataIdentifier(),
                         provider->ProfileIdentifier(), list))
        request->AddToUpdateCache(provider);
    }
  }
  if (request->providersToSwitchToOnlineMode.empty()) {
    Log::InfoFormat("{0} {1} finished.", "DataPointAliasing", "AnalyzeGetDataPointsInfoResponse");
    return AfterAnalysis(true);
  }
  Log::InfoFormat("{0} {1} switching '{2}' provider(s) to online mode.", "DataPointAliasing",
                  "AnalyzeGetDataPointsInfoResponse",
                  static_cast<int>(request->providersToSwitchToOnlineMode.size()));
  // Counts the providers still going online. The last answer continues the chain, and one failure
  // among them fails the assignment.
  auto remaining = std::make_shared<std::size_t>(request->providersToSwitchToOnlineMode.size());
  auto success = std::make_shared<bool>(true);
  // The lambdas below capture the binding through an initializer: clang 14 cannot name one.
  for (auto& [provider, indices] : request->providersToSwitchToOnlineMode) {
    bool saveToServer = provider->SaveToServer();
    // Saving is forced on for this one step so the container gets a data point id; the answer
    // handler restores the earlier setting.
    provider->SetSaveToServer(true);
    provider->GoOnline([this, token = requestLifetime.GetToken(), provider = provider, saveToServer,
                        remaining, success](bool online) {
      if (!token.Alive() || !request) return;
      *success = *success && online;
      provider->SetSaveToServer(saveToServer);
      if (--*remaining > 0) return;
      Log::InfoFormat("{0} {1} switching provider(s) to online mode success = '{2}'.",
                      "DataPointAliasing", "AnalyzeGetDataPointsInfoResponse", *success);
      for (auto& [switched, recorded] : request->providersToSwitchToOnlineMode) {
        // Runs after all providers have answered. Entries prepared with an empty id now get the
        // real id and token, which AddAliases or ResolveConflicts will send.
        for (std::size_t index : recorded) {
          request->all[index].dataPointAliasParameters.dataPointId = switched->DataPointId();
          request->all[index].dataPointAliasParameters.accessToken = switched->AccessToken;
        }
        // Only offline providers were listed, so each goes back to the mode it started in, also
        // after a failure.
        switched->GoOffline();
      }
      AfterAnalysis(*success);
    });
  }
}

void DataPointAliasing::AfterAnalysis(bool success) {
  if (!success) {
    Log::Info("DataPointAliasing AssignDataPointAlias AnalyzeGetDataPointsInfoResponse failed.");
    RaiseOnProviders(&Checked);
    return Complete(false, false);
  }
  if (!request->conflictingDataProviders.empty()) {
    Data::IDataService* data = Core::Data();
    // The data service may be settling a conflict of its own. Ours then waits for it to finish, so
    // that the two do not run at once.
    if (!data || !data->IsResolvingConflict()) {
      ResolveConflicts();
      RaiseOnProviders(&Checked);
      return;
    }
    // The check itself is over, so listeners are released during the wait. WillCheckDataConflict
    // is raised again when the work resumes.
    RaiseOnProviders(&Checked);
    auto wait = std::make_shared<Base::Lifetime>();
    data->DataConflictResolutionFinished.Connect(
        [this, wait, token = requestLifetime.GetToken()](
            std::shared_ptr<Data::DataConflictResolutionStatus> status) {
          // The handler restarts the lifetime that holds its own subscription, so the posted
          // lambda keeps that lifetime alive until this raise is over.
          Base::MainThread::Post([wait] {});
          wait->Restart();
          if (!token.Alive() || !request) return;
          if (status && status->IsCoreRestartRequired) return;  // the restart discards it
          RaiseOnProviders(&WillCheck);
          ResolveConflicts();
          RaiseOnProviders(&Checked);
        },
        *wait);
    return;
  }
  Log::InfoFormat("{0} {1} no conflicts to resolve. Assigning aliases.", "DataPointAliasing",
                  "AssignAliasInternal");
  RaiseOnProviders(&Checked);
  // All ids matched. Complete is still called, because it adds aliases missing from the local
  // lists.
  if (request->aliasesToAssignArgs.empty()) {
    Log::Info("DataPointAliasing AssignDataPointAlias alias already assigned to all data points.");
    return Complete(true, false);
  }
  AddAliases();
}

// Has each conflicting provider choose between local and account data and gathers the results. The
// providers may answer in any order; the step after this runs once all have answered.
void DataPointAliasing::ResolveConflicts() {
  // Aliases that have no conflict travel in the same replace batch, since AddAliases is not called
  // on this path.
  for (std::size_t index : request->aliasesToAssignArgs)
    request->parametersToReplaceAliases.push_back(request->all[index].dataPointAliasParameters);
  Log::Info([this] {
    std::string text = "DataPointAliasing ResolveDataProvidersConflicts for providers:";
    for (const auto& [provider, pairs] : request->conflictingDataProviders)
      text += "\nDataPointDataProvider with unique data id '" + provider->DataIdentifier() +
              "'. Has '" + std::to_string(pairs->Size()) + "' conflicting profiles";
    return text;
  });
  request->finished = 0;
  request->success = true;
  request->restart = false;
  request->providersToDeinitialize.clear();
  auto total = static_cast<int>(request->conflictingDataProviders.size());
  // A copy, because an answer given during the loop can complete the assignment and free the
  // request that owns the original.
  auto conflicts = request->conflictingDataProviders;
  // The lambdas below capture the binding through an initializer: clang 14 cannot name one.
  for (const auto& [provider, pairs] : conflicts) {
    // Shared by the three actions below, so the first answer of a provider counts and later ones
    // are ignored. Without it, finished could pass total and the final comparison would miss.
    auto answered = std::make_shared<bool>(false);
    auto token = requestLifetime.GetToken();
    auto once = [answered, token, this] {
      if (*answered || !token.Alive() || !request) return false;
      *answered = true;
      return true;
    };
    auto finishOne = [this, total] {
      if (++request->finished == total) OnFinishedConflictResolution();
    };
    std::shared_ptr<const Data::ConflictingDataProvidersMap> shared = pairs;
    Data::Action useCurrent = [this, once, finishOne, provider = provider, shared, total] {
      if (!once()) return;
      Log::InfoFormat(
          "{0} {1} provider '{2}' use current provider. Finished '{3}/{4}' conflicts. Resolution "
          "successful = '{5}'",
          "DataPointAliasing", "ResolveDataProvidersConflicts", provider->DataIdentifier(),
          request->finished + 1, total, request->success);
      // After one failure the whole assignment fails, so no more work is done for this provider,
      // but it still has to be counted.
      if (!request->success) return finishOne();
      KeepLocalData(provider, shared, [this, finishOne](bool kept) {
        if (!request) return;
        request->success = request->success && kept;
        finishOne();
      });
    };
    Data::Action useAlternative = [this, once, finishOne, provider = provider, shared, total] {
      if (!once()) return;
      Log::InfoFormat(
          "{0} {1} provider '{2}' use alternative provider. Finished '{3}/{4}' conflicts.",
          "DataPointAliasing", "ResolveDataProvidersConflicts", provider->DataIdentifier(),
          request->finished + 1, total);
      request->restart = true;
      // Taken down only after all conflicts are answered, so a failure in another provider leaves
      // this one running.
      request->providersToDeinitialize.push_back(provider);
      if (request->success) TakeAccountData(shared);
      finishOne();
    };
    Data::Action failed = [this, once, finishOne, provider = provider, total] {
      if (!once()) return;
      Log::InfoFormat(
          "{0} {1} provider '{2}' conflict resolution failed. Finished '{3}/{4}' conflicts.",
          "DataPointAliasing", "ResolveDataProvidersConflicts", provider->DataIdentifier(),
          request->finished + 1, total);
      // The remaining providers are still awaited; the failure takes effect in
      // OnFinishedConflictResolution.
      request->success = false;
      finishOne();
    };
    provider->ResolveDataPointConflict(shared, useCurrent, useAlternative, failed);
  }
}

// Prepares the account's aliases to point at the local data. Cached providers that have no data
// point id are initialized first with saving switched on, because a replacement has to name an id.
// done receives false if one of them fails.
void DataPointAliasing::KeepLocalData(
    const std::shared_ptr<DataPointDataProvider>& provider,
    const std::shared_ptr<const Data::ConflictingDataProvidersMap>& pairs,
    std::function<void(bool)> done) {
  std::vector<std::shared_ptr<CachedDataPointDataProvider>> withoutId;
  for (const auto& [profile, pair] : *pairs) {
    auto cached = std::dynamic_pointer_cast<CachedDataPointDataProvider>(pair.CurrentDataProvider);
    if (cached && cached->DataPointId().empty()) withoutId.push_back(cached);
  }
  if (withoutId.empty()) {
    PrepareReplacement(provider, pairs);
    return done(true);
  }
  auto remaining = std::make_shared<std::size_t>(withoutId.size());
  auto success = std::make_shared<bool>(true);
  for (const auto& cached : withoutId) {
    bool saveToServer = cached->SaveToServer();
    cached->SetSaveToServer(true);
    cached->Initialize(false,
                       DataPointResultCallback([this, token = requestLifetime.GetToken(), cached,
                                                saveToServer, remaining, success, provider, pairs,
                                                done](const DataPointOperationResult& r) {
                         if (!token.Alive() || !request) return;
                         *success = *success && r.DataPointErrorCode == 0;
                         cached->SetSaveToServer(saveToServer);
                         // The replacement reads the new ids, so it has to wait for the last
                         // initialization.
                         if (--*remaining > 0) return;
                         if (*success) PrepareReplacement(provider, pairs);
                         done(*success);
                       }));
  }
}

void DataPointAliasing::PrepareReplacement(
    const std::shared_ptr<DataPointDataProvider>& provider,
    const std::shared_ptr<const Data::ConflictingDataProvidersMap>& pairs) {
  AliasingService& service = *request->service;
  for (const std::string& profile : ProfileIds()) {
    // For a profile in conflict, the alias keeps its type and account id but gets the data point
    // id of the local side.
    if (const auto* pair = pairs->TryGet(profile)) {
      auto current = std::dynamic_pointer_cast<DataPointDataProvider>(pair->CurrentDataProvider);
      std::string id = current && current->ProfileIdentifier() == provider->ProfileIdentifier()
                           ? current->DataPointId()
                           : (current ? current->DataPointId() : std::string());
      request->parametersToReplaceAliases.push_back(CreateDataPointAliasParameters(
          id, provider->DataIdentifier(), profile, current ? current->AccessToken : "", service));
      continue;
    }
    auto empty = CreateDataPointAliasParameters("", provider->DataIdentifier(), profile,
                                                provider->AccessToken, service);
    bool onServer = std::any_of(request->serverAliases.begin(), request->serverAliases.end(),
                                [&](const auto& e) {
                                  return e.aliasType == empty.aliasType &&
                                         e.aliasId == empty.aliasId && !e.dataPointId.empty();
                                });
    if (onServer) request->parametersToReplaceAliases.push_back(empty);
    std::erase_if(request->assignAliasArgsForDataPointIdsSave, [&](const AssignAliasArgs& a) {
      return a.dataPointAliasParameters.aliasType == empty.aliasType &&
             a.dataPointAliasParameters.aliasId == empty.aliasId;
    });
  }
  // On success the live provider's own alias list has to show the new link as well.
  request->AddToUpdateCache(provider);
}

// The alias on the server already points at the account's data point, so no alias change is
// queued. Only the local ids have to switch, and that waits until Complete, when the server part
// has succeeded.
void DataPointAliasing::TakeAccountData(
    const std::shared_ptr<const Data::ConflictingDataProvidersMap>& pairs) {
  for (const auto& [profile, pair] : *pairs) {
    auto alternative =
        std::dynamic_pointer_cast<DataPointDataProvider>(pair.AlternativeDataProvider);
    if (!alternative) continue;
    AssignAliasArgs args;
    args.profileIdentifier = alternative->ProfileIdentifier();
    args.dataPointAliasParameters = CreateDataPointAliasParameters(
        alternative->DataPointId(), alternative->DataIdentifier(), alternative->ProfileIdentifier(),
        alternative->AccessToken, *request->service);
    args.conflictingCurrent =
        std::dynamic_pointer_cast<CachedDataPointDataProvider>(pair.CurrentDataProvider);
    // Set only with a cached current side, since an uncached provider has no cache to overwrite.
    if (args.conflictingCurrent) args.conflictingAlternative = alternative;
    request->assignAliasArgsForDataPointIdsSave.push_back(std::move(args));
  }
}

// Runs once after the last answer. On failure nothing has been taken down yet, so the request
// simply ends.
void DataPointAliasing::OnFinishedConflictResolution() {
  if (!request->success) {
    Log::Info("Data Point Aliasing failed to resolve conflicts. Failing assign alias request.");
    return Complete(false, false);
  }
  // The providers stop before their stored ids and caches are switched underneath them.
  for (const auto& provider : request->providersToDeinitialize)
    if (provider->IsInitialized()) provider->Deinitialize();
  Log::Info([this] {
    return Base::Format(
               "DataPointAliasing ReplaceAliasesOnSuccessfulConflictResolution using '{0}' "
               "service to Data Points:",
               request->aliasingServiceKey) +
           Join(request->parametersToReplaceAliases);
  });
  // Empty when the account's data was chosen throughout and no plain assignment was waiting; the
  // server then needs no change.
  if (request->parametersToReplaceAliases.empty()) return Complete(true, request->restart);
  // A shared copy that outlives the request, because the send and token steps may run after it has
  // ended.
  auto parameters =
      std::make_shared<std::vector<DataPointAliasParameters>>(request->parametersToReplaceAliases);
  dataPointAuthorization->SendAuthorizedRequest(
      Ids(*parameters), request->service,
      [this, parameters](DataPointClient::Callback done) {
        dataPointClient->ReplaceAliases(parameters.get(), std::move(done));
      },
      [parameters](const std::string& id, const std::string& token) {
        for (auto& p : *parameters)
          if (p.dataPointId == id) p.accessToken = token;
      },
      [this, token = requestLifetime.GetToken()](DataPointResponse& reply) {
        if (!token.Alive() || !request) return;
        Log::InfoFormat(
            "DataPointAliasing FinishConflictResolution ReplaceAliases success = '{0}'.",
            reply.isSuccessful);
        Complete(reply.isSuccessful, request->restart);
      });
}

// Requires at least one index in aliasesToAssignArgs, which AfterAnalysis checks, because the
// first one is used below to find the authorizing service.
void DataPointAliasing::AddAliases() {
  auto parameters = std::make_shared<std::vector<DataPointAliasParameters>>();
  for (std::size_t index : request->aliasesToAssignArgs)
    parameters->push_back(request->all[index].dataPointAliasParameters);
  Log::Info([this, parameters] {
    return Base::Format(
               "DataPointAliasing AssignDataPointAlias using '{0}' service to Data Points:",
               request->aliasingServiceKey) +
           Join(*parameters);
  });
  const auto& first = request->aliasArgs[request->all[request->aliasesToAssignArgs[0]].aliasArgs]
                          .dataPointDataProvider;
  // Access is proved through the service the data point is already aliased to, which need not be
  // the one being assigned. It is null if the provider has no known alias yet.
  AliasingService* authorizing =
      GetAliasingService(first->ResponseData().get(), first->ProfileIdentifier());
  // Copied so that the token handler does not depend on the request still being there.
  auto containers = request->aliasArgs;
  dataPointAuthorization->SendAuthorizedRequest(
      Ids(*parameters), authorizing,
      [this, parameters](DataPointClient::Callback done) {
        dataPointClient->AssignAliases(parameters.get(), std::move(done));
      },
      [parameters, containers](const std::string& id, const std::string& token) {
        for (auto& p : *parameters)
          if (p.dataPointId == id) p.accessToken = token;
        // The live provider with this id gets the new token too, because it goes on using the data
        // point after the assignment.
        for (const AliasArgs& args : containers)
          if (args.dataPointDataProvider->DataPointId() == id)
            args.dataPointDataProvider->UpdateAccessToken(token);
      },
      [this, token = requestLifetime.GetToken()](DataPointResponse& reply) {
        if (!token.Alive() || !request) return;
        Log::InfoFormat("DataPointAliasing AssignDataPointAlias AssignAliases success = '{0}'.",
                        reply.isSuccessful);
        Complete(reply.isSuccessful, false);
      });
}

// Takes the server's outcome and picks the local follow-up. A failure, or a result with no account
// ids to store, goes straight to the last steps.
void DataPointAliasing::Complete(bool result, bool restart) {
  if (!result || request->assignAliasArgsForDataPointIdsSave.empty())
    return UpdateCurrentContainersAliases(result, restart);
  StoreAccountIds(result, restart);
}

void DataPointAliasing::StoreAccountIds(bool, bool restart) {
  bool changed = false;
  for (const AssignAliasArgs& entry : request->assignAliasArgsForDataPointIdsSave) {
    const auto& provider =
        entry.conflictingAlternative
            ? std::static_pointer_cast<DataPointDataProvider>(entry.conflictingAlternative)
            : nullptr;
    std::string dataIdentifier =
        provider ? provider->DataIdentifier()
                 : request->aliasArgs.front().dataPointDataProvider->DataIdentifier();
    auto property = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
        dataIdentifier, entry.profileIdentifier);
    // An id that is already right is neither written nor recorded, so there is nothing to undo for
    // it.
    if (property->Value() == entry.dataPointAliasParameters.dataPointId) continue;
    // The old value is recorded before it is overwritten, so that RestoreProviders can put it
    // back.
    request->replacedIds.push_back({property, property->Value()});
    property->SetValue(entry.dataPointAliasParameters.dataPointId);
    changed = true;
  }
  Data::IDataService* data = Core::Data();
  if (!changed || !data) return TakeAccountContent(true, restart);
  // The new ids are saved before any cache is replaced, and a failed save stops the chain before
  // the content is touched.
  data->Save(InternalKey(), [this, token = requestLifetime.GetToken(), restart](
                                const std::string&, const Data::DataOperationResult& saved) {
    if (!token.Alive() || !request) return;
    TakeAccountContent(saved.IsSuccess, restart);
  });
}

void DataPointAliasing::TakeAccountContent(bool result, bool restart) {
  // Taking the account's data has already taken the live provider down and switched its stored
  // id; a failure from here on puts both back, so the game goes on saving where it did.
  auto undo = [this] { UpdateCurrentContainersAliases(false, false); };
  if (!result) return undo();
  // The pointers refer to entries of the request's vector, which must not change while these steps
  // run.
  std::vector<const AssignAliasArgs*> pairs;
  for (const AssignAliasArgs& entry : request->assignAliasArgsForDataPointIdsSave)
    if (entry.conflictingCurrent && entry.conflictingAlternative) pairs.push_back(&entry);
  if (pairs.empty()) return UpdateCurrentContainersAliases(true, restart);
  auto remaining = std::make_shared<std::size_t>(pairs.size());
  auto success = std::make_shared<bool>(true);
  // Called after every account-side provider has loaded, so a failed load leaves all the caches
  // untouched.
  auto overwrite = [this, pairs, undo, restart] {
    auto left = std::make_shared<std::size_t>(pairs.size());
    auto all = std::make_shared<bool>(true);
    for (const AssignAliasArgs* entry : pairs)
      entry->conflictingCurrent->OverrideCacheWithDataPointDataProviderContent(
          *entry->conflictingAlternative,
          [this, token = requestLifetime.GetToken(), left, all, undo, restart](bool done) {
            if (!token.Alive() || !request) return;
            *all = *all && done;
            if (--*left > 0) return;
            if (!*all) return undo();
            UpdateCurrentContainersAliases(true, true);
            (void)restart;
          });
  };
  for (const AssignAliasArgs* entry : pairs) {
    // Providers that are already loaded are only counted. If this was the last one outstanding,
    // the overwrite starts from here.
    if (entry->conflictingAlternative->IsInitialized()) {
      if (--*remaining == 0) overwrite();
      continue;
    }
    entry->conflictingAlternative->Initialize(
        false, Data::ResultCallback([this, token = requestLifetime.GetToken(), remaining, success,
                                     overwrite, undo](const Data::DataOperationResult& r) {
          if (!token.Alive() || !request) return;
          *success = *success && r.IsSuccess;
          if (--*remaining > 0) return;
          if (!*success) return undo();
          overwrite();
        }));
  }
}

// Brings the local alias lists in line with the server on success, so that HasDataPointAlias sees
// the new alias without another request. On failure the lists stay as they are.
void DataPointAliasing::UpdateCurrentContainersAliases(bool result, bool restart) {
  if (result)
    for (const AliasArgs& args : request->aliasArgs) {
      const auto& provider = args.dataPointDataProvider;
      if (std::find(request->providersToUpdateCache.begin(), request->providersToUpdateCache.end(),
                    provider) == request->providersToUpdateCache.end())
        continue;
      if (!provider->ResponseData()) continue;
      auto* list = GetAliasList(provider.get());
      // Keeps the alias from being added a second time.
      if (ContainsAlias(request->service->ServiceIdentifier(), request->service->UniqueIdentifier(),
                        provider->DataIdentifier(), provider->ProfileIdentifier(), list))
        continue;
      // Only the alias type and id are stored in the list, so the data point id and token are left
      // empty.
      auto parameters = CreateDataPointAliasParameters(
          "", provider->DataIdentifier(), provider->ProfileIdentifier(), "", *request->service);
      list->push_back({parameters.aliasType, parameters.aliasId});
    }
  Finalize(result, restart);
}

void DataPointAliasing::RestoreProviders(AssignAliasRequest& failed) {
  // Taking the account's data takes the live providers down and switches their stored ids
  // before the last steps; when one of those fails, both are put back, so the game goes on
  // saving where it did rather than into nothing.
  for (auto& [property, previous] : failed.replacedIds) property->SetValue(previous);
  // Saved only if an id was changed, since a failure before StoreAccountIds leaves nothing to put
  // back.
  if (!failed.replacedIds.empty())
    if (Data::IDataService* data = Core::Data()) data->Save(InternalKey());
  // Comes after the ids are restored, so the providers start again with their former ids in place.
  // Those that were never taken down are skipped.
  for (const auto& provider : failed.providersToDeinitialize)
    if (!provider->IsInitialized()) provider->Initialize(false, Data::ResultCallback{});
}

void DataPointAliasing::Finalize(bool result, bool restart) {
  // Taking the request out first frees the slot, so a callback below may start a new assignment. A
  // second call finds no request and does nothing.
  std::unique_ptr<AssignAliasRequest> finished = std::move(request);
  requestLifetime.Restart();
  if (!finished) return;
  if (!result) RestoreProviders(*finished);
  // A restart is reported only with success, because a failure has put the old state back.
  if (finished->callbackLegacy) finished->callbackLegacy(result, result && restart);
  Data::Answer(finished->callback, result);
  for (const AliasArgs& args : finished->aliasArgs) {
    if (!args.dataConflict) continue;
    // The flag is cleared before the signal, so listeners see the provider as free. A new
    // assignment started from the callbacks above that found the flag still set is waiting for
    // this signal.
    args.dataPointDataProvider->IsResolvingConflict = false;
    args.dataPointDataProvider->DataConflictResolutionFinished.Raise(
        result && restart, result ? std::string() : std::string(kFailedText));
  }
}

}  // namespace Tarvello::DataPoints::Aliasing
