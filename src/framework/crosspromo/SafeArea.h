#pragma once

#include <glm/vec4.hpp>

#include "base/reflection/Reflection.h"
#include "engine/scene/Component.h"

namespace Tarvello::CrossPromo {

/// An element of a UI document that fills its parent and keeps what it holds inside the part of
/// the screen that notches and rounded corners leave free: its margins are the screen's insets,
/// in the units of its canvas. It takes no taps of its own; what it holds does. Without a canvas
/// above it yet, the margins stay as they were.
class SafeArea final : public ::Engine::Component {
 public:
  static void Describe(Base::TypeBuilder<SafeArea> type);

  /// Left, top, right, bottom, in canvas units.
  glm::vec4 Margins() const { return margins; }
  /// Lets taps on the element itself through to what lies beneath.
  void IgnorePicking();

 protected:
  void Awake() override;
  void OnEnable() override { ApplyMargins(); }
  void OnRectTransformDimensionsChange() override { ApplyMargins(); }

 private:
  void ApplyMargins();
  glm::vec4 margins{0, 0, 0, 0};
  bool applying = false;  // its own margins change its rectangle
};

}  // namespace Tarvello::CrossPromo
