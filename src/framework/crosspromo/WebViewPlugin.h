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
/// The plug-in's listener interface, which every class's listener implements natively.
inline constexpr const char* AdEventListenerClass =
    "com.halvorn.crosspromotion.WebViewAdEventListener";

using AdEventListener = std::function<void(const std::string& adId, const std::string& eventId,
                                           const std::string& data)>;

class IWebViewInterstitial {
 public:
  static constexpr const char* JavaClass = "com.halvorn.crosspromotion.WebViewInterstitial";
  virtual ~IWebViewInterstitial() = default;
  /// `contents` is a JSON object of texts: each key found in the host page is replaced by its
  /// value before the page is shown.
  virtual void ShowInterstitial(const std::string& identifier, const std::string& hostAssetPath,
                                const std::string& contents) = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
};

class IWebViewRewarded {
 public:
  static constexpr const char* JavaClass = "com.halvorn.crosspromotion.WebViewRewarded";
  virtual ~IWebViewRewarded() = default;
  virtual void ShowRewarded(const std::string& identifier, const std::string& hostAssetPath,
                            const std::string& contents) = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
};

class IWebViewBanner {
 public:
  static constexpr const char* JavaClass = "com.halvorn.crosspromotion.WebViewBanner";
  virtual ~IWebViewBanner() = default;
  virtual void Initialize() = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
  virtual void ShowBanner(const std::string& identifier, const std::string& hostAssetPath,
                          const std::string& contents) = 0;
  virtual void HideBanner() = 0;
  virtual void UnloadBanner() = 0;
};

class IWebViewMoreGames {
 public:
  static constexpr const char* JavaClass = "com.halvorn.crosspromotion.WebViewMoreGames";
  virtual ~IWebViewMoreGames() = default;
  /// `contents` is a JSON object; "$whitelist_0$" lists, joined by ", ", the games the page
  /// must not offer (they are installed).
  virtual void ShowMoreGames(const std::string& identifier, const std::string& pagePath,
                             const std::string& contents) = 0;
  virtual void SetAdEventListener(AdEventListener listener) = 0;
};

}  // namespace Tarvello::CrossPromo
