/*
 * Holds the open state in `expanded` and pushes it to the header toggle, arrow and body. A click
 * on the header comes back through `OnHeaderChanged` into `SetExpanded`, the one place where the
 * state changes and the event is raised.
 */
#include "engine/ui/Foldout.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Engine {

void Foldout::SetExpanded(bool value) {
  // The header may have been assigned since the last call, so the connection is checked before
  // anything else.
  Listen();
  if (value == expanded) return;
  expanded = value;
  Show();
  ExpandedChanged.Raise(value);
}

std::string Foldout::Caption() const {
  const Label* label = caption.Get();
  return label ? label->Text() : std::string();
}

void Foldout::SetCaption(std::string text) {
  if (Label* label = caption.Get()) label->SetText(std::move(text));
}

void Foldout::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  header = map.Remap(header);
  caption = map.Remap(caption);
  arrow = map.Remap(arrow);
  body = map.Remap(body);
  headerExtras = map.Remap(headerExtras);
}

void Foldout::Listen() {
  Toggle* toggle = header.Get();
  if (toggle && toggle != listening.Get()) {
    // After a header is swapped, the former toggle must no longer drive this section.
    if (Toggle* old = listening.Get())
      old->onValueChanged.Disconnect(this, &Foldout::OnHeaderChanged);
    toggle->onValueChanged.Connect(this, &Foldout::OnHeaderChanged, Life());
    listening = toggle;
  }
  Show();
}

void Foldout::Show() {
  // Set silently, else the toggle would call back into `SetExpanded`.
  if (Toggle* toggle = header.Get()) toggle->SetIsOnWithoutNotify(expanded);
  if (Label* label = arrow.Get()) label->SetText(expanded ? OpenArrow : ShutArrow);
  if (RectTransform* content = body.Get()) content->Object().SetActive(expanded);
}

}  // namespace Engine
