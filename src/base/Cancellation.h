#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Base {

/// Thrown by code that stops because it was asked to, and by awaiting a cancelled task.
class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled();
};

namespace CancellationDetail {
struct State;
}

/// One callback registered on a token. Disposing it, or destroying it, unregisters the callback
/// if it has not run.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  ~CancellationRegistration();

  void Dispose();

 private:
  friend class CancellationToken;
  std::weak_ptr<CancellationDetail::State> state;
  std::uint64_t id = 0;
};

/// The listening side of a cancellation: cheap to copy, and valid after its source is gone.
/// A default token is never cancelled. Main thread only.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const;
  /// False for a token no source stands behind.
  bool CanBeCanceled() const;
  /// Throws `OperationCanceled` once cancellation is requested.
  void ThrowIfCancellationRequested() const;
  /// Calls `callback` when cancellation is requested, at once if it already is. Callbacks run in
  /// the order they were registered; one that throws is reported and the others still run.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<CancellationDetail::State> state);
  std::shared_ptr<CancellationDetail::State> state;
};

/// Requests cancellation of the work that holds its tokens: at once, after a time on the clock,
/// or when any token it is linked to is cancelled. Cancelling twice does nothing more.
/// Destroying the source drops its pending time-out and its links; its tokens keep their state.
/// Main thread only: the time-out fires from the main thread's pump.
class CancellationSource {
 public:
  CancellationSource();
  /// Cancels itself after `timeoutMilliseconds` (-1 never).
  explicit CancellationSource(int timeoutMilliseconds);
  CancellationSource(CancellationSource&& other) noexcept;
  CancellationSource& operator=(CancellationSource&& other) noexcept;
  ~CancellationSource();

  /// A source that is cancelled when any of `tokens` is.
  static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);

  void Cancel();
  /// Replaces any earlier time-out: 0 cancels now, -1 drops the time-out.
  void CancelAfter(int milliseconds);
  bool IsCancellationRequested() const;
  CancellationToken Token() const;

 private:
  std::shared_ptr<CancellationDetail::State> state;
};

}  // namespace Base
