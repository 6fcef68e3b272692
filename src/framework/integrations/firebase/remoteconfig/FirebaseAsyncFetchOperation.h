#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"

namespace Tarvello::Firebase {

enum class FetchStatus : std::int32_t {
  Ready = 0,
  Running = 1,
  Success = 2,
  Fail = 3,
  Canceled = 4
};

/// One remote-config fetch, shared by every caller that comes while it runs. Starting it runs
/// the native fetch once however often it is started; the first ending counts: later signals
/// change `Status` but raise nothing.
class FirebaseAsyncFetchOperation {
 public:
  explicit FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate);

  void Start();
  void SignalSuccess(const RemoteValues& config);
  void SignalFail();
  void SignalCanceled();
  /// Cancels a running fetch; a ready one is left alone.
  void Cancel();

  FetchStatus Status() const;
  bool IsRunning() const { return Status() == FetchStatus::Running; }
  bool IsCompleted() const;
  Base::Task<std::optional<RemoteValues>> Task() const { return fetchToken.GetTask(); }
  /// Callers' callbacks live as long as the operation.
  const Base::Lifetime& CallbacksLifetime() const { return lifetime; }

  Base::Signal<const RemoteValues&> Succeeded;
  Base::Signal<> Failed;
  Base::Signal<> Canceled;

 private:
  bool TryBeginFetch();
  void SetStatus(FetchStatus status);

  Base::TaskCompletionSource<std::optional<RemoteValues>> fetchToken;
  std::function<void()> fetchDelegate;
  mutable std::mutex fetchLock;
  FetchStatus status = FetchStatus::Ready;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Firebase
