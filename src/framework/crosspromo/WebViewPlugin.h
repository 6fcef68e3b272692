#pragma once

#include <functional>
#include <string>

namespace Tarvello::CrossPromo {

/// The cross-promotion web-view plug-in: the native views that show downloaded creatives and the
/// more-games page. Each interface is one of the plug-in's classes, with its operations' names.
/// The views report what happens to an ad through the listener last set on their class, as
/// (ad id, event id, data): "shown" with "true" or "false", "click" (data: empty, "click", or the
/// JSON of the clicked side), "impression" (JSON), "hidden" (the rewarded verdict, "true" or
/// "false"), and for banners "override" and "unloaded". Installed with `Native::NativeBridge`;
/// listeners are called on the main thread.
using AdEventListener = std::function<void(const std::string& adId, const std::string& eventId,
                                           const std::string& data)>;

/// "com.halvorn.crosspromotion.WebViewInterstitial"
class IWebViewInterstitial {
 public:
  virtual ~IWebViewInterstitial() = default;
  /// `contents` is a JSON object of texts: each key found in the host page is replaced by its
  /// value before the page is shown.
  virtual void ShowInterstitial(const std::string& identifier, const std::string& hostAssetPath,
                                const std::string& contents) = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
};

/// "com.halvorn.crosspromotion.WebViewRewarded"
class IWebViewRewarded {
 public:
  virtual ~IWebViewRewarded() = default;
  virtual void ShowRewarded(const std::string& identifier, const std::string& hostAssetPath,
                            const std::string& contents) = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
};

/// "com.halvorn.crosspromotion.WebViewBanner"
class IWebViewBanner {
 public:
  virtual ~IWebViewBanner() = default;
  virtual void Initialize() = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
  virtual void ShowBanner(const std::string& identifier, const std::string& hostAssetPath,
                          const std::string& contents) = 0;
  virtual void HideBanner() = 0;
  virtual void UnloadBanner() = 0;
};

/// "com.halvorn.crosspromotion.WebViewMoreGames"
class IWebViewMoreGames {
 public:
  virtual ~IWebViewMoreGames() = default;
  /// `contents` is a JSON object; "$whitelist_0$" lists, joined by ", ", the games the page
  /// must not offer (they are installed).
  virtual void ShowMoreGames(const std::string& identifier, const std::string& pagePath,
                             const std::string& contents) = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
};

}  // namespace Tarvello::CrossPromo
