#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/web/HtmlPage.h"
#include "framework/crosspromo/WebViewPlugin.h"

namespace Engine {
class GameObject;
class HttpClient;
class SceneManager;
class WebView;
struct HtmlLink;
}  // namespace Engine

namespace Desktop {

/// The cross-promotion web-view plug-in on the desktop: the engine's own web view
/// (`Engine::WebView`, which runs no script) over everything but the advert stand-in. It serves
/// the plug-in's four classes, each installed as its own bridge. One view
/// covers the screen for interstitials, rewarded creatives and the more-games page; another
/// holds the banner at the bottom of the screen. Each class's listener hears the events its
/// pages raise, in the plug-in's words: "shown", "click", "impression", "hidden", and for the
/// banner "override" and "unloaded". A rewarded creative must be on screen for
/// `RewardedSeconds` before its "hidden" says "true".
class CrossPromoWebViews {
 public:
  static constexpr const char* ObjectName = "CrossPromoWebViews";
  static constexpr const char* FullScreenName = "CrossPromoFullScreen";
  static constexpr const char* BannerName = "CrossPromoBanner";
  static constexpr int SortingOrder = 32000;
  static constexpr float RewardedSeconds = 5;
  /// The banner's page is laid out 50 CSS pixels high, drawn this many reference pixels high and
  /// 320 / 50 times as wide.
  static constexpr float BannerHeight = 100;

  /// `http` fetches the pictures a page names by web address; without it the framework's web
  /// client does.
  CrossPromoWebViews(::Engine::SceneManager& scenes, ::Engine::HttpClient* http);
  ~CrossPromoWebViews();
  CrossPromoWebViews(const CrossPromoWebViews&) = delete;
  CrossPromoWebViews& operator=(const CrossPromoWebViews&) = delete;

  /// Installs the four classes of the plug-in as bridges, each sharing `views`.
  static void Install(const std::shared_ptr<CrossPromoWebViews>& views);
  static void Remove();

  ::Engine::WebView* FullScreen() const { return fullScreen.Get(); }
  ::Engine::WebView* Banner() const { return banner.Get(); }

  enum class Kind { Interstitial, Rewarded, MoreGames, Banner };
  void ShowFullScreen(Kind kind, const std::string& identifier, const std::string& path,
                      const std::string& contents);
  void ShowBanner(const std::string& identifier, const std::string& path,
                  const std::string& contents);
  void HideBanner();
  void UnloadBanner();
  void SetListener(Kind kind, Tarvello::CrossPromo::AdEventListener listener);

 private:
  struct Sides;

  void Raise(Kind kind, const std::string& id, const std::string& event, const std::string& data);
  void OnFullScreenShown(const std::string& id, bool ok);
  void OnFullScreenClicked(const std::string& id, const ::Engine::HtmlLink& link);
  void OnFullScreenHidden(const std::string& id, bool watched);
  ::Engine::WebView& MakeView(const char* name, bool fullScreen);
  ::Engine::HtmlPage::Settings PageSettings(const std::filesystem::path& file,
                                            std::vector<std::filesystem::path> folders) const;

  ::Engine::SceneManager& scenes;
  ::Engine::HttpClient* http;
  Base::Handle<::Engine::GameObject> root;
  Base::Handle<::Engine::WebView> fullScreen;
  Base::Handle<::Engine::WebView> banner;
  Kind showing = Kind::Interstitial;
  Tarvello::CrossPromo::AdEventListener listeners[4];
  std::unique_ptr<Sides> sides;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The page's text with every key of the JSON object `contents` replaced by its value, and the
/// folders of the local files those values name, which the page may show. Malformed contents
/// replace nothing.
struct FilledPage {
  std::string html;
  std::vector<std::filesystem::path> folders;
  std::vector<std::string> hiddenApps;  // from "$whitelist_0$"
};
FilledPage FillPage(std::string html, const std::string& contents);

/// A style sheet that hides the elements of those apps (`data-app`); ids that are not plain
/// package names are left out.
std::string HideAppsStyle(const std::vector<std::string>& apps);

}  // namespace Desktop
