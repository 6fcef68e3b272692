#pragma once

#include <string>

namespace Tarvello::GameServices {

/// The one game-services account this device signs in with. Both the platform's game services
/// and the plug-in layer's simulated ones answer its id, so the cloud data links to one player.
class ILocalPlayerAccount {
 public:
  virtual ~ILocalPlayerAccount() = default;
  /// Stable across runs.
  virtual std::string PlayerId() const = 0;
  virtual std::string DisplayName() const = 0;
};

}  // namespace Tarvello::GameServices
