/*
 * Makes elements by cloning the bound prototype of a kind, or builds a plain vertical box when
 * there is none. Bind must supply a staging object before Make is called, since each new element
 * is parented there until placed. Every root made carries ElementRoot, which placing code climbs
 * to.
 */
#include "framework/tester/elements/ElementKit.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tarvello::TesterGUI {

namespace {

/// An element's object name: its caption without blanks or path separators, so that scripts
/// name it in one word ("Clear Persistent Data Path" is ClearPersistentDataPath).
std::string ObjectName(std::string_view caption) {
  std::string name;
  for (char c : caption)
    if (c != ' ' && c != '/' && c != '\t' && c != '\n') name.push_back(c);
  // A caption such as "/ /" loses all its characters and becomes "Element".
  return name.empty() ? std::string("Element") : name;
}

}  // namespace

void ElementKit::Bind(::Engine::GameObject* from, ::Engine::GameObject* waiting) {
  prototypes = from;
  staging = waiting;
}

::Engine::GameObject& ElementKit::Make(std::string_view kind, std::string_view name) {
  ::Engine::GameObject* waiting = staging.Get();
  if (!waiting) throw std::logic_error("The tester menu has no document to make elements in.");
  ::Engine::GameObject* prototype = prototypes ? prototypes->FindChild(kind) : nullptr;
  // Only a direct child counts as a prototype; a part of that name deeper inside another prototype
  // is not cloned.
  if (prototype && prototype->Parent() == prototypes.Get()) {
    ::Engine::GameObject& made = waiting->Manager().Clone(*prototype, waiting);
    made.SetName(ObjectName(name));
    made.SetActive(true);
    // A clone may bring the marker along from its prototype; a second one is not added.
    if (!made.GetComponent<ElementRoot>()) made.AddComponent<ElementRoot>();
    return made;
  }
  ::Engine::GameObject& made = waiting->AddChild(ObjectName(name));
  auto& layout = made.AddComponent<::Engine::VerticalLayoutGroup>();
  layout.childForceExpandHeight = false;
  made.AddComponent<ElementRoot>();
  return made;
}

}  // namespace Tarvello::TesterGUI
