#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "framework/crosspromo/AdUnitControllers.h"

namespace Tarvello::CrossPromo {

/// One showing of one promoted game in the plug-in's full-screen web view: the interstitial and
/// rewarded ads share this shape. The controller makes it with the downloaded creative's local
/// paths and a copy of the displayed ad's information, passes it the web view's events, and
/// forgets it at "hidden"; a hidden or destroyed ad may not be shown again.
class FullscreenAd : public IWebViewAd, public std::enable_shared_from_this<FullscreenAd> {
 public:
  explicit FullscreenAd(AdObjectArguments arguments);

  std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
  /// Opens the creative in the web view; `Shown` or `ShowFailed` follows with its "shown".
  void Show() override;
  void Click() override;
  void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) override;
  void Impress() override;
  void Impress(const std::string& appId,
               const std::vector<std::string>& impressionEndpoints) override;
  void Destroy() override { isDestroyed = true; }
  void MarkDestroyed() override { isDestroyed = true; }
  void AddTrackingParam(const std::string& key, const std::string& value) override;
  void OnAdExecuted(bool success) override;
  /// False once destroyed, after handing the disposed-ad error to the exception policy.
  bool CanBeUsed() const;

  const std::string& Identifier() const { return identifier; }
  /// The JSON object of texts the web view puts in place of the host page's keys.
  std::string Contents() const;

 protected:
  virtual AdUnit Unit() const = 0;
  /// The log line of a show: id, host asset, contents.
  virtual const char* ShowLine() const = 0;
  /// The plug-in's show call and listener for this class.
  virtual void ShowNative(const std::string& contents) = 0;
  virtual Base::Task<> ClickWhole(std::shared_ptr<class DisplayedAdInfo> copy) = 0;
  virtual Base::Task<> ClickSide(std::shared_ptr<class DisplayedAdInfo> copy, std::string appId,
                                 std::vector<std::string> endpoints) = 0;
  std::shared_ptr<class DisplayedAdInfo> Copy() const;

  bool isDestroyed = false;
  bool impressionTracked = false;
  std::string identifier;
  std::optional<std::string> localHostAssetUrl;
  std::optional<std::string> localContentAssetUrl;
  class DisplayedAdInfo currentlyDisplayedAdInfo;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The interstitial cross-promotion ad.
class Interstitial final : public FullscreenAd {
 public:
  using FullscreenAd::FullscreenAd;
  /// Raises `Hidden` one frame after the web view closed, then is destroyed.
  void Hide() override;
  /// An interstitial grants nothing: the same as `Hide`.
  void HideWithResult(bool) override { Hide(); }

 protected:
  AdUnit Unit() const override { return AdUnit::Interstitial; }
  const char* ShowLine() const override {
    return "[CP] Show interstitial with id {0}. Host asset {1}. Contents:{2}.";
  }
  void ShowNative(const std::string& contents) override;
  Base::Task<> ClickWhole(std::shared_ptr<class DisplayedAdInfo> copy) override;
  Base::Task<> ClickSide(std::shared_ptr<class DisplayedAdInfo> copy, std::string appId,
                         std::vector<std::string> endpoints) override;

 private:
  static Base::Routine HideAfterAFrame(std::shared_ptr<Interstitial> self);
  void FinishHide();
};

/// The rewarded cross-promotion ad: its "hidden" says whether the reward is due.
class Rewarded final : public FullscreenAd, public IRewardedAd {
 public:
  using FullscreenAd::FullscreenAd;
  /// Raised before `Hidden` with whether the reward is due.
  Base::Signal<bool> HiddenWithResult;

  /// Read by the ads service's rewarded provider when the ad is hidden.
  bool GrantReward() const override { return grantReward; }
  void SetGrantReward(bool value) { grantReward = value; }
  /// Grants nothing: `HideWithResult(false)`.
  void Hide() override { HideWithResult(false); }
  /// One frame later: destroyed, `GrantReward` set, then `HiddenWithResult` and `Hidden`.
  void HideWithResult(bool grant) override;

 protected:
  AdUnit Unit() const override { return AdUnit::Rewarded; }
  const char* ShowLine() const override {
    return "[CP] Show rewarded with id {0}. Host asset {1}. Contents:{2}.";
  }
  void ShowNative(const std::string& contents) override;
  Base::Task<> ClickWhole(std::shared_ptr<class DisplayedAdInfo> copy) override;
  Base::Task<> ClickSide(std::shared_ptr<class DisplayedAdInfo> copy, std::string appId,
                         std::vector<std::string> endpoints) override;

 private:
  static Base::Routine HideAfterAFrame(std::shared_ptr<Rewarded> self, bool grant);
  void FinishHide(bool grant);
  bool grantReward = false;
};

/// Installs the makers of the full-screen ad objects and names their classes' units.
void InstallFullscreenAds();

}  // namespace Tarvello::CrossPromo
