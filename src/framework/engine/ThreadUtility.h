#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace Tarvello {

/// Hands work from any thread to the main thread, and runs methods on threads of their own with
/// their outcome logged. The main thread is the one `Base::MainThread` knows; the queue here is
/// the framework's own and is pumped by `InvokeAwaitingCallbacks`, which the engine host runs
/// once a frame right after its update subscribers.
///
/// A callback that throws is reported and the rest of its batch still runs in the same pump;
/// callbacks queued while a batch runs wait for the next pump.
class ThreadUtility {
 public:
  using Callback = std::function<void()>;

  static bool IsMainThread();
  /// Records the calling thread as the main thread.
  static void SetMainThreadId();
  /// On the main thread runs `callback` at once; from any other thread queues it for the next
  /// pump. An empty callback does nothing.
  static void ExecuteOnMainThread(Callback callback);
  /// Queues `callback` for the next pump even on the main thread: for results that must wait for
  /// the frame's host update.
  static void QueueForMainThread(Callback callback);
  /// Runs everything queued before the call, in order of arrival.
  static void InvokeAwaitingCallbacks();
  /// Whether the pump has run at least once.
  static bool WasDispatched();
  /// Callbacks waiting for the next pump.
  static std::size_t AwaitingCount();

  /// Runs `method` on a new thread, logs its start and its result ("Success" or "Unexpected
  /// error") under `name`, then calls `finished` on that thread. The caller joins or detaches the
  /// thread it gets back.
  static std::thread RunMethodInThread(std::string name, std::function<void()> method,
                                       std::function<void()> finished = {});
  /// The same for a method that starts asynchronous work; the thread waits for its future. A
  /// future that ends in `Base::OperationCanceled` takes the result "Async task cancelled.".
  static std::thread RunMethodInThreadAsync(std::string name,
                                            std::function<std::future<void>()> method,
                                            std::function<void()> finished = {});
};

}  // namespace Tarvello
