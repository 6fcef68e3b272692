#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/cloud/datapoints/DataPointClient.h"

namespace Tarvello::DataPoints::Aliasing {
class AliasingService;
}

namespace Tarvello::DataPoints {

/// Obtains access tokens for data points that require them and runs token-bearing requests:
/// through the account of an aliasing service, or by a device login with an identifier that
/// the device creates once ("DataPointDeviceId" in the Internal container, whose store is an
/// owner-only file).
class DataPointAuthorization {
 public:
  static constexpr const char* DeviceIdKey = "DataPointDeviceId";
  using AuthorizedRequest = std::function<void(DataPointClient::Callback)>;

  explicit DataPointAuthorization(DataPointClient* dataPointClient)
      : dataPointClient(dataPointClient) {}

  void AuthorizeUser(const std::string& dataPointId, Aliasing::AliasingService* aliasingService,
                     DataPointClient::Callback callback);
  void AuthorizeUser(const std::vector<std::string>& dataPointsIds,
                     Aliasing::AliasingService* aliasingService,
                     DataPointClient::Callback callback);
  DataPointClient::LoginParameters GetDeviceIdParameters();

  /// Runs `authorizedRequest`; an invalid-token answer makes one authorization and one repeat.
  void SendAuthorizedRequest(const std::string& dataPointId,
                             Aliasing::AliasingService* aliasingService,
                             AuthorizedRequest authorizedRequest,
                             std::function<void(const std::string&)> updateToken,
                             DataPointClient::Callback callback);
  void SendAuthorizedRequest(
      const std::vector<std::string>& dataPointsIds, Aliasing::AliasingService* aliasingService,
      AuthorizedRequest authorizedRequest,
      std::function<void(const std::string&, const std::string&)> updateToken,
      DataPointClient::Callback callback);

 private:
  DataPointClient* dataPointClient;
};

}  // namespace Tarvello::DataPoints
