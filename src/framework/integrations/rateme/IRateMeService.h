#pragma once

#include <functional>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::RateMe {

/// The platform's in-app review flow. It reports only that the flow ended, on the main thread.
class IRateMeService : public virtual ICoreService {
 public:
  Base::Signal<> ReviewFlowFinished;
  virtual void LaunchReviewFlow() = 0;
  /// `callback` (may be empty) runs once, when this launch's flow has ended.
  virtual void LaunchReviewFlow(std::function<void()> callback) = 0;
};

}  // namespace Tarvello::RateMe
