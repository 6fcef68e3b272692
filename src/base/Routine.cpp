/*
 * Runs coroutines piecewise across the phases of a frame. `Launch` moves a coroutine frame into an
 * `Entry` and steps it at once; when it suspends, its awaiter has left a wait in the promise,
 * which `Arm` copies into the entry. Each phase then steps the entries that `Ready` lets go.
 * `BeginFrame` has to come before a frame's `Update`, since it advances the time and frame number
 * the waits are measured by. Ended entries are only marked done, and `Compact` removes them once
 * no step, phase or kill is under way.
 */
#include "base/Routine.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/Clock.h"
#include "base/ErrorReporter.h"

namespace Base {
namespace {

// Starts at 1 because a parent id of 0 marks an entry without a parent.
std::atomic<std::uint64_t> nextRoutineId{1};

// Longer real-time waits than this (some 3,000 years) never end.
constexpr double MaxWaitSeconds = 1e11;

}  // namespace

Routine Routine::promise_type::get_return_object() {
  handle = RoutineHandle{nextRoutineId.fetch_add(1, std::memory_order_relaxed)};
  return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
}

Routine::Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame) frame.destroy();
    frame = std::exchange(other.frame, {});
  }
  return *this;
}

Routine::~Routine() {
  if (frame) frame.destroy();
}

// Empty once the runner has taken the frame, so keep the handle that `Start` returns.
RoutineHandle Routine::Handle() const { return frame ? frame.promise().handle : RoutineHandle{}; }

void RoutineAwaiter::await_suspend(
    std::coroutine_handle<Routine::promise_type> routine) const noexcept {
  routine.promise().wait = wait;
}

WaitForOperation::WaitForOperation(std::shared_ptr<const AsyncOperation> operation)
    : operation(std::move(operation)) {}

bool WaitForOperation::KeepWaiting() { return operation && !operation->IsDone(); }

// One launched routine. Entries are held by pointer, so references to them survive growth of the
// list. An entry that is done but still has a frame was stopped inside its own step.
struct RoutineRunner::Entry {
  std::coroutine_handle<Routine::promise_type> frame;
  RoutineHandle handle;
  LifetimeToken owner;
  std::uint64_t parent = 0;
  RoutineWait wait;
  std::uint64_t readyFrame = 0;  // the first frame whose update may end a frame-stepped wait
  std::uint64_t armedTick = 0;   // the phase during which the wait began
  double scaledTarget = 0;
  std::int64_t realTarget = 0;
  bool running = false;
  bool done = false;
};

// Starts the awaited routine under the same owner and with this one as parent, so it ends with
// either. It runs to its first wait right here, while the waiting routine's step is still open.
void Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> waiting) {
  promise_type& promise = waiting.promise();
  RoutineRunner& runner = *promise.runner;
  RoutineRunner::Entry* parent = runner.Find(promise.handle);
  LifetimeToken owner = parent ? parent->owner : LifetimeToken::Forever();
  RoutineHandle child = runner.Launch(std::move(*routine), owner, promise.handle.id);
  promise.wait = RoutineWait{RoutineWait::Kind::Routine, 0, nullptr, nullptr, child};
}

RoutineRunner::RoutineRunner() = default;

RoutineRunner::~RoutineRunner() {
  ++depth;  // frames destroyed below may stop or start routines; keep the list in place
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = *entries[i];
    // Marked done and detached before destruction, so that a `Stop` from one of the frame's
    // destructors cannot destroy it again.
    entry.done = true;
    if (auto frame = std::exchange(entry.frame, {})) frame.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Routine routine, const Lifetime& owner) {
  return Start(std::move(routine), owner.GetToken());
}

RoutineHandle RoutineRunner::Start(Routine routine, LifetimeToken owner) {
  RoutineHandle handle = Launch(std::move(routine), std::move(owner), 0);
  Compact();
  return handle;
}

// Gives an empty handle for an empty routine or a dead owner; the unused frame then goes with the
// `routine` parameter. Otherwise the routine may already have ended when this returns.
RoutineHandle RoutineRunner::Launch(Routine routine, LifetimeToken owner, std::uint64_t parent) {
  if (!routine.frame || !owner.Alive()) return {};
  auto entry = std::make_unique<Entry>();
  entry->frame = std::exchange(routine.frame, {});
  entry->handle = entry->frame.promise().handle;
  entry->owner = std::move(owner);
  entry->parent = parent;
  entry->frame.promise().runner = this;
  Entry& started = *entry;
  const RoutineHandle handle = started.handle;
  entries.push_back(std::move(entry));
  Step(started);
  return handle;
}

void RoutineRunner::Step(Entry& entry) {
  // The depth stays raised until the entry is dealt with: destructors of a dropped frame may
  // stop routines, and the list must not be compacted under this entry.
  ++depth;
  entry.running = true;
  // Steps nest when a routine starts another, so the outer handle is put back afterwards.
  RoutineHandle outer = std::exchange(current, entry.handle);
  entry.frame.resume();
  current = outer;
  entry.running = false;
  if (entry.done) {
    // Stopped from inside its own step: drop it now that the step is over.
    if (auto frame = std::exchange(entry.frame, {})) frame.destroy();
  } else if (!entry.frame.done()) {
    Arm(entry);
  } else {
    // An exception ends only this routine and its children; a parent waiting for it carries on as
    // after a normal end.
    if (std::exception_ptr error = entry.frame.promise().error)
      ReportException("routine step", error);
    Kill(entry);
  }
  --depth;
}

void RoutineRunner::Arm(Entry& entry) {
  entry.wait = entry.frame.promise().wait;
  entry.armedTick = phaseTick;
  // Even a wait of zero seconds lasts until the next frame: armed in frame 7, it can end in the
  // update of frame 8 at the earliest.
  entry.readyFrame = frame + 1;
  // A negative or not-a-number wait is no wait; an endless one stays endless.
  const double seconds = entry.wait.seconds >= 0 ? entry.wait.seconds : 0;
  switch (entry.wait.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      entry.scaledTarget = scaledTime + seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      // Infinity has no integer value for `llround` to return, so waits from the limit up take the
      // largest tick count as their target.
      entry.realTarget =
          seconds < MaxWaitSeconds
              ? Clock::Current().ElapsedTicks() + std::llround(seconds * Clock::TicksPerSecond)
              : std::numeric_limits<std::int64_t>::max();
      break;
    default:
      break;
  }
}

bool RoutineRunner::Ready(Entry& entry, Phase phase) {
  const RoutineWait& wait = entry.wait;
  switch (wait.kind) {
    case RoutineWait::Kind::EndOfFrame:
      return phase == Phase::End && entry.armedTick != phaseTick;
    case RoutineWait::Kind::FixedStep:
      return phase == Phase::Fixed && entry.armedTick != phaseTick;
    default:
      break;
  }
  if (phase != Phase::Update || frame < entry.readyFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      return scaledTime >= entry.scaledTarget;
    case RoutineWait::Kind::RealSeconds:
      return Clock::Current().ElapsedTicks() >= entry.realTarget;
    case RoutineWait::Kind::Until:
      // A missing or empty condition counts as met.
      return !wait.until || !*wait.until || (*wait.until)();
    case RoutineWait::Kind::Object:
      return !wait.object || !wait.object->KeepWaiting();
    case RoutineWait::Kind::Routine:
      // A child stands after its parent in the list, so when it ends in its own update step, the
      // parent goes on in the next frame's update.
      return !IsRunning(wait.routine);
    default:
      return true;
  }
}

// Ends a routine and, first, the children it waits for. It only marks the entry, so the caller
// must see to `Compact`. A second call still passes the guard while a running routine's frame
// awaits its drop in `Step`.
void RoutineRunner::Kill(Entry& entry) {
  if (entry.done && !entry.frame) return;
  entry.done = true;
  ++depth;  // destroyed frames run destructors, which may stop others: keep the list in place
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& child = *entries[i];
    if (child.parent == entry.handle.id && !child.done) Kill(child);
  }
  // A routine inside its step is dropped by `Step` when the step returns.
  if (!entry.running) {
    if (auto frame = std::exchange(entry.frame, {})) frame.destroy();
  }
  --depth;
}

void RoutineRunner::Stop(RoutineHandle routine) {
  if (Entry* entry = Find(routine)) Kill(*entry);
  Compact();
}

void RoutineRunner::StopAll(const Lifetime& owner) {
  // The size is read anew on each pass, so routines started by destructors along the way are
  // checked too.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = *entries[i];
    if (!entry.done && entry.owner.BelongsTo(owner)) Kill(entry);
  }
  Compact();
}

void RoutineRunner::StopAll() {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]->done) Kill(*entries[i]);
  }
  Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle routine) const { return Find(routine) != nullptr; }

std::size_t RoutineRunner::Count() const {
  std::size_t count = 0;
  for (const auto& entry : entries) count += !entry->done;
  return count;
}

void RoutineRunner::BeginFrame(double scaled, double unscaled) {
  scaledDelta = scaled;
  unscaledDelta = unscaled;
  scaledTime += scaled;
  unscaledTime += unscaled;
  ++frame;
}

void RoutineRunner::Update() { RunPhase(Phase::Update); }

void RoutineRunner::FixedUpdate() { RunPhase(Phase::Fixed); }

void RoutineRunner::EndOfFrame() { RunPhase(Phase::End); }

void RoutineRunner::RunPhase(Phase phase) {
  if (inPhase) throw std::logic_error("routine phases cannot run inside a routine phase");
  inPhase = true;
  ++phaseTick;
  ++depth;
  // Routines started during the phase wait for a later one.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries[i];
    if (entry.done) continue;
    // A dead owner is noticed here, at the next phase of whichever kind, not at the moment it
    // dies.
    if (!entry.owner.Alive()) {
      Kill(entry);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(entry, phase);
    } catch (...) {
      ReportException("routine wait", std::current_exception());
      Kill(entry);
      continue;
    }
    // The condition just asked may have stopped this routine, leaving no frame to resume.
    if (ready && !entry.done) Step(entry);
  }
  --depth;
  inPhase = false;
  Compact();
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineHandle routine) const {
  if (!routine) return nullptr;
  for (const auto& entry : entries) {
    if (entry->handle == routine && !entry->done) return entry.get();
  }
  return nullptr;
}

void RoutineRunner::Compact() {
  if (depth > 0) return;
  // Erasing an entry would not free a coroutine, as its handle owns nothing; at depth 0 the frames
  // of done entries are already destroyed.
  std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->done; });
}

}  // namespace Base
