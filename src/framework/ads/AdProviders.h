#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "framework/ads/AdResults.h"

namespace Tarvello::Advertisements {

/// Something whose `AdState` others follow.
class IAdState {
 public:
  virtual ~IAdState() = default;
  virtual AdState State() const = 0;
  /// Told every state set, also a repeated one.
  Base::Signal<AdState> StateChanged;
};

/// The state cell every provider derives from: each `SetState` notifies, without deduplication.
class StateEventBase : public virtual IAdState {
 public:
  AdState State() const override { return state; }

 protected:
  /// Stores the state and tells `StateChanged`. A listener's `std::logic_error` is logged and
  /// goes no further; other failures reach the caller.
  void SetState(AdState newState);
  /// Stores the state without telling anyone.
  void SetStateWithoutNotify(AdState newState);
  /// The registered short class name, for log lines.
  std::string LogName() const;

 private:
  AdState state = AdState::PreInitialization;
};

/// The result-independent face of an ad provider, which the prepare helpers and the controllers'
/// shared code work on.
class IAdUnitProviderBase : public virtual IAdState {
 public:
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  /// Starts loading; progress comes through `StateChanged` (`Preparing`, then `Ready` or
  /// `PrepareFailed`).
  virtual void Prepare(const std::string& placement) = 0;
  /// Starts the show; `WillShow`, `Showing`, `Clicked`, `Hidden`, `ShowFailed` and `Finished`
  /// follow through `StateChanged` as they happen.
  virtual void Show(const std::string& placement) = 0;
  virtual bool IsReady() const = 0;
  virtual double ExpectedRevenue() const = 0;
  /// The result of the current or last show request, type-erased.
  virtual std::shared_ptr<IAdResult> CurrentResultBase() = 0;
};

/// A provider of ads whose results are `T`. Providers are made by the controller of `T` from
/// every registered class that implements this, with no constructor arguments.
template <typename T>
class IAdUnitProvider : public virtual IAdUnitProviderBase {
 public:
  virtual std::shared_ptr<T> CurrentResult() = 0;
  std::shared_ptr<IAdResult> CurrentResultBase() final { return CurrentResult(); }
};

class IHideableAdProvider {
 public:
  virtual ~IHideableAdProvider() = default;
  virtual void Hide() = 0;
};

class IDestroyableAdProvider {
 public:
  virtual ~IDestroyableAdProvider() = default;
  virtual void Destroy() = 0;
};

class IPlacementCap {
 public:
  virtual ~IPlacementCap() = default;
  virtual bool IsCapped(const std::string& placement) = 0;
};

/// A cross-promotion provider: selectors tell it apart from the mediation ones.
class ICrossPromoProvider {
 public:
  virtual ~ICrossPromoProvider() = default;
  virtual void AddTrackingParameter(const std::string& key, const std::string& value) = 0;
  virtual bool IsOfflineFill() const = 0;
};

/// A provider used only when the configuration's `useDummyProvidersOnDevice` is set.
class IDummyProvider {
 public:
  virtual ~IDummyProvider() = default;
};

/// Providers that take a bid floor. No provider of the system implements it.
class IBiddingProvider {
 public:
  virtual ~IBiddingProvider() = default;
  virtual void SetBidFloor(double bidFloor, const std::string& bidCurrency) = 0;
};

/// Marks every selector type.
class ISelectorMarker {
 public:
  virtual ~ISelectorMarker() = default;
};

/// Picks, from a controller's providers, the one that serves the next ad of result type `T`.
template <typename T>
class ISelector : public virtual ISelectorMarker {
 public:
  using Provider = std::shared_ptr<IAdUnitProvider<T>>;
  /// Called once for every prepare with the controller's providers in discovery order; the
  /// token is cancelled when a newer prepare starts or the controller stops. Null: the prepare
  /// failed. `immediate`: a show is about to happen.
  virtual Base::Task<Provider> SelectProvider(std::vector<Provider> providers,
                                              std::string placement, bool immediate,
                                              Base::CancellationToken token) = 0;
  /// Told every finished request of the unit, before the controller's `Finished`.
  virtual void OnFinished(std::shared_ptr<T> result) = 0;
};

}  // namespace Tarvello::Advertisements
