#pragma once

#include <string_view>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::TesterGUI {

/// Marks the root of an element the kit made, so that placing any part of it places all.
class ElementRoot : public ::Engine::Component {};

/// Where the tester menu's elements come from: the document's hidden prototypes, copied for
/// each new element, and the hidden place where an element waits until it is put somewhere.
/// The prototypes are objects named after their kind ("Label", "Button", "Toggle", "Slider",
/// "TextField", "Dropdown", "Foldout", "Box", "Row"); a kind without one is made as a plain box.
class ElementKit {
 public:
  static void Bind(::Engine::GameObject* prototypes, ::Engine::GameObject* staging);
  static bool IsBound() { return staging.Get() != nullptr; }
  /// A copy of the prototype of `kind`, named `name`, in the waiting place. Throws
  /// `std::logic_error` while no document is bound.
  static ::Engine::GameObject& Make(std::string_view kind, std::string_view name);
  static ::Engine::GameObject* Staging() { return staging.Get(); }

 private:
  static inline Base::Handle<::Engine::GameObject> prototypes;
  static inline Base::Handle<::Engine::GameObject> staging;
};

}  // namespace Tarvello::TesterGUI
