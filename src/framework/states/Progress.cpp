/*
 * Combines the progress of nested operations into one number and reports it as it moves. A change
 * in the innermost progress raises its `Changed` signal, which makes the parent recompute its
 * total and raise in turn, up to the root, whose signals feed the tracker's callbacks. While a
 * child runs, its parent's own value cannot be set; finishing the child credits its share and lets
 * the parent move again.
 */
#include "framework/states/Progress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/kernel/Log.h"

namespace Tarvello::States {

namespace {
// The tolerance grows with the values: around 0.5 it is 0.0000005. The tiny second term keeps it
// above zero when both are 0, where the strict `<` would otherwise call them different.
bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(a - b) < tolerance;
}
}  // namespace

float CumulativeProgress::Progress() const {
  if (!subprogress) return progress;
  return progress + subprogress->Progress() * subprogressMagnitude;
}

void CumulativeProgress::SetProgress(float value) {
  if (subprogress) {
    Log::Warning("Cannot increase progress while subprogress is active.");
    return;
  }
  if (value < 0 || value > 1) {
    Log::Warning(fmt::format(
        "Progress cannot be less than 0.0 or more than 1.0. Passed progress: {}", value));
    value = std::clamp(value, 0.0f, 1.0f);
  }
  // Setting the same value again stops here, so a second 1 in a row does not raise `Completed`
  // twice.
  if (Approximately(value, progress)) return;
  progress = value;
  Recompute();
  if (progress >= 1) Completed.Raise();
}

CumulativeProgress* CumulativeProgress::DeepestSubprogress() const {
  CumulativeProgress* deepest = subprogress.get();
  while (deepest && deepest->subprogress) deepest = deepest->subprogress.get();
  return deepest;
}

CumulativeProgress& CumulativeProgress::StartSubprogress(float magnitude) {
  // Has to come before the magnitude is overwritten, since the old child is credited with the old
  // share.
  FinishSubprogress();
  if (magnitude < 0 || magnitude > 1) {
    Log::Warning(fmt::format(
        "Subprogress magnitude inside cumulative progress requires value between 0.0 and 1.0. "
        "Passed value: {}",
        magnitude));
    magnitude = std::clamp(magnitude, 0.0f, 1.0f);
  }
  subprogressMagnitude = magnitude;
  subprogress = std::make_unique<CumulativeProgress>();
  subprogress->parent = this;
  subprogress->Changed.Connect([this] { Recompute(); }, lifetime);
  return *subprogress;
}

void CumulativeProgress::FinishSubprogress() {
  if (!subprogress) return;
  // The child must go first, because `SetProgress` refuses while one is active. With progress 0.2,
  // magnitude 0.5 and a child at 0.4 the total was 0.4; it now becomes 0.7.
  subprogress.reset();
  SetProgress(progress + subprogressMagnitude);
}

void CumulativeProgress::Recompute() {
  const float total = Progress();
  const float before = cumulativeProgress;
  cumulativeProgress = total;
  if (Approximately(total, before)) return;
  Changed.Raise();
  ChangedTo.Raise(total);
}

OperationsProgressTracker::OperationsProgressTracker(std::function<void(float)> changedTo,
                                                     std::function<void()> completed)
    : rootChangedProgressTo(std::move(changedTo)), rootCompleted(std::move(completed)) {}

void OperationsProgressTracker::SetNextSuboperationMagnitude(float value) {
  if (nextSuboperationMagnitude > 0)
    Log::Warning("Previous value of \"NextSuboperationMagnitude\" was not consumed!");
  nextSuboperationMagnitude = value;
}

float OperationsProgressTracker::NextSuboperationMagnitude() {
  if (nextSuboperationMagnitude <= 0)
    Log::Warning("Next suboperation magnitude was not set! Progress won't be viewed properly!");
  const float value = nextSuboperationMagnitude;
  nextSuboperationMagnitude = 0;
  return value;
}

CumulativeProgress& OperationsProgressTracker::RegisterOperation() {
  // The root takes no magnitude, so one set beforehand stays pending for the next nested
  // operation. The semaphore is raised once here, not for each nested operation.
  if (!rootProgress) {
    operationsSemaphore.Raise();
    rootProgress = std::make_unique<CumulativeProgress>();
    if (rootChangedProgressTo)
      rootProgress->ChangedTo.Connect([this](float value) { rootChangedProgressTo(value); },
                                      lifetime);
    if (rootCompleted) rootProgress->Completed.Connect([this] { rootCompleted(); }, lifetime);
    return *rootProgress;
  }
  CumulativeProgress* deepest = rootProgress->DeepestSubprogress();
  if (!deepest) deepest = rootProgress.get();
  return deepest->StartSubprogress(NextSuboperationMagnitude());
}

// Ending an operation destroys its progress object and whatever is nested in it, so the caller's
// reference must not be used afterwards.
void OperationsProgressTracker::UnregisterOperation(CumulativeProgress& progress) {
  if (&progress == rootProgress.get()) {
    // Dropping the root ends its subscriptions with it.
    rootProgress.reset();
    operationsSemaphore.Release();
    return;
  }
  if (CumulativeProgress* parent = progress.ParentProgress()) parent->FinishSubprogress();
}

void OperationsProgressTracker::UnregisterOperation() {
  if (!rootProgress) return;
  if (CumulativeProgress* deepest = rootProgress->DeepestSubprogress())
    UnregisterOperation(*deepest);
}

float OperationsProgressTracker::Progress() const {
  return rootProgress ? rootProgress->Progress() : 0;
}

}  // namespace Tarvello::States
