#include "drive/LessonMarks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "drive/EngineDriveHost.h"
#include "drive/OrderBubbles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/TutorialsConfig.h"
#include "game/modules/Modules.h"
#include "game/tutorial/BubblePlacement.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/tutorial/SpecificTutorialBase.h"
#include "game/tutorial/UITutorialForceClickHUD.h"

namespace Drive {

namespace {

/// The ring's bright line, the mark players see, as the overlay draws it.
constexpr float BrightLine = Simmerak::Tutorial::RingBrightLine;
/// The inner edge of the ring's bright line: the line is a band, from here out to `BrightLine`.
constexpr float BrightInner = 26.0f / 40;
/// How far a target may stand out of a ring's picture, as a share of its own size.
constexpr float CoverSlack = 0.1f;
/// How far a ring round a part of its target (a tray's first doughnut) may stand out of the
/// target, as a share of the target's size.
constexpr float PartSlack = 0.25f;
/// How much of a ring's bright line may lie past the screen's edge, as a share of its reach from
/// the centre.
constexpr float EdgeCutShare = 0.5f;
/// How much further than the least ring round what it takes in a ring may run off the screen, in
/// window pixels: the room a ring keeps round what it takes in and off the controls beside it.
constexpr float EdgeSlack = 14;
/// How near the ring's line the tail's tip must end, in window pixels.
constexpr float TipSlack = 3;

/// A ring: an ellipse of half-axes `a` and `b`, or with a `corner` radius a rounded rectangle of
/// that half-size, its corners quarter rounds (the picture drawn in nine slices).
struct Ellipse {
  float x = 0, y = 0, a = 0, b = 0, corner = 0;
  /// 1 on the line, less inside.
  float Measure(float px, float py) const {
    if (a <= 0 || b <= 0) return 1e9f;
    if (corner <= 0) return std::hypot((px - x) / a, (py - y) / b);
    const float dx = std::max(0.0f, std::abs(px - x) - std::max(0.0f, a - corner));
    const float dy = std::max(0.0f, std::abs(py - y) - std::max(0.0f, b - corner));
    return std::hypot(dx, dy) / corner;
  }
  /// So many window pixels as a share of the measure near the line.
  float Share(float pixels) const {
    return pixels / std::max(1.0f, corner > 0 ? corner : std::min(a, b));
  }
};

/// A drawn ring: its centre and its picture's half-size, in window pixels, uncut by the screen.
std::optional<Ellipse> RingOnScreen(EngineDriveHost& host, const Engine::RectTransform* ring) {
  if (!ring || !ring->Object().ActiveInHierarchy()) return std::nullopt;
  const std::optional<ScreenRect> rect = host.RectOf(ring->Object(), false);
  if (!rect) return std::nullopt;
  Ellipse drawn{rect->x + rect->width / 2, rect->y + rect->height / 2, rect->width / 2,
                rect->height / 2};
  // A ring drawn in nine slices has corners as large as its picture's slice border.
  const Engine::Image* picture = ring->Object().GetComponent<Engine::Image>();
  if (picture && picture->type == Engine::Image::Type::Sliced && !picture->sprite.border.Empty() &&
      picture->sprite.size.x > 0 && ring->SizeDelta().x > 0)
    drawn.corner = picture->sprite.border.left * picture->NativeSize().x / picture->sprite.size.x *
                   rect->width / ring->SizeDelta().x;
  return drawn;
}

/// Another line of the ring's picture, `share` of its half-size out: a rounded ring's straight
/// sides keep their length and its corners' radius scales.
Ellipse Scaled(Ellipse ring, float share) {
  if (ring.corner > 0) {
    ring.a -= (1 - share) * ring.corner;
    ring.b -= (1 - share) * ring.corner;
    ring.corner *= share;
    return ring;
  }
  ring.a *= share;
  ring.b *= share;
  return ring;
}

std::string Describe(const char* name, const std::optional<ScreenRect>& rect) {
  if (!rect) return fmt::format(" {}=none", name);
  return fmt::format(" {}={:.0f},{:.0f},{:.0f},{:.0f}", name, rect->x, rect->y, rect->width,
                     rect->height);
}

/// The running lesson's step as its announcement names it ("FirstTutorial_2"), or "none" once
/// the lesson has let go of the overlay it leaves on screen.
std::string StepName() {
  Simmerak::Tutorial::ITutorialModule* tutorials = Simmerak::Modules::Modules::Tutorial();
  const Simmerak::Tutorial::SpecificTutorialBase* current =
      tutorials ? tutorials->GetCurrentTutorial() : nullptr;
  if (!current) return "none";
  return fmt::format("{}_{}", Simmerak::Data::TutorialTypeName(tutorials->GetCurrentTutorialType()),
                     current->CurrentStep() + 1);
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Whether the line from `from` through `to`, run on past it, crosses the rectangle.
bool RayCrosses(float fromX, float fromY, float toX, float toY, const ScreenRect& rect) {
  const float dx = toX - fromX, dy = toY - fromY;
  float low = 0, high = 1e9f;
  auto clip = [&](float start, float step, float min, float max) {
    if (std::abs(step) < 1e-6f) return start >= min && start <= max;
    float t0 = (min - start) / step, t1 = (max - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
    return low <= high;
  };
  return clip(fromX, dx, rect.x, rect.x + rect.width) &&
         clip(fromY, dy, rect.y, rect.y + rect.height);
}

/// Whether the ring's bright band, from its inner edge out to its line, lies over a part of the
/// rectangle: the rectangle is neither wholly inside the band's inner edge nor wholly outside it.
bool BandCrosses(const Ellipse& ring, const ScreenRect& rect) {
  const Ellipse inner = Scaled(ring, BrightInner), outer = Scaled(ring, BrightLine);
  // The measure grows with the distance from the centre along each axis: the rectangle's point
  // nearest the centre measures least, its farthest corner most.
  auto nearFar = [&](const Ellipse& line) {
    const float nearX = std::clamp(line.x, rect.x, rect.x + rect.width);
    const float nearY = std::clamp(line.y, rect.y, rect.y + rect.height);
    const float farX = std::abs(rect.x - line.x) > std::abs(rect.x + rect.width - line.x)
                           ? rect.x
                           : rect.x + rect.width;
    const float farY = std::abs(rect.y - line.y) > std::abs(rect.y + rect.height - line.y)
                           ? rect.y
                           : rect.y + rect.height;
    return std::pair{line.Measure(nearX, nearY), line.Measure(farX, farY)};
  };
  if (ring.a <= 0 || ring.b <= 0) return false;
  return nearFar(inner).second >= 1 && nearFar(outer).first <= 1;
}

/// Whether the tail, a wedge from its root `width` wide to its tip, runs across a part of the
/// rectangle: no axis of the rectangle's sides or the wedge's edges parts them.
bool TailCrosses(glm::vec2 root, glm::vec2 tip, float width, const ScreenRect& rect) {
  const glm::vec2 along = tip - root;
  const float length = glm::length(along);
  if (length <= 0) return false;
  const glm::vec2 across = glm::vec2(-along.y, along.x) / length * (width / 2);
  const std::array<glm::vec2, 3> wedge{root - across, root + across, tip};
  const std::array<glm::vec2, 4> box{glm::vec2(rect.x, rect.y),
                                     glm::vec2(rect.x + rect.width, rect.y),
                                     glm::vec2(rect.x + rect.width, rect.y + rect.height),
                                     glm::vec2(rect.x, rect.y + rect.height)};
  std::vector<glm::vec2> axes{{1, 0}, {0, 1}};
  for (std::size_t i = 0; i < wedge.size(); ++i) {
    const glm::vec2 edge = wedge[(i + 1) % wedge.size()] - wedge[i];
    axes.emplace_back(-edge.y, edge.x);
  }
  for (const glm::vec2& axis : axes) {
    auto spread = [&](const auto& points) {
      float low = 1e30f, high = -1e30f;
      for (const glm::vec2& point : points) {
        low = std::min(low, glm::dot(point, axis));
        high = std::max(high, glm::dot(point, axis));
      }
      return std::pair{low, high};
    };
    const auto [wedgeLow, wedgeHigh] = spread(wedge);
    const auto [boxLow, boxHigh] = spread(box);
    if (wedgeHigh <= boxLow || boxHigh <= wedgeLow) return false;
  }
  return true;
}

/// Whether a part of the rectangle lies inside the ring's outer line, so that the ring lights it
/// or its line crosses it.
bool RingTakesIn(const Ellipse& ring, const ScreenRect& rect) {
  const Ellipse outer = Scaled(ring, BrightLine);
  if (outer.a <= 0 || outer.b <= 0) return false;
  const float nearX = std::clamp(outer.x, rect.x, rect.x + rect.width);
  const float nearY = std::clamp(outer.y, rect.y, rect.y + rect.height);
  return outer.Measure(nearX, nearY) < 1;
}

/// The rectangle a target takes: one object's, or for "A,B" (a control drawn in pieces, such as
/// a counter with its icon standing out of it) the rectangle round them all, which a ring must
/// then take in whole; none unless every piece is visible.
std::optional<ScreenRect> TargetRect(EngineDriveHost& host, const std::string& target) {
  std::optional<ScreenRect> whole;
  for (std::size_t start = 0; start <= target.size();) {
    const std::size_t end = std::min(target.find(',', start), target.size());
    const std::optional<ScreenRect> piece = host.FindVisible(target.substr(start, end - start));
    if (!piece) return std::nullopt;
    if (!whole) {
      whole = piece;
    } else {
      const float left = std::min(whole->x, piece->x), top = std::min(whole->y, piece->y);
      const float right = std::max(whole->x + whole->width, piece->x + piece->width);
      const float bottom = std::max(whole->y + whole->height, piece->y + piece->height);
      whole = ScreenRect{left, top, right - left, bottom - top};
    }
    start = end + 1;
  }
  return whole;
}

/// The name that stands for every waiting guest's order bubble in a step's clear list.
constexpr std::string_view OrdersClear = "Orders";
/// The name that stands for the face of every guest shown.
constexpr std::string_view FacesClear = "Faces";
/// The name that stands for the face of every guest waiting at the counter with an open order.
constexpr std::string_view WaitingClear = "Waiting";
/// Written in a step's clear list: its bubble stands at the screen's foot.
constexpr std::string_view FootClear = "Foot";
/// How far above the screen's foot a bubble standing there may end, as a share of the screen's
/// height: the overlay's margin, and a little.
constexpr float FootShare = 0.03f;
/// How many times as long as it is wide at its root a bubble's tail may be.
constexpr float TailMostSlenderness = Simmerak::Tutorial::TailMostSlenderness;

/// Why a ring's bright line runs over a "+NAME" clear, or a ring takes in a "-NAME" one; empty
/// when neither does.
std::string CrossedBy(const std::optional<Ellipse>& ring1, const std::optional<Ellipse>& ring2,
                      bool unringed, bool outside, const std::string& name,
                      const ScreenRect& shown) {
  for (const std::optional<Ellipse>& ring : {ring1, ring2})
    if (ring && ((unringed && BandCrosses(*ring, shown)) || (outside && RingTakesIn(*ring, shown))))
      return fmt::format(
          "the ring at {:.0f},{:.0f} ({:.0f} by {:.0f}) {} {} ({:.0f},{:.0f},{:.0f},{:.0f})",
          ring->x, ring->y, 2 * Scaled(*ring, BrightLine).a, 2 * Scaled(*ring, BrightLine).b,
          outside ? "takes in" : "runs over", name, shown.x, shown.y, shown.width, shown.height);
  return {};
}

}  // namespace

std::string CheckLessonMarks(EngineDriveHost& host, const std::string& request,
                             std::ostream& output) {
  std::istringstream words(request);
  std::string target;
  words >> target;
  std::vector<std::string> clear;
  for (std::string word; words >> word;) clear.push_back(word);

  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* overlay = ui ? ui->GetWindow<Simmerak::Tutorial::UITutorialForceClickHUD>() : nullptr;
  if (!overlay || !overlay->IsVisible()) return "no lesson shows its overlay";
  Simmerak::Tutorial::UITutorialHoleCollider* hole = overlay->hole.Get();
  const std::optional<Ellipse> ring1 =
      RingOnScreen(host, hole ? hole->highlightHole.Get() : nullptr);
  const std::optional<Ellipse> ring2 =
      RingOnScreen(host, hole ? hole->highlightHole2.Get() : nullptr);
  const Engine::RectTransform* bubbleRect = overlay->tutorialPersonImage.Get();
  const std::optional<ScreenRect> bubble =
      bubbleRect ? host.RectOf(bubbleRect->Object(), false) : std::nullopt;
  // A plain copy for the checks below: the optimiser cannot follow the early return that guards
  // them and takes the optional's payload for unset.
  ScreenRect box{};
  if (bubble) box = *bubble;
  const Engine::RectTransform* tailRect = overlay->tutorialPersonPointer.Get();
  std::optional<std::pair<glm::vec2, glm::vec2>> tail;  // root and tip
  float tailWidth = 0;                                  // across its root
  if (tailRect && tailRect->Object().ActiveInHierarchy()) {
    const Engine::Canvas* canvas = Engine::Canvas::Of(tailRect->Object());
    if (canvas) {
      const float height = host.Screen().height;
      const Engine::Rect local = tailRect->LocalRect();
      auto onScreen = [&](glm::vec2 point) {
        const glm::vec2 screen = canvas->WorldToScreen(tailRect->TransformPoint({point, 0}));
        return glm::vec2(screen.x, height - screen.y);
      };
      tail = {onScreen({local.Center().x, local.y}),
              onScreen({local.Center().x, local.y + local.height})};
      tailWidth =
          glm::distance(onScreen({local.x, local.y}), onScreen({local.x + local.width, local.y}));
    }
  }

  auto ringText = [](const char* name, const std::optional<Ellipse>& ring) {
    if (!ring) return fmt::format(" {}=none", name);
    const Ellipse bright = Scaled(*ring, BrightLine);
    return fmt::format(" {}={:.0f},{:.0f}~{:.0f}x{:.0f}{}", name, ring->x, ring->y, bright.a,
                       bright.b, ring->corner > 0 ? fmt::format("r{:.0f}", bright.corner) : "");
  };
  std::string line = "marks step=" + StepName() + ringText("ring", ring1) +
                     ringText("ring2", ring2) + Describe("bubble", bubble);
  line += tail ? fmt::format(" tail={:.0f},{:.0f}>{:.0f},{:.0f}", tail->first.x, tail->first.y,
                             tail->second.x, tail->second.y)
               : std::string(" tail=none");
  output << line << '\n';

  const ScreenRect screen = host.Screen();
  // Every ring shows: only one about a control at the very edge runs off it, and then by less
  // than half of its bright line's reach, so that it still reads as a ring round the control.
  for (const std::optional<Ellipse>& ring : {ring1, ring2}) {
    if (!ring) continue;
    const Ellipse cut = Scaled(*ring, BrightLine * EdgeCutShare);
    const char* edge = cut.y - cut.b < -0.5f                  ? "top"
                       : cut.y + cut.b > screen.height + 0.5f ? "bottom"
                       : cut.x - cut.a < -0.5f                ? "left"
                       : cut.x + cut.a > screen.width + 0.5f  ? "right"
                                                              : nullptr;
    if (edge)
      return fmt::format(
          "the ring at {:.0f},{:.0f} ({:.0f} by {:.0f}) runs off the screen at its {}", ring->x,
          ring->y, 2 * Scaled(*ring, BrightLine).a, 2 * Scaled(*ring, BrightLine).b, edge);
  }

  // The darkening, while it shows, covers the whole screen, a wide one too.
  if (const Engine::Image* dim = hole ? hole->image.Get() : nullptr; dim && dim->Enabled())
    if (const std::optional<ScreenRect> fade = host.RectOf(dim->Object(), false);
        fade && (fade->x > 0.5f || fade->y > 0.5f || fade->x + fade->width < screen.width - 0.5f ||
                 fade->y + fade->height < screen.height - 0.5f))
      return fmt::format("the darkening covers only {:.0f},{:.0f} {:.0f}x{:.0f} of the screen",
                         fade->x, fade->y, fade->width, fade->height);

  if (target.empty()) return {};

  const std::optional<ScreenRect> aim = TargetRect(host, target);
  if (!aim) return target + " is not visible";
  const float cx = aim->x + aim->width / 2, cy = aim->y + aim->height / 2;

  // The ring on the target: its centre inside the bright line, its rectangle within the outer one.
  std::optional<Ellipse> on;
  for (const std::optional<Ellipse>& ring : {ring1, ring2})
    if (ring && Scaled(*ring, BrightLine).Measure(cx, cy) <= 1) on = ring;
  if (!on)
    return fmt::format("no ring is centred on {} (its centre {:.0f},{:.0f})", target, cx, cy);
  // A ring on a part of a larger target (a tray's first doughnut, a card's button) lies wholly
  // inside it; any other ring covers the target. A target named in pieces stands for all of
  // them: the ring's bright line passes round them all, crossing none of what it shows (the
  // digits of a counter, the boxes of a meter), give or take the slack at each side.
  const Ellipse bright = Scaled(*on, BrightLine);
  const bool pieces = target.find(',') != std::string::npos;
  const Ellipse cover = pieces ? bright : *on;
  // A ring round a part stands out of the whole by no more than a quarter of its size.
  const float partX = aim->width * PartSlack, partY = aim->height * PartSlack;
  const bool inside = !pieces && bright.x - bright.a >= aim->x - partX &&
                      bright.x + bright.a <= aim->x + aim->width + partX &&
                      bright.y - bright.b >= aim->y - partY &&
                      bright.y + bright.b <= aim->y + aim->height + partY;
  const float slackX = aim->width * CoverSlack, slackY = aim->height * CoverSlack;
  const bool covers =
      cover.x - cover.a <= aim->x + slackX && cover.x + cover.a >= aim->x + aim->width - slackX &&
      cover.y - cover.b <= aim->y + slackY && cover.y + cover.b >= aim->y + aim->height - slackY;
  if (!inside && !covers)
    return fmt::format(
        "the ring at {:.0f},{:.0f} ({:.0f} by {:.0f}) does not {} {} "
        "({:.0f},{:.0f},{:.0f},{:.0f})",
        on->x, on->y, 2 * cover.a, 2 * cover.b, pieces ? "pass round" : "cover", target, aim->x,
        aim->y, aim->width, aim->height);

  // What the step explains stays readable; one written "+NAME" (a counter's digits) also has no
  // ring's bright line run over it: a ring takes it in whole or passes it by. One written "-NAME"
  // (a button beside the target, which the step does not speak of) stays outside every ring.
  // "Orders" stands for every waiting guest's order bubble: a ring on a guest takes the guest's
  // own in whole, and passes the others by.
  std::vector<std::pair<std::string, ScreenRect>> besides;
  bool atFoot = false;
  for (std::string beside : clear) {
    if (beside == FootClear) {
      atFoot = true;
      continue;
    }
    // "|NAME": every ring's bright line stays between NAME's sides (a bar along the screen's
    // top: the ring round one of its counters lies whole across the screen).
    if (beside.starts_with('|')) {
      const std::optional<ScreenRect> sides = host.FindVisible(beside.substr(1));
      if (!sides) return beside.substr(1) + " is not visible";
      for (const std::optional<Ellipse>& ring : {ring1, ring2}) {
        if (!ring) continue;
        const float reach = Scaled(*ring, BrightLine).a;
        if (ring->x - reach < sides->x - 0.5f || ring->x + reach > sides->x + sides->width + 0.5f)
          return fmt::format("the ring at {:.0f},{:.0f} ({:.0f} by {:.0f}) runs past the {} of {}",
                             ring->x, ring->y, 2 * reach, 2 * Scaled(*ring, BrightLine).b,
                             ring->x - reach < sides->x - 0.5f ? "left" : "right",
                             beside.substr(1));
      }
      continue;
    }
    // "^NAME" (or "^A,B", the rectangle round them all): every ring's bright line runs off the
    // screen's edges no further than the least ring round NAME must, where NAME stands too near
    // an edge for any ring round it to keep on the screen: a ring round a control at the edge
    // flattens along it rather than run off.
    if (beside.starts_with('^')) {
      const std::optional<ScreenRect> held = TargetRect(host, beside.substr(1));
      if (!held) return beside.substr(1) + " is not visible";
      const Engine::Rect whole{0, 0, screen.width, screen.height};
      const Simmerak::Tutorial::RingMark least =
          Simmerak::Tutorial::FitRingRound({held->x, held->y, held->width, held->height}, whole, 0);
      auto past = [&](glm::vec2 centre, glm::vec2 reach) {
        return std::array{
            std::max(0.0f, reach.y - centre.y), std::max(0.0f, centre.y + reach.y - screen.height),
            std::max(0.0f, reach.x - centre.x), std::max(0.0f, centre.x + reach.x - screen.width)};
      };
      const auto most = past(least.centre, least.halfAxes);
      constexpr const char* edges[] = {"top", "bottom", "left", "right"};
      for (const std::optional<Ellipse>& ring : {ring1, ring2}) {
        if (!ring) continue;
        const glm::vec2 reach{Scaled(*ring, BrightLine).a, Scaled(*ring, BrightLine).b};
        const auto drawn = past({ring->x, ring->y}, reach);
        for (std::size_t edge = 0; edge < drawn.size(); ++edge)
          if (drawn[edge] > most[edge] + EdgeSlack)
            return fmt::format(
                "the ring at {:.0f},{:.0f} ({:.0f} by {:.0f}) runs {:.0f} past the screen's {}, "
                "where a ring round {} need run {:.0f} past it",
                ring->x, ring->y, 2 * reach.x, 2 * reach.y, drawn[edge], edges[edge],
                beside.substr(1), most[edge]);
      }
      continue;
    }
    const bool unringed = beside.starts_with('+'), outside = beside.starts_with('-');
    if (unringed || outside) beside.erase(0, 1);
    std::vector<std::pair<std::string, ScreenRect>> parts;
    if (beside == FacesClear) {
      if (Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes()) {
        int guest = 0;
        for (const ScreenRect& face : ShownFaces(*scenes))
          parts.emplace_back(fmt::format("the face of guest {}", ++guest), face);
      }
    } else if (beside == WaitingClear) {
      if (Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes()) {
        int guest = 0;
        for (const ScreenRect& face : WaitingFaces(*scenes))
          parts.emplace_back(fmt::format("the face of waiting guest {}", ++guest), face);
      }
    } else if (beside == OrdersClear) {
      if (Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes())
        for (const ShownOrder& order : ShownOrders(*scenes))
          parts.emplace_back(fmt::format("the order of the guest at counter spot {}", order.spot),
                             order.cloud);
    } else {
      const std::optional<ScreenRect> shown = host.FindVisible(beside);
      if (!shown) return beside + " is not visible";
      parts.emplace_back(beside, *shown);
    }
    for (const auto& [name, shown] : parts) {
      besides.emplace_back(name, shown);
      if (const std::string why = CrossedBy(ring1, ring2, unringed, outside, name, shown);
          !why.empty())
        return why;
    }
  }

  if (!bubble || !bubbleRect->Object().ActiveInHierarchy()) return {};
  if (box.x < -0.5f || box.y < -0.5f || box.x + box.width > screen.width + 0.5f ||
      box.y + box.height > screen.height + 0.5f)
    return "the bubble runs off the screen";
  // Give or take the same tenth: a card's title strip above its ring may slip under the bubble.
  const ScreenRect core{aim->x + slackX, aim->y + slackY, aim->width - 2 * slackX,
                        aim->height - 2 * slackY};
  if (Overlap(box, core))
    return fmt::format("the bubble covers {} ({:.0f},{:.0f},{:.0f},{:.0f})", target, aim->x, aim->y,
                       aim->width, aim->height);
  // Nor does it hide what a waiting guest asks for: the lesson speaks of the orders it serves.
  if (Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes())
    for (const ShownOrder& order : ShownOrders(*scenes))
      if (Overlap(box, order.cloud))
        return fmt::format("the bubble covers the order of the guest at counter spot {}",
                           order.spot);
  for (const auto& [beside, shown] : besides)
    if (Overlap(box, shown))
      return fmt::format("the bubble covers {} ({:.0f},{:.0f},{:.0f},{:.0f})", beside, shown.x,
                         shown.y, shown.width, shown.height);
  if (atFoot && box.y + box.height < screen.height * (1 - FootShare))
    return fmt::format("the bubble stands above the screen's foot, its bottom at {:.0f}",
                       box.y + box.height);
  // A tail drawn is short and broad enough to read as the bubble's, not a wedge across the screen.
  if (tail && tailWidth > 0 &&
      glm::distance(tail->first, tail->second) > TailMostSlenderness * tailWidth)
    return fmt::format(
        "the tail from {:.0f},{:.0f} to {:.0f},{:.0f} is a long thin wedge, {:.0f} "
        "long and {:.0f} wide",
        tail->first.x, tail->first.y, tail->second.x, tail->second.y,
        glm::distance(tail->first, tail->second), tailWidth);

  // Nor does the tail run across what the step explains beside its target, which the bubble
  // leaves in sight: it may stand where its tail passes it by.
  if (tail && tailWidth > 0)
    for (const auto& [beside, shown] : besides)
      if (!beside.starts_with("the face of") &&
          TailCrosses(tail->first, tail->second, tailWidth, shown))
        return fmt::format(
            "the tail from {:.0f},{:.0f} to {:.0f},{:.0f} runs across {} "
            "({:.0f},{:.0f},{:.0f},{:.0f})",
            tail->first.x, tail->first.y, tail->second.x, tail->second.y, beside, shown.x, shown.y,
            shown.width, shown.height);
  // The tail, unless the bubble already touches the ring it speaks of.
  const bool touches = bright.Measure(std::clamp(on->x, box.x, box.x + box.width),
                                      std::clamp(on->y, box.y, box.y + box.height)) <= 1;
  if (touches) return {};
  if (!tail) return "the bubble has no tail to point at " + target;
  const glm::vec2 tip = tail->second;
  const float tipMeasure = bright.Measure(tip.x, tip.y);
  const float tipSlack = bright.Share(TipSlack);
  if (tipMeasure > 1 + tipSlack)
    return fmt::format("the tail ends at {:.0f},{:.0f}, short of the ring", tip.x, tip.y);
  if (!RayCrosses(tail->first.x, tail->first.y, tip.x, tip.y, *aim))
    return fmt::format("the tail from {:.0f},{:.0f} to {:.0f},{:.0f} points past {}", tail->first.x,
                       tail->first.y, tip.x, tip.y, target);
  return {};
}

}  // namespace Drive
