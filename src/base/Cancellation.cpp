/*
 * Keeps each cancellation in one state that a source and its tokens own together, while
 * registrations, timers and linked tokens' callbacks reach it through weak pointers. A request
 * made directly, by a timer or through a link ends in the same Cancel, which sets the flag once
 * and runs the callbacks. Nothing here locks, so the calls belong on one thread.
 */
#include "base/Cancellation.h"

#include <utility>

#include "base/Clock.h"
#include "base/ErrorReporter.h"
#include "base/MainThread.h"

namespace Base {

OperationCanceled::OperationCanceled() : std::runtime_error("The operation was canceled.") {}

namespace CancellationDetail {

struct State {
  bool canceled = false;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
  std::uint64_t nextId = 1;
  MainThread::TimerId timer = 0;
  std::vector<CancellationRegistration> links;

  ~State() { DropTimer(); }

  void DropTimer() {
    if (timer) MainThread::CancelTimer(std::exchange(timer, 0));
  }

  void Cancel() {
    if (canceled) return;
    // Set before the callbacks run, so one that calls Cancel again returns at once.
    canceled = true;
    DropTimer();
    // The list is emptied first, so a callback that disposes a registration does not alter what
    // the loop walks through.
    auto running = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, callback] : running) {
      try {
        callback();
      } catch (...) {
        ReportException("cancellation callback", std::current_exception());
      }
    }
    links.clear();
  }
};

}  // namespace CancellationDetail

using CancellationDetail::State;

namespace {

void CheckTimeout(int milliseconds) {
  if (milliseconds < -1) throw std::invalid_argument("a time-out is -1 or more milliseconds");
}

void ScheduleCancel(const std::shared_ptr<State>& state, int milliseconds) {
  // Comes first so that at most one timer is pending, and so that -1 removes it.
  state->DropTimer();
  if (milliseconds == -1 || state->canceled) return;
  if (milliseconds == 0) {
    state->Cancel();
    return;
  }
  std::weak_ptr<State> weak = state;
  state->timer = MainThread::After(milliseconds * Clock::TicksPerMillisecond, [weak] {
    if (auto target = weak.lock()) {
      // This timer has fired, so its number is cleared before Cancel would try to cancel it.
      target->timer = 0;
      target->Cancel();
    }
  });
}

}  // namespace

// The moved-from registration is left with no state and id 0, so its destructor unregisters
// nothing.
CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(
    CancellationRegistration&& other) noexcept {
  if (this != &other) {
    Dispose();
    state = std::move(other.state);
    id = std::exchange(other.id, 0);
  }
  return *this;
}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

void CancellationRegistration::Dispose() {
  // Locking keeps the state alive while its list is changed; if it is gone, its callbacks went
  // with it.
  auto target = state.lock();
  state.reset();
  if (!target || id == 0) return;
  std::erase_if(target->callbacks, [this](const auto& entry) { return entry.first == id; });
  id = 0;
}

CancellationToken::CancellationToken(std::shared_ptr<State> state) : state(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const { return state && state->canceled; }

bool CancellationToken::CanBeCanceled() const { return state != nullptr; }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  CancellationRegistration registration;
  if (!state || !callback) return registration;
  if (state->canceled) {
    callback();
    return registration;
  }
  registration.state = state;
  // Ids start at 1, since 0 marks a registration that holds nothing.
  registration.id = state->nextId++;
  state->callbacks.emplace_back(registration.id, std::move(callback));
  return registration;
}

CancellationSource::CancellationSource() : state(std::make_shared<State>()) {}

CancellationSource::CancellationSource(int timeoutMilliseconds) : CancellationSource() {
  CancelAfter(timeoutMilliseconds);
}

CancellationSource::CancellationSource(CancellationSource&& other) noexcept = default;

CancellationSource& CancellationSource::operator=(CancellationSource&& other) noexcept {
  if (this != &other) {
    // Tokens may keep the old state alive, so its timer and links are ended here, not left to its
    // destructor.
    if (state) {
      state->DropTimer();
      state->links.clear();
    }
    state = std::move(other.state);
  }
  return *this;
}

CancellationSource::~CancellationSource() {
  if (!state) return;
  state->DropTimer();
  state->links.clear();
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
  CancellationSource source;
  // Held weakly, so that a long-lived token does not keep the states of sources linked to it
  // alive.
  std::weak_ptr<State> weak = source.state;
  for (const CancellationToken& token : tokens) {
    if (token.IsCancellationRequested()) {
      // Cancelling also clears the links made so far, so the tokens already visited keep no
      // callback.
      source.Cancel();
      break;
    }
    source.state->links.push_back(token.Register([weak] {
      if (auto target = weak.lock()) target->Cancel();
    }));
  }
  return source;
}

void CancellationSource::Cancel() {
  if (!state) return;
  // A callback may destroy this source; the local copy keeps the state alive until the loop has
  // ended.
  auto keep = state;
  keep->Cancel();
}

void CancellationSource::CancelAfter(int milliseconds) {
  // Checked first, so a bad value throws with the earlier time-out still in place.
  CheckTimeout(milliseconds);
  if (state) ScheduleCancel(state, milliseconds);
}

bool CancellationSource::IsCancellationRequested() const { return state && state->canceled; }

CancellationToken CancellationSource::Token() const { return CancellationToken(state); }

}  // namespace Base
