#pragma once

#include <functional>
#include <string>

#include "base/Signal.h"

namespace Tarvello::Plugins {

/// The platform game-services client of the plug-in layer: sign-in, the player's ids and the
/// proofs a backend asks for. Its events and callbacks arrive on the main thread.
class IGameServices {
 public:
  using VerificationSignatureCallback = std::function<void(
      const std::string& publicKeyUrl, const std::string& signature, const std::string& salt,
      const std::string& timestamp, const std::string& errorDescription)>;

  virtual ~IGameServices() = default;

  Base::Signal<> LoginSuccess;
  Base::Signal<> LoginFail;
  Base::Signal<> LoggedOut;

  virtual bool IsLoggedIn() const = 0;
  /// The signed-in player's id; empty, "0", "UnknownID" or "Unavailable Player Identification"
  /// mean none.
  virtual std::string GetPlayerUniqueId() const = 0;
  virtual std::string GetTeamPlayerId() const = 0;
  /// Starts a sign-in; the outcome comes as `LoginSuccess` or `LoginFail`.
  virtual void LogIn() = 0;
  virtual void LogOut() = 0;
  virtual void FetchGameCenterVerificationSignature(VerificationSignatureCallback callback) = 0;
  virtual void GetAnotherGooglePlayGamesServerAuthCode(
      bool reAuthenticateIfNeeded, std::function<void(const std::string& authCode)> callback) = 0;
};

}  // namespace Tarvello::Plugins
