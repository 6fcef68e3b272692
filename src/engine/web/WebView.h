#pragma once

#include <memory>
#include <string>

#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Rect.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/web/HtmlPage.h"

namespace Engine {

/// Shows one HTML page at a time in its rectangle, drawn by the engine (`HtmlPage`: no script
/// runs), with a close button of its own. Each page it opens has an id, which its events carry:
///
/// - `Shown(id, true)` once the page and every picture and video it asks for are ready, or
///   `Shown(id, false)` when the page is empty or one of them cannot be shown;
/// - `Clicked(id, link)` for a link the reader taps: an address within the page, or one of http
///   or https. Links of any other scheme ("javascript:", "file:", ...) are dropped unreported;
/// - `Hidden(id, watched)` when the close button or `Hide` closes the page: `watched` says
///   whether it was on screen for `requiredSeconds` (a rewarded creative pays only then). Until
///   then the close button counts the seconds down; it closes the page all the same;
/// - `Overridden(id)` for a page that another `Open` replaced before it was hidden;
/// - `Unloaded(id)` when `Unload` lets the page go.
///
/// The page is laid out `cssHeight` CSS pixels high, and as wide as the view's shape makes it.
class WebView : public Graphic, public PointerClickHandler {
 public:
  float cssHeight = 720;
  bool showCloseButton = true;
  float requiredSeconds = 0;

  Base::Signal<const std::string&, bool> Shown;
  Base::Signal<const std::string&, const HtmlLink&> Clicked;
  Base::Signal<const std::string&, bool> Hidden;
  Base::Signal<const std::string&> Overridden;
  Base::Signal<const std::string&> Unloaded;

  WebView();
  ~WebView() override;

  /// Replaces what the view shows with `html`, styled further by `css`, and shows it.
  void Open(const std::string& id, HtmlPage::Settings settings, std::string_view html,
            std::string_view css = {});
  /// Closes the page (as its close button does); it stays loaded until `Unload`.
  void Hide();
  void Unload();

  const std::string& PageId() const { return id; }
  bool IsOpen() const { return static_cast<bool>(page) && !hidden; }
  bool IsReady() const { return shownRaised; }
  /// Seconds the page has been on screen.
  double SecondsShown() const { return secondsShown; }
  HtmlPage* Page() const { return page.get(); }
  /// The close button in window pixels (empty while the view has not drawn).
  Engine::Rect CloseButton() const;

  /// Takes the pointer only while it shows a page.
  bool HitTest(glm::vec2) const override { return IsOpen(); }
  void Draw(const UiPainter& painter) const override;
  void OnPointerClick(PointerEvent& event) override;

 protected:
  void Update() override;

 private:
  float Scale() const;
  /// Whether the link may be reported: one within the page, or of http or https.
  static bool Reportable(const std::string& url);

  std::unique_ptr<HtmlPage> page;
  std::string id;
  double secondsShown = 0;
  bool hidden = false;
  bool shownRaised = false;
  mutable Engine::Rect drawnRect;  // where the last frame drew the view, in window pixels
  mutable TextLayout closeLayout;  // the close button's mark, laid out again when it changes
  mutable std::string closeMark;
  mutable float closeMarkSize = 0;
};

}  // namespace Engine
