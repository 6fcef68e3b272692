#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Cancellation.h"
#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "framework/ads/AdProviders.h"
#include "framework/ads/MoreGamesController.h"
#include "framework/crosspromo/AdData.h"

namespace Tarvello::CrossPromo {
class IAd;
class CrossPromoService;
}  // namespace Tarvello::CrossPromo

namespace Tarvello::Advertisements {

/// Puts the cross-promotion service behind the ads service's provider contract, so that a
/// cross-promotion ad can stand wherever a mediation ad could. Preparing polls the service
/// until it has an ad for the unit and placement; showing takes the next ad object, hands it
/// the tracking parameters collected since the last show and follows its events. Everything a
/// provider starts ends with the provider.
class CrossPromoProviderCore : public StateEventBase,
                               public virtual IAdUnitProviderBase,
                               public ICrossPromoProvider {
 public:
  static constexpr const char* OfflineFillIdentifier = "offline";
  static constexpr int RetryDelayMs = 500;

  ~CrossPromoProviderCore() override;
  void Initialize() override {}
  void Deinitialize() override {}
  void Prepare(const std::string& placement) override;
  void Show(const std::string& placement) override;
  bool IsReady() const override;
  double ExpectedRevenue() const override { return 0; }
  void AddTrackingParameter(const std::string& key, const std::string& value) override;
  bool IsOfflineFill() const override;
  bool Enabled() const { return true; }
  bool IsWaiting() const { return waitTask.IsValid() && !waitTask.IsCompleted(); }

 protected:
  virtual CrossPromo::AdUnit Unit() const = 0;
  virtual std::shared_ptr<IAdResult> CreateResult(const std::string& placement) = 0;
  virtual void OnHiddenHandler();
  virtual void OnAdShownHandler();
  /// The current result, made for `currentPlacement` when there is none.
  std::shared_ptr<IAdResult> Result();
  const std::shared_ptr<CrossPromo::IAd>& CurrentAd() const { return currentAd; }
  std::string LogPrefix() const { return LogName(); }

 private:
  static CrossPromo::CrossPromoService* Service();
  /// Takes the next ad from the service and follows its events; false when there was none.
  bool TakeAndSubscribeNextAd();
  void UnsubscribeAd();
  void OnFailedToShowHandler();
  void OnClickedHandler();
  Base::Task<> WaitForAd(Base::CancellationToken token);

  bool downloadStarted = false;
  std::map<std::string, std::string> trackingParams;
  std::shared_ptr<CrossPromo::IAd> currentAd;
  std::shared_ptr<IAdResult> currentResult;
  Base::AnyTask waitTask;
  std::string currentPlacement;
  std::unique_ptr<Base::CancellationSource> token;
  Base::Lifetime adEvents;
  Base::Lifetime lifetime;  // last member, so it ends first
};

template <typename T>
class CrossPromoProviderBase : public CrossPromoProviderCore, public virtual IAdUnitProvider<T> {
 public:
  std::shared_ptr<T> CurrentResult() override { return std::dynamic_pointer_cast<T>(Result()); }
};

class CrossPromoRewardedProvider : public CrossPromoProviderBase<IRewardedAdResult> {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoRewardedProvider> type);

 protected:
  CrossPromo::AdUnit Unit() const override { return CrossPromo::AdUnit::Rewarded; }
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override {
    return std::make_shared<RewardedAdResult>(placement);
  }
  void OnHiddenHandler() override;
};

class CrossPromoInterstitialProvider : public CrossPromoProviderBase<IInterstitialAdResult> {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoInterstitialProvider> type);

 protected:
  CrossPromo::AdUnit Unit() const override { return CrossPromo::AdUnit::Interstitial; }
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override {
    return std::make_shared<InterstitialAdResult>(placement);
  }
};

class CrossPromoBannerProvider : public CrossPromoProviderBase<IBannerAdResult>,
                                 public IHideableAdProvider,
                                 public IDestroyableAdProvider {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoBannerProvider> type);
  void Show(const std::string& placement) override;
  void Hide() override;
  void Destroy() override;

 protected:
  CrossPromo::AdUnit Unit() const override { return CrossPromo::AdUnit::Banner; }
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override {
    return std::make_shared<BannerAdResult>(placement);
  }
  void OnAdShownHandler() override;

 private:
  bool hideRequested = false;
};

class CrossPromoMoreGamesProvider : public CrossPromoProviderBase<IMoreGamesAdResult> {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoMoreGamesProvider> type);

 protected:
  CrossPromo::AdUnit Unit() const override { return CrossPromo::AdUnit::MoreGames; }
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override {
    return std::make_shared<MoreGamesResult>(placement);
  }
};

}  // namespace Tarvello::Advertisements
