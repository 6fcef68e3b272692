#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "engine/render/Color.h"

namespace Engine {
class GameObject;
class Label;
}  // namespace Engine

namespace Tarvello::TesterGUI::Output {

/// The status line of the tester document: one short text at a time, shown green and opaque
/// and fading, in game time, to white at 40 % opacity, where it stays until the next.
class StatusDisplayer {
 public:
  static constexpr ::Engine::Color StartColor{0, 9, 0.2f, 1};
  static constexpr float TargetOpacity = 0.4f;
  static constexpr float FadeSpeed = 2;

  explicit StatusDisplayer(::Engine::GameObject& document);
  ~StatusDisplayer();

  void DisplayStatus(const std::string& message);
  ::Engine::Label* Label() const { return statusLabel.Get(); }
  float FadePhase() const { return *fadePhase; }

 private:
  Base::Handle<::Engine::Label> statusLabel;
  std::shared_ptr<float> fadePhase = std::make_shared<float>(1.0f);
  int fade = 0;
};

}  // namespace Tarvello::TesterGUI::Output
