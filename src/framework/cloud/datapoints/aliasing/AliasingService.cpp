/*
 * Ties data points to the account signed in to the platform's game services. The account
 * contributes a service identifier that depends on the platform and a hashed player id, and
 * DataPointAliasing builds aliases from the two. To authorize data points, the code first obtains
 * a proof from the platform and then passes it to the client's matching login call. Login and
 * Logout turn the game services' events into one-shot callbacks, with a single lifetime holding
 * the subscriptions.
 */
#include "framework/cloud/datapoints/aliasing/AliasingService.h"

#include <array>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/platform/Platform.h"
#include "framework/utility/CryptographyUtility.h"

namespace Tarvello::DataPoints::Aliasing {
namespace {

// Shapes a local failure like a backend reply, so callers handle both in one place. An empty
// callback is ignored.
void Fail(const DataPointClient::Callback& callback, const std::string& message) {
  if (!callback) return;
  DataPointResponse reply;
  reply.isSuccessful = false;
  reply.error = DataPointError::AuthorizationFailed;
  reply.errorMessage = message;
  callback(reply);
}

}  // namespace

void AliasingServiceDefinition::Describe(Base::TypeBuilder<AliasingServiceDefinition> type) {
  type.Named("Tarvello.DataPoints.Aliasing.Configuration.AliasingServiceDefinition")
      .Struct()
      .FormerName("DataPointProvider.Aliasing.AliasingServiceConfig")
      .FormerName("Tarvello.DataPoints.Aliasing.AliasingServiceConfig")
      .Field("key", &AliasingServiceDefinition::key)
      .Field("dataPointAliasingServiceType",
             &AliasingServiceDefinition::dataPointAliasingServiceType);
}

void AliasingService::Describe(Base::TypeBuilder<AliasingService> type) {
  type.Named("Tarvello.DataPoints.Aliasing.AliasingService")
      .Abstract()
      .FormerName("DataPointProvider.Aliasing.AliasingService");
}

void GameServicesDataPointAliasingService::Describe(
    Base::TypeBuilder<GameServicesDataPointAliasingService> type) {
  // An instance needs its definition, so the type is built through a factory that takes one.
  // DataPointAliasing::Initialize supplies it when it creates services by type name.
  type.Named("Tarvello.DataPoints.Aliasing.GameServicesDataPointAliasingService")
      .Inherits<AliasingService>()
      .FormerName("DataPointProvider.GameServicesDataPointAliasingService")
      .NoFactory()
      .Factory<AliasingServiceDefinition>([](const AliasingServiceDefinition& definition) {
        return std::make_shared<GameServicesDataPointAliasingService>(definition);
      });
}

Plugins::Leaderboards::IGameServices* GameServicesDataPointAliasingService::GameServices() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  return plugins ? plugins->GameServices() : nullptr;
}

std::string GameServicesDataPointAliasingService::AccountIdentifier(const std::string& playerId) {
  // Hashing these texts would give unrelated players the same account id. The comparison is exact:
  // "0" gives an empty result, while "10" gives its digest.
  static constexpr std::array kPlaceholders = {"0", "UnknownID",
                                               "Unavailable Player Identification"};
  if (playerId.empty()) return {};
  for (const char* placeholder : kPlaceholders)
    if (playerId == placeholder) return {};
  return CryptographyUtility::MD5(playerId);
}

// A missing plugins service or missing game services both count as signed out.
bool GameServicesDataPointAliasingService::IsLoggedIn() const {
  Plugins::Leaderboards::IGameServices* services = GameServices();
  return services && services->IsLoggedIn();
}

std::string GameServicesDataPointAliasingService::ServiceIdentifier() const {
  // The platform number keeps alias types of different platforms apart: a value of 3 would give
  // "game_services_3".
  return "game_services_" + std::to_string(Platform::Current());
}

std::string GameServicesDataPointAliasingService::UniqueIdentifier() const {
  // Passing this check also means GameServices() is not null on the next line. The empty result
  // makes an alias assignment stop before it asks the server.
  if (!IsLoggedIn()) return {};
  return AccountIdentifier(GameServices()->GetPlayerUniqueId());
}

void GameServicesDataPointAliasingService::AuthorizeDataPoints(
    DataPointClient& dataPointClient, const std::vector<std::string>& dataPointsIds,
    DataPointClient::Callback callback) {
  std::int32_t platform = Platform::Current();
  if (platform == Platform::iOS || platform == Platform::tvOS) {
    if (!IsLoggedIn()) return Fail(callback, "User is not logged in to Game Center");
    Plugins::Leaderboards::IGameServices* services = GameServices();
    // Read before the fetch and captured by value, so the id sent later is the one that was
    // current when the signature was requested. The client is captured by reference and has to
    // outlive the fetch.
    std::string teamId = services->GetTeamPlayerId();
    services->FetchGameCenterVerificationSignature(
        [&dataPointClient, dataPointsIds, teamId, callback](
            const std::optional<std::string>& publicKeyUrl,
            const std::optional<std::string>& signature, const std::optional<std::string>& salt,
            const std::optional<std::string>& timestamp,
            const std::optional<std::string>& errorDescription) {
          // A description that is present but empty does not count as an error.
          if (errorDescription && !errorDescription->empty())
            return Fail(callback, *errorDescription);
          dataPointClient.LoginWithGameCenter(dataPointsIds,
                                              {{"BundleId", std::string("Simmerak")},
                                               {"GameCenterId", teamId},
                                               {"PublicKeyURL", publicKeyUrl},
                                               {"Signature", signature},
                                               {"Salt", salt},
                                               {"Timestamp", timestamp}},
                                              callback);
        });
    return;
  }
  if (platform == Platform::Android || platform == Platform::Amazon ||
      platform == Platform::SamsungTV) {
    // Checked first because the code below uses GameServices() without a null test.
    if (!IsLoggedIn()) return Fail(callback, "User is not logged in to Google Play");
    GameServices()->GetAnotherGooglePlayGamesServerAuthCode(
        true, [&dataPointClient, dataPointsIds, callback](const std::string& code) {
          dataPointClient.LoginWithGooglePlay(dataPointsIds, {{"Token", code}}, callback);
        });
    return;
  }
  // Reached only on platforms handled by neither branch above; the callback is answered at once.
  Fail(callback, "Game Services Data Point Aliasing Service does not support current platform");
}

void GameServicesDataPointAliasingService::Login(std::function<void(bool)> callback) {
  loginCallback = std::move(callback);
  Plugins::Leaderboards::IGameServices* services = GameServices();
  if (!services) {
    // The signal is raised before the callback here as well, matching the order in finish.
    LoginFailed.Raise();
    if (auto done = std::move(loginCallback)) done(false);
    return;
  }
  auto finish = [this](bool success) {
    // Ends both subscriptions, so the other event cannot answer this login again and a later Login
    // starts with none left over.
    events.Restart();
    if (success)
      LoginSucceeded.Raise();
    else
      LoginFailed.Raise();
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself start another Login.
    auto done = std::move(loginCallback);
    loginCallback = nullptr;
    if (done) done(success);
  };
  services->LoginSuccess.Connect([finish] { finish(true); }, events);
  services->LoginFail.Connect([finish] { finish(false); }, events);
  // Called after both connections are made, so that an event raised during the call is not missed.
  services->LogIn();
}

void GameServicesDataPointAliasingService::Logout(std::function<void()> callback) {
  logoutCallback = std::move(callback);
  Plugins::Leaderboards::IGameServices* services = GameServices();
  if (!services) {
    // Without game services there is nothing to sign out of, so the caller is answered without a
    // LoggedOut signal.
    if (auto done = std::move(logoutCallback)) done();
    return;
  }
  services->LoggedOut.Connect(
      [this] {
        events.Restart();
        LoggedOut.Raise();
        auto done = std::move(logoutCallback);
        logoutCallback = nullptr;
        if (done) done();
      },
      events);
  // Comes after the subscription for the same reason as in Login.
  services->LogOut();
}

}  // namespace Tarvello::DataPoints::Aliasing
