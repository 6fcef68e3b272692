#pragma once

#include <functional>
#include <string>

namespace Tarvello::Firebase {

/// Moves the native remote-config side's callbacks onto the main thread, from any thread and
/// also before the framework's engine host exists. Once the engine host service runs, callbacks
/// go through the framework's main-thread queue; before that, and while a restart has taken the
/// host down, through the process-wide main-thread queue, which the frame loop pumps from the
/// program's first frame to its last: nothing waits on a host object that a restart destroys.
class RemoteConfigEngineBehaviourHostHandler {
 public:
  using Callback = std::function<void()>;

  /// `name` says in the log which callback was queued on the fallback path.
  static void InvokeOnMainThread(Callback callback, std::string name = {});
  static void InvokeOnService(Callback callback);
  static void InvokeOnFallback(Callback callback, std::string name);
};

}  // namespace Tarvello::Firebase
