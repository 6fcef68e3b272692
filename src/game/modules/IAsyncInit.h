#pragma once

#include <functional>

namespace Simmerak::Modules {

/// A game module, submodule or configuration reader that starts asynchronously. The contract
/// the ordered start-up relies on: success is `IsInitialized` turning true (inside `Initialize`
/// or in any later frame); failure is the callback called with false. A callback with true is
/// allowed and changes nothing, and several items never call it at all.
class IAsyncInit {
 public:
  using Callback = std::function<void(bool)>;

  virtual ~IAsyncInit() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(Callback callback) = 0;
  /// Releases what `Initialize` acquired and clears `IsInitialized`.
  virtual void Deinitialize() = 0;
};

}  // namespace Simmerak::Modules
