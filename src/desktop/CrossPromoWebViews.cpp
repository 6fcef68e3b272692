/*
 * Shows local HTML pages in two web views, one full-screen and one banner, and reports what
 * happens to them as text events. A show call reads the page, fills in its placeholders with
 * FillPage, switches the view's object on and opens the page; the view's signals then come back
 * through the handlers to Raise, which posts the event to the listener of that kind. The
 * full-screen view is shared by three kinds, so `showing` remembers whose page it holds. The four
 * bridge objects in Sides only forward to this class and share its lifetime.
 */
#include "desktop/CrossPromoWebViews.h"

#include <fmt/format.h>

#include "base/MainThread.h"
#include "engine/platform/TextFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebView.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/web/WebRequest.h"

namespace Desktop {
namespace {

using Tarvello::CrossPromo::AdEventListener;
using Tarvello::Native::NativeBridge;
namespace CrossPromo = Tarvello::CrossPromo;

// The ids listed under this key are the ones hidden from the page, whatever the key's name
// suggests.
constexpr const char* WhitelistKey = "$whitelist_0$";
constexpr std::string_view FileScheme = "file://";
constexpr float BannerCssHeight = 50;
constexpr float BannerCssWidth = 320;
constexpr float FullScreenCssHeight = 720;
constexpr ::Engine::Color Backdrop{0.23f, 0.14f, 0.2f, 0.85f};

// Gives empty text when the file cannot be read, so callers treat an unreadable page and an empty
// one alike.
std::string ReadPage(const std::filesystem::path& file) {
  ::Engine::Result<::Engine::Bytes> bytes = ::Engine::ReadBinaryFile(file);
  if (!bytes) return {};
  return {bytes->begin(), bytes->end()};
}

void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  // An empty key matches at every position, so the loop below would not end.
  if (key.empty()) return;
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    text.replace(at, key.size(), value);
    // Steps over the inserted text, so a value that contains its own key is not expanded again:
    // "a" to "aa" turns "ba" into "baa" and stops.
    at += value.size();
  }
}

// Guards the ids that HideAppsStyle puts inside a quoted CSS selector: a quote, bracket or space
// in an id could end the selector early and change the rest of the sheet. The cast to unsigned
// char is needed because isalnum is undefined for negative char values.
bool IsPackageName(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
      return false;
  return true;
}

bool IsWebLink(const std::string& url) {
  return url.starts_with("https://") || url.starts_with("http://");
}

std::string JsonList(const std::vector<std::string>& items) {
  std::string out = "[";
  // A size above 1 means an item already follows the opening bracket, so a comma is due.
  for (const std::string& item : items)
    out += (out.size() > 1 ? "," : "") + Tarvello::Json::Enquote(Tarvello::Json::Escape(item));
  return out + "]";
}

std::string Quoted(const std::string& text) {
  return Tarvello::Json::Enquote(Tarvello::Json::Escape(text));
}

}  // namespace

// Keys are applied one after another to the whole text, so a value put in by an earlier key can
// itself be changed by a later one. An entry without a leaf has an empty value, which deletes its
// key from the page. If the contents do not parse, the tree stays null and the page comes back as
// it was read.
FilledPage FillPage(std::string html, const std::string& contents) {
  FilledPage page;
  std::shared_ptr<Tarvello::PropertyTree> tree;
  try {
    tree = Tarvello::Json::GetPropertyTreeFromJson(contents);
  } catch (const std::exception& error) {
    Tarvello::Log::Warning(
        fmt::format("[CP] The web view's contents are not JSON: {}", error.what()));
  }
  if (tree) {
    for (const auto& [key, leaf] : tree->Properties().Entries()) {
      const std::string value = leaf ? leaf->Value() : std::string();
      if (key == WhitelistKey) {
        // Splits on commas, trims spaces and drops empty parts: "a.b, ,c" gives "a.b" and "c". The
        // last part has no comma, so its end is the text's size and the next start lies past it,
        // which ends the loop.
        for (std::size_t start = 0; start < value.size();) {
          std::size_t end = value.find(',', start);
          if (end == std::string::npos) end = value.size();
          std::string id = value.substr(start, end - start);
          id.erase(0, id.find_first_not_of(' '));
          // For an empty id find_last_not_of returns npos, and npos + 1 wraps to 0, so the erase
          // is still valid.
          id.erase(id.find_last_not_of(' ') + 1);
          if (!id.empty()) page.hiddenApps.push_back(id);
          start = end + 1;
        }
      }
      if (std::string_view(value).starts_with(FileScheme))
        page.folders.push_back(
            std::filesystem::path(value.substr(FileScheme.size())).parent_path());
      ReplaceAll(html, key, value);
    }
  }
  page.html = std::move(html);
  return page;
}

std::string HideAppsStyle(const std::vector<std::string>& apps) {
  std::string css;
  for (const std::string& app : apps)
    if (IsPackageName(app)) css += "[data-app=\"" + app + "\"] { display: none; }\n";
  return css;
}

/// The plug-in's four classes, each a bridge of its own over the one set of views.
struct CrossPromoWebViews::Sides {
  struct Interstitial final : CrossPromo::IWebViewInterstitial {
    CrossPromoWebViews& views;
    explicit Interstitial(CrossPromoWebViews& views) : views(views) {}
    void ShowInterstitial(const std::string& id, const std::string& host,
                          const std::string& contents) override {
      views.ShowFullScreen(Kind::Interstitial, id, host, contents);
    }
    void SetAdEventListener(AdEventListener listener) override {
      views.SetListener(Kind::Interstitial, std::move(listener));
    }
  };
  struct Rewarded final : CrossPromo::IWebViewRewarded {
    CrossPromoWebViews& views;
    explicit Rewarded(CrossPromoWebViews& views) : views(views) {}
    void ShowRewarded(const std::string& id, const std::string& host,
                      const std::string& contents) override {
      views.ShowFullScreen(Kind::Rewarded, id, host, contents);
    }
    void SetAdEventListener(AdEventListener listener) override {
      views.SetListener(Kind::Rewarded, std::move(listener));
    }
  };
  struct Banner final : CrossPromo::IWebViewBanner {
    CrossPromoWebViews& views;
    explicit Banner(CrossPromoWebViews& views) : views(views) {}
    // Nothing to do: the banner view already exists once the CrossPromoWebViews constructor has
    // run.
    void Initialize() override {}
    void SetAdEventListener(AdEventListener listener) override {
      views.SetListener(Kind::Banner, std::move(listener));
    }
    void ShowBanner(const std::string& id, const std::string& host,
                    const std::string& contents) override {
      views.ShowBanner(id, host, contents);
    }
    void HideBanner() override { views.HideBanner(); }
    void UnloadBanner() override { views.UnloadBanner(); }
  };
  struct MoreGames final : CrossPromo::IWebViewMoreGames {
    CrossPromoWebViews& views;
    explicit MoreGames(CrossPromoWebViews& views) : views(views) {}
    void ShowMoreGames(const std::string& id, const std::string& page,
                       const std::string& contents) override {
      views.ShowFullScreen(Kind::MoreGames, id, page, contents);
    }
    void SetAdEventListener(AdEventListener listener) override {
      views.SetListener(Kind::MoreGames, std::move(listener));
    }
  };

  explicit Sides(CrossPromoWebViews& views)
      : interstitial(views), rewarded(views), banner(views), moreGames(views) {}
  Interstitial interstitial;
  Rewarded rewarded;
  Banner banner;
  MoreGames moreGames;
};

// Builds one persistent canvas object with both views as children, then connects their signals.
// The connections are tied to `lifetime`, the last member and so the first destroyed, which ends
// them before the state their handlers use goes away.
CrossPromoWebViews::CrossPromoWebViews(::Engine::SceneManager& scenes, ::Engine::HttpClient* http)
    : scenes(scenes), http(http), sides(std::make_unique<Sides>(*this)) {
  ::Engine::GameObject& object =
      Tarvello::Engine::EngineContext::CreatePersistentObject(scenes, ObjectName);
  object.AddComponent<::Engine::RectTransform>();
  auto& canvas = object.AddComponent<::Engine::Canvas>();
  canvas.sortingOrder = SortingOrder;
  auto& scaler = object.AddComponent<::Engine::CanvasScaler>();
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 1;
  root = &object;
  fullScreen = &MakeView(FullScreenName, true);
  banner = &MakeView(BannerName, false);
  canvas.Place();

  fullScreen->Shown.Connect(this, &CrossPromoWebViews::OnFullScreenShown, lifetime);
  fullScreen->Clicked.Connect(this, &CrossPromoWebViews::OnFullScreenClicked, lifetime);
  fullScreen->Hidden.Connect(this, &CrossPromoWebViews::OnFullScreenHidden, lifetime);
  // The banner view serves a single kind, so its handlers name Kind::Banner directly instead of
  // consulting `showing`.
  banner->Shown.Connect(
      [this](const std::string& id, bool ok) {
        Raise(Kind::Banner, id, "shown", ok ? "true" : "false");
      },
      lifetime);
  banner->Clicked.Connect(
      [this](const std::string& id, const ::Engine::HtmlLink&) {
        Raise(Kind::Banner, id, "click", "click");
      },
      lifetime);
  banner->Hidden.Connect(
      [this](const std::string& id, bool) { Raise(Kind::Banner, id, "hidden", "false"); },
      lifetime);
  banner->Overridden.Connect(
      [this](const std::string& id) { Raise(Kind::Banner, id, "override", ""); }, lifetime);
  banner->Unloaded.Connect(
      [this](const std::string& id) { Raise(Kind::Banner, id, "unloaded", ""); }, lifetime);
}

CrossPromoWebViews::~CrossPromoWebViews() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

// Each bridge gets an aliasing shared_ptr: it points at one member of Sides but shares ownership
// of the whole CrossPromoWebViews. An installed bridge therefore keeps the views alive even after
// the caller lets go of its own pointer.
void CrossPromoWebViews::Install(const std::shared_ptr<CrossPromoWebViews>& views) {
  Sides& sides = *views->sides;
  NativeBridge<CrossPromo::IWebViewInterstitial>::Install(
      std::shared_ptr<CrossPromo::IWebViewInterstitial>(views, &sides.interstitial));
  NativeBridge<CrossPromo::IWebViewRewarded>::Install(
      std::shared_ptr<CrossPromo::IWebViewRewarded>(views, &sides.rewarded));
  NativeBridge<CrossPromo::IWebViewBanner>::Install(
      std::shared_ptr<CrossPromo::IWebViewBanner>(views, &sides.banner));
  NativeBridge<CrossPromo::IWebViewMoreGames>::Install(
      std::shared_ptr<CrossPromo::IWebViewMoreGames>(views, &sides.moreGames));
}

// Replaces the four bridges with null, which gives up the shared ownership that Install handed
// out.
void CrossPromoWebViews::Remove() {
  NativeBridge<CrossPromo::IWebViewInterstitial>::Install(nullptr);
  NativeBridge<CrossPromo::IWebViewRewarded>::Install(nullptr);
  NativeBridge<CrossPromo::IWebViewBanner>::Install(nullptr);
  NativeBridge<CrossPromo::IWebViewMoreGames>::Install(nullptr);
}

::Engine::WebView& CrossPromoWebViews::MakeView(const char* name, bool full) {
  ::Engine::GameObject& object = root->AddChild(name);
  auto& rect = static_cast<::Engine::RectTransform&>(object.Transform());
  auto& view = object.AddComponent<::Engine::WebView>();
  if (full) {
    // Opposite corners as anchors with no extra size make the view fill the canvas.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    view.cssHeight = FullScreenCssHeight;
    view.color = Backdrop;
  } else {
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    // 100 * 320 / 50 gives a width of 640, so the banner keeps the 320 to 50 shape of its page.
    rect.SetSizeDelta({BannerHeight * BannerCssWidth / BannerCssHeight, BannerHeight});
    view.cssHeight = BannerCssHeight;
    view.showCloseButton = false;
    view.color = ::Engine::Color::Clear();
  }
  // Both views start inactive; a show call switches the object on just before it opens a page.
  object.SetActive(false);
  return view;
}

::Engine::HtmlPage::Settings CrossPromoWebViews::PageSettings(
    const std::filesystem::path& file, std::vector<std::filesystem::path> folders) const {
  ::Engine::HtmlPage::Settings settings;
  settings.fonts = scenes.Fonts();
  // The client passed to the constructor wins; the framework's client is looked up only when that
  // one is null.
  settings.http = http ? http : Tarvello::Web::WebClients::Client();
  settings.folder = file.parent_path();
  settings.allowedFolders = std::move(folders);
  return settings;
}

void CrossPromoWebViews::SetListener(Kind kind, AdEventListener listener) {
  // Kind is the index here and in Raise, so a new Kind also needs a larger `listeners` array. A
  // new listener replaces the earlier one of its kind.
  listeners[static_cast<int>(kind)] = std::move(listener);
}

void CrossPromoWebViews::Raise(Kind kind, const std::string& id, const std::string& event,
                               const std::string& data) {
  // The plug-in answers on a later frame, as a native view would.
  Base::MainThread::Post([this, token = lifetime.GetToken(), kind, id, event, data] {
    // The object may be destroyed before the task runs; the token is checked before any member is
    // touched.
    if (!token.Alive()) return;
    if (const AdEventListener& listener = listeners[static_cast<int>(kind)]) {
      // Called through a copy because the listener may call SetListener, which would replace the
      // stored function while it is running.
      AdEventListener call = listener;
      call(id, event, data);
    }
  });
}

// A missing view, an unreadable or empty page, or missing fonts is reported as "shown" with
// "false" to the kind that asked. These checks come before `showing` changes, so a refused request
// does not redirect the events of a page already on screen.
void CrossPromoWebViews::ShowFullScreen(Kind kind, const std::string& identifier,
                                        const std::string& path, const std::string& contents) {
  ::Engine::WebView* view = fullScreen.Get();
  if (!view) return Raise(kind, identifier, "shown", "false");
  const std::filesystem::path file(path);
  std::string html = ReadPage(file);
  if (html.empty()) {
    Tarvello::Log::Warning(fmt::format("[CP] The web view cannot read the page {}.", path));
    return Raise(kind, identifier, "shown", "false");
  }
  FilledPage page = FillPage(std::move(html), contents);
  if (!scenes.Fonts()) return Raise(kind, identifier, "shown", "false");
  // Set before Open because the view's handlers use it to pick the listener and the form of the
  // data.
  showing = kind;
  // The view is reused between kinds, so the time left by a rewarded page must be reset to 0 for
  // the others.
  view->requiredSeconds = kind == Kind::Rewarded ? RewardedSeconds : 0;
  view->Object().SetActive(true);
  view->Open(identifier, PageSettings(file, page.folders), page.html,
             HideAppsStyle(page.hiddenApps));
}

// Raises "shown" first and, if the page names apps, "impression" after it. A failed page is
// unloaded and its object switched off, so the backdrop does not stay over the game.
void CrossPromoWebViews::OnFullScreenShown(const std::string& id, bool ok) {
  Raise(showing, id, "shown", ok ? "true" : "false");
  if (!ok) {
    if (::Engine::WebView* view = fullScreen.Get()) {
      view->Unload();
      view->Object().SetActive(false);
    }
    return;
  }
  const std::vector<std::string> apps = fullScreen->Page()->ShownApps();
  if (apps.empty()) return;
  // The data differs by kind. For an app "a.b" the more-games page sends
  // {"type":"impression","platformIds":["a.b"]}, the other kinds
  // {"data":[{"links":[],"platformId":"a.b"}]}.
  if (showing == Kind::MoreGames) {
    Raise(showing, id, "impression",
          "{\"type\":\"impression\",\"platformIds\":" + JsonList(apps) + "}");
    return;
  }
  std::string sides;
  for (const std::string& app : apps)
    sides += (sides.empty() ? "" : ",") + std::string("{\"links\":[],\"platformId\":") +
             Quoted(app) + "}";
  Raise(showing, id, "impression", "{\"data\":[" + sides + "]}");
}

void CrossPromoWebViews::OnFullScreenClicked(const std::string& id,
                                             const ::Engine::HtmlLink& link) {
  if (showing == Kind::MoreGames) {
    // A click that names no app is dropped for more games, while the other kinds still report it
    // with the plain text "click".
    if (link.app.empty()) return;
    Raise(showing, id, "click", "{\"type\":\"click\",\"platformId\":" + Quoted(link.app) + "}");
    return;
  }
  if (link.app.empty()) return Raise(showing, id, "click", "click");
  // Only http and https addresses are passed on. A link with another scheme still reports its app,
  // but with an empty links list.
  const std::vector<std::string> links =
      IsWebLink(link.url) ? std::vector<std::string>{link.url} : std::vector<std::string>{};
  Raise(showing, id, "click",
        "{\"links\":" + JsonList(links) + ",\"platformId\":" + Quoted(link.app) + "}");
}

void CrossPromoWebViews::OnFullScreenHidden(const std::string& id, bool watched) {
  // "true" needs both a rewarded page and the view's report that it was watched; other kinds get
  // "false" even when `watched` is set.
  Raise(showing, id, "hidden", watched && showing == Kind::Rewarded ? "true" : "false");
  if (::Engine::WebView* view = fullScreen.Get()) {
    view->Unload();
    view->Object().SetActive(false);
  }
}

void CrossPromoWebViews::ShowBanner(const std::string& identifier, const std::string& path,
                                    const std::string& contents) {
  ::Engine::WebView* view = banner.Get();
  const std::filesystem::path file(path);
  std::string html = ReadPage(file);
  // One check covers a missing view, an empty or unreadable page and missing fonts; each is
  // answered with "false" and leaves the current banner untouched.
  if (!view || html.empty() || !scenes.Fonts())
    return Raise(Kind::Banner, identifier, "shown", "false");
  FilledPage page = FillPage(std::move(html), contents);
  view->Object().SetActive(true);
  view->Open(identifier, PageSettings(file, page.folders), page.html);
}

// Raises no event itself: "hidden" and "unloaded" reach the listener only through the view's
// signals connected in the constructor. Without a view the call does nothing.
void CrossPromoWebViews::HideBanner() {
  if (::Engine::WebView* view = banner.Get()) {
    view->Hide();
    view->Object().SetActive(false);
  }
}

void CrossPromoWebViews::UnloadBanner() {
  if (::Engine::WebView* view = banner.Get()) {
    // Unlike HideBanner this unloads the page; both leave the object inactive until ShowBanner
    // switches it on again.
    view->Unload();
    view->Object().SetActive(false);
  }
}

}  // namespace Desktop
