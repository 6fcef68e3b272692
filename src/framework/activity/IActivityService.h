#pragma once

#include <functional>

#include "framework/kernel/CoreService.h"

namespace Tarvello {

/// The blocking busy mode (`Core::Activity`): while a long operation runs the activity window
/// covers the screen and the activity state keeps back requests from the screens below. Enters
/// and exits are counted; the mode ends with the last exit. Callbacks receive true on success.
class IActivityService : public virtual ICoreServiceBase {
 public:
  using Callback = std::function<void(bool)>;

  virtual bool IsEntered() const = 0;
  virtual void Enter(bool withTransition, Callback callback) = 0;
  void Enter(bool withTransition) { Enter(withTransition, {}); }
  void Enter(Callback callback) { Enter(true, std::move(callback)); }
  void Enter() { Enter(true, {}); }
  virtual void Exit(bool withTransition, Callback callback) = 0;
  void Exit(Callback callback) { Exit(true, std::move(callback)); }
  void Exit(bool withTransition) { Exit(withTransition, {}); }
  void Exit() { Exit(true, {}); }
};

}  // namespace Tarvello
