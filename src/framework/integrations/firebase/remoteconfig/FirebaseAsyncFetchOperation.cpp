#include "framework/integrations/firebase/remoteconfig/FirebaseAsyncFetchOperation.h"

#include "framework/kernel/Log.h"

namespace Tarvello::Firebase {

namespace {
constexpr const char* ClassName = "FirebaseAsyncFetchOperation";

const char* StatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Ready:
      return "Ready";
    case FetchStatus::Running:
      return "Running";
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Fail:
      return "Fail";
    case FetchStatus::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

}  // namespace

FirebaseAsyncFetchOperation::FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate)
    : fetchDelegate(std::move(fetchDelegate)) {
  Log::InfoFormat("Created new {0}", ClassName);
}

FetchStatus FirebaseAsyncFetchOperation::Status() const {
  std::lock_guard lock(fetchLock);
  return status;
}

bool FirebaseAsyncFetchOperation::IsCompleted() const {
  const FetchStatus now = Status();
  return now == FetchStatus::Success || now == FetchStatus::Fail || now == FetchStatus::Canceled;
}

void FirebaseAsyncFetchOperation::SetStatus(FetchStatus value) {
  {
    std::lock_guard lock(fetchLock);
    status = value;
  }
  Log::InfoFormat("Fetching status change: '{0}'.", StatusName(value));
}

bool FirebaseAsyncFetchOperation::TryBeginFetch() {
  if (status != FetchStatus::Ready) return false;
  status = FetchStatus::Running;
  Log::InfoFormat("Fetching status change: '{0}'.", StatusName(FetchStatus::Running));
  return true;
}

void FirebaseAsyncFetchOperation::Start() {
  std::lock_guard lock(fetchLock);
  if (TryBeginFetch() && fetchDelegate) fetchDelegate();
}

void FirebaseAsyncFetchOperation::SignalSuccess(const RemoteValues& config) {
  Log::InfoFormat("{0} {1}.", ClassName, "SignalSuccess");
  SetStatus(FetchStatus::Success);
  if (fetchToken.TrySetResult(std::optional<RemoteValues>(config))) Succeeded.Raise(config);
}

void FirebaseAsyncFetchOperation::SignalFail() {
  Log::InfoFormat("{0} {1}.", ClassName, "SignalFail");
  SetStatus(FetchStatus::Fail);
  if (fetchToken.TrySetResult(std::optional<RemoteValues>())) Failed.Raise();
}

void FirebaseAsyncFetchOperation::SignalCanceled() {
  Log::InfoFormat("{0} {1}.", ClassName, "SignalCanceled");
  SetStatus(FetchStatus::Canceled);
  if (fetchToken.TrySetResult(std::optional<RemoteValues>())) Canceled.Raise();
}

void FirebaseAsyncFetchOperation::Cancel() {
  if (Status() == FetchStatus::Running) SignalCanceled();
}

}  // namespace Tarvello::Firebase
