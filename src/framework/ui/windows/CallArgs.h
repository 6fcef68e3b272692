#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Handle.h"

namespace Tarvello::UI {

class Window;
using Action = std::function<void()>;

/// A callback made of steps added one by one, run in the order they were added.
class CombinedCallback {
 public:
  void Add(Action step) {
    if (step) steps.push_back(std::move(step));
  }
  bool Empty() const { return steps.empty(); }
  /// Runs the steps taken out first, so a step may add to a fresh list or clear this one.
  void Run();
  void Clear() { steps.clear(); }

 private:
  std::vector<Action> steps;
};

enum class CallType { Manual = 0, History = 1 };
enum class EnableCallType { Manual = 0, UiLock = 1, History = 2 };

/// The request object that travels through an element's show, hide, enable or disable steps.
/// Its success and failure callbacks each run at most once; terminating it fails it once.
class UICallArgs {
 public:
  virtual ~UICallArgs() = default;

  bool IsTerminated = false;
  CombinedCallback SuccessCallback;
  CombinedCallback FailCallback;
  Base::Handle<Window> CallSourceWindow;

  void OnSuccessCallback();
  void OnFailCallback();
  void Terminate();

 private:
  bool wasTerminated = false;
};

class ShowHideCallArgs : public UICallArgs {
 public:
  bool OverrideCall = false;
  bool CausedCallOverride = false;
  bool SkipTransition = false;
  bool SkipQueue = false;
  CallType callType = CallType::Manual;
};

class ShowCallArgs : public ShowHideCallArgs {
 public:
  ShowCallArgs() { OverrideCall = true; }
  bool CallWillShow = false;
  bool ClearHistoryWhenShown = false;
};

class HideCallArgs : public ShowHideCallArgs {
 public:
  HideCallArgs() { OverrideCall = true; }
  bool unfocusAtStart = false;
  bool TriggerHierarchyEvents = true;
};

class EnableCallArgs : public UICallArgs {
 public:
  explicit EnableCallArgs(EnableCallType type = EnableCallType::Manual) : CallType(type) {}
  EnableCallType CallType;
  bool OverrideHierarchyLock = false;
};

class DisableCallArgs : public UICallArgs {
 public:
  explicit DisableCallArgs(EnableCallType type = EnableCallType::Manual) : CallType(type) {}
  EnableCallType CallType;
};

using ShowArgsPtr = std::shared_ptr<ShowCallArgs>;
using HideArgsPtr = std::shared_ptr<HideCallArgs>;
using EnableArgsPtr = std::shared_ptr<EnableCallArgs>;
using DisableArgsPtr = std::shared_ptr<DisableCallArgs>;

}  // namespace Tarvello::UI
