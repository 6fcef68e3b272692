#pragma once

#include <functional>

namespace Tarvello {

/// A source of remote configuration patches, created by the bootstrap from the "servicesFacade"
/// section and kept in `Core::RemoteConfigHandler`. It hands what it receives to
/// `ConfigTools::ApplyPatch`. When it is awaitable, the bootstrap may wait for its
/// initialization before it starts the services.
class IRemoteConfigHandler {
 public:
  virtual ~IRemoteConfigHandler() = default;
  virtual bool IsAwaitable() const = 0;
  /// Calls `continuation` (which may be empty) once it is ready.
  virtual void Initialize(std::function<void()> continuation) = 0;
  virtual void Deinitialize(std::function<void()> continuation) = 0;
};

}  // namespace Tarvello
