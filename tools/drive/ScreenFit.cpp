#include "drive/ScreenFit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include "drive/EngineDriveHost.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Drive {
namespace {

// Sprites carry a margin for outline and shadow, and text is placed on whole pixels: a frame,
// a button or a line may pass its bounds by this much, in window pixels or canvas units.
constexpr float Slack = 3;
// Labels break their lines by their own measure of the words, and the layout sets them shaped,
// some pixels wider or narrower; a line may run past a wide box by this share of it, which stays
// on the box's margin, before the eye sees it leave.
constexpr float TextSlack = 0.05f;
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

/// True when `object` lies in a scrolling list, whose contents run on past its view.
bool InScrollingList(const Engine::GameObject& object) {
  for (const Engine::GameObject* above = object.Parent(); above; above = above->Parent())
    if (above->GetComponent<Engine::ScrollRect>()) return true;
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

/// Every object below `object` (itself included) that is active in the scene.
template <typename Visit>
void WalkActive(Engine::GameObject& object, Visit& visit) {
  if (!object.ActiveInHierarchy()) return;
  visit(object);
  for (Engine::GameObject* child : object.Children()) WalkActive(*child, visit);
}

}  // namespace

std::string CheckScreenFit(EngineDriveHost& host, std::ostream& output) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) return "there are no windows yet";
  const ScreenRect screen = host.Screen();
  int faults = 0;
  auto fault = [&](const std::string& what) {
    output << "not whole: " << what << '\n';
    ++faults;
  };
  for (Tarvello::UI::Window* window : ui->GetWindows()) {
    if (!window || !window->HasObject() || !window->IsVisible() || window->IsInTransition())
      continue;
    Engine::GameObject& root = window->Object();
    if (!root.ActiveInHierarchy()) continue;
    Engine::GameObject* frame = root.FindChild("Frame");
    std::optional<ScreenRect> frameRect = frame ? host.RectOf(*frame, false) : std::nullopt;
    if (frameRect && !Inside(*frameRect, screen))
      fault(fmt::format("{} runs off the screen: {}", frame->Path(), Describe(*frameRect)));
    // The frame's inside, less its border.
    Engine::GameObject* body = frame ? frame->FindChild("Body") : nullptr;
    std::optional<ScreenRect> bodyRect = body ? host.RectOf(*body, false) : std::nullopt;
    auto visit = [&](Engine::GameObject& object) {
      // A button of the window stays inside its frame, on the inner half of the border at
      // most; what sits on a corner is left alone, and a list's buttons scroll past its view.
      if (frameRect && bodyRect && object.IsChildOf(*body) && !OnACorner(object, *body) &&
          !InScrollingList(object))
        if (auto* button = object.GetComponent<Engine::Button>();
            button && button->ActiveAndEnabled())
          if (auto rect = host.RectOf(object); rect && !OnInnerBorder(*rect, *bodyRect, *frameRect))
            fault(fmt::format("{} stands on the outer edge of its window's frame {}: {}",
                              object.Path(), Describe(*frameRect), Describe(*rect)));
      if (IsCloseButton(object)) {
        if (auto rect = host.RectOf(object, false); rect && !Inside(*rect, screen))
          fault(fmt::format("{} runs off the screen: {}", object.Path(), Describe(*rect)));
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
      const Engine::TextLayout& laidOut = label->Layout();
      const float boxWidth = label->Rect().Size().x;
      if (laidOut.truncated)
        fault(fmt::format("{} is cut short: \"{}\"", object.Path(), label->Text()));
      else if (laidOut.size.x > boxWidth + std::max(Slack, boxWidth * TextSlack))
        fault(fmt::format("{} runs out of its box, {} wide for {}: \"{}\"", object.Path(),
                          std::lround(laidOut.size.x), std::lround(boxWidth), label->Text()));
    };
    WalkActive(root, visit);
  }
  if (faults == 0) return {};
  return fmt::format("fit: {} thing{} of the windows on screen {} not whole", faults,
                     faults == 1 ? "" : "s", faults == 1 ? "is" : "are");
}

}  // namespace Drive
