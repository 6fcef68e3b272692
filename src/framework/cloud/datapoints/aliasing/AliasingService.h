#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/cloud/datapoints/DataPointClient.h"

namespace Tarvello::Plugins::Leaderboards {
class IGameServices;
}

namespace Tarvello::DataPoints::Aliasing {

/// One configured aliasing service: the key callers name and the type to create.
struct AliasingServiceDefinition {
  static void Describe(Base::TypeBuilder<AliasingServiceDefinition> type);
  std::string key;
  std::string dataPointAliasingServiceType;
};

/// An account system whose signed-in account data points are aliased to: whether a player is
/// signed in, the account kind and id, and how the backend learns that this player may access
/// given data points.
class AliasingService {
 public:
  static void Describe(Base::TypeBuilder<AliasingService> type);
  explicit AliasingService(AliasingServiceDefinition definition)
      : definition(std::move(definition)) {}
  virtual ~AliasingService() = default;

  Base::Signal<> LoginSucceeded;
  Base::Signal<> LoginFailed;
  Base::Signal<> LoggedOut;

  virtual bool IsLoggedIn() const = 0;
  virtual std::string ServiceIdentifier() const = 0;
  /// The signed-in account's id; empty when unknown.
  virtual std::string UniqueIdentifier() const = 0;
  virtual void AuthorizeDataPoints(DataPointClient& dataPointClient,
                                   const std::vector<std::string>& dataPointsIds,
                                   DataPointClient::Callback callback) = 0;
  virtual void Initialize() {}
  virtual void Login(std::function<void(bool)> callback) = 0;
  virtual void Logout(std::function<void()> callback) = 0;

  const AliasingServiceDefinition& Definition() const { return definition; }

 protected:
  AliasingServiceDefinition definition;
};

/// The platform game services as an aliasing service. Account ids go into aliases only as their
/// MD5 digest, so the raw player id never leaves the device.
class GameServicesDataPointAliasingService : public AliasingService {
 public:
  static void Describe(Base::TypeBuilder<GameServicesDataPointAliasingService> type);
  explicit GameServicesDataPointAliasingService(AliasingServiceDefinition definition)
      : AliasingService(std::move(definition)) {}

  bool IsLoggedIn() const override;
  std::string ServiceIdentifier() const override;
  std::string UniqueIdentifier() const override;
  void AuthorizeDataPoints(DataPointClient& dataPointClient,
                           const std::vector<std::string>& dataPointsIds,
                           DataPointClient::Callback callback) override;
  void Login(std::function<void(bool)> callback) override;
  void Logout(std::function<void()> callback) override;

  /// The digest of a player id, or empty for no id or a placeholder.
  static std::string AccountIdentifier(const std::string& playerId);

 protected:
  static Plugins::Leaderboards::IGameServices* GameServices();

 private:
  std::function<void(bool)> loginCallback;
  std::function<void()> logoutCallback;
  Base::Lifetime events;
};

}  // namespace Tarvello::DataPoints::Aliasing
