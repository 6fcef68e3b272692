#include "drive/ScreenFit.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "drive/EngineDriveHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ReadingDirectionRow.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowBackdrop.h"

namespace Drive {
namespace {

// Sprites carry a margin for outline and shadow, and text is placed on whole pixels: a frame,
// a button or a line may pass its bounds by this much, in window pixels or canvas units.
constexpr float Slack = 3;
// Labels break their lines by their own measure of the words, and the layout sets them shaped,
// some pixels wider or narrower; a line may run past a wide box by this share of it, which stays
// on the box's margin, before the eye sees it leave.
constexpr float TextSlack = 0.05f;
// The shop's window key.
constexpr const char* ShopKey = "UIShopPanelController";
// Every window's title is set at this size over its ribbon, in canvas units, in a box of the
// ribbon face's height; it shrinks only where its words need more room than the face gives
// between its rounded ends.
constexpr float TitleSize = 60;
constexpr float RibbonEnds = 56;
// Sizes are whole pixels: a title may miss its size, and two words of a row each other's, by
// this much.
constexpr float TitleSizeSlack = 0.5f;
// A window over the screen dims what lies behind its frame at least this much (the kit's
// backdrop is 0.7), so that the frame reads as the one thing to look at.
constexpr float DimAlpha = 0.4f;

// Windows stacked over each other may dim the screen behind them this much more than the
// darkest of them does alone, while one backdrop gives way to the next.
constexpr float StackedDimSlack = 0.08f;
// Where a press beside a window's frame is tried, as shares of the screen's width and height.
constexpr float BesideShares[] = {0.03f, 0.5f, 0.97f};
// The kit's close button, and the one the upgrades screens are baked with.
bool IsCloseButton(const Engine::GameObject& object) {
  return object.Name() == "Close" || object.Name() == "CloseButton";
}

bool Inside(const ScreenRect& rect, const ScreenRect& screen) {
  return rect.x >= screen.x - Slack && rect.y >= screen.y - Slack &&
         rect.x + rect.width <= screen.x + screen.width + Slack &&
         rect.y + rect.height <= screen.y + screen.height + Slack;
}

// What sits on a corner of its frame, over the border: the close button, a settings page's way
// back, and the shop's club plate with its buttons.
bool OnACorner(const Engine::GameObject& object, const Engine::GameObject& body) {
  for (const Engine::GameObject* part = &object; part && part != &body; part = part->Parent())
    if (IsCloseButton(*part) || part->Name() == "Back" || part->Name() == "ClubInfo") return true;
  return false;
}

/// `rect` inside `body`, given up to half of the frame's border on each side (the border lies
/// between `body` and `frame`): a button may rest on the inner half of the border, not on its
/// outer edge.
bool OnInnerBorder(const ScreenRect& rect, const ScreenRect& body, const ScreenRect& frame) {
  const float left = (body.x - frame.x) / 2, top = (body.y - frame.y) / 2;
  const float right = (frame.x + frame.width - body.x - body.width) / 2;
  const float bottom = (frame.y + frame.height - body.y - body.height) / 2;
  return Inside(rect, ScreenRect{body.x - left, body.y - top, body.width + left + right,
                                 body.height + top + bottom});
}

std::string Describe(const ScreenRect& rect) {
  return fmt::format("{} {} {} {}", std::lround(rect.x), std::lround(rect.y),
                     std::lround(rect.width), std::lround(rect.height));
}

// A picture's box holds its soft outline and shadow, and two of them may touch there: one lies
// over another when they share more than this share of the screen's height.
constexpr float OverlapShare = 0.02f;

bool Overlap(const ScreenRect& a, const ScreenRect& b, float depth = Slack) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > depth &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > depth;
}

/// A picture's soft edge, as a share of its size: what stands beside it may touch that much.
constexpr float SoftEdgeShare = 0.03f;

/// Whether a picture in the box `picture` lies over the rectangle `rect`: taken as the round
/// shape its box holds (an icon, a star, a button's rounded ends), less its soft edge, so that
/// the empty corners of its box may touch what stands beside it.
bool OverRoundly(const ScreenRect& picture, const ScreenRect& rect) {
  const float a = picture.width / 2 - std::max(Slack, picture.width * SoftEdgeShare);
  const float b = picture.height / 2 - std::max(Slack, picture.height * SoftEdgeShare);
  if (a <= 0 || b <= 0) return false;
  const float cx = picture.x + picture.width / 2, cy = picture.y + picture.height / 2;
  const float nearX = std::clamp(cx, rect.x, rect.x + rect.width);
  const float nearY = std::clamp(cy, rect.y, rect.y + rect.height);
  return std::hypot((nearX - cx) / a, (nearY - cy) / b) < 1;
}

/// A picture that draws something, not a plain hit area. A text's box is wider than its
/// letters, so a text counts by the picture it stands on.
bool Draws(const Engine::GameObject& object) {
  auto* image = object.GetComponent<Engine::Image>();
  return image && image->ActiveAndEnabled() && image->sprite && image->color.a > 0;
}

/// Every object below `object` (itself included) that is active in the scene.
template <typename Visit>
void WalkActive(Engine::GameObject& object, Visit& visit) {
  if (!object.ActiveInHierarchy()) return;
  visit(object);
  for (Engine::GameObject* child : object.Children()) WalkActive(*child, visit);
}

/// A control, or a part of one: what takes a press.
bool InControl(const Engine::GameObject& object) {
  for (const Engine::GameObject* up = &object; up; up = up->Parent())
    if (up->GetComponent<Engine::Button>()) return true;
  return false;
}

/// Inside a list that scrolls, where what lies past the view's edge is meant to be scrolled to.
bool InScrollingList(const Engine::GameObject& object) {
  for (const Engine::GameObject* up = object.Parent(); up; up = up->Parent())
    if (up->GetComponent<Engine::ScrollRect>()) return true;
  return false;
}

/// A sliding strip that rests at one of its ends shows its cards whole: a card cut there by the
/// strip's edge looks broken rather than waiting to be slid in.
bool RestsAtAnEnd(const Engine::ScrollRect& strip) {
  const float position = strip.HorizontalNormalizedPosition();
  return !strip.Dragging() && strip.Velocity() == glm::vec2(0, 0) &&
         (position <= 0.001f || position >= 0.999f);
}

/// Where `label`'s letters (their outline too) stand on screen, inside its box `box`: the box is
/// wider than a short text, and what stands beside the letters may lie over the rest of it.
std::optional<ScreenRect> InkOf(const Engine::Label& label, const ScreenRect& box) {
  const Engine::TextLayout& laidOut = label.Layout();
  const float boxWidth = label.Rect().Size().x;
  if (laidOut.quads.empty() || boxWidth <= 0) return std::nullopt;
  glm::vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  for (const Engine::GlyphQuad& quad : laidOut.quads) {
    low = glm::min(low, glm::vec2(quad.destination.x, quad.destination.y));
    high = glm::max(high, glm::vec2(quad.destination.x + quad.destination.width,
                                    quad.destination.y + quad.destination.height));
  }
  const float scale = box.width / boxWidth;
  return ScreenRect{box.x + low.x * scale, box.y + low.y * scale, (high.x - low.x) * scale,
                    (high.y - low.y) * scale};
}

/// Whether two pictures lie over each other, each taken as the round shape its box holds: a
/// round button beside the rounded end of a long one may come close, not into it.
bool OverEachOther(const ScreenRect& a, const ScreenRect& b) {
  return OverRoundly(a, b) && OverRoundly(b, a);
}

/// The pictures of the controls below `object` (itself included) that are drawn.
std::vector<std::pair<const Engine::GameObject*, ScreenRect>> ControlPictures(
    EngineDriveHost& host, Engine::GameObject& object) {
  std::vector<std::pair<const Engine::GameObject*, ScreenRect>> pictures;
  auto look = [&](Engine::GameObject& part) {
    if (Draws(part) && InControl(part))
      if (auto rect = host.RectOf(part)) pictures.emplace_back(&part, *rect);
  };
  WalkActive(object, look);
  return pictures;
}

/// The pictures below `object` (itself included) that are drawn outside its controls.
std::vector<std::pair<const Engine::GameObject*, ScreenRect>> OtherPictures(
    EngineDriveHost& host, Engine::GameObject& object) {
  std::vector<std::pair<const Engine::GameObject*, ScreenRect>> pictures;
  auto look = [&](Engine::GameObject& part) {
    if (Draws(part) && !InControl(part))
      if (auto rect = host.RectOf(part)) pictures.emplace_back(&part, *rect);
  };
  WalkActive(object, look);
  return pictures;
}

/// Whether a picture in the box `picture` covers the screen point (x, y), less its soft edge.
bool Covers(const ScreenRect& picture, float x, float y) {
  return x > picture.x + Slack && x < picture.x + picture.width - Slack && y > picture.y + Slack &&
         y < picture.y + picture.height - Slack;
}

/// The widget of a heads-up window that `object` belongs to: the part of the window it stands in,
/// or, in a part that is a row of widgets (the counters, the offers and quests, the round
/// buttons), the row's child it stands in. Null for the window itself and for a row's own face.
const Engine::GameObject* WidgetOf(const Engine::GameObject& object,
                                   const Engine::GameObject& root) {
  std::vector<const Engine::GameObject*> path;
  for (const Engine::GameObject* up = &object; up && up != &root; up = up->Parent())
    path.push_back(up);
  if (path.empty() || path.back()->Parent() != &root) return nullptr;
  const Engine::GameObject* part = path.back();
  if (!part->GetComponent<Tarvello::Localization::ReadingDirectionRow>() || InControl(*part))
    return part;
  return path.size() >= 2 ? path[path.size() - 2] : nullptr;
}

/// The smallest size, in canvas units, that an outlined caption or count (on a sticker, a ribbon,
/// under a picture) shrunk to fit its box may take and still read at 4:3, where the canvas is
/// smallest, its outline filling the letters' holes below it: such a caption wants more room,
/// not less type.
constexpr float ReadableSize = 18;
/// The smallest size, in canvas units, that a plain text (running text in ink, with no outline)
/// shrunk to fit its box may take and still read at 4:3: Latin letters keep their shapes down to
/// it, where Arabic letters, joined and told apart by their dots, need more.
constexpr float PlainReadableSize = 16;
constexpr float PlainArabicReadableSize = 18;

/// Whether `text` holds a letter of the Arabic script.
bool HasArabicLetters(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The Arabic blocks and their presentation forms lie in U+0600..U+08FF (two bytes, lead
    // 0xD8..0xE0 A3) and U+FB50..U+FEFF (three bytes, lead 0xEF).
    if (byte >= 0xD8 && byte <= 0xDF) return true;
    if (byte == 0xE0 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA0 &&
        static_cast<unsigned char>(text[i + 1]) <= 0xA3)
      return true;
    if (byte == 0xEF && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xAD &&
        static_cast<unsigned char>(text[i + 1]) <= 0xBB)
      return true;
  }
  return false;
}

/// The smallest size a plain text in the script of `text` reads at.
float PlainReadable(const std::string& text) {
  return HasArabicLetters(text) ? PlainArabicReadableSize : PlainReadableSize;
}
/// The share of its tint a control's picture may lose and still hide what is drawn under it.
constexpr float SeeThrough = 0.9f;
/// Kit nine-slice sprites carry this margin for their outline and shadow, in canvas units.
constexpr float MarginSide = 4, MarginBelow = 14;

/// The visible box, in screen pixels, of a picture with round ends (a sticker, a round badge
/// stretched sideways), whose ends curve over half its height; none for a picture with square or
/// slightly rounded corners.
std::optional<ScreenRect> RoundEndedBox(const Engine::GameObject& object, const ScreenRect& rect) {
  auto* image = object.GetComponent<Engine::Image>();
  auto* transform = object.GetComponent<Engine::RectTransform>();
  if (!image || !transform || !image->sprite || transform->Size().y <= 0) return std::nullopt;
  const glm::vec2 size = image->sprite.size;
  if (image->type == Engine::Image::Type::Simple && !image->preserveAspect &&
      std::abs(size.x - size.y) < size.y * 0.1f && rect.width > rect.height * 1.2f &&
      image->sprite.border.Empty())
    return rect;
  if (image->type != Engine::Image::Type::Sliced) return std::nullopt;
  const Engine::SpriteBorder& border = image->sprite.border;
  const float visibleHeight = size.y - MarginSide - MarginBelow;
  if (visibleHeight <= 0 || border.left - MarginSide < visibleHeight / 2 - 1 ||
      border.right - MarginSide < visibleHeight / 2 - 1)
    return std::nullopt;
  const float scale = rect.height / transform->Size().y;
  return ScreenRect{rect.x + MarginSide * scale, rect.y + MarginSide * scale,
                    rect.width - 2 * MarginSide * scale,
                    rect.height - (MarginSide + MarginBelow) * scale};
}

/// Where a picture's sprite is drawn inside its box `rect`: the whole box, or, for a picture that
/// keeps its sprite's aspect, the largest box of that aspect centred in it.
ScreenRect DrawnRect(const Engine::GameObject& object, const ScreenRect& rect) {
  auto* image = object.GetComponent<Engine::Image>();
  if (!image || !image->preserveAspect || !image->sprite || rect.width <= 0 || rect.height <= 0)
    return rect;
  const float aspect = image->sprite.size.x / image->sprite.size.y;
  if (rect.width / rect.height > aspect) {
    const float width = rect.height * aspect;
    return ScreenRect{rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
  }
  const float height = rect.width / aspect;
  return ScreenRect{rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

/// The drawn opacity of a picture: its colour's times its control's tint.
float Opacity(const Engine::GameObject& object) {
  auto* image = object.GetComponent<Engine::Image>();
  return image ? image->color.a * image->Tint().a : 1;
}

/// How much of the screen behind it a window darkens with the pictures over the whole screen
/// drawn before its frame (its backdrop), or with its backdrop where it has no frame (the busy
/// window's), as they are drawn now or, with `alone`, as the window draws them standing alone,
/// with no dimming window over it.
float DarknessBehind(EngineDriveHost& host, const Tarvello::UI::Window& window, bool alone) {
  if (!window.HasObject() || !window.Object().ActiveInHierarchy()) return 0;
  const Engine::GameObject* frame = window.Object().FindChild("Frame");
  const ScreenRect screen = host.Screen();
  float through = 1;
  for (Engine::GameObject* part : window.Object().Children()) {
    if (part == frame) break;
    if (!frame && !part->GetComponent<Tarvello::UI::WindowBackdrop>()) continue;
    auto* image = part->GetComponent<Engine::Image>();
    if (!part->ActiveInHierarchy() || !image || !image->ActiveAndEnabled() || !image->sprite)
      continue;
    const auto rect = host.RectOf(*part, false);
    if (!rect || !Inside(screen, *rect)) continue;
    auto* backdrop = part->GetComponent<Tarvello::UI::WindowBackdrop>();
    const float opacity = alone && backdrop ? backdrop->MadeOpacity() : image->color.a;
    through *= 1 - opacity * image->Tint().a * Engine::CanvasGroup::AlphaAt(*part);
  }
  return 1 - through;
}

/// How much a dim of the platform's own over every window darkens what lies under it.
float OverWindowsOpacity(const Tarvello::UI::WindowBackdrop& backdrop) {
  auto* image = backdrop.Object().GetComponent<Engine::Image>();
  if (!image || !image->ActiveAndEnabled()) return 0;
  return image->color.a * image->Tint().a * Engine::CanvasGroup::AlphaAt(backdrop.Object());
}

}  // namespace

/// The size `label` takes with its text and settings as they are now, in canvas units: what it
/// was last drawn at may be older than a change of its settings.
float FittedNow(const Engine::Label& label) {
  label.Layout();
  return label.FittedSize();
}

/// Why the title `label` over the ribbon face `face` is not at the size of every other window's
/// title, or nothing: its words take a size other than the one the face's room gives them.
std::optional<std::string> TitleSizeFault(const Engine::Label& label,
                                          const Engine::GameObject& face) {
  Engine::FontLibrary* fonts = label.Manager().Fonts();
  auto* faceRect = face.GetComponent<Engine::RectTransform>();
  if (!fonts || !faceRect) return std::nullopt;
  Engine::TextSettings settings = label.settings;
  settings.autoSize = true;
  settings.maxSize = TitleSize;
  const glm::vec2 room{faceRect->Size().x - RibbonEnds, faceRect->Size().y};
  const float size = Engine::LayoutText(*fonts, label.Text(), settings, room).fittedSize;
  const float fitted = FittedNow(label);
  if (std::abs(fitted - size) <= TitleSizeSlack) return std::nullopt;
  return fmt::format("is set at {} where its ribbon gives it {}", std::lround(fitted),
                     std::lround(size));
}

/// The label of `object` where it is drawn with words: a switch's, a button's or a card's.
const Engine::Label* ShownWords(const Engine::GameObject* object) {
  auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
  return label && label->ActiveAndEnabled() && !label->Text().empty() ? label : nullptr;
}

/// How two texts that should read at one size stand apart: the larger first.
std::string SizesApart(const Engine::Label& high, float highSize, const Engine::Label& low,
                       float lowSize) {
  return fmt::format("\"{}\" at {} and \"{}\" at {}", high.Text(), std::lround(highSize),
                     low.Text(), std::lround(lowSize));
}

/// Why the texts `words` (each with its fitted size) do not read at one size, or nothing.
std::optional<std::string> RowSizesApart(
    const std::vector<std::pair<const Engine::Label*, float>>& words) {
  if (words.size() < 2) return std::nullopt;
  auto [low, high] = std::minmax_element(
      words.begin(), words.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (high->second - low->second <= TitleSizeSlack) return std::nullopt;
  return SizesApart(*high->first, high->second, *low->first, low->second);
}

/// Why the switches of the row `row` do not read as one row, or nothing: their words, side by
/// side, are set at different sizes (a longer word shrinks, and its pair with it).
std::optional<std::string> SwitchWordsApart(const Engine::GameObject& row) {
  std::vector<std::pair<const Engine::Label*, float>> words;
  for (const Engine::GameObject* child : row.Children()) {
    if (!child->ActiveInHierarchy() || !child->GetComponentInChildren<Engine::Toggle>()) continue;
    if (const Engine::Label* label = ShownWords(child->FindChild("Word")))
      words.emplace_back(label, FittedNow(*label));
  }
  return RowSizesApart(words);
}

/// Why the cards of the sideways strip whose content is `row` do not read as one row, or
/// nothing: the names over the cards that each sell one thing with their own button (a card's
/// title, or the name in its body where the title is empty) are set at different sizes, a long
/// name shrunk alone beside names at full size.
std::optional<std::string> CardNamesApart(const Engine::GameObject& row) {
  std::vector<std::pair<const Engine::Label*, float>> names;
  for (const Engine::GameObject* card : row.Children()) {
    if (!card->ActiveInHierarchy() || !card->FindChild("Body/Buy")) continue;
    const Engine::Label* name = ShownWords(card->FindChild("Title"));
    if (!name) name = ShownWords(card->FindChild("Body/Name"));
    if (name) names.emplace_back(name, FittedNow(*name));
  }
  return RowSizesApart(names);
}

/// Why the word buttons among the children of `parent` that stand side by side in one row (the
/// failed level's two answers) do not read as one row, or nothing: their words are set at
/// different sizes (a longer word shrinks, and its neighbour should with it).
std::optional<std::string> ButtonWordsApart(EngineDriveHost& host,
                                            const Engine::GameObject& parent) {
  struct Word {
    const Engine::Label* label;
    float size;
    ScreenRect button;
  };
  std::vector<Word> words;
  for (const Engine::GameObject* child : parent.Children()) {
    auto* button = child->GetComponent<Engine::Button>();
    if (!child->ActiveInHierarchy() || !button || !button->ActiveAndEnabled()) continue;
    const Engine::Label* label = ShownWords(child->FindChild("Word"));
    const auto rect = host.RectOf(*child, false);
    if (label && rect) words.push_back({label, FittedNow(*label), *rect});
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const ScreenRect& a = words[i].button;
      const ScreenRect& b = words[j].button;
      const bool oneRow = std::abs((a.y + a.height / 2) - (b.y + b.height / 2)) <= Slack &&
                          std::abs(a.height - b.height) <= Slack;
      if (!oneRow || std::abs(words[i].size - words[j].size) <= TitleSizeSlack) continue;
      const Word& high = words[i].size > words[j].size ? words[i] : words[j];
      const Word& low = words[i].size > words[j].size ? words[j] : words[i];
      return SizesApart(*high.label, high.size, *low.label, low.size);
    }
  return std::nullopt;
}

std::string CheckScreenFit(EngineDriveHost& host, std::ostream& output) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) return "there are no windows yet";
  const ScreenRect screen = host.Screen();
  int faults = 0;
  auto fault = [&](const std::string& what) {
    output << "not whole: " << what << '\n';
    ++faults;
  };
  const std::vector<Tarvello::UI::Window*> windows = ui->GetWindows();
  // The first drawing of a shown heads-up window, among those below `under` (all of it with
  // none) and, with `controlsOnly`, those of its controls, that overlaps `rect`; a lesson's
  // dimming, over the whole screen, is meant to.
  auto hudDrawingOver = [&](Tarvello::UI::Window& hud, const ScreenRect& rect,
                            const std::vector<std::string>& under, bool controlsOnly = false) {
    std::string found;
    auto look = [&](Engine::GameObject& object) {
      if (!found.empty() || !Draws(object) || (controlsOnly && !InControl(object))) return;
      if (auto drawn = host.RectOf(object);
          drawn && Overlap(*drawn, rect, screen.height * OverlapShare) && !Inside(screen, *drawn))
        found = object.Path();
    };
    if (under.empty()) WalkActive(hud.Object(), look);
    for (const std::string& name : under)
      if (Engine::GameObject* part = hud.Object().FindChild(name)) WalkActive(*part, look);
    return found;
  };
  auto huds = [&] {
    std::vector<Tarvello::UI::Window*> shown;
    for (Tarvello::UI::Window* hud : windows)
      if (dynamic_cast<Tarvello::UI::HudWindow*>(hud) && hud->HasObject() && hud->IsVisible())
        shown.push_back(hud);
    return shown;
  }();
  // A control of a heads-up window drawn over a standard window's button takes the press meant
  // for it; rewards in flight pass over, and the heads-up windows over the modal ones (a lesson)
  // pass over those on purpose.
  auto coveredByHud = [&](const Tarvello::UI::Window& window, const Engine::GameObject& part) {
    if (!dynamic_cast<const Tarvello::UI::StandardWindow*>(&window)) return;
    const auto rect = host.RectOf(part);
    if (!rect) return;
    for (Tarvello::UI::Window* hud : huds)
      if (hud->RenderLayer() > window.RenderLayer())
        if (std::string cover = hudDrawingOver(*hud, *rect, {}, true); !cover.empty())
          fault(fmt::format("{} is covered by {}", part.Path(), cover));
  };
  // The counters along the top of the screen stay readable, dimmed, beside the standard
  // windows, and a window's title stays readable beside them: neither lies over the other. A
  // modal window stands over everything below it, counters and all.
  auto clearOfCounters = [&](const Tarvello::UI::Window& window, const Engine::GameObject& ribbon) {
    if (dynamic_cast<const Tarvello::UI::HudWindow*>(&window) ||
        dynamic_cast<const Tarvello::UI::ModalWindow*>(&window))
      return;
    const auto rect = host.RectOf(ribbon);
    if (!rect) return;
    for (Tarvello::UI::Window* hud : huds)
      if (std::string counter = hudDrawingOver(*hud, *rect, {"TopBar", "Progress"});
          !counter.empty())
        fault(fmt::format("{} and the counter {} lie over each other", ribbon.Path(), counter));
  };
  // The shop sells what the counters count, so they stay in view above it, dimmed as it is
  // modal: no part of its frame, ribbon or corner plates lies over one of them.
  auto keepsCountersInView = [&](const Tarvello::UI::Window& window, Engine::GameObject& frame) {
    if (window.Key() != ShopKey) return;
    auto look = [&](Engine::GameObject& part) {
      if (!Draws(part)) return;
      const auto rect = host.RectOf(part);
      if (!rect) return;
      for (Tarvello::UI::Window* hud : huds)
        if (std::string counter = hudDrawingOver(*hud, *rect, {"TopBar", "Progress"});
            !counter.empty())
          fault(fmt::format("{} lies over the counter {}", part.Path(), counter));
    };
    for (Engine::GameObject* part : frame.Children())
      if (part->Name() != "Body") WalkActive(*part, look);
    if (Engine::GameObject* body = frame.FindChild("Body"))
      for (Engine::GameObject* part : body->Children())
        if (OnACorner(*part, *body)) WalkActive(*part, look);
  };
  // The widgets of a heads-up row stand side by side in either reading direction: a control of
  // one drawn over a control of the next takes the presses meant for it and hides its edge, and
  // in a row of widgets that each have controls of their own (the counters), a picture of one (a
  // counter's icon) over a control of another hides that control in part. A row of the parts of
  // one widget (a counter's pill, icon and plus) lays them over each other on purpose.
  auto rowApart = [&](Engine::GameObject& row) {
    std::vector<std::vector<std::pair<const Engine::GameObject*, ScreenRect>>> widgets, faces;
    bool eachWithControls = true;
    for (Engine::GameObject* child : row.Children())
      if (child->ActiveInHierarchy()) {
        widgets.push_back(ControlPictures(host, *child));
        faces.push_back(OtherPictures(host, *child));
        eachWithControls = eachWithControls && !widgets.back().empty();
      }
    if (!eachWithControls)
      for (auto& pictures : faces) pictures.clear();
    for (std::size_t i = 0; i < widgets.size(); ++i)
      for (std::size_t j = 0; j < widgets.size(); ++j) {
        if (i == j) continue;
        if (i < j)
          for (const auto& [one, oneRect] : widgets[i])
            for (const auto& [other, otherRect] : widgets[j])
              if (OverEachOther(oneRect, otherRect))
                fault(fmt::format("{} and {} of one row lie over each other: {} and {}",
                                  one->Path(), other->Path(), Describe(oneRect),
                                  Describe(otherRect)));
        for (const auto& [face, faceRect] : faces[i])
          for (const auto& [other, otherRect] : widgets[j])
            if (OverEachOther(faceRect, otherRect))
              fault(fmt::format("{} of one row lies over {} of another: {} and {}", face->Path(),
                                other->Path(), Describe(faceRect), Describe(otherRect)));
      }
  };
  // What one widget of a heads-up window opens over the others (the day's quest card) is drawn
  // above them and leaves them whole: no picture of it over the middle of a control of another
  // widget, and no text of another widget drawn through it. A text under a later picture is found
  // below, as in every window.
  auto widgetsApart = [&](Engine::GameObject& root) {
    struct Drawn {
      const Engine::GameObject* object;
      const Engine::GameObject* widget;
      ScreenRect rect;
    };
    std::vector<Drawn> pictures, controls;
    auto look = [&](Engine::GameObject& object) {
      const Engine::GameObject* widget = WidgetOf(object, root);
      if (!widget) return;
      if (auto* label = object.GetComponent<Engine::Label>();
          label && label->ActiveAndEnabled() && !label->Text().empty())
        if (auto box = host.RectOf(object, false); box && host.RectOf(object))
          if (auto ink = InkOf(*label, *box))
            for (const auto* drawn : {&pictures, &controls})
              for (const Drawn& picture : *drawn)
                if (picture.widget != widget && OverRoundly(picture.rect, *ink))
                  fault(fmt::format("{} is drawn over {} of another widget: its letters {} over {}",
                                    object.Path(), picture.object->Path(), Describe(*ink),
                                    Describe(picture.rect)));
      if (!Draws(object)) return;
      const auto rect = host.RectOf(object);
      // A dimming over the whole screen (a lesson's) is meant to lie under what it shows.
      if (!rect || Inside(screen, *rect)) return;
      (InControl(object) ? controls : pictures).push_back({&object, widget, *rect});
    };
    WalkActive(root, look);
    for (const Drawn& picture : pictures)
      for (const Drawn& control : controls)
        if (picture.widget != control.widget &&
            Covers(picture.rect, control.rect.x + control.rect.width / 2,
                   control.rect.y + control.rect.height / 2))
          fault(fmt::format("{} lies over {} of another widget: {} and {}", picture.object->Path(),
                            control.object->Path(), Describe(picture.rect),
                            Describe(control.rect)));
  };
  // A framed window the player looks at dims the screen behind its frame, and a press beside
  // the frame stops there: it reaches no building of the map or button of the heads-up
  // windows under it. What is drawn over the window (a window shown over it, a lesson) may take
  // the press.
  auto windowOf = [&](const Engine::GameObject& object) -> const Tarvello::UI::Window* {
    for (const Tarvello::UI::Window* window : windows)
      if (window && window->HasObject() &&
          (&object == &window->Object() || object.IsChildOf(window->Object())))
        return window;
    return nullptr;
  };
  auto dimsBehind = [&](const Tarvello::UI::Window& window, const Engine::GameObject& frame) {
    if (!dynamic_cast<const Tarvello::UI::FocusableWindow*>(&window)) return;
    const Engine::GameObject& root = window.Object();
    // Its own backdrop dims the screen, or that of a dimming window drawn over it stands for both.
    float through = 1;
    if (const Tarvello::UI::Hierarchy* hierarchy = window.ParentHierarchy()) {
      bool above = false;
      for (Tarvello::UI::Window* other : hierarchy->VisibleWindows()) {
        above = above || other == &window;
        if (above && other) through *= 1 - DarknessBehind(host, *other, false);
      }
    } else {
      through = 1 - DarknessBehind(host, window, false);
    }
    // A dim of the platform's own over every window (the payment sheet's) stands for its own
    // too, and takes the presses beside its frame.
    std::vector<const Engine::GameObject*> sheets;
    for (const Tarvello::UI::WindowBackdrop* backdrop :
         Tarvello::UI::WindowBackdrop::ShownOverWindows())
      if (backdrop->Object().ActiveInHierarchy()) {
        through *= 1 - OverWindowsOpacity(*backdrop);
        sheets.push_back(backdrop->Object().Parent() ? backdrop->Object().Parent()
                                                     : &backdrop->Object());
      }
    if (1 - through < DimAlpha)
      fault(fmt::format("{} leaves the screen behind its frame bright", root.Path()));
    const auto frameRect = host.RectOf(frame, false);
    for (float across : BesideShares)
      for (float down : BesideShares) {
        const float x = screen.x + screen.width * across, y = screen.y + screen.height * down;
        if (frameRect && Covers(*frameRect, x, y)) continue;
        Engine::GameObject* hit = host.TopmostAt(x, y);
        const Tarvello::UI::Window* owner = hit ? windowOf(*hit) : nullptr;
        if (owner == &window) continue;
        if (hit && std::any_of(sheets.begin(), sheets.end(), [&](const Engine::GameObject* sheet) {
              return hit == sheet || hit->IsChildOf(*sheet);
            }))
          continue;
        if (owner && (owner->RenderLayer() > window.RenderLayer() ||
                      (owner->RenderLayer() == window.RenderLayer() &&
                       owner->RenderOffset() > window.RenderOffset())))
          continue;
        fault(fmt::format("a press at {} {} beside {} reaches {}", std::lround(x), std::lround(y),
                          root.Path(), hit ? hit->Path() : std::string("the screen behind")));
      }
  };
  for (Tarvello::UI::Window* window : windows) {
    if (!window || !window->HasObject() || !window->IsVisible() || window->IsInTransition())
      continue;
    Engine::GameObject& root = window->Object();
    if (dynamic_cast<Tarvello::UI::HudWindow*>(window) && root.ActiveInHierarchy()) {
      auto eachRow = [&](Engine::GameObject& object) {
        // A row inside one control lays out that control's own face, icon and word.
        if (object.GetComponent<Tarvello::Localization::ReadingDirectionRow>() &&
            !InControl(object))
          rowApart(object);
      };
      WalkActive(root, eachRow);
      widgetsApart(root);
    }
    if (!root.ActiveInHierarchy()) continue;
    Engine::GameObject* frame = root.FindChild("Frame");
    std::optional<ScreenRect> frameRect = frame ? host.RectOf(*frame, false) : std::nullopt;
    if (frameRect && !Inside(*frameRect, screen))
      fault(fmt::format("{} runs off the screen: {}", frame->Path(), Describe(*frameRect)));
    if (frame) keepsCountersInView(*window, *frame);
    if (frame) dimsBehind(*window, *frame);
    Engine::GameObject* ribbon = frame ? frame->FindChild("Ribbon") : nullptr;
    if (ribbon) clearOfCounters(*window, *ribbon);
    Engine::GameObject* face = ribbon ? ribbon->FindChild("Face") : nullptr;
    std::optional<ScreenRect> faceRect = face ? host.RectOf(*face, false) : std::nullopt;
    // The frame's inside, less its border.
    Engine::GameObject* body = frame ? frame->FindChild("Body") : nullptr;
    std::optional<ScreenRect> bodyRect = body ? host.RectOf(*body, false) : std::nullopt;
    // The texts met so far, with where their letters stand: the window draws its parts in
    // this order, so a picture met later is drawn over them.
    std::vector<std::pair<const Engine::GameObject*, ScreenRect>> texts;
    // The pictures met so far: a text or a control's picture met later is drawn over them.
    std::vector<std::pair<const Engine::GameObject*, ScreenRect>> drawn;
    auto visit = [&](Engine::GameObject& object) {
      // Pictures of one sprite side by side in a framed window (a level's stars, a row of marks)
      // stand apart: one over the next reads as a smudge rather than as a count. Rewards in
      // flight, which have no frame, pass over each other.
      std::vector<std::pair<const Engine::GameObject*, ScreenRect>> alike;
      for (Engine::GameObject* child : object.Children())
        if (frame && child->ActiveInHierarchy() && Draws(*child))
          if (auto rect = host.RectOf(*child)) alike.emplace_back(child, *rect);
      for (std::size_t i = 0; i < alike.size(); ++i)
        for (std::size_t j = i + 1; j < alike.size(); ++j)
          if (alike[i].first->GetComponent<Engine::Image>()->sprite.name ==
                  alike[j].first->GetComponent<Engine::Image>()->sprite.name &&
              OverEachOther(alike[i].second, alike[j].second))
            fault(fmt::format("{} and {}, alike, lie over each other: {} and {}",
                              alike[i].first->Path(), alike[j].first->Path(),
                              Describe(alike[i].second), Describe(alike[j].second)));
      // A picture of the window drawn over the letters of one of its texts hides them: a
      // count under the next row's icon, a line under a button.
      if (Draws(object))
        if (auto rect = host.RectOf(object))
          for (const auto& [text, ink] : texts)
            if (!object.IsChildOf(*text) && OverRoundly(*rect, ink))
              fault(fmt::format("{} is covered by {}: its letters {} under {}", text->Path(),
                                object.Path(), Describe(ink), Describe(*rect)));
      // A control's picture faded by its state (a locked level) lets what lies under it show
      // through: a road crossing it runs over its face. What is larger than it both ways (a
      // frame, a well) is the ground it stands on, near its edge or not.
      if (frame && Draws(object) && InControl(object) && Opacity(object) < SeeThrough)
        if (auto rect = host.RectOf(object))
          for (const auto& [under, underRect] : drawn)
            if (!object.IsChildOf(*under) && !under->IsChildOf(object) &&
                (underRect.width < rect->width || underRect.height < rect->height) &&
                OverRoundly(*rect, underRect))
              fault(fmt::format("{} shows {} through its face, drawn at {}%: {} over {}",
                                object.Path(), under->Path(), std::lround(Opacity(object) * 100),
                                Describe(*rect), Describe(underRect)));
      if (frame && Draws(object))
        if (auto rect = host.RectOf(object)) drawn.emplace_back(&object, DrawnRect(object, *rect));
      // The words of a row of switches (sound and music) read at one size.
      if (object.GetComponent<Tarvello::Localization::ReadingDirectionRow>())
        if (auto apart = SwitchWordsApart(object))
          fault(
              fmt::format("the switches of {} read at different sizes: {}", object.Path(), *apart));
      // Word buttons side by side (a window's answers) read at one size.
      if (frame)
        if (auto apart = ButtonWordsApart(host, object))
          fault(
              fmt::format("the buttons of {} read at different sizes: {}", object.Path(), *apart));
      // A button of the window stays inside its frame, on the inner half of the border at
      // most; what sits on a corner is left alone, and a list's buttons scroll past its view.
      if (frameRect && bodyRect && object.IsChildOf(*body) && !OnACorner(object, *body) &&
          !InScrollingList(object))
        if (auto* button = object.GetComponent<Engine::Button>();
            button && button->ActiveAndEnabled())
          if (auto rect = host.RectOf(object); rect && !OnInnerBorder(*rect, *bodyRect, *frameRect))
            fault(fmt::format("{} stands on the outer edge of its window's frame {}: {}",
                              object.Path(), Describe(*frameRect), Describe(*rect)));
      if (auto* strip = object.GetComponent<Engine::ScrollRect>();
          strip && strip->ActiveAndEnabled() && strip->horizontal && !strip->vertical &&
          strip->content && RestsAtAnEnd(*strip)) {
        if (auto apart = CardNamesApart(strip->content->Object()))
          fault(fmt::format("the cards of {} are named at different sizes: {}", object.Path(),
                            *apart));
        const Engine::GameObject& view = strip->viewport ? strip->viewport->Object() : object;
        if (auto shown = host.RectOf(view, false))
          for (Engine::GameObject* card : strip->content->Object().Children()) {
            const auto rect = host.RectOf(*card, false);
            if (rect && Overlap(*rect, *shown) && !Inside(*rect, *shown))
              fault(fmt::format("{} is cut by the edge of its strip: {} in {}", card->Path(),
                                Describe(*rect), Describe(*shown)));
          }
      }
      // A button that runs off the screen, or lies under a heads-up window, is half hidden
      // and takes only part of the presses meant for it.
      if (auto* button = object.GetComponent<Engine::Button>();
          button && button->ActiveAndEnabled() && !InScrollingList(object)) {
        coveredByHud(*window, object);
        if (auto rect = host.RectOf(object, false); rect && !Inside(*rect, screen))
          fault(fmt::format("{} runs off the screen: {}", object.Path(), Describe(*rect)));
      }
      if (IsCloseButton(object)) {
        // A part of its own window over the button's middle takes the press meant for it; a
        // window shown over this one is meant to.
        if (auto rect = host.RectOf(object)) {
          Engine::GameObject* cover =
              host.TopmostAt(rect->x + rect->width / 2, rect->y + rect->height / 2);
          if (cover && cover != &object && !cover->IsChildOf(object) && !object.IsChildOf(*cover) &&
              cover->IsChildOf(root))
            fault(fmt::format("{} is covered by {}", object.Path(), cover->Path()));
        }
      }
      auto* label = object.GetComponent<Engine::Label>();
      if (!label || !label->ActiveAndEnabled() || label->Text().empty()) return;
      if (!host.RectOf(object)) return;  // not drawn: hidden by its group or its colour
      if (auto box = host.RectOf(object, false))
        if (auto ink = InkOf(*label, *box)) {
          texts.emplace_back(&object, *ink);
          // A text stands on the picture that holds it whole (its card, its button, its
          // sticker); one that runs onto a picture beside it (a pack's art) is muddled with it,
          // unless a picture drawn after that one holds the text whole and covers it there. On
          // a picture with round ends its letters keep off the ends. A text a list's view cuts
          // is scrolled past, not laid out wrong.
          const auto clipped = host.RectOf(object);
          const bool cut = clipped && (std::abs(clipped->width - box->width) > 1 ||
                                       std::abs(clipped->height - box->height) > 1);
          for (std::size_t i = 0; i < drawn.size() && !cut; ++i) {
            const auto& [picture, pictureRect] = drawn[i];
            auto* image = picture->GetComponent<Engine::Image>();
            // A glow or rays fade to nothing at their edge: a text on their fringe stands clear.
            if (image->sprite.name == "ui/glow" || image->sprite.name == "ui/rays" ||
                Inside(screen, pictureRect))
              continue;
            if (Inside(*ink, pictureRect)) {
              if (auto round = RoundEndedBox(*picture, pictureRect)) {
                // The letters keep half the ends' radius inside each end, as a word button's
                // inset word box keeps them.
                const float inset = (*round).height / 4 - Slack;
                if (ink->x < (*round).x + inset ||
                    ink->x + ink->width > (*round).x + (*round).width - inset)
                  fault(fmt::format("{} runs onto the round ends of {}: its letters {} in {}",
                                    object.Path(), picture->Path(), Describe(*ink),
                                    Describe((*round))));
              }
              continue;
            }
            if (object.IsChildOf(*picture) || !OverRoundly(pictureRect, *ink)) continue;
            bool standsAbove = false;
            for (std::size_t j = i + 1; j < drawn.size() && !standsAbove; ++j)
              standsAbove = Inside(*ink, drawn[j].second);
            if (!standsAbove)
              fault(fmt::format("{} is drawn over {}: its letters {} on {}", object.Path(),
                                picture->Path(), Describe(*ink), Describe(pictureRect)));
          }
        }
      // A text whose middle lies on the ribbon's face is the window's title.
      if (faceRect)
        if (auto box = host.RectOf(object, false);
            box && Covers(*faceRect, box->x + box->width / 2, box->y + box->height / 2))
          if (auto size = TitleSizeFault(*label, *face))
            fault(fmt::format("the title {} {}: \"{}\"", object.Path(), *size, label->Text()));
      const Engine::TextLayout& laidOut = label->Layout();
      const float boxWidth = label->Rect().Size().x;
      if (label->settings.autoSize && label->settings.outlineWidth > 0 &&
          laidOut.fittedSize < ReadableSize && laidOut.fittedSize < label->settings.maxSize)
        fault(fmt::format("{} shrinks to {} to fit its box, too small to read: \"{}\"",
                          object.Path(), std::lround(laidOut.fittedSize), label->Text()));
      if (label->settings.autoSize && label->settings.outlineWidth <= 0 &&
          laidOut.fittedSize < PlainReadable(label->Text()) &&
          laidOut.fittedSize < label->settings.maxSize)
        fault(
            fmt::format("{} shrinks to {} to fit its box, too small to read in plain letters: "
                        "\"{}\"",
                        object.Path(), std::lround(laidOut.fittedSize), label->Text()));
      if (laidOut.truncated)
        fault(fmt::format("{} is cut short: \"{}\"", object.Path(), label->Text()));
      else if (laidOut.size.x > boxWidth + std::max(Slack, boxWidth * TextSlack))
        fault(fmt::format("{} runs out of its box, {} wide for {}: \"{}\"", object.Path(),
                          std::lround(laidOut.size.x), std::lround(boxWidth), label->Text()));
    };
    WalkActive(root, visit);
  }
  // Windows stacked over each other dim what lies behind them about as one of them does alone:
  // one more dim a window leaves the screen behind a popup over two windows near black.
  std::vector<std::string> dimming;
  float through = 1, darkestAlone = 0;
  bool moving = false;
  for (Tarvello::UI::Window* window : windows) {
    if (!window || !window->HasObject() || (!window->IsVisible() && !window->IsInTransition()))
      continue;
    moving = moving || window->IsInTransition();
    const float alone = DarknessBehind(host, *window, true);
    if (alone <= 0) continue;
    dimming.push_back(window->Object().Path());
    darkestAlone = std::max(darkestAlone, alone);
    through *= 1 - DarknessBehind(host, *window, false);
  }
  // A dim of the platform's own over every window (the payment sheet's) stacks on theirs.
  for (const Tarvello::UI::WindowBackdrop* backdrop :
       Tarvello::UI::WindowBackdrop::ShownOverWindows()) {
    const Engine::GameObject& part = backdrop->Object();
    const float opacity = part.ActiveInHierarchy() ? OverWindowsOpacity(*backdrop) : 0;
    if (opacity <= 0) continue;
    dimming.push_back(part.Path());
    darkestAlone = std::max(darkestAlone, opacity);
    through *= 1 - opacity;
  }
  if (!moving && dimming.size() > 1 && 1 - through > darkestAlone + StackedDimSlack)
    fault(
        fmt::format("the windows {}, stacked, dim the screen behind them to {}% where one of "
                    "them alone dims it to {}%",
                    fmt::join(dimming, ", "), std::lround((1 - through) * 100),
                    std::lround(darkestAlone * 100)));
  if (faults == 0) return {};
  return fmt::format("fit: {} thing{} of the windows on screen {} not whole", faults,
                     faults == 1 ? "" : "s", faults == 1 ? "is" : "are");
}

}  // namespace Drive
