/*
 * Shows a bounded, collapsible list of text lines under a counting caption. Log appends a row to
 * the foldout's body, trims the oldest rows down to the capacity, then refreshes the removed-lines
 * label, the caption and the fade. Clear empties the list, and the constructor also runs it to set
 * the first caption and build the Clear button. The handles are tested before use because the
 * foldout can disappear while this object lives on.
 */
#include "framework/tester/elements/LogFoldout.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scheduler.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/elements/UIStyles.h"

namespace Tarvello::TesterGUI {
namespace {

void SetAlpha(::Engine::GameObject& object, float alpha) {
  auto* group = object.GetComponent<::Engine::CanvasGroup>();
  if (!group) group = &object.AddComponent<::Engine::CanvasGroup>();
  group->alpha = alpha;
}

}  // namespace

LogFoldout::LogFoldout(IElementFactory& fact, const std::string& name, bool startOpen) {
  // An empty name keeps the default header; otherwise "Net" gives "Net ({0})", where {0} becomes
  // the line count.
  if (!name.empty()) headerFormat = name + " ({0})";
  factory = fact.GetSubFactory(fmt::format(fmt::runtime(headerFormat), 0));
  root = factory->Foldout();
  if (::Engine::Foldout* section = root.Get()) {
    if (::Engine::GameObject* body = Body()) StyleClasses::Add(*body, UIStyles::logContent);
    section->SetExpanded(startOpen);
    SetAlpha(section->Object(), MinimumLogOpacity);
  }
  // Run last, since it needs both the factory and the foldout made above.
  Clear();
}

::Engine::GameObject* LogFoldout::Body() const {
  ::Engine::Foldout* section = root.Get();
  return section && section->body ? &section->body->Object() : nullptr;
}

void LogFoldout::SetCaption() {
  if (::Engine::Foldout* section = root.Get())
    section->SetCaption(fmt::format(fmt::runtime(headerFormat), logCount));
}

void LogFoldout::Clear() {
  if (::Engine::GameObject* body = Body())
    for (::Engine::GameObject* child : body->Children()) child->Destroy();
  // The label was a child of the body and went with the rows, so the next trim has to make a new
  // one.
  statusLabel = nullptr;
  logCount = 0;
  removedCount = 0;
  SetCaption();
  ::Engine::Foldout* section = root.Get();
  // Clear runs many times but builds the button once, as soon as the foldout has a place for it.
  if (!clearButton && section && section->headerExtras) {
    ::Engine::Button& button = factory->GetButton("Clear", {});
    // The handler captures this, so it is tied to lifetime, which ends before the other members
    // do.
    button.Clicked.Connect([this] { Clear(); }, lifetime);
    button.Object().SetParent(&section->headerExtras->Object(), false);
    auto& size = button.Object().AddComponent<::Engine::LayoutElement>();
    size.preferredHeight = 22;
    clearButton = &button.Object();
  }
}

void LogFoldout::Log(const std::string& message) {
  try {
    ::Engine::GameObject* body = Body();
    // Without a body the message is dropped and not counted.
    if (!body) return;
    // Counts trimmed lines too: 13 lines at a capacity of 10 give a caption of 13 and "3 lines
    // removed".
    ++logCount;
    if (logTimes) {
      std::shared_ptr<IElementFactory> row = factory->GetRow("");
      ::Engine::Label& time =
          factory->GetLabel(fmt::format("{:.2f}s", body->Manager().Time().realtimeSinceStartup));
      time.settings.size = 9;
      auto& width = time.Object().AddComponent<::Engine::LayoutElement>();
      width.preferredWidth = 40;
      row->Add(time.Object());
      ::Engine::Label& text = factory->GetLabel(message);
      StyleClasses::Add(text.Object(), UIStyles::logLabel);
      row->Add(text.Object());
      StyleClasses::Add(row->Content(), UIStyles::logRow);
      row->Content().SetParent(body, false);
    } else {
      ::Engine::Label& text = factory->GetLabel(message);
      StyleClasses::Add(text.Object(), UIStyles::logLabel);
      StyleClasses::Add(text.Object(), UIStyles::logRow);
      text.Object().SetParent(body, false);
    }
    // Counts the children not yet destroyed, the status label included.
    auto lines = [&] {
      int count = 0;
      for (::Engine::GameObject* child : body->Children())
        if (!child->Destroyed()) ++count;
      return count;
    };
    // The status label gets a place of its own. At capacity 10, the 11th line makes 11 > 10 and
    // drops one; the 12th finds 10 rows, the label and itself, 12 > 11, and drops one more.
    while (lines() > capacity + (statusLabel ? 1 : 0)) {
      std::vector<::Engine::GameObject*> children = body->Children();
      // Destroyed children can still be listed; without this, front() might not be the first live
      // one.
      std::erase_if(children, [](::Engine::GameObject* child) { return child->Destroyed(); });
      // Skips the status label, which sits first, so that a log line is removed in its place.
      std::size_t oldest = statusLabel && &statusLabel->Object() == children.front() ? 1 : 0;
      children[oldest]->Destroy();
      ++removedCount;
    }
    if (removedCount > 0) {
      const std::string text =
          fmt::format("<color=#888888>{0} lines removed</color>", removedCount);
      if (!statusLabel) {
        ::Engine::Label& made = factory->GetLabel(text);
        made.richText = true;
        made.settings.size = 9;
        made.settings.style = ::Engine::FontStyle::Italic;
        made.Object().SetParent(body, false);
        // The trimming above relies on this label being the first child.
        made.Object().SetAsFirstSibling();
        statusLabel = &made;
      }
      statusLabel->SetText(text);
    } else if (::Engine::Label* status = statusLabel.Get()) {
      status->Object().Destroy();
      statusLabel = nullptr;
    }
    SetCaption();
    StartFade();
  } catch (...) {
    // A log line is worth less than the page it sits on.
  }
}

// Jumps to full opacity, then lowers it on every scheduler tick towards MinimumLogOpacity: 0.3 at
// 0.6 per second takes about half a second.
void LogFoldout::StartFade() {
  ::Engine::Foldout* section = root.Get();
  if (!section) return;
  ::Engine::Scheduler& scheduler = ::Engine::Scheduler::Of(section->Object());
  // A line arriving during a fade replaces it, so two never run at once; an id of 0 means none is
  // running.
  if (*fade) scheduler.Cancel(*fade);
  *fade = 0;
  auto* owner = dynamic_cast<ElementFactory*>(factory.get());
  // No fade starts while the parent's branch is collapsed. A factory without a parent does not
  // hold it back.
  if (owner && owner->ParentFactory() && !owner->ParentFactory()->IsBranchExpanded()) return;
  // The callback holds a handle and shared state, not this, so it does not depend on the
  // LogFoldout staying alive.
  Base::Handle<::Engine::Foldout> target(section);
  auto alpha = std::make_shared<float>(1.0f);
  SetAlpha(section->Object(), 1);
  *fade = scheduler.Every(0, [id = fade, target, alpha] {
    ::Engine::Foldout* shown = target.Get();
    if (!shown) return;
    *alpha -= static_cast<float>(shown->Manager().Time().unscaledDeltaTime) * LogFadeSpeed;
    if (*alpha <= MinimumLogOpacity) {
      ::Engine::Scheduler::Of(shown->Object()).Cancel(*id);
      *id = 0;
      return;
    }
    SetAlpha(shown->Object(), *alpha);
  });
}

::Engine::GameObject& LogFoldout::GetVisualElement() {
  ::Engine::Foldout* section = root.Get();
  if (!section) throw std::logic_error("The log view is gone with its menu.");
  return section->Object();
}

}  // namespace Tarvello::TesterGUI
