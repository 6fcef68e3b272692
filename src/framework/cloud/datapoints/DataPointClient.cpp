#include "framework/cloud/datapoints/DataPointClient.h"

#include <charconv>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::DataPoints {
namespace {

using GameHost::GameHostForm;
using GameHost::GameHostRequestError;
using GameHost::IsTrueText;
using GameHost::LeafText;

std::string Text(const PropertyTree& tree, const std::string& key) {
  return LeafText(tree, key).value_or("");
}

/// The children "0", "1", ... of an array node, in order.
std::vector<std::shared_ptr<PropertyTree>> Elements(const PropertyTree& array) {
  std::vector<std::shared_ptr<PropertyTree>> elements;
  for (int index = 0;; ++index) {
    auto element = array.GetPropertyTree(std::to_string(index));
    if (!element) break;
    elements.push_back(element);
  }
  return elements;
}

std::shared_ptr<GameHostForm> NewForm() { return std::make_shared<GameHostForm>(); }

void Answer(const DataPointClient::Callback& callback, std::int32_t code,
            const std::string& message) {
  if (!callback) return;
  DataPointResponse reply;
  reply.isSuccessful = false;
  reply.error = code;
  reply.errorMessage = message;
  callback(reply);
}

bool ArgumentMissing(bool missing, const char* name) {
  if (missing) Exceptions::Throw(std::invalid_argument(name));
  return missing;
}

}  // namespace

std::optional<std::string> DataPointError::GetMessage(std::int32_t code) {
  switch (code) {
    case NoInternet:
      return "Internet connection unavailable.";
    case WrontDataPointIdStructure:
      return "Wrong Data Point id structure";
    case DataPointWithAliasNotFound:
      return "Data Point with alias not found";
    case DataPointNotFound:
      return "Data Point not found";
    case WrongManageAliasRequest:
      return "Wrong manage alias request";
    case DataPointAccessCodeUsed:
      return "Data Point access code already used";
    case InvalidDataPointAppId:
      return "Data Point AppID invalid.";
    case UpdateBlockedByServer:
      return "Data Point update blocked by server.";
    case AuthorizationFailed:
      return "Authorization failed.";
    case InvalidAccessToken:
      return "Invalid access token.";
    case DataPointNotInitialized:
      return "Data Point is not initialized";
    case RequiredContainerNotInitialized:
      return "Data Container required by Data Point is not initialized.";
    case FailedToApplyData:
      return "Data Container failed to apply downloaded data.";
    case DataPointServiceNotFound:
      return "Data Point Service not found.";
    default:
      return std::nullopt;
  }
}

void DataPointResponseData::Read(const PropertyTree& data) {
  dataPointId = Text(data, "DataPoint");
  std::string lastSave = Text(data, "DataPointLastSave");
  std::int64_t parsed = 0;
  auto [end, failure] = std::from_chars(lastSave.data(), lastSave.data() + lastSave.size(), parsed);
  lastUpdateTimestamp =
      failure == std::errc() && end == lastSave.data() + lastSave.size() ? parsed : 0;
  requiresAuthorization = IsTrueText(LeafText(data, "TokenVerificationEnabled"));
  if (auto info = data.GetPropertyTree("DataPointsInfo"))
    for (const auto& element : Elements(*info)) {
      DataPointAliasParameters entry;
      entry.aliasType = Text(*element, "DataPointXType");
      entry.aliasId = Text(*element, "DataPointXId");
      entry.dataPointId = Text(*element, "DataPoint");
      entry.accessToken = Text(*element, "AccessToken");
      aliasParameters.push_back(std::move(entry));
    }
  if (auto tokens = data.GetPropertyTree("AccessTokens"))
    for (const auto& [id, token] : tokens->Properties().Entries())
      accessTokens.Set(id, token->Value());
  if (auto list = data.GetPropertyTree("Aliases")) {
    aliases = std::make_shared<std::vector<AliasParameters>>();
    for (const auto& element : Elements(*list))
      aliases->push_back({Text(*element, "DataPointXType"), Text(*element, "DataPointXId")});
  }
  if (auto found = data.GetPropertyTree("Contents")) {
    contents = Json::GetPropertyTreeFromJson(Json::GetJsonFromPropertyTree(*found));
    signature = LeafText(*contents, DataPointClient::SignatureKey);
    contents->RemoveProperty(DataPointClient::SignatureKey);
  }
}

void DataPointResponse::DeserializeFromPropertyTree(const PropertyTree& propertyTree) {
  GameHostResponse::DeserializeFromPropertyTree(propertyTree);
  UpdateErrorMessage(DataPointError::GetMessage(error));
  if (info == DataPointInfo::DataPointAlreadyUpdated)
    UpdateInfoMessage(std::string("Data Point already updated"));
  data = std::make_shared<DataPointResponseData>();
  if (auto found = propertyTree.GetPropertyTree("Data")) {
    data->Read(*found);
    accessCode = Text(*found, "AccessCode");
  }
}

void DataPointClientConfiguration::Describe(Base::TypeBuilder<DataPointClientConfiguration> type) {
  using C = DataPointClientConfiguration;
  type.Named("Tarvello.DataPoints.DataPointClientConfiguration")
      .Struct()
      .Field("updateDatapointEndpointConfiguration", &C::updateDatapointEndpointConfiguration)
      .Field("getDatapointEndpointConfiguration", &C::getDatapointEndpointConfiguration)
      .Field("getDatapointsInfoEndpointConfiguration", &C::getDatapointsInfoEndpointConfiguration)
      .Field("getDatapointAccessCodeEndpointConfiguration",
             &C::getDatapointAccessCodeEndpointConfiguration)
      .Field("manageDatapointAliasEndpointConfiguration",
             &C::manageDatapointAliasEndpointConfiguration)
      .Field("manageDatapointsAliasesEndpointConfiguration",
             &C::manageDatapointsAliasesEndpointConfiguration)
      .Field("overrideDatapointAppIdEndpointConfiguration",
             &C::overrideDatapointAppIdEndpointConfiguration)
      .Field("loginWithDeviceEndpointConfiguration", &C::loginWithDeviceEndpointConfiguration)
      .Field("loginWithGameCenterEndpointConfiguration",
             &C::loginWithGameCenterEndpointConfiguration)
      .Field("loginWithGooglePlayEndpointConfiguration",
             &C::loginWithGooglePlayEndpointConfiguration)
      .Field("compressRequestsPayload", &C::compressRequestsPayload)
      .Field("acceptCompressedResponses", &C::acceptCompressedResponses)
      .Field("requireUniqueAppId", &C::requireUniqueAppId)
      .Field("uniqueAppId", &C::uniqueAppId);
}

DataPointClient::DataPointClient(GameHost::GameHostClient* gameHostClient,
                                 DataPointClientConfiguration configuration)
    : gameHostClient(gameHostClient), configuration(std::move(configuration)) {}

bool DataPointClient::IsInitialized() const {
  return gameHostClient && gameHostClient->IsInitialized();
}

std::string DataPointClient::AliasesJson(const std::vector<AliasParameters>& aliases) {
  std::string json = "[";
  for (const AliasParameters& alias : aliases) {
    if (json.size() > 1) json += ",";
    json += "{\"DataPointXType\":" + Json::Enquote(Json::Escape(alias.aliasType)) +
            ",\"DataPointXId\":" + Json::Enquote(Json::Escape(alias.aliasId)) + "}";
  }
  return json + "]";
}

std::string DataPointClient::AliasesJson(const std::vector<DataPointAliasParameters>& aliases) {
  std::string json = "[";
  for (const DataPointAliasParameters& alias : aliases) {
    if (json.size() > 1) json += ",";
    json += "{\"DataPointXType\":" + Json::Enquote(Json::Escape(alias.aliasType)) +
            ",\"DataPointXId\":" + Json::Enquote(Json::Escape(alias.aliasId)) +
            ",\"DataPoint\":" + Json::Enquote(Json::Escape(alias.dataPointId)) +
            ",\"AccessToken\":" + Json::Enquote(Json::Escape(alias.accessToken)) + "}";
  }
  return json + "]";
}

void DataPointClient::SendRequest(const GameHost::EndpointConfiguration& endpoint,
                                  std::shared_ptr<GameHostForm> form, bool compress,
                                  bool acceptCompressed, bool useSeparateSession,
                                  Callback callback) {
  if (!IsInitialized()) {
    Log::Warning("Unable to send request. Data Point Client is not initialized.");
    // Every request is answered, so a caller waiting on it goes on.
    Answer(callback, GameHostRequestError::InvalidGameHostClientState,
           GameHostRequestError::GetMessage(GameHostRequestError::InvalidGameHostClientState)
               .value_or(""));
    return;
  }
  if (!form) form = NewForm();
  if (configuration.requireUniqueAppId && configuration.uniqueAppId.empty()) {
    Log::Error(
        "Unique App Id is required in data point request but it's not set up correctly in "
        "configuration.Check 'Data Point Data Provider Config Node' and fill 'uniqueAppId' in it.");
    Answer(callback, DataPointError::InvalidDataPointAppId,
           *DataPointError::GetMessage(DataPointError::InvalidDataPointAppId));
    return;
  }
  if (!configuration.uniqueAppId.empty()) form->AddField("AppID", configuration.uniqueAppId);
  auto args = std::make_shared<GameHost::GameHostRequestArgs>();
  args->endpointConfiguration = endpoint;
  args->parameters = std::move(form);
  args->compressRequest = compress;
  args->acceptCompressedResponse = acceptCompressed;
  args->useSeparateSession = useSeparateSession;
  gameHostClient->SendRequest<DataPointResponse>(std::move(args), std::move(callback));
}

void DataPointClient::GetDataPoint(bool useSeparateSession, Callback callback) {
  SendRequest(configuration.getDatapointEndpointConfiguration, NewForm(), false,
              configuration.acceptCompressedResponses, useSeparateSession, std::move(callback));
}

void DataPointClient::GetDataPoint(const std::string& dataPointId, bool useSeparateSession,
                                   Callback callback) {
  if (ArgumentMissing(dataPointId.empty(), "dataPointId")) return;
  auto form = NewForm();
  form->AddField("DataPoint", dataPointId);
  SendRequest(configuration.getDatapointEndpointConfiguration, form, false,
              configuration.acceptCompressedResponses, useSeparateSession, std::move(callback));
}

void DataPointClient::GetDataPointWithAlias(const std::string& aliasType,
                                            const std::string& aliasId, Callback callback) {
  auto form = NewForm();
  form->AddField("DataPointXType", aliasType);
  form->AddField("DataPointXId", aliasId);
  form->AddField(GameHost::GameHostRequestParameter::ReturnMode, "none");
  SendRequest(configuration.getDatapointEndpointConfiguration, form, false,
              configuration.acceptCompressedResponses, false, std::move(callback));
}

void DataPointClient::UpdateDataPoint(const std::string& dataPointId,
                                      const std::string& accessToken,
                                      const std::shared_ptr<PropertyTree>& propertyTree,
                                      Callback callback) {
  UpdateDataPoint(dataPointId, accessToken, propertyTree, Base::DateTime::UtcNow().Ticks(),
                  std::move(callback));
}

void DataPointClient::UpdateDataPoint(const std::string& dataPointId,
                                      const std::string& accessToken,
                                      const std::shared_ptr<PropertyTree>& propertyTree,
                                      std::int64_t timeStamp, Callback callback) {
  if (ArgumentMissing(dataPointId.empty(), "dataPointId")) return;
  if (ArgumentMissing(!propertyTree, "propertyTree")) return;
  auto form = NewForm();
  form->AddField("DataPoint", dataPointId);
  form->AddField(GameHost::GameHostRequestParameter::ContentsUpdateMode, "full");
  form->AddField(GameHost::GameHostRequestParameter::ReturnMode, "signatures");
  form->AddField("TimeStamp", std::to_string(timeStamp));
  if (!accessToken.empty()) form->AddField("AccessToken", accessToken);
  form->AddField(GameHost::GameHostRequestParameter::Contents,
                 Json::GetJsonFromPropertyTree(*propertyTree));
  SendRequest(configuration.updateDatapointEndpointConfiguration, form,
              configuration.compressRequestsPayload, false, false, std::move(callback));
}

void DataPointClient::GetDataPointsInfo(const std::vector<AliasParameters>* aliasParameters,
                                        Callback callback) {
  if (ArgumentMissing(!aliasParameters, "aliasParameters")) return;
  auto form = NewForm();
  form->AddField("DataPointsData", AliasesJson(*aliasParameters));
  SendRequest(configuration.getDatapointsInfoEndpointConfiguration, form,
              configuration.compressRequestsPayload, false, false, std::move(callback));
}

void DataPointClient::GetAccessCode(const std::string& dataPointId, Callback callback) {
  if (ArgumentMissing(dataPointId.empty(), "dataPointId")) return;
  auto form = NewForm();
  form->AddField("DataPoint", dataPointId);
  SendRequest(configuration.getDatapointAccessCodeEndpointConfiguration, form, false, false, false,
              [callback = std::move(callback)](DataPointResponse& reply) {
                // A success that carries no code is no success.
                if (reply.isSuccessful && reply.accessCode.empty()) {
                  reply.isSuccessful = false;
                  reply.error = GameHostRequestError::InvalidResponseFormat;
                  reply.errorMessage = *GameHostRequestError::GetMessage(reply.error);
                }
                if (callback) callback(reply);
              });
}

void DataPointClient::SingleAlias(const std::string& dataPointId, const std::string& aliasType,
                                  const std::string& aliasId, const std::string& updateMode,
                                  Callback callback) {
  if (ArgumentMissing(dataPointId.empty(), "dataPointId") ||
      ArgumentMissing(aliasType.empty(), "aliasType") ||
      ArgumentMissing(aliasId.empty(), "aliasId") ||
      ArgumentMissing(updateMode.empty(), "updateMode"))
    return;
  auto form = NewForm();
  form->AddField("DataPoint", dataPointId);
  form->AddField("DataPointXType", aliasType);
  form->AddField("DataPointXId", aliasId);
  form->AddField(GameHost::GameHostRequestParameter::ContentsUpdateMode, updateMode);
  SendRequest(configuration.manageDatapointAliasEndpointConfiguration, form, false, false, false,
              std::move(callback));
}

void DataPointClient::AssignAlias(const std::string& dataPointId, const std::string& aliasType,
                                  const std::string& aliasId, Callback callback) {
  SingleAlias(dataPointId, aliasType, aliasId, "Add", std::move(callback));
}

void DataPointClient::ReplaceAlias(const std::string& newDataPointId, const std::string& aliasType,
                                   const std::string& aliasId, Callback callback) {
  SingleAlias(newDataPointId, aliasType, aliasId, "Replace", std::move(callback));
}

void DataPointClient::RemoveAlias(const std::string& dataPointId, const std::string& aliasType,
                                  Callback callback) {
  if (ArgumentMissing(dataPointId.empty(), "dataPointId") ||
      ArgumentMissing(aliasType.empty(), "aliasType"))
    return;
  auto form = NewForm();
  form->AddField("DataPoint", dataPointId);
  form->AddField("DataPointXType", aliasType);
  form->AddField(GameHost::GameHostRequestParameter::ContentsUpdateMode, "Remove");
  SendRequest(configuration.manageDatapointAliasEndpointConfiguration, form, false, false, false,
              std::move(callback));
}

void DataPointClient::ManyAliases(const std::vector<DataPointAliasParameters>& list,
                                  const std::string& updateMode, bool clearSession,
                                  Callback callback) {
  auto form = NewForm();
  if (clearSession) form->AddField("ClearSession", "true");
  form->AddField("DataPointsInfo", AliasesJson(list));
  form->AddField(GameHost::GameHostRequestParameter::ContentsUpdateMode, updateMode);
  SendRequest(configuration.manageDatapointsAliasesEndpointConfiguration, form,
              configuration.compressRequestsPayload, false, false, std::move(callback));
}

void DataPointClient::AssignAliases(const std::vector<DataPointAliasParameters>* list,
                                    Callback callback) {
  if (ArgumentMissing(!list, "assignAliasesParameters")) return;
  ManyAliases(*list, "Add", false, std::move(callback));
}

void DataPointClient::RemoveAliases(const std::vector<DataPointAliasParameters>* list,
                                    Callback callback) {
  if (ArgumentMissing(!list, "aliasesParameters")) return;
  ManyAliases(*list, "Remove", false, std::move(callback));
}

void DataPointClient::ReplaceAliases(const std::vector<DataPointAliasParameters>* list,
                                     Callback callback) {
  if (ArgumentMissing(!list, "assignAliasesParameters")) return;
  ManyAliases(*list, "Replace", true, std::move(callback));
}

void DataPointClient::Login(const GameHost::EndpointConfiguration& endpoint,
                            const std::vector<std::string>& dataPointsIds,
                            const LoginParameters& parameters, Callback callback) {
  for (const auto& [name, value] : parameters)
    if (!value) {
      Answer(callback, GameHostRequestError::InvalidRequestParameters,
             "Parameter '" + name + "' is null. Cannot create login request.");
      return;
    }
  auto form = NewForm();
  for (const auto& [name, value] : parameters) form->AddField(name, *value);
  std::string ids = "[";
  for (const std::string& id : dataPointsIds) {
    if (ids.size() > 1) ids += ",";
    ids += Json::Enquote(Json::Escape(id));
  }
  form->AddField("DataPoints", ids + "]");
  SendRequest(endpoint, form, configuration.compressRequestsPayload, false, false,
              std::move(callback));
}

void DataPointClient::LoginWithDeviceId(const std::vector<std::string>& dataPointsIds,
                                        const LoginParameters& parameters, Callback callback) {
  Login(configuration.loginWithDeviceEndpointConfiguration, dataPointsIds, parameters,
        std::move(callback));
}

void DataPointClient::LoginWithGameCenter(const std::vector<std::string>& dataPointsIds,
                                          const LoginParameters& parameters, Callback callback) {
  Login(configuration.loginWithGameCenterEndpointConfiguration, dataPointsIds, parameters,
        std::move(callback));
}

void DataPointClient::LoginWithGooglePlay(const std::vector<std::string>& dataPointsIds,
                                          const LoginParameters& parameters, Callback callback) {
  Login(configuration.loginWithGooglePlayEndpointConfiguration, dataPointsIds, parameters,
        std::move(callback));
}

void DataPointClient::OverrideAppId(const std::string& dataPointId,
                                    std::function<void(bool)> callback) {
  auto form = NewForm();
  form->AddField("DataPoint", dataPointId);
  SendRequest(configuration.overrideDatapointAppIdEndpointConfiguration, form, false, false, false,
              [callback = std::move(callback)](DataPointResponse& reply) {
                if (callback) callback(reply.isSuccessful);
              });
}

void DataPointClient::ValidateSession(std::function<void(bool, std::int32_t)> callback) {
  if (!IsInitialized()) {
    Log::Warning("Unable to validate session. Data Point Client is not initialized.");
    if (callback) callback(false, GameHostRequestError::InvalidGameHostClientState);
    return;
  }
  gameHostClient->ValidateSession(std::move(callback));
}

void DataPointClient::ValidateSession(std::function<void(bool)> callback) {
  ValidateSession([callback = std::move(callback)](bool active, std::int32_t) {
    if (callback) callback(active);
  });
}

void DataPointClient::AbortRequest() {
  if (gameHostClient) gameHostClient->AbortRequest();
}

}  // namespace Tarvello::DataPoints
