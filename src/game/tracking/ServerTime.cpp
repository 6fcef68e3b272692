/*
 * Keeps a clock based on the server's date and turns its midnights into an event. `Initialize`
 * picks a date source if none was given, then waits for a reception or goes straight on when the
 * time is already there; `OnReceived` completes the start, arms the day-end timer and lets the
 * waiting actions run. The debug offsets are added at each read of `ServerDate`, and the timer's
 * length is taken from that shifted date, so a change of the seconds offset needs the timer armed
 * again.
 */
#include "game/tracking/ServerTime.h"

#include <cmath>

#include "framework/cloud/servertime/ServerDateTimeService.h"
#include "framework/kernel/Core.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/Timers.h"
#include "game/modules/Modules.h"

namespace Simmerak::Tracking {
namespace {

/// The framework's server date-time service as a clock source.
class ServiceSource : public IServerDateTimeSource {
 public:
  explicit ServiceSource(Tarvello::ServerTime::ServerDateTimeService& service) : service(service) {}
  bool WasReceived() const override { return service.WasReceived(); }
  Base::DateTime Current() const override { return service.Current(); }
  Base::Signal<>& ReceivedSuccessfully() override { return service.ReceivedSuccessfully; }

 private:
  Tarvello::ServerTime::ServerDateTimeService& service;
};

/// The clock before any service was found: the default date, never received.
class NoSource : public IServerDateTimeSource {
 public:
  bool WasReceived() const override { return false; }
  Base::DateTime Current() const override { return Base::DateTime::MinValue(); }
  Base::Signal<>& ReceivedSuccessfully() override { return received; }

 private:
  // Gives `Initialize` a signal to connect to; this class does not raise it, so a clock on this
  // source stays uninitialized.
  Base::Signal<> received;
};

std::int64_t WholeSeconds(Base::TimeSpan span) {
  return span.Ticks() / Base::TimeSpan::TicksPerSecond;
}

}  // namespace

std::shared_ptr<Addons::ITimer> CreateTimer() {
  if (auto* addons = Modules::Modules::Addons())
    if (auto* timers = addons->Timers()) return timers->CreateTimer();
  // The addons module starts before tracking; without one (tools, tests) the factory is the same.
  return Addons::Timers().CreateTimer();
}

ServerTime::ServerTime() = default;

ServerTime::~ServerTime() {
  if (dayEndTimer) dayEndTimer->Stop();
}

void ServerTime::UseDateTimeSource(std::shared_ptr<IServerDateTimeSource> value) {
  source = std::move(value);
}

void ServerTime::Initialize(Callback callback) {
  if (!source) {
    if (auto* service = Tarvello::Core::GetService<Tarvello::ServerTime::ServerDateTimeService>())
      source = std::make_shared<ServiceSource>(*service);
    else
      source = std::make_shared<NoSource>();
  }
  callbackInitialize = std::move(callback);
  if (source->WasReceived()) {
    OnReceived();
    return;
  }
  sourceEvents.Restart();
  source->ReceivedSuccessfully().Connect([this] { OnReceived(); }, sourceEvents);
}

void ServerTime::OnReceived() {
  sourceEvents.Restart();
  isInitialized = true;
  // Moved out and cleared before the call, so it runs once and may itself set a new callback. An
  // action registered during the call still waits, as `receivedHere` is set further down, and runs
  // at the raise below.
  if (auto callback = std::move(callbackInitialize)) {
    callbackInitialize = nullptr;
    callback(true);
  }
  StartDayEndTimer();
  if (!receivedHere) {
    receivedHere = true;
    ServerDateTimeReceived.Raise();
    pendingActions.Restart();
  }
}

void ServerTime::Deinitialize() {
  isInitialized = false;
  sourceEvents.Restart();
  pendingActions.Restart();
  callbackInitialize = nullptr;
  if (dayEndTimer) dayEndTimer->Stop();
  dayEndTimer.reset();
}

Base::DateTime ServerTime::ServerDate() const {
  return ServerDateDebug().AddDays(daysOffset).AddSeconds(secondsOffset);
}

Base::DateTime ServerTime::ServerDateDebug() const {
  return source ? source->Current() : Base::DateTime::MinValue();
}

bool ServerTime::WasReceived() const { return source && source->WasReceived(); }

Base::TimeSpan ServerTime::DayEndTimeRemaining() const {
  const Base::DateTime now = ServerDate();
  return now.AddDays(1).Date() - now;
}

Base::TimeSpan ServerTime::WeekEndTimeRemaining() const {
  const Base::DateTime now = ServerDate();
  // Days from the next midnight to the one between Sunday and Monday.
  const int weekday = static_cast<int>(now.DayOfWeek());  // Sunday is 0
  // Wednesday is 3, so k is 4: at 18:00 the day has 6 hours left, and 4 days more reach Monday
  // 00:00. On Sunday the next midnight is already the one wanted.
  const int k = weekday == 0 ? 0 : 7 - weekday;
  return (now + DayEndTimeRemaining()).AddDays(k) - now;
}

void ServerTime::ExecuteImmediateOnAvailable(std::function<void()> action) {
  if (WasReceived() && receivedHere) {
    action();
    return;
  }
  ServerDateTimeReceived.Connect(std::move(action), pendingActions);
}

void ServerTime::SetDateTimeOffset(int days) {
  daysOffset = days;
  // A shift by whole days leaves the time to midnight as it was, so the running timer is kept.
  DayEnded.Raise();
}

void ServerTime::SetSecondsBeforeDayEnd(int seconds) {
  if (lockDebugSeconds) return;
  lockDebugSeconds = true;
  // With 3600 seconds left and 10 asked for, the offset grows by 3590. It adds to the earlier
  // offset because the remaining time already includes that one.
  secondsOffset += static_cast<int>(WholeSeconds(DayEndTimeRemaining())) - seconds;
  // The handler must disconnect itself but exists before `Connect` returns its connection, so both
  // share this holder.
  auto unlock = std::make_shared<Base::Connection>();
  *unlock = DayEnded.Connect(
      [this, unlock] {
        lockDebugSeconds = false;
        DayEnded.Disconnect(*unlock);
      },
      lifetime);
  StartDayEndTimer();
}

void ServerTime::StartDayEndTimer() {
  if (dayEndTimer) dayEndTimer->Stop();
  dayEndTimer = CreateTimer();
  // Fractions are cut off and one second added, so the timer ends past midnight and not just
  // before it: 10.4 seconds left give 11.
  const auto duration = static_cast<float>(WholeSeconds(DayEndTimeRemaining()) + 1);
  dayEndTimer->Start(
      duration, [this] { OnDayEndTimer(); }, false);
}

void ServerTime::OnDayEndTimer() {
  // Each midnight arms the next one, so a session that runs for days sees every day end.
  StartDayEndTimer();
  DayEnded.Raise();
}

}  // namespace Simmerak::Tracking
