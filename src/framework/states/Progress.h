#pragma once

#include <functional>
#include <memory>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/kernel/Semaphore.h"

namespace Tarvello::States {

/// A progress value 0..1 with at most one running sub-progress that covers a given share of it.
/// Its total is its own value plus the running sub-progress's total times that share, so nested
/// operations report into one root. Misuse is warned about and clamped or ignored.
class CumulativeProgress {
 public:
  Base::Signal<> Changed;
  Base::Signal<float> ChangedTo;
  Base::Signal<> Completed;

  float Progress() const;
  void SetProgress(float value);
  void AddProgress(float amount) { SetProgress(progress + amount); }

  CumulativeProgress* ParentProgress() const { return parent; }
  CumulativeProgress* Subprogress() const { return subprogress.get(); }
  CumulativeProgress* DeepestSubprogress() const;

  /// Finishes a running sub-progress first; the magnitude is clamped into 0..1.
  CumulativeProgress& StartSubprogress(float magnitude);
  /// Credits the full share of the running sub-progress, however far it got.
  void FinishSubprogress();

 private:
  void Recompute();

  float progress = 0;
  float cumulativeProgress = 0;
  CumulativeProgress* parent = nullptr;
  std::unique_ptr<CumulativeProgress> subprogress;
  float subprogressMagnitude = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Nests the operations that run at the same time into one root progress: the first operation
/// registered is the root, and each one registered while it runs becomes a sub-progress of the
/// deepest running one, weighted by the magnitude set just before.
class OperationsProgressTracker {
 public:
  OperationsProgressTracker(std::function<void(float)> rootChangedProgressTo,
                            std::function<void()> rootCompleted);

  void SetNextSuboperationMagnitude(float value);
  /// Consumes the value: each one is read once.
  float NextSuboperationMagnitude();

  CumulativeProgress& RegisterOperation();
  void UnregisterOperation(CumulativeProgress& progress);
  void UnregisterOperation();
  float Progress() const;
  bool IsRunning() const { return rootProgress != nullptr; }

 private:
  Semaphore operationsSemaphore;
  std::function<void(float)> rootChangedProgressTo;
  std::function<void()> rootCompleted;
  std::unique_ptr<CumulativeProgress> rootProgress;
  float nextSuboperationMagnitude = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::States
