#include "framework/cloud/datapoints/DataPointService.h"

#include <stdexcept>

#include "base/Guid.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/cloud/datapoints/DataPointDataProvider.h"
#include "framework/cloud/datapoints/aliasing/DataPointAliasing.h"
#include "framework/data/DataService.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/containers/DataContainerUtility.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::DataPoints {

void CachedDataPointDataProviderConfiguration::Describe(
    Base::TypeBuilder<CachedDataPointDataProviderConfiguration> type) {
  using C = CachedDataPointDataProviderConfiguration;
  type.Named("Tarvello.DataPoints.Configuration.CachedDataPointDataProviderConfiguration")
      .Struct()
      .Field("defaultSaveToServer", &C::defaultSaveToServer)
      .Field("initializeOnFailedServerConnection", &C::initializeOnFailedServerConnection)
      .Field("forceOfflineInitialization", &C::forceOfflineInitialization);
}

void DataPointConfigNode::Describe(Base::TypeBuilder<DataPointConfigNode> type) {
  type.Named("Tarvello.DataPoints.Configuration.DataPointConfigNode")
      .Module("Tarvello.Core")
      .Inherits<ConfigNode>()
      .Field("dataPointClientConfiguration", &DataPointConfigNode::dataPointClientConfiguration)
      .Field("defaultAliasingServiceKey", &DataPointConfigNode::defaultAliasingServiceKey)
      .Field("aliasingServices", &DataPointConfigNode::aliasingServices)
      .Field("cachedDataPointDataProviderConfiguration",
             &DataPointConfigNode::cachedDataPointDataProviderConfiguration)
      .Field("uniqueAppId", &DataPointConfigNode::uniqueAppId);
}

bool DataPointConfigNode::Validate() {
  if (!uniqueAppId.empty()) dataPointClientConfiguration.uniqueAppId = uniqueAppId;
  if (dataPointClientConfiguration.requireUniqueAppId &&
      dataPointClientConfiguration.uniqueAppId.empty())
    dataPointClientConfiguration.uniqueAppId = Base::Guid::NewGuid().ToString();
  return ConfigNode::Validate();
}

bool DataPointConfigNode::UpgradeVersion() {
  if (currentVersion == Version) return false;
  if (currentVersion == 0) {
    cachedDataPointDataProviderConfiguration = {};
    cachedDataPointDataProviderConfiguration.initializeOnFailedServerConnection = true;
    cachedDataPointDataProviderConfiguration.defaultSaveToServer =
        defaultSaveToServerCachedDataProvider;
  }
  currentVersion = Version;
  return true;
}

void DataPointService::Describe(Base::TypeBuilder<DataPointService> type) {
  type.Named("Tarvello.DataPoints.DataPointService")
      .Module("Tarvello.Core")
      .Inherits<CoreService>()
      .Marker(RequiredServices{{"Tarvello.GameHost.GameHostClient", "Tarvello.Data.IDataService"}});
}

DataPointService::DataPointService() {
  if (Config* config = Core::GetConfig())
    configNode = config->GetConfigNode<DataPointConfigNode>(DataPointConfigNode::ConfigKey);
  if (!configNode) configNode = std::make_shared<DataPointConfigNode>();
  EnsureMembers();
}

DataPointService::~DataPointService() = default;

void DataPointService::EnsureMembers() {
  if (dataPointClient && dataPointClient->GameHostClient()) return;
  dataPointClient = std::make_unique<DataPoints::DataPointClient>(
      Core::GetService<GameHost::GameHostClient>(), configNode->dataPointClientConfiguration);
  dataPointAuthorization =
      std::make_unique<DataPoints::DataPointAuthorization>(dataPointClient.get());
  if (!dataPointAliasing)
    dataPointAliasing = std::make_unique<Aliasing::DataPointAliasing>(
        dataPointClient.get(), dataPointAuthorization.get(), configNode);
}

DataPoints::DataPointClient& DataPointService::DataPointClient() {
  EnsureMembers();
  return *dataPointClient;
}

DataPoints::DataPointAuthorization& DataPointService::DataPointAuthorization() {
  EnsureMembers();
  return *dataPointAuthorization;
}

void DataPointService::OnInitialize() {
  EnsureMembers();
  dataPointAliasing->Initialize();
}

void DataPointService::OnDeinitialize() { dataPointAliasing->Deinitialize(); }

std::shared_ptr<DataPointDataProvider> DataPointService::GetDataProvider(
    const std::string& dataContainerKey) const {
  auto* data = dynamic_cast<Data::DataService*>(Core::Data());
  if (!data) {
    Log::Error(
        "Data service is null. Accessing core when it's deinitialized or wrong configuration of "
        "Services Facade Config Node.");
    return nullptr;
  }
  return std::dynamic_pointer_cast<DataPointDataProvider>(data->GetDataProvider(dataContainerKey));
}

bool DataPointService::TryGetValidDataProvider(
    const std::string& dataContainerKey, std::shared_ptr<DataPointDataProvider>& provider) const {
  provider = GetDataProvider(dataContainerKey);
  if (!provider)
    Log::ErrorFormat(
        "'{0}' is not valid data container or it does not use DataPointDataProvider as its data "
        "provider.",
        dataContainerKey);
  return provider != nullptr;
}

void DataPointService::AssignAlias(const std::string& dataContainerKey,
                                   Data::BoolCallback callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) return Data::Answer(callback, false);
  dataPointAliasing->AssignDataPointsAliases({{dataContainerKey, provider, false}}, std::nullopt,
                                             nullptr, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey,
                                   const std::string& aliasingServiceKey,
                                   Data::BoolCallback callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) return Data::Answer(callback, false);
  dataPointAliasing->AssignDataPointsAliases({{dataContainerKey, provider, false}},
                                             aliasingServiceKey, nullptr, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey,
                                   const std::string& aliasingServiceKey,
                                   AssignAliasCallback callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) {
    if (callback) callback(false, false);
    return;
  }
  std::optional<std::string> key;
  if (!aliasingServiceKey.empty()) key = aliasingServiceKey;
  dataPointAliasing->AssignDataPointsAliases({{dataContainerKey, provider, false}}, key,
                                             std::move(callback), nullptr);
}

namespace {

/// The aliasing arguments of each container; false as soon as one has no valid provider.
bool CollectAliasArgs(const DataPointService& service, const std::vector<std::string>& keys,
                      std::vector<Aliasing::AliasArgs>& args) {
  for (const std::string& key : keys) {
    std::shared_ptr<DataPointDataProvider> provider;
    if (!service.TryGetValidDataProvider(key, provider)) return false;
    args.push_back({key, provider, false});
  }
  return true;
}

}  // namespace

void DataPointService::AssignAliases(const std::vector<std::string>* dataContainersKeys,
                                     const std::string& aliasingServiceKey,
                                     Data::BoolCallback callback) {
  if (!dataContainersKeys) {
    Exceptions::Throw(std::invalid_argument("dataContainersKeys"));
    return;
  }
  std::vector<Aliasing::AliasArgs> args;
  if (!CollectAliasArgs(*this, *dataContainersKeys, args)) return Data::Answer(callback, false);
  dataPointAliasing->AssignDataPointsAliases(std::move(args), aliasingServiceKey, nullptr,
                                             std::move(callback));
}

void DataPointService::ClearAlias(const std::string& dataContainerKey,
                                  Data::BoolCallback callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) return Data::Answer(callback, false);
  dataPointAliasing->ClearDataPointAlias(provider, dataContainerKey, std::nullopt,
                                         std::move(callback));
}

void DataPointService::ClearAlias(const std::string& dataContainerKey,
                                  const std::string& aliasingServiceKey,
                                  Data::BoolCallback callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) return Data::Answer(callback, false);
  dataPointAliasing->ClearDataPointAlias(provider, dataContainerKey, aliasingServiceKey,
                                         std::move(callback));
}

void DataPointService::ClearAliases(const std::vector<std::string>* dataContainersKeys,
                                    const std::string& aliasingServiceKey,
                                    Data::BoolCallback callback) {
  if (!dataContainersKeys) {
    Exceptions::Throw(std::invalid_argument("dataContainersKeys"));
    return;
  }
  std::vector<Aliasing::AliasArgs> args;
  if (!CollectAliasArgs(*this, *dataContainersKeys, args)) return Data::Answer(callback, false);
  dataPointAliasing->ClearDataPointsAliases(std::move(args), aliasingServiceKey,
                                            std::move(callback));
}

bool DataPointService::HasAlias(const std::string& dataContainerKey,
                                const std::optional<std::string>& aliasingServiceKey,
                                const std::string& aliasingServiceUniqueIdentifier) {
  auto provider = GetDataProvider(dataContainerKey);
  if (!provider) return false;
  return dataPointAliasing->HasDataPointAlias(*provider, aliasingServiceKey,
                                              aliasingServiceUniqueIdentifier);
}

bool DataPointService::AllHaveAlias(const std::vector<std::string>& dataContainersKeys,
                                    const std::optional<std::string>& aliasingServiceKey) {
  for (const std::string& key : dataContainersKeys)
    if (!HasAlias(key, aliasingServiceKey)) return false;
  return true;
}

std::shared_ptr<const std::vector<AliasParameters>> DataPointService::GetAliases(
    const std::string& dataContainerKey) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) return nullptr;
  auto* list = Aliasing::DataPointAliasing::GetAliasList(provider.get());
  if (!list) return nullptr;
  return std::make_shared<const std::vector<AliasParameters>>(*list);
}

bool DataPointService::TryGetAliasingService(const std::string& aliasingServiceKey,
                                             Aliasing::AliasingService*& aliasingService) const {
  return dataPointAliasing->TryGetAliasingService(aliasingServiceKey, aliasingService);
}

Aliasing::AliasingService* DataPointService::GetAliasingService(
    const DataPointResponseData* getDataPointData, const std::string& profileIdentifier) const {
  return dataPointAliasing
             ? dataPointAliasing->GetAliasingService(getDataPointData, profileIdentifier)
             : nullptr;
}

void DataPointService::GetAccessCode(
    const std::string& dataContainerKey,
    std::function<void(bool, std::optional<std::string>)> callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) {
    if (callback) callback(false, std::nullopt);
    return;
  }
  DataPointClient().GetAccessCode(provider->DataPointId(), [callback](DataPointResponse& reply) {
    if (!callback) return;
    if (reply.isSuccessful)
      callback(true, reply.accessCode);
    else
      callback(false, std::to_string(reply.error));
  });
}

void DataPointService::GetDataPointWithAlias(
    const std::string& dataContainerKey, const std::string& aliasType, const std::string& aliasId,
    std::function<void(bool, std::optional<std::string>)> callback) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) {
    if (callback) callback(false, std::nullopt);
    return;
  }
  DataPointClient().GetDataPointWithAlias(aliasType, aliasId, [callback](DataPointResponse& reply) {
    Log::Error(std::string(reply.isSuccessful ? "True" : "False") +
               ": Err = " + std::to_string(reply.error));
    if (!callback) return;
    if (reply.isSuccessful)
      callback(true, reply.data->dataPointId);
    else
      callback(false, std::to_string(reply.error));
  });
}

std::optional<std::string> DataPointService::GetDataPointId(const std::string& dataContainerKey,
                                                            const std::string& profileKey) {
  std::shared_ptr<DataPointDataProvider> provider;
  if (!TryGetValidDataProvider(dataContainerKey, provider)) return std::nullopt;
  Data::IDataService* data = Core::Data();
  const auto& profiles = data->GetProfiles().GetProfiles();
  auto profile = std::find_if(profiles.begin(), profiles.end(),
                              [&](const auto& p) { return p.key == profileKey; });
  if (profile == profiles.end()) {
    Log::ErrorFormat("Unable to find profile with key '{0}'", profileKey);
    return std::nullopt;
  }
  return ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
             provider->DataIdentifier(), profile->uniqueIdentifier)
      ->Value();
}

void DataPointService::CreateReadOnlyDataContainer(
    const std::string& dataPointId, const std::string& dataContainerKey,
    std::function<void(std::shared_ptr<Data::IReadonlyDataContainer>)> callback) {
  auto provider = std::make_shared<DataPointDataProvider>();
  provider->SetDataIdentifier("createdContainer_" + dataPointId);
  provider->Initialize(
      dataPointId, true, [provider, dataContainerKey, callback](const Data::DataOperationResult&) {
        std::shared_ptr<Data::DataContainer> container;
        auto* data = dynamic_cast<Data::DataService*>(Core::Data());
        const Data::DataContainerDefinition* definition = nullptr;
        if (data && data->DataConfig())
          for (const auto& configuration : data->DataConfig()->dataContainers)
            if (configuration && configuration->key == dataContainerKey)
              definition = configuration->CurrentDataContainerDefinition();
        if (definition) {
          container =
              Data::DataContainerUtility::CreateDataContainer(definition->formatterTypeName);
          if (container) {
            provider->SetSerializationFormat(definition->serializationFormat);
            container->SetupProvider(provider, definition->formatterTypeName,
                                     definition->dataSerializerTypeName);
          }
        }
        if (callback) callback(container);
      });
}

void DataPointService::AuthorizeUser(const std::shared_ptr<DataPointDataProvider>& dataProvider,
                                     const std::string& aliasingServiceKey,
                                     DataPoints::DataPointClient::Callback callback) {
  if (!dataProvider) {
    Exceptions::Throw(std::invalid_argument("dataProvider"));
    return;
  }
  Aliasing::AliasingService* service = nullptr;
  if (!TryGetAliasingService(aliasingServiceKey, service)) {
    Exceptions::Throw(std::invalid_argument("Failed to get aliasing service with key '" +
                                            aliasingServiceKey + "'"));
    return;
  }
  std::string id = dataProvider->DataPointId();
  service->AuthorizeDataPoints(
      DataPointClient(), {id}, [dataProvider, id, callback](DataPointResponse& reply) {
        if (reply.isSuccessful) {
          if (const auto* token = reply.data->accessTokens.TryGet(id))
            dataProvider->AccessToken = *token;
          else
            Log::ErrorFormat(
                "Failed to find access token for data point '{0}' even though authorization was "
                "successful.",
                id);
        }
        if (callback) callback(reply);
      });
}

void DataPointService::UpdateDataPoint(
    const std::shared_ptr<DataPointResponseData>& getDataPointData,
    const std::string& profileIdentifier, const std::string& accessToken,
    const std::shared_ptr<PropertyTree>& propertyTree,
    std::function<void(const std::string&)> updateAccessToken,
    DataPoints::DataPointClient::Callback callback) {
  Aliasing::AliasingService* service =
      GetAliasingService(getDataPointData.get(), profileIdentifier);
  auto token = std::make_shared<std::string>(accessToken);
  std::string id = getDataPointData->dataPointId;
  DataPoints::DataPointClient* client = &DataPointClient();
  DataPointAuthorization().SendAuthorizedRequest(
      id, service,
      [client, id, token, propertyTree](DataPoints::DataPointClient::Callback done) {
        client->UpdateDataPoint(id, *token, propertyTree, std::move(done));
      },
      [token, updateAccessToken](const std::string& renewed) {
        *token = renewed;
        if (updateAccessToken) updateAccessToken(renewed);
      },
      std::move(callback));
}

}  // namespace Tarvello::DataPoints
