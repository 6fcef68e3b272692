/*
 * Runs timed callbacks as routines on the engine host, either as a countdown in real time or as a
 * sorted queue with a clock that advances each frame. Starting one creates a routine, keeps its
 * handle for a later stop and passes the routine to the host; without a host it logs an error and
 * nothing runs. A callback may destroy its own timer or queue, so the routines share an alive flag
 * and test it before touching members again.
 */
#include "game/addons/Timers.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Addons {

namespace {

Tarvello::Engine::IEngineBehaviourHostService* Host() {
  return Tarvello::Core::EngineBehaviourHost();
}

// Clearing the handle makes a repeated stop do nothing. Without a host the handle is simply
// dropped.
void StopOnHost(Base::RoutineHandle& routine) {
  if (!routine) return;
  if (auto* host = Host()) host->StopRoutine(routine);
  routine = {};
}

float UnscaledDelta() {
  const ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  return scenes ? scenes->Time().unscaledDeltaTime : 0.0f;
}

}  // namespace

RoutineTimer::RoutineTimer() = default;

RoutineTimer::~RoutineTimer() {
  *alive = false;
  StopOnHost(timerRoutineHandler);
}

void RoutineTimer::Start(float duration, Callback callback, bool isCyclic) {
  Stop();
  durationInSeconds = duration;
  autoRepeat = isCyclic;
  callbackToInvoke = std::move(callback);
  finishingTime = Base::DateTime::Now() + Base::TimeSpan::FromSeconds(duration);
  auto* host = Host();
  if (!host) {
    Tarvello::Log::Error("RoutineTimer needs the engine host service to run.");
    return;
  }
  // A later Start or Stop raises currentRun, which tells an old routine that its run is over.
  const std::uint64_t run = ++currentRun;
  Base::Routine routine = TimerRoutine(run);
  timerRoutineHandler = routine.Handle();
  host->StartRoutine(std::move(routine));
  if (run == currentRun) active = true;
}

Base::Routine RoutineTimer::TimerRoutine(std::uint64_t run) {
  const std::shared_ptr<bool> living = alive;
  while (true) {
    // Set anew each period: a 2 second cycle whose callback returns at 2.3 seconds next ends at
    // 4.3. This value only feeds the reported time; the wait decides when the callback fires.
    finishingTime = Base::DateTime::Now() + Base::TimeSpan::FromSeconds(durationInSeconds);
    co_await Base::WaitForRealSeconds{durationInSeconds};
    // A one-shot timer is finished before its callback runs, so a Start or Stop made there finds
    // no handle to stop.
    if (!autoRepeat) {
      timerRoutineHandler = {};
      active = false;
    }
    // Calls a copy, because a Start inside the callback replaces callbackToInvoke.
    if (Callback callback = callbackToInvoke) {
      try {
        callback();
      } catch (const std::exception& error) {
        Tarvello::Log::Error(std::string("Timer callback failed: ") + error.what());
      }
    }
    // The callback may have dropped the timer, or stopped or restarted it: then this run is over.
    if (!*living || run != currentRun || !active || !autoRepeat) co_return;
  }
}

void RoutineTimer::Stop() {
  ++currentRun;
  StopOnHost(timerRoutineHandler);
  active = false;
}

Base::TimeSpan RoutineTimer::GetRemainingTime() const {
  if (!active) return Base::TimeSpan();
  const Base::TimeSpan remaining = finishingTime - Base::DateTime::Now();
  return remaining < Base::TimeSpan() ? Base::TimeSpan() : remaining;
}

float RoutineTimer::GetRemainingSeconds() const {
  return static_cast<float>(GetRemainingTime().TotalSeconds());
}

Base::TimeSpan RoutineTimer::GetTotalDuration() const {
  return Base::TimeSpan::FromSeconds(durationInSeconds);
}

RoutineTimedEventInvokeQueue::RoutineTimedEventInvokeQueue() = default;

RoutineTimedEventInvokeQueue::~RoutineTimedEventInvokeQueue() {
  *alive = false;
  StopOnHost(updateRoutineHandler);
}

void RoutineTimedEventInvokeQueue::Append(float secondsToInvoke, Callback callback) {
  TimedEventEntry entry{currentTime + secondsToInvoke, std::move(callback)};
  // Inserts before the first strictly later entry, so equal times keep their append order: with 2,
  // 5, 5 queued, another 5 goes last.
  auto later =
      std::find_if(timedEventCollection.begin(), timedEventCollection.end(),
                   [&](const TimedEventEntry& e) { return e.InvokeTime > entry.InvokeTime; });
  timedEventCollection.insert(later, std::move(entry));
}

void RoutineTimedEventInvokeQueue::Start() {
  if (active) return;
  auto* host = Host();
  if (!host) {
    Tarvello::Log::Error("RoutineTimedEventInvokeQueue needs the engine host service to run.");
    return;
  }
  active = true;
  paused = false;
  // Entries appended before the first start were timed from 0, so they keep their offsets.
  currentTime = 0;
  Base::Routine routine = UpdateRoutine();
  updateRoutineHandler = routine.Handle();
  host->StartRoutine(std::move(routine));
}

Base::Routine RoutineTimedEventInvokeQueue::UpdateRoutine() {
  const std::shared_ptr<bool> living = alive;
  while (active) {
    // Due events fire before the clock moves, so an offset of 0 fires on the first pass.
    InvokeEventsForCurrentTime(living);
    if (!*living || !active) co_return;
    if (!paused) currentTime += UnscaledDelta();
    co_await Base::NextFrame{};
  }
}

void RoutineTimedEventInvokeQueue::InvokeEventsForCurrentTime(const std::shared_ptr<bool>& living) {
  timedEventsToTrigger.clear();
  auto firstLater =
      std::find_if(timedEventCollection.begin(), timedEventCollection.end(),
                   [&](const TimedEventEntry& e) { return e.InvokeTime > currentTime; });
  // Due entries leave the collection before any callback runs, so an Append made by a callback
  // waits for the next pass.
  std::move(timedEventCollection.begin(), firstLater, std::back_inserter(timedEventsToTrigger));
  timedEventCollection.erase(timedEventCollection.begin(), firstLater);
  // The size is read again each time and the callback is copied, because a Stop inside a callback
  // clears this vector.
  for (std::size_t index = 0; index < timedEventsToTrigger.size(); ++index) {
    Callback callback = timedEventsToTrigger[index].EventToInvoke;
    if (callback) callback();
    if (!*living) return;
  }
}

void RoutineTimedEventInvokeQueue::Stop() {
  active = false;
  paused = false;
  currentTime = 0;
  StopOnHost(updateRoutineHandler);
  timedEventCollection.clear();
  timedEventsToTrigger.clear();
}

void Timers::Initialize(Callback callback) {
  initialized = true;
  if (callback) callback(true);
}

std::shared_ptr<ITimer> Timers::CreateTimer() { return std::make_shared<RoutineTimer>(); }

std::shared_ptr<ITimedEventInvokeQueue> Timers::CreateTimedEventInvokeQueue() {
  return std::make_shared<RoutineTimedEventInvokeQueue>();
}

}  // namespace Simmerak::Addons
