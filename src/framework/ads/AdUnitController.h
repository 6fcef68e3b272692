#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Cancellation.h"
#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/reflection/Registry.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements {

/// Runs one ad unit for the whole game: asks its selector which provider serves the next ad,
/// prepares it within a bound and retries with a growing delay, shows it, turns the provider's
/// states into the unit's events and one-shot callbacks, and ends every request with a result.
///
/// This is the part that does not depend on the result type; `AdUnitController<T>` adds the
/// typed faces. Main thread only; every later step is bound to the controller's life.
class AdUnitControllerBase : public virtual IAdUnitControllerBase,
                             public virtual IAdStateChangeEventsBase {
 public:
  static constexpr const char* Advertisements = "Advertisements";
  static constexpr int RetryDelayMinimum = 1000;
  static constexpr int RetryDelayCeiling = 240000;

  ~AdUnitControllerBase() override;

  /// Told when a prepare starts while nothing is showing.
  Base::Signal<> Preparing;
  /// When set, every handled state is logged.
  bool logStateEvents = false;

  void Initialize() override;
  void Deinitialize() override;
  void Prepare(const std::string& placement) override;
  bool IsReady() const override;
  bool IsShowing() const override { return isCurrentlyShowing; }
  AdState State() const override;
  void Show(const std::string& placement) override;

  /// The current retry delay in milliseconds.
  int RetryDelayInterval() const { return retryDelayInterval; }

 protected:
  AdUnitControllerBase();

  using ErasedProvider = std::shared_ptr<IAdUnitProviderBase>;
  using ErasedResult = std::shared_ptr<IAdResult>;

  // The typed parts, supplied by `AdUnitController<T>`.
  virtual std::type_index ResultType() const = 0;
  virtual ErasedResult GetDefaultResult() = 0;
  virtual std::shared_ptr<IAdUnitProviderBase> CreateProvider(const Base::Type& type) = 0;
  virtual const Base::Type* ProviderContract() const = 0;
  virtual bool HasSelector() const = 0;
  virtual std::string SelectorName() const = 0;
  virtual Base::Task<ErasedProvider> SelectErased(std::string placement, bool immediate,
                                                  Base::CancellationToken token) = 0;
  virtual void SelectorFinished(const ErasedResult& result) = 0;
  /// Raises `Finished`.
  virtual void InvokeFinished(const ErasedResult& result) = 0;
  /// Takes the selector from the ads service.
  virtual void TakeSelectorFromService() = 0;

  virtual void StateChangedHandler(AdState newState);
  virtual void HandleFinish(ErasedResult result);
  virtual void HandleShowFailed(const std::string& reason);
  virtual void ShowInternal(std::string placement);
  /// Whether a new show must wait for the ad on screen to end: a second full-screen show would
  /// take over the first one's placement and result.
  virtual bool MustRefuseShow() const { return showStarted || isCurrentlyShowing; }

  ErasedResult GetFailedResult(const std::string& reason);
  void SendPrepareCallback(bool result);
  void SendResultCallback(const ErasedResult& result);
  void AddPrepareCallback(std::function<void(bool)> callback);
  void AddResultCallback(std::function<void(ErasedResult)> callback);
  Base::Task<> PrepareInternal(std::string placement, bool immediate);
  void SetCurrentProvider(ErasedProvider provider);
  const ErasedProvider& CurrentProviderBase() const { return currentProvider; }
  void AttachStateHandler(IAdUnitProviderBase& provider);
  void DetachStateHandler(IAdUnitProviderBase& provider);
  /// Builds the provider list from the registered provider classes.
  void DiscoverProviders();
  void SetProviders(std::vector<ErasedProvider> list) { providers = std::move(list); }
  void RaiseFullscreenAdShown();
  void RaiseFullscreenAdHidden();
  std::string ClassName() const;
  static std::string TypeNameOf(const Base::Type* type);
  void LogShowWithCallback() const;
  void LogNullSelector() const;
  std::string ProviderName(const IAdUnitProviderBase* provider) const;

  std::vector<ErasedProvider> providers;
  bool prepareOnFinished = false;
  bool retryPrepareOnFailed = false;
  std::string currentPlacement;
  bool isCurrentlyShowing = false;
  /// From the provider's show call until the request ended: a second show is refused meanwhile.
  bool showStarted = false;
  Base::Task<> prepareTask;
  Base::Task<> showTask;
  std::unique_ptr<Base::CancellationSource> cancelTokenSource;
  int retryDelayInterval = RetryDelayMinimum;
  const Base::Lifetime& ControllerLifetime() const { return lifetime; }

 private:
  void OnProviderStateChanged(AdState state) { StateChangedHandler(state); }
  void ReadyStep();
  void RenewCancellation();
  bool CancellationAlive() const;
  Base::Task<> DelayedPrepare(std::string placement, bool delay);
  Base::Task<> RunPrepare(std::string placement);
  Base::Task<> DelayedPrepareCall(std::string placement);
  Base::Task<> ShowAsync(std::string placement);
  Base::Task<> RunShow(std::string placement);
  Base::Task<> RunDelayedExecutions();

  ErasedProvider currentProvider;
  std::vector<std::function<void(bool)>> prepareResultCallbacks;
  std::vector<std::function<void(ErasedResult)>> finishedCallbacks;
  bool readyQueued = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The typed controller of result type `T`.
template <typename T>
class AdUnitController : public AdUnitControllerBase, public virtual IAdUnitController<T> {
 public:
  using Provider = std::shared_ptr<IAdUnitProvider<T>>;
  using typename IAdUnitController<T>::PrepareCallback;
  using typename IAdUnitController<T>::ResultCallback;
  using AdUnitControllerBase::Initialize;
  using AdUnitControllerBase::Prepare;
  using AdUnitControllerBase::Show;

  Provider CurrentProvider() const override {
    return std::dynamic_pointer_cast<IAdUnitProvider<T>>(CurrentProviderBase());
  }
  std::vector<Provider> Providers() const override {
    std::vector<Provider> typed;
    for (const ErasedProvider& provider : providers)
      if (auto cast = std::dynamic_pointer_cast<IAdUnitProvider<T>>(provider))
        typed.push_back(std::move(cast));
    return typed;
  }
  void Prepare(PrepareCallback prepareCallback, const std::string& placement) override {
    AddPrepareCallback(std::move(prepareCallback));
    const ErasedProvider& current = CurrentProviderBase();
    if (current && current->IsReady()) {
      SendPrepareCallback(true);
      return;
    }
    Prepare(placement);
  }
  void Show(ResultCallback resultCallback, const std::string& placement) override {
    LogShowWithCallback();
    if (resultCallback)
      AddResultCallback([callback = std::move(resultCallback)](ErasedResult result) {
        callback(std::dynamic_pointer_cast<T>(result));
      });
    Show(placement);
  }
  void Initialize(std::vector<Provider> suppliedProviders,
                  std::shared_ptr<ISelector<T>> selector) override {
    SetProviders(std::vector<ErasedProvider>(suppliedProviders.begin(), suppliedProviders.end()));
    currentSelector = std::move(selector);
    if (!currentSelector) LogNullSelector();
  }
  const std::shared_ptr<ISelector<T>>& CurrentSelector() const { return currentSelector; }

 protected:
  std::type_index ResultType() const override { return typeid(T); }
  std::shared_ptr<IAdUnitProviderBase> CreateProvider(const Base::Type& type) override {
    return TypeRegistry::Current().template Create<IAdUnitProvider<T>>(type);
  }
  const Base::Type* ProviderContract() const override {
    return TypeRegistry::Current().template Of<IAdUnitProvider<T>>();
  }
  bool HasSelector() const override { return currentSelector != nullptr; }
  std::string SelectorName() const override {
    return currentSelector ? TypeNameOf(TypeRegistry::Current().TypeOfObject(*currentSelector))
                           : "null";
  }
  Base::Task<ErasedProvider> SelectErased(std::string placement, bool immediate,
                                          Base::CancellationToken token) override {
    return Select(currentSelector, Providers(), std::move(placement), immediate, std::move(token));
  }
  void SelectorFinished(const ErasedResult& result) override {
    if (currentSelector) currentSelector->OnFinished(std::dynamic_pointer_cast<T>(result));
  }
  void InvokeFinished(const ErasedResult& result) override {
    this->Finished.Raise(std::dynamic_pointer_cast<T>(result));
  }
  void TakeSelectorFromService() override {
    auto* service = Core::GetService<AdvertisementsService>();
    Initialize(Providers(), service ? service->template GetSelector<T>() : nullptr);
  }

 private:
  static Base::Task<ErasedProvider> Select(std::shared_ptr<ISelector<T>> selector,
                                           std::vector<Provider> list, std::string placement,
                                           bool immediate, Base::CancellationToken token) {
    if (!selector) co_return nullptr;
    Provider chosen = co_await selector->SelectProvider(std::move(list), std::move(placement),
                                                        immediate, std::move(token));
    co_return chosen;
  }

  std::shared_ptr<ISelector<T>> currentSelector;
};

}  // namespace Tarvello::Advertisements
