#pragma once

#include <memory>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Advertisements {

/// The outcome of a rewarded ad.
class IRewardedAdResult {
 public:
  virtual ~IRewardedAdResult() = default;
  /// The placement name the ad was shown under.
  virtual std::string Placement() const = 0;
  /// Whether the viewer earned the reward.
  virtual bool WasRewarded() const = 0;
};

/// The ads service's controller of rewarded ads. Its events are raised on the main thread.
class IRewardedController {
 public:
  virtual ~IRewardedController() = default;
  Base::Signal<std::shared_ptr<IRewardedAdResult>> Finished;
  Base::Signal<> ShowFailed;

  /// Whether an ad can be shown now.
  virtual bool IsReady() const = 0;
  virtual void Show(const std::string& placement) = 0;
};

/// The ads service, as far as the game's rewarded videos reach it (`Core::GetService`).
class IAdvertisementsService : public virtual ICoreServiceBase {
 public:
  /// The controller for rewarded results, or none (logged at info level) when the service has
  /// no such controller.
  virtual IRewardedController* GetRewardedController() = 0;
};

}  // namespace Tarvello::Advertisements
