#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Base {
class Type;
}

namespace Tarvello::Advertisements {

/// Where one ad request stands. Providers move through these; a controller without a current
/// provider reads `Default`.
enum class AdState : std::int32_t {
  PreInitialization = 0,
  Preparing = 1,
  PrepareFailed = 2,
  Ready = 3,
  WillShow = 4,
  Showing = 5,
  ShowFailed = 6,
  Clicked = 7,
  Hidden = 8,
  Finished = 9,
  Default = 10,
};

/// The name of a state as logs print it ("Ready").
const char* StateName(AdState state);

/// The outcome of one ad request: shown, failed or refused. The result interface of an ad unit is
/// also its key throughout the ads service.
class IAdResult {
 public:
  virtual ~IAdResult() = default;
  virtual bool WasSuccess() const = 0;
  virtual void SetWasSuccess(bool value) = 0;
  virtual const std::string& ErrorDescription() const = 0;
  virtual void SetErrorDescription(std::string value) = 0;
  /// The placement name the ad was shown under.
  virtual std::string Placement() const = 0;
  virtual void SetPlacement(std::string value) = 0;
  virtual bool WasClicked() const = 0;
  virtual void SetWasClicked(bool value) = 0;
  /// The class of the provider that served the ad; null when none did.
  virtual const Base::Type* ProviderType() const = 0;
  virtual void SetProviderType(const Base::Type* value) = 0;
  /// "Result: WasSuccess: ..." as the logs print it.
  virtual std::string ToString() const = 0;
};

/// The outcome of a rewarded ad.
class IRewardedAdResult : public virtual IAdResult {
 public:
  /// Whether the viewer earned the reward.
  virtual bool WasRewarded() const = 0;
  virtual void SetWasRewarded(bool value) = 0;
};

class IInterstitialAdResult : public virtual IAdResult {};
class IBannerAdResult : public virtual IAdResult {};

/// The ad-unit name of a result interface ("Rewarded"); its type name when it carries none.
std::string GetAdUnitName(const Base::Type& resultType);

/// The plain result record. A null error text and an empty one read alike here.
class AdResultBase : public virtual IAdResult {
 public:
  explicit AdResultBase(std::string placement) : placement(std::move(placement)) {}

  bool WasSuccess() const override { return wasSuccess; }
  void SetWasSuccess(bool value) override { wasSuccess = value; }
  const std::string& ErrorDescription() const override { return errorDescription; }
  void SetErrorDescription(std::string value) override { errorDescription = std::move(value); }
  std::string Placement() const override { return placement; }
  void SetPlacement(std::string value) override { placement = std::move(value); }
  bool WasClicked() const override { return wasClicked; }
  void SetWasClicked(bool value) override { wasClicked = value; }
  const Base::Type* ProviderType() const override { return providerType; }
  void SetProviderType(const Base::Type* value) override { providerType = value; }
  std::string ToString() const override;

 protected:
  /// The registered short class name of this record, for the text form.
  std::string ClassName() const;
  std::string ProviderName() const;

 private:
  bool wasSuccess = false;
  std::string errorDescription;
  std::string placement;
  bool wasClicked = false;
  const Base::Type* providerType = nullptr;
};

class RewardedAdResult : public AdResultBase, public IRewardedAdResult {
 public:
  using AdResultBase::AdResultBase;
  bool WasRewarded() const override { return wasRewarded; }
  void SetWasRewarded(bool value) override { wasRewarded = value; }
  std::string ToString() const override;

 private:
  bool wasRewarded = false;
};

class InterstitialAdResult : public AdResultBase, public IInterstitialAdResult {
 public:
  using AdResultBase::AdResultBase;
};

class BannerAdResult : public AdResultBase, public IBannerAdResult {
 public:
  using AdResultBase::AdResultBase;
};

/// What a mediation adapter learnt of one paid impression.
class IAdImpressionInfo {
 public:
  virtual ~IAdImpressionInfo() = default;
  virtual const std::string& Mediation() const = 0;
  virtual const std::string& AdNetwork() const = 0;
  virtual const std::string& AdFormat() const = 0;
  virtual const std::string& AdUnitId() const = 0;
  virtual const std::string& Placement() const = 0;
  /// In the mediation adapter's own unit, unchanged.
  virtual double Revenue() const = 0;
};

class AdImpressionInfo : public IAdImpressionInfo {
 public:
  AdImpressionInfo(std::string mediation, std::string placement, double revenue,
                   std::string adNetwork, std::string adFormat, std::string adUnitId)
      : mediation(std::move(mediation)),
        adNetwork(std::move(adNetwork)),
        adFormat(std::move(adFormat)),
        adUnitId(std::move(adUnitId)),
        placement(std::move(placement)),
        revenue(revenue) {}
  const std::string& Mediation() const override { return mediation; }
  const std::string& AdNetwork() const override { return adNetwork; }
  const std::string& AdFormat() const override { return adFormat; }
  const std::string& AdUnitId() const override { return adUnitId; }
  const std::string& Placement() const override { return placement; }
  double Revenue() const override { return revenue; }

 private:
  std::string mediation;
  std::string adNetwork;
  std::string adFormat;
  std::string adUnitId;
  std::string placement;
  double revenue;
};

/// Marks an ad-result interface with its ad-unit name, in the type registry.
struct AdUnitNameAttribute {
  std::string adUnitName;
};

/// Events the ads service routes to the controllers that handle them.
class IAdEvent {
 public:
  virtual ~IAdEvent() = default;
};

template <typename T>
class IAdEventHandler {
 public:
  virtual ~IAdEventHandler() = default;
  virtual void OnAdEvent(T& adEvent) = 0;
};

class FullscreenAdShownEvent : public IAdEvent {};
class FullscreenAdHiddenEvent : public IAdEvent {};

}  // namespace Tarvello::Advertisements
