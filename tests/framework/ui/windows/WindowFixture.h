#pragma once

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI::Testing {

/// A transform hierarchy on a canvas in the test scene, and windows bound to it.
class WindowFixture : public Tarvello::Testing::EngineFixture {
 protected:
  WindowFixture() {
    ::Engine::GameObject& canvasObject = scene.CreateUiObject("Canvas");
    canvas = &canvasObject.AddComponent<::Engine::Canvas>();
    ::Engine::GameObject& windowsRoot = canvasObject.AddChild("SafeArea");
    hierarchy = std::make_unique<TransformHierarchy>(windowsRoot, canvas);
  }
  ~WindowFixture() override { hierarchy.reset(); }

  template <typename T>
  T& Make(const std::string& key) {
    ::Engine::GameObject& object = scene.CreateUiObject(key);
    T& window = object.template AddComponent<T>();
    window.key = key;
    hierarchy->AddWindow(window);
    window.BindToHierarchy(*hierarchy, 5, true);
    window.TryInitialize();
    return window;
  }

  /// Steps frames until nothing is in transition or queued, at most `frames`.
  void Settle(int frames = 60) {
    for (int i = 0; i < frames; ++i) Step(0.05);
  }

  ::Engine::Canvas* canvas = nullptr;
  std::unique_ptr<TransformHierarchy> hierarchy;
};

}  // namespace Tarvello::UI::Testing
