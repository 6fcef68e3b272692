#include "framework/cloud/datapoints/DataPointAuthorization.h"

#include <memory>
#include <stdexcept>

#include "base/Guid.h"
#include "framework/cloud/datapoints/aliasing/AliasingService.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello::DataPoints {

void DataPointAuthorization::AuthorizeUser(const std::string& dataPointId,
                                           Aliasing::AliasingService* aliasingService,
                                           DataPointClient::Callback callback) {
  AuthorizeUser(std::vector<std::string>{dataPointId}, aliasingService, std::move(callback));
}

void DataPointAuthorization::AuthorizeUser(const std::vector<std::string>& dataPointsIds,
                                           Aliasing::AliasingService* aliasingService,
                                           DataPointClient::Callback callback) {
  if (aliasingService) {
    aliasingService->AuthorizeDataPoints(*dataPointClient, dataPointsIds, std::move(callback));
    return;
  }
  dataPointClient->LoginWithDeviceId(dataPointsIds, GetDeviceIdParameters(), std::move(callback));
}

DataPointClient::LoginParameters DataPointAuthorization::GetDeviceIdParameters() {
  Data::IDataService* data = Core::Data();
  if (!data) return {{"DeviceId", std::nullopt}};
  std::string container = data->InternalContainerKey().value_or("");
  bool stored = data->Properties().ContainsPropertyKey(DeviceIdKey);
  auto property = data->GetProperty<std::string>(DeviceIdKey, std::string(), container);
  if (!stored && property->Value().empty()) {
    property->SetValue(Base::Guid::NewGuid().ToString());
    data->Save(container);
  }
  return {{"DeviceId", property->Value()}};
}

void DataPointAuthorization::SendAuthorizedRequest(
    const std::string& dataPointId, Aliasing::AliasingService* aliasingService,
    AuthorizedRequest authorizedRequest, std::function<void(const std::string&)> updateToken,
    DataPointClient::Callback callback) {
  SendAuthorizedRequest(
      std::vector<std::string>{dataPointId}, aliasingService, std::move(authorizedRequest),
      [updateToken = std::move(updateToken)](const std::string&, const std::string& token) {
        if (updateToken) updateToken(token);
      },
      std::move(callback));
}

void DataPointAuthorization::SendAuthorizedRequest(
    const std::vector<std::string>& dataPointsIds, Aliasing::AliasingService* aliasingService,
    AuthorizedRequest authorizedRequest,
    std::function<void(const std::string&, const std::string&)> updateToken,
    DataPointClient::Callback callback) {
  if (!authorizedRequest) {
    Exceptions::Throw(std::invalid_argument("authorizedRequest"));
    return;
  }
  auto request = std::make_shared<AuthorizedRequest>(std::move(authorizedRequest));
  (*request)([this, dataPointsIds, aliasingService, request, updateToken,
              callback](DataPointResponse& reply) {
    if (reply.error != DataPointError::InvalidAccessToken) {
      if (callback) callback(reply);
      return;
    }
    AuthorizeUser(dataPointsIds, aliasingService,
                  [request, updateToken, callback](DataPointResponse& authorization) {
                    if (!authorization.isSuccessful) {
                      if (callback) callback(authorization);
                      return;
                    }
                    for (const auto& [id, token] : authorization.data->accessTokens)
                      if (updateToken) updateToken(id, token);
                    (*request)(callback);
                  });
  });
}

}  // namespace Tarvello::DataPoints
