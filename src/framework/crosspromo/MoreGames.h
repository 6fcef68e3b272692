#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "engine/scene/Component.h"
#include "framework/crosspromo/AdUnitControllers.h"

namespace Tarvello::CrossPromo {

class MoreGamesController;

/// The handle of the more-games page: the more-games controller owns the page, its download
/// and its web view, and raises this object's events through the `Invoke...` operations.
class MoreGames final : public IAd {
 public:
  explicit MoreGames(std::string uid) : uid(std::move(uid)) {}

  /// Whether the controller exists and has the page on the device.
  static bool IsDownloaded();
  /// Logs that more-games pages have none, and gives an empty record.
  std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
  /// Shows the page through the controller; a failed show raises `ShowFailed`.
  void Show() override;
  Base::Task<> ShowAsync();
  void Click() override { InvokeClick(); }
  void InvokeClick() { Clicked.Raise(); }
  /// The page closes itself.
  void Hide() override {}
  /// The controller reports more-games impressions itself.
  void Impress() override {}
  void Destroy() override { isDestroyed = true; }
  bool IsDestroyed() const { return isDestroyed; }
  void AddTrackingParam(const std::string& key, const std::string& value) override;
  void InvokeShown();
  void InvokeHidden();
  void InvokeShowFailed();
  const std::string& Uid() const { return uid; }

 private:
  Base::Task<> WatchShow();

  std::string uid;
  bool isDestroyed = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The more-games unit: one page listing several promoted games, shown in the plug-in's
/// more-games web view, whose clicks and impressions come back game by game.
class MoreGamesController final : public IAdUnitController,
                                  public IMoreGamesController,
                                  public IFullscreenAdController {
 public:
  static void Describe(Base::TypeBuilder<MoreGamesController> type);
  static constexpr const char* WhitelistKey = "$whitelist_0$";
  static constexpr const char* LogPreamble = "[MoreGamesController] ";
  static constexpr int DownloadTimeoutSeconds = 5;

  /// The live controller, which the web view's events reach.
  static MoreGamesController* Instance() { return controller; }

  bool IsAvailable() const override { return !contentUrl.empty(); }
  void Initialize() override;
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  void SetWaterfallsData(std::vector<WaterfallEntry>) override {}
  bool IsAdAvailableForPlacement(const std::string&) override { return IsAvailable(); }
  void AdvanceQueue(const std::string&) override {}
  void SetMoreGamesData(const std::string& contentUrl,
                        const std::shared_ptr<AdInfoMap>& adInfos) override;
  void SetClickTarget(std::shared_ptr<IClickTarget> target) override {
    clickTarget = std::move(target);
  }
  bool IsCurrentlyDisplayingFullscreenAd() const override { return displayed; }

  /// Downloads the page and opens it in the web view (the more-games ad's show).
  Base::Task<> ShowMoreGames();
  /// The web view's events; ignored while no controller is live.
  static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                            const std::string& data);

  const std::string& HostHtmlLocalPath() const { return hostHtmlLocalPath; }
  bool IsDisplaying() const { return isDisplaying; }

 private:
  void OnClick(const std::string& data);
  Base::Task<> HandleClick(std::string productId);
  void OnImpression(const std::string& data);
  void HandleImpression(const std::vector<std::string>& productIds);
  void OnShown(bool success);
  void OnHidden();
  /// The listed games the installed-app filter refuses, joined by ", ".
  std::string CheckLocalFilter() const;
  void FailShow();

  static inline MoreGamesController* controller = nullptr;
  std::string contentUrl;
  bool displayed = false;
  std::string hostHtmlLocalPath;
  std::shared_ptr<AdInfoMap> adInfos;
  std::shared_ptr<IClickTarget> clickTarget;
  std::shared_ptr<MoreGames> currentAd;
  bool isDisplaying = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A full-screen stand-in of the more-games page whose one button closes it: a click raises
/// `Clicked` and destroys the object. It lives across scene loads.
class FullScreenHideMoreGamesMock final : public ::Engine::Component {
 public:
  static void Describe(Base::TypeBuilder<FullScreenHideMoreGamesMock> type);
  Base::Signal<> Clicked;

 protected:
  void Awake() override;

 private:
  void OnButton();
};

}  // namespace Tarvello::CrossPromo
