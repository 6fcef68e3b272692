#pragma once

#include <functional>
#include <memory>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/TimeSpan.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {
class ITimer;
}

namespace Simmerak::Tracking {

/// Where the server clock comes from: the framework's server date-time service, or a stand-in.
class IServerDateTimeSource {
 public:
  virtual ~IServerDateTimeSource() = default;
  virtual bool WasReceived() const = 0;
  /// The received server time advanced by the time elapsed since.
  virtual Base::DateTime Current() const = 0;
  /// Raised on the main thread at each reception.
  virtual Base::Signal<>& ReceivedSuccessfully() = 0;
};

/// The game's clock for every day-based feature and every date the save records keep: the
/// server date-time plus the debug day and second offsets, read anew at each use. It raises
/// `DayEnded` at every server midnight while it is initialized.
class ServerTime : public Modules::IAsyncInit {
 public:
  ServerTime();
  ~ServerTime() override;

  /// Uses `source` instead of the framework's service; must be called before `Initialize`.
  void UseDateTimeSource(std::shared_ptr<IServerDateTimeSource> source);

  bool IsInitialized() const override { return isInitialized; }
  /// Completes once the server time is known; never fails.
  void Initialize(Callback callback) override;
  /// Stops the day-end timer and drops every handler taken from the service.
  void Deinitialize() override;

  /// The current server date-time, in UTC.
  virtual Base::DateTime ServerDate() const;
  /// The server date-time without the debug offsets.
  Base::DateTime ServerDateDebug() const;
  Base::TimeSpan DayEndTimeRemaining() const;
  /// Up to the midnight that ends the coming Sunday.
  Base::TimeSpan WeekEndTimeRemaining() const;
  /// Whether the server time has been received.
  bool WasReceived() const;

  IServerDateTimeSource* DateTime() const { return source.get(); }
  Addons::ITimer* DayEndTimer() const { return dayEndTimer.get(); }
  int DaysOffset() const { return daysOffset; }
  int SecondsOffset() const { return secondsOffset; }

  /// Runs `action` now when the server time is known, otherwise at its arrival.
  void ExecuteImmediateOnAvailable(std::function<void()> action);
  /// Debug: replaces the day offset and raises `DayEnded`.
  void SetDateTimeOffset(int days);
  /// Debug: moves the clock so that the day ends in `seconds` seconds.
  void SetSecondsBeforeDayEnd(int seconds);

  /// Raised at server midnight and by the debug day shift.
  Base::Signal<> DayEnded;
  /// Raised once, when the server time first becomes available to this clock.
  Base::Signal<> ServerDateTimeReceived;

 private:
  void OnReceived();
  void StartDayEndTimer();
  void OnDayEndTimer();

  bool isInitialized = false;
  std::shared_ptr<IServerDateTimeSource> source;
  std::shared_ptr<Addons::ITimer> dayEndTimer;
  int daysOffset = 0;
  int secondsOffset = 0;
  bool lockDebugSeconds = false;
  bool receivedHere = false;
  Callback callbackInitialize;
  Base::Lifetime pendingActions;  // actions waiting for the server time
  Base::Lifetime sourceEvents;
  Base::Lifetime lifetime;
};

/// A timer from the running addons module's factory.
std::shared_ptr<Addons::ITimer> CreateTimer();

}  // namespace Simmerak::Tracking
