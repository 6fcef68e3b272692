/*
 * Declares the settings node and the core service through which code reaches cloud data points.
 * Calls name a container by its key, and the ones that need the backend answer through a callback
 * instead of a return value. The service owns a client, an authorization helper and an aliasing
 * object. The aliasing object works through raw pointers to the other two and takes the settings
 * as a shared node, from which it reads the configured account services and the default one.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/cloud/datapoints/DataPointAuthorization.h"
#include "framework/cloud/datapoints/DataPointClient.h"
#include "framework/cloud/datapoints/aliasing/AliasingService.h"
#include "framework/data/DataOperationResult.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::Data {
class IReadonlyDataContainer;
class IDataProvider;
}  // namespace Tarvello::Data

namespace Tarvello::DataPoints {

class DataPointDataProvider;
namespace Aliasing {
class DataPointAliasing;
}

/// Settings of the cached cloud providers.
struct CachedDataPointDataProviderConfiguration {
  static void Describe(Base::TypeBuilder<CachedDataPointDataProviderConfiguration> type);
  // Even with this off, aliasing turns saving to the server on for a moment when a container has
  // no data point id yet, because an alias needs an id to point at. It puts the previous value
  // back afterwards.
  bool defaultSaveToServer = false;
  bool initializeOnFailedServerConnection = true;
  bool forceOfflineInitialization = false;
};

/// The "dataPointService" section.
class DataPointConfigNode : public ConfigNode {
 public:
  static constexpr const char* ConfigKey = "dataPointService";
  static constexpr std::uint32_t Version = 1;
  static void Describe(Base::TypeBuilder<DataPointConfigNode> type);

  std::string Key() const override { return ConfigKey; }
  bool SupportsGoogleSheets() const override { return false; }
  bool Validate() override;
  bool UpgradeVersion();

  std::uint32_t currentVersion = 0;                    // stored asset only
  bool defaultSaveToServerCachedDataProvider = false;  // stored asset only
  std::string serializedGenericData;                   // stored asset only
  DataPointClientConfiguration dataPointClientConfiguration;
  // Has to equal the key of an entry in aliasingServices. Otherwise alias calls that pass no
  // service key are refused with a logged error; calls with an explicit key do not depend on it.
  std::string defaultAliasingServiceKey;
  // The types are created by name when aliasing initializes. An entry whose type cannot be created
  // is skipped with a warning, and its key then counts as unknown.
  std::vector<Aliasing::AliasingServiceDefinition> aliasingServices;
  CachedDataPointDataProviderConfiguration cachedDataPointDataProviderConfiguration;
  // Alias types take their app id from the client's configuration object, not from this field.
  std::string uniqueAppId;
};

/// The framework's way to cloud data points: the data-point providers of containers, aliases of
/// containers' documents to accounts, access codes, read-only views of any document, look-up by
/// alias, and the authorized update the providers save through. Reached with
/// `Core::GetService<DataPointService>()`.
class DataPointService : public CoreService {
 public:
  using AssignAliasCallback = std::function<void(bool isSuccessful, bool requiresCoreRestart)>;
  static void Describe(Base::TypeBuilder<DataPointService> type);
  DataPointService();
  // Defined out of line because DataPointAliasing is only forward-declared here, and a unique_ptr
  // needs the full type to destroy what it owns.
  ~DataPointService() override;

  const std::shared_ptr<DataPointConfigNode>& ConfigNode() const { return configNode; }
  // The return type is written qualified because inside this class the plain name means the
  // method.
  DataPoints::DataPointClient& DataPointClient();
  DataPoints::DataPointAuthorization& DataPointAuthorization();
  // Callable only while dataPointAliasing is set, since the pointer is dereferenced directly.
  Aliasing::DataPointAliasing& Aliases() { return *dataPointAliasing; }

  std::shared_ptr<DataPointDataProvider> GetDataProvider(const std::string& dataContainerKey) const;
  bool TryGetValidDataProvider(const std::string& dataContainerKey,
                               std::shared_ptr<DataPointDataProvider>& provider) const;

  void AssignAlias(const std::string& dataContainerKey, Data::BoolCallback callback);
  void AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                   Data::BoolCallback callback);
  // The second flag is true only when a successful assignment settled a conflict in favour of the
  // account's data. A lambda's parameter count picks between this overload and the one above.
  void AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                   AssignAliasCallback callback);
  void AssignAliases(const std::vector<std::string>* dataContainersKeys,
                     const std::string& aliasingServiceKey, Data::BoolCallback callback);
  void ClearAlias(const std::string& dataContainerKey, Data::BoolCallback callback);
  void ClearAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                  Data::BoolCallback callback);
  // The retry of pending clears frees its key list as soon as this call returns, so the keys have
  // to be read during the call.
  void ClearAliases(const std::vector<std::string>* dataContainersKeys,
                    const std::string& aliasingServiceKey, Data::BoolCallback callback);
  // DataPointAliasing reads a missing service key as the configured default, and an empty account
  // id as the id of the account now signed in.
  bool HasAlias(const std::string& dataContainerKey,
                const std::optional<std::string>& aliasingServiceKey = std::nullopt,
                const std::string& aliasingServiceUniqueIdentifier = {});
  bool AllHaveAlias(const std::vector<std::string>& dataContainersKeys,
                    const std::optional<std::string>& aliasingServiceKey = std::nullopt);
  std::shared_ptr<const std::vector<AliasParameters>> GetAliases(
      const std::string& dataContainerKey);
  bool TryGetAliasingService(const std::string& aliasingServiceKey,
                             Aliasing::AliasingService*& aliasingService) const;
  // DataPointAliasing owns the services and drops them when it deinitializes, so the raw pointer
  // must not be kept beyond that.
  Aliasing::AliasingService* GetAliasingService(const DataPointResponseData* getDataPointData,
                                                const std::string& profileIdentifier) const;

  void GetAccessCode(const std::string& dataContainerKey,
                     std::function<void(bool, std::optional<std::string>)> callback);
  void GetDataPointWithAlias(const std::string& dataContainerKey, const std::string& aliasType,
                             const std::string& aliasId,
                             std::function<void(bool, std::optional<std::string>)> callback);
  std::optional<std::string> GetDataPointId(const std::string& dataContainerKey,
                                            const std::string& profileKey);
  void CreateReadOnlyDataContainer(
      const std::string& dataPointId, const std::string& dataContainerKey,
      std::function<void(std::shared_ptr<Data::IReadonlyDataContainer>)> callback);
  void AuthorizeUser(const std::shared_ptr<DataPointDataProvider>& dataProvider,
                     const std::string& aliasingServiceKey,
                     DataPoints::DataPointClient::Callback callback);
  void UpdateDataPoint(const std::shared_ptr<DataPointResponseData>& getDataPointData,
                       const std::string& profileIdentifier, const std::string& accessToken,
                       const std::shared_ptr<PropertyTree>& propertyTree,
                       std::function<void(const std::string&)> updateAccessToken,
                       DataPoints::DataPointClient::Callback callback);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.DataPoints.DataPointService"; }

 private:
  void EnsureMembers();

  std::shared_ptr<DataPointConfigNode> configNode;
  std::unique_ptr<DataPoints::DataPointClient> dataPointClient;
  std::unique_ptr<DataPoints::DataPointAuthorization> dataPointAuthorization;
  // Declared last so that it is destroyed first: it holds raw pointers to the client and the
  // authorization object.
  std::unique_ptr<Aliasing::DataPointAliasing> dataPointAliasing;
};

}  // namespace Tarvello::DataPoints
