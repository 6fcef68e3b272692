#pragma once

#include <functional>

namespace Simmerak::Modules {

/// One step of the game's ordered start-up: a module, a submodule or a configuration reader.
/// Success shows only as `IsInitialized` turning true (inside `Initialize` or on a later frame);
/// failure only as `callback(false)`. Calling back true is allowed and changes nothing.
class IAsyncInit {
 public:
  virtual ~IAsyncInit() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void(bool)> callback) = 0;
  /// Releases what `Initialize` acquired and clears `IsInitialized`.
  virtual void Deinitialize() = 0;
};

}  // namespace Simmerak::Modules
