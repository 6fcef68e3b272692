/*
 * Shows one HtmlPage inside a UI rectangle and reports its loading, link taps and closing as
 * signals. Draw records the view's window rectangle in drawnRect, and Update, Scale, CloseButton
 * and OnPointerClick work from that record, so the page is first laid out after a Draw. Update
 * advances the page until nothing is pending, raises Shown and from the next frame counts seconds.
 * Until then Draw paints the backdrop alone. Hide keeps the page loaded, while Unload frees it.
 */
#include "engine/web/WebView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

/// The close button's side as a share of the view's shorter side, and its least size in pixels.
constexpr float CloseShare = 0.07f;
// The share reaches 28 at a shorter side of 400 pixels, so smaller views get this fixed size.
constexpr float CloseMinimum = 28;
constexpr int CircleSegments = 24;
constexpr Color Ink = Color::FromHex(0x3B2433);
constexpr Color Cream = Color::FromHex(0xFFF4DE);

// A triangle fan around vertex 0, with the rim in vertices 1 to 24. The last triangle (0, 24, 1)
// wraps to the first rim vertex; without the wrap the circle would miss a wedge.
void Circle(DrawList& list, glm::vec2 centre, float radius, Color color) {
  std::array<DrawVertex, CircleSegments + 1> vertices;
  std::array<std::uint32_t, CircleSegments * 3> indices;
  const Color32 packed = Color32::From(color);
  vertices[0] = {centre, packed, {0, 0}};
  for (int at = 0; at < CircleSegments; ++at) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(at) / CircleSegments;
    vertices[static_cast<std::size_t>(at) + 1] = {
        centre + glm::vec2{std::cos(angle), std::sin(angle)} * radius, packed, {0, 0}};
    indices[static_cast<std::size_t>(at) * 3] = 0;
    indices[static_cast<std::size_t>(at) * 3 + 1] = static_cast<std::uint32_t>(at + 1);
    indices[static_cast<std::size_t>(at) * 3 + 2] =
        static_cast<std::uint32_t>(at + 1 == CircleSegments ? 1 : at + 2);
  }
  list.AddMesh({}, vertices, indices);
}

}  // namespace

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::Open(const std::string& pageId, HtmlPage::Settings settings, std::string_view html,
                   std::string_view css) {
  // A page already hidden has had its Hidden event, so replacing it raises nothing. The old id is
  // copied before the member takes the new one.
  if (page && !hidden) {
    const std::string replaced = id;
    page.reset();
    Overridden.Raise(replaced);
  }
  id = pageId;
  secondsShown = 0;
  hidden = false;
  shownRaised = false;
  page = std::make_unique<HtmlPage>(std::move(settings));
  page->Load(html, css);
  // Blank HTML has nothing to wait for, so Shown goes out from within this call; listeners must be
  // connected before Open to hear it.
  if (html.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    shownRaised = true;
    Shown.Raise(id, false);
  }
}

void WebView::Hide() {
  if (!page || hidden) return;
  hidden = true;
  Hidden.Raise(id, secondsShown >= requiredSeconds);
}

void WebView::Unload() {
  if (!page) return;
  page.reset();
  hidden = true;
  Unloaded.Raise(id);
}

// Window pixels per CSS pixel: a view 1080 high with cssHeight 720 gives 1.5. The fallback of 1
// lets callers divide by the result before the first Draw.
float WebView::Scale() const {
  return drawnRect.height > 0 && cssHeight > 0 ? drawnRect.height / cssHeight : 1;
}

Engine::Rect WebView::CloseButton() const {
  if (drawnRect.Empty() || !showCloseButton) return {};
  const float side =
      std::max(CloseMinimum, std::min(drawnRect.width, drawnRect.height) * CloseShare);
  const float margin = side * 0.35f;
  return {drawnRect.x + drawnRect.width - side - margin, drawnRect.y + margin, side, side};
}

void WebView::Update() {
  Graphic::Update();
  if (!page || hidden) return;
  if (!drawnRect.Empty()) {
    const float scale = Scale();
    page->Layout({static_cast<int>(std::lround(drawnRect.width / scale)),
                  static_cast<int>(std::lround(cssHeight))});
  }
  page->Advance(Manager().Time().unscaledDeltaTime);
  if (shownRaised) {
    secondsShown += Manager().Time().unscaledDeltaTime;
    return;
  }
  if (drawnRect.Empty() || page->PendingResources() > 0) return;
  // A picture may have become ready since the layout above, and its size can move the rest, so the
  // page is laid out once more before Draw first shows it.
  page->Layout({static_cast<int>(std::lround(drawnRect.width / Scale())),
                static_cast<int>(std::lround(cssHeight))});
  shownRaised = true;
  Shown.Raise(id, page->Failures().empty());
}

// A colon after the first '/', '?' or '#' belongs to the path or query, so "page?next=a:b" counts
// as relative. Otherwise the text before the colon is lowercased and must be exactly http or
// https; "JavaScript:x" fails.
bool WebView::Reportable(const std::string& url) {
  std::string scheme;
  const std::size_t colon = url.find(':');
  const std::size_t end = url.find_first_of("/?#");
  if (colon == std::string::npos || (end != std::string::npos && end < colon)) return true;
  for (char c : url.substr(0, colon))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

void WebView::OnPointerClick(PointerEvent& event) {
  if (!page || hidden) return;
  event.used = true;
  // Pointer positions count up from the bottom, drawn rectangles down from the top: on a 1080 high
  // screen, y 1000 becomes 80.
  const glm::vec2 window{event.position.x,
                         static_cast<float>(Manager().Screen().height) - event.position.y};
  // Tested before the ready check, so a page that is still loading can be closed.
  if (CloseButton().Contains(window)) return Hide();
  if (!shownRaised || drawnRect.Empty()) return;
  const std::optional<HtmlLink> link = page->Click((window - drawnRect.Min()) / Scale());
  if (link && Reportable(link->url)) Clicked.Raise(id, *link);
}

void WebView::Draw(const UiPainter& painter) const {
  const std::array<glm::vec2, 4> corners = painter.Corners(Rect().LocalRect());
  glm::vec2 low = corners[0], high = corners[0];
  for (glm::vec2 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  // Stored even with no page open, so a later Open can be laid out at its first Update.
  drawnRect = Engine::Rect::FromCorners(low, high);
  if (!page || hidden) return;
  const Color backdrop = DrawColor(painter);
  if (backdrop.a > 0) painter.list.AddQuad({}, drawnRect, {0, 0, 1, 1}, backdrop);
  if (!shownRaised) return;
  painter.list.PushClip(drawnRect);
  page->Draw(painter.list, drawnRect.Min(), Scale(), painter.alpha);
  painter.list.PopClip();
  const Engine::Rect close = CloseButton();
  if (close.Empty()) return;
  const glm::vec2 centre = close.Center();
  Circle(painter.list, centre, close.width / 2, Ink.WithAlpha(painter.alpha));
  Circle(painter.list, centre, close.width / 2 - std::max(2.0f, close.width * 0.08f),
         Cream.WithAlpha(painter.alpha));
  if (!painter.fonts) return;
  // Rounded up: with 4.2 seconds left the button shows 5, and the cross appears only once the full
  // time has passed.
  const int left = static_cast<int>(std::ceil(requiredSeconds - secondsShown));
  const std::string mark = left > 0 ? std::to_string(left) : "\xC3\x97";  // ×
  const float size = std::round(close.width * 0.62f);
  // The text is laid out again only when the mark or its size changes; fading is applied at
  // drawing and needs no new layout.
  if (mark != closeMark || size != closeMarkSize) {
    TextSettings text;
    text.size = size;
    text.color = Ink;
    text.align = TextAlign::Center;
    text.verticalAlign = TextVerticalAlign::Middle;
    text.wrap = false;
    LayoutText(*painter.fonts, mark, text, close.Size(), closeLayout);
    closeMark = mark;
    closeMarkSize = size;
  }
  closeLayout.Draw(painter.list, close.Min(), Color::White().WithAlpha(painter.alpha));
}

}  // namespace Engine
