/*
 * Declares the providers for rewarded, interstitial and banner ads on a mediation SDK, built in
 * three layers. A format-neutral core holds the flow, the current result and the event bindings; a
 * template above it returns that result in the format's own type; the concrete classes supply
 * loading, showing and event handlers. Callers work through Prepare and Show, and the outcome
 * comes back through the private handlers as states and result fields.
 */
#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/ads/AdProviders.h"
#include "framework/ads/levelplay/LevelPlayAgent.h"

namespace Tarvello::Advertisements::LevelPlay {

// Used here through a shared_ptr, for which this declaration is enough.
class LevelPlayConfigNode;

class LevelPlayRewardedAdResult : public RewardedAdResult {
 public:
  using RewardedAdResult::RewardedAdResult;
  // Written by the provider's StoreAdInfo; the latest event that stores it replaces the earlier
  // value.
  LevelPlayAdInfo adInfo;
};

class LevelPlayInterstitialAdResult : public InterstitialAdResult {
 public:
  using InterstitialAdResult::InterstitialAdResult;
  LevelPlayAdInfo adInfo;
};

/// What the three mediation providers share: Prepare starts the SDK on first use and binds the
/// format's events, Show gives every show a fresh result. The SDK's callbacks become states.
class LevelPlayProviderCore : public StateEventBase, public virtual IAdUnitProviderBase {
 public:
  ~LevelPlayProviderCore() override;
  void Initialize() override;
  /// Unbinds the SDK's events: nothing reaches a provider that its controller let go.
  void Deinitialize() override;
  void Prepare(const std::string& placement) override;
  void Show(const std::string& placement) override;
  // Revenue of the last ad that reported one, 0 until then.
  double ExpectedRevenue() const override { return expectedRevenue; }

 protected:
  // Called for each show that goes ahead, and by Result() when nothing is stored yet.
  virtual std::shared_ptr<IAdResult> CreateResult(const std::string& placement) = 0;
  // Runs once the SDK is initialized, and also from a banner show whose ad is not loaded.
  virtual void PrepareInternal(const std::string& placement) = 0;
  // Called by Show after the new result is in place; the banner also calls it itself when the load
  // for a queued show arrives.
  virtual void ShowInternal(const std::string& placement) = 0;
  virtual void BindEvents(ILevelPlayAgent& agent) = 0;
  // Restart ends the connections made so far and leaves the lifetime usable for the next
  // BindEvents.
  void UnbindEvents() { events.Restart(); }

  /// The current result, made for `currentPlacement` when there is none.
  const std::shared_ptr<IAdResult>& Result();
  void RecordRevenue(const LevelPlayAdInfo& info);
  /// Moves the user into the revenue segment of the ad's eCPM, when switched on.
  void SetDynamicSegment(const LevelPlayAdInfo& info, bool enabled);
  void LogCallback(const std::string& message) const;
  static ILevelPlayAgent* Agent();

  std::string currentPlacement;
  // Null until Initialize has run.
  std::shared_ptr<LevelPlayConfigNode> configNode;
  const Base::Lifetime& Events() const { return events; }

 private:
  void Bind();
  std::shared_ptr<IAdResult> currentResult;
  double expectedRevenue = 0;
  // Raised by the one rebinding that follows an SDK start.
  bool eventBindingComplete = false;
  // Raised by the first Prepare, even if there was no agent to bind to.
  bool wereEventsAttached = false;
  // Kept apart from `lifetime` because Bind restarts this one while a pending SDK start has to
  // live on.
  Base::Lifetime events;
  Base::Lifetime lifetime;  // last member, so it ends first
};

template <typename T>
class LevelPlayProviderBase : public LevelPlayProviderCore, public virtual IAdUnitProvider<T> {
 public:
  // The core stores a format-neutral pointer; the cast gives null if CreateResult made something
  // that is not a T.
  std::shared_ptr<T> CurrentResult() override { return std::dynamic_pointer_cast<T>(Result()); }
};

class LevelPlayRewardedProvider : public LevelPlayProviderBase<IRewardedAdResult>,
                                  public IPlacementCap {
 public:
  static void Describe(Base::TypeBuilder<LevelPlayRewardedProvider> type);
  bool IsReady() const override;
  bool IsCapped(const std::string& placement) override;

 protected:
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override;
  void PrepareInternal(const std::string& placement) override;
  void ShowInternal(const std::string& placement) override;
  void BindEvents(ILevelPlayAgent& agent) override;

 private:
  void OnReady(LevelPlayAdInfo info);
  void OnAvailable(LevelPlayAdInfo info);
  void OnOpened(LevelPlayAdInfo info);
  void OnRewarded(LevelPlayPlacement placement, LevelPlayAdInfo info);
  void OnClicked(LevelPlayPlacement placement, LevelPlayAdInfo info);
  void OnShowFailed(LevelPlayError error, LevelPlayAdInfo info);
  void OnClosed(LevelPlayAdInfo info);
  void StoreAdInfo(const LevelPlayAdInfo& info);
};

class LevelPlayInterstitialProvider : public LevelPlayProviderBase<IInterstitialAdResult>,
                                      public IPlacementCap {
 public:
  static void Describe(Base::TypeBuilder<LevelPlayInterstitialProvider> type);
  bool IsReady() const override;
  bool IsCapped(const std::string& placement) override;

 protected:
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override;
  void PrepareInternal(const std::string& placement) override;
  void ShowInternal(const std::string& placement) override;
  void BindEvents(ILevelPlayAgent& agent) override;

 private:
  void OnReady(LevelPlayAdInfo info);
  void OnLoadFailed(LevelPlayError error);
  void OnOpened(LevelPlayAdInfo info);
  void OnShowSucceeded(LevelPlayAdInfo info);
  void OnShowFailed(LevelPlayError error, LevelPlayAdInfo info);
  void OnClicked(LevelPlayAdInfo info);
  void OnClosed(LevelPlayAdInfo info);
  void StoreAdInfo(const LevelPlayAdInfo& info);
};

class LevelPlayBannerProvider : public LevelPlayProviderBase<IBannerAdResult>,
                                public IHideableAdProvider,
                                public IDestroyableAdProvider {
 public:
  static void Describe(Base::TypeBuilder<LevelPlayBannerProvider> type);
  // A banner show may be queued before its load, so readiness is tracked by bannerLoaded instead.
  bool IsReady() const override { return true; }
  void Hide() override;
  void Destroy() override;

 protected:
  std::shared_ptr<IAdResult> CreateResult(const std::string& placement) override;
  void PrepareInternal(const std::string& placement) override;
  void ShowInternal(const std::string& placement) override;
  void BindEvents(ILevelPlayAgent& agent) override;

 private:
  void OnLoaded(LevelPlayAdInfo info);
  void OnLoadFailed(LevelPlayError error);
  void OnClicked(LevelPlayAdInfo info);
  // Shared by the three screen events, which need nothing but a log line.
  void OnLogged(LevelPlayAdInfo info);

  // True from OnLoaded until Destroy.
  bool bannerLoaded = false;
  // A show is waiting for OnLoaded; a failed load drops it.
  bool showAfterLoad = false;
  // Set by Hide and cleared by the next show or load.
  bool hideRequested = false;
};

}  // namespace Tarvello::Advertisements::LevelPlay
