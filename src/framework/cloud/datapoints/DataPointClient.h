#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"
#include "framework/cloud/gamehost/GameHostClient.h"

namespace Tarvello::DataPoints {

/// An alias as the backend stores it: a type (account kind and profile) and an id.
struct AliasParameters {
  std::string aliasType;  // "DataPointXType"
  std::string aliasId;    // "DataPointXId"
  friend bool operator==(const AliasParameters& a, const AliasParameters& b) {
    return a.aliasType == b.aliasType && a.aliasId == b.aliasId;
  }
};

/// An alias with the document that carries it; equal when document and alias are.
struct DataPointAliasParameters : AliasParameters {
  std::string dataPointId;  // "DataPoint"
  std::string accessToken;  // "AccessToken"
  friend bool operator==(const DataPointAliasParameters& a, const DataPointAliasParameters& b) {
    return a.dataPointId == b.dataPointId && a.aliasType == b.aliasType && a.aliasId == b.aliasId;
  }
};

/// The error codes of data-point operations and their messages.
struct DataPointError {
  static constexpr std::int32_t NoInternet = 11;
  static constexpr std::int32_t WrontDataPointIdStructure = 800;
  static constexpr std::int32_t DataPointWithAliasNotFound = 801;
  static constexpr std::int32_t DataPointNotFound = 802;
  static constexpr std::int32_t WrongManageAliasRequest = 803;
  static constexpr std::int32_t DataPointAccessCodeUsed = 810;
  static constexpr std::int32_t InvalidDataPointAppId = 811;
  static constexpr std::int32_t UpdateBlockedByServer = 812;
  static constexpr std::int32_t AuthorizationFailed = 813;
  static constexpr std::int32_t InvalidAccessToken = 814;
  static constexpr std::int32_t DataPointNotInitialized = 900;
  static constexpr std::int32_t RequiredContainerNotInitialized = 50001;
  static constexpr std::int32_t FailedToApplyData = 50002;
  static constexpr std::int32_t DataPointServiceNotFound = 50003;
  static std::optional<std::string> GetMessage(std::int32_t code);
};

struct DataPointInfo {
  static constexpr std::int32_t DataPointAlreadyUpdated = 700;
};

/// A data point as a reply describes it. `contents` is the player document without its
/// signature; null when the reply carried none.
struct DataPointResponseData {
  std::string dataPointId;
  std::int64_t lastUpdateTimestamp = 0;
  bool requiresAuthorization = false;
  std::vector<DataPointAliasParameters> aliasParameters;
  Base::OrderedMap<std::string, std::string> accessTokens;
  std::shared_ptr<std::vector<AliasParameters>> aliases;
  std::shared_ptr<PropertyTree> contents;
  std::optional<std::string> signature;

  void Read(const PropertyTree& data);
};

class DataPointResponse : public GameHost::GameHostResponse {
 public:
  std::string accessCode;
  std::shared_ptr<DataPointResponseData> data = std::make_shared<DataPointResponseData>();
  void DeserializeFromPropertyTree(const PropertyTree& propertyTree) override;
};

/// The endpoints and options of the data-point protocol: part of "dataPointService".
struct DataPointClientConfiguration {
  static void Describe(Base::TypeBuilder<DataPointClientConfiguration> type);

  GameHost::EndpointConfiguration updateDatapointEndpointConfiguration{"UpdateDatapoint", false};
  GameHost::EndpointConfiguration getDatapointEndpointConfiguration{"GetDatapoint", false};
  GameHost::EndpointConfiguration getDatapointsInfoEndpointConfiguration{"GetDatapointsInfo",
                                                                         false};
  GameHost::EndpointConfiguration getDatapointAccessCodeEndpointConfiguration{
      "GetDatapointAccessCode", false};
  GameHost::EndpointConfiguration manageDatapointAliasEndpointConfiguration{"ManageDatapointAlias",
                                                                            false};
  GameHost::EndpointConfiguration manageDatapointsAliasesEndpointConfiguration{
      "ManageDatapointsAliases", false};
  GameHost::EndpointConfiguration overrideDatapointAppIdEndpointConfiguration{
      "OverrideApplicationID", false};
  GameHost::EndpointConfiguration loginWithDeviceEndpointConfiguration{
      "AuthorizeDatapointAccessWithDeviceId", false};
  GameHost::EndpointConfiguration loginWithGameCenterEndpointConfiguration{
      "AuthorizeDatapointAccessWithGameCenter", false};
  GameHost::EndpointConfiguration loginWithGooglePlayEndpointConfiguration{
      "AuthorizeDatapointAccessWithGooglePlay", false};
  bool compressRequestsPayload = true;
  bool acceptCompressedResponses = true;
  bool requireUniqueAppId = true;
  std::string uniqueAppId;
};

/// The protocol layer of data points: one game-host request per operation, answered with a
/// `DataPointResponse`. It keeps nothing but its configuration.
class DataPointClient {
 public:
  static constexpr const char* SignatureKey = "_sig";
  using Callback = std::function<void(DataPointResponse&)>;
  using LoginParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

  DataPointClient(GameHost::GameHostClient* gameHostClient,
                  DataPointClientConfiguration configuration = {});

  bool IsInitialized() const;
  GameHost::GameHostClient* GameHostClient() const { return gameHostClient; }
  const DataPointClientConfiguration& Configuration() const { return configuration; }

  void GetDataPoint(bool useSeparateSession, Callback callback);
  void GetDataPoint(const std::string& dataPointId, bool useSeparateSession, Callback callback);
  void GetDataPointWithAlias(const std::string& aliasType, const std::string& aliasId,
                             Callback callback);
  void UpdateDataPoint(const std::string& dataPointId, const std::string& accessToken,
                       const std::shared_ptr<PropertyTree>& propertyTree, Callback callback);
  void UpdateDataPoint(const std::string& dataPointId, const std::string& accessToken,
                       const std::shared_ptr<PropertyTree>& propertyTree, std::int64_t timeStamp,
                       Callback callback);
  void GetDataPointsInfo(const std::vector<AliasParameters>* aliasParameters, Callback callback);
  void GetAccessCode(const std::string& dataPointId, Callback callback);
  void AssignAlias(const std::string& dataPointId, const std::string& aliasType,
                   const std::string& aliasId, Callback callback);
  void ReplaceAlias(const std::string& newDataPointId, const std::string& aliasType,
                    const std::string& aliasId, Callback callback);
  void RemoveAlias(const std::string& dataPointId, const std::string& aliasType, Callback callback);
  void AssignAliases(const std::vector<DataPointAliasParameters>* list, Callback callback);
  void RemoveAliases(const std::vector<DataPointAliasParameters>* list, Callback callback);
  void ReplaceAliases(const std::vector<DataPointAliasParameters>* list, Callback callback);
  void LoginWithDeviceId(const std::vector<std::string>& dataPointsIds,
                         const LoginParameters& parameters, Callback callback);
  void LoginWithGameCenter(const std::vector<std::string>& dataPointsIds,
                           const LoginParameters& parameters, Callback callback);
  void LoginWithGooglePlay(const std::vector<std::string>& dataPointsIds,
                           const LoginParameters& parameters, Callback callback);
  void OverrideAppId(const std::string& dataPointId, std::function<void(bool)> callback);
  void ValidateSession(std::function<void(bool, std::int32_t)> callback);
  void ValidateSession(std::function<void(bool)> callback);
  void AbortRequest();

  static std::string AliasesJson(const std::vector<AliasParameters>& aliases);
  static std::string AliasesJson(const std::vector<DataPointAliasParameters>& aliases);

 private:
  void SendRequest(const GameHost::EndpointConfiguration& endpoint,
                   std::shared_ptr<GameHost::GameHostForm> form, bool compress,
                   bool acceptCompressed, bool useSeparateSession, Callback callback);
  void SingleAlias(const std::string& dataPointId, const std::string& aliasType,
                   const std::string& aliasId, const std::string& updateMode, Callback callback);
  void ManyAliases(const std::vector<DataPointAliasParameters>& list, const std::string& updateMode,
                   bool clearSession, Callback callback);
  void Login(const GameHost::EndpointConfiguration& endpoint,
             const std::vector<std::string>& dataPointsIds, const LoginParameters& parameters,
             Callback callback);

  GameHost::GameHostClient* gameHostClient;
  DataPointClientConfiguration configuration;
};

}  // namespace Tarvello::DataPoints
