#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/ads/AdProviders.h"

namespace Tarvello::Advertisements {

/// What every ad-unit controller offers, whatever its result type. Main thread only.
class IAdUnitControllerBase : public virtual IAdState {
 public:
  /// Told true when the unit became ready, false when a prepare failed.
  Base::Signal<bool> AvailabilityChanged;

  virtual bool IsReady() const = 0;
  virtual bool IsShowing() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void Prepare(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;
  void Prepare() { Prepare(DefaultPlacement); }
  void Show() { Show(DefaultPlacement); }

  static constexpr const char* DefaultPlacement = "default";
};

/// The events of an ad unit; `Finished` carries the result of every request that ended (shown,
/// failed or refused).
class IAdStateChangeEventsBase {
 public:
  virtual ~IAdStateChangeEventsBase() = default;
  Base::Signal<> Ready;
  Base::Signal<> PrepareFailed;
  Base::Signal<> WillShow;
  Base::Signal<> Showing;
  Base::Signal<> ShowFailed;
  Base::Signal<> Clicked;
};

template <typename T>
class IAdStateChangeEvents : public virtual IAdStateChangeEventsBase {
 public:
  Base::Signal<std::shared_ptr<T>> Finished;
};

/// The controller of the ad unit whose results are `T`.
template <typename T>
class IAdUnitController : public virtual IAdUnitControllerBase,
                          public virtual IAdStateChangeEvents<T> {
 public:
  using PrepareCallback = std::function<void(bool)>;
  using ResultCallback = std::function<void(std::shared_ptr<T>)>;
  using IAdUnitControllerBase::Prepare;
  using IAdUnitControllerBase::Show;

  virtual std::shared_ptr<IAdUnitProvider<T>> CurrentProvider() const = 0;
  /// `prepareCallback` is told once whether the unit became ready.
  virtual void Prepare(PrepareCallback prepareCallback, const std::string& placement) = 0;
  /// `resultCallback` is told the result once the request ended.
  virtual void Show(ResultCallback resultCallback, const std::string& placement) = 0;
  void Prepare(PrepareCallback prepareCallback) {
    Prepare(std::move(prepareCallback), DefaultPlacement);
  }
  void Show(ResultCallback resultCallback) { Show(std::move(resultCallback), DefaultPlacement); }
  virtual std::vector<std::shared_ptr<IAdUnitProvider<T>>> Providers() const = 0;
  virtual void Initialize(std::vector<std::shared_ptr<IAdUnitProvider<T>>> suppliedProviders,
                          std::shared_ptr<ISelector<T>> selector) = 0;
  using IAdUnitControllerBase::Initialize;
};

class IRewardedController : public virtual IAdUnitController<IRewardedAdResult> {};
class IInterstitialController : public virtual IAdUnitController<IInterstitialAdResult> {};
class IBannerController : public virtual IAdUnitController<IBannerAdResult> {
 public:
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

}  // namespace Tarvello::Advertisements
