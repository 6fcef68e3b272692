#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneManager;
}

namespace Tarvello::UI {

class Window;

/// Marks a scene object that holds windows: when it wakes it hides the windows below it (the
/// first one on each branch) until the window service registers them.
class WindowGroup : public ::Engine::Component {
 public:
  std::vector<Window*> GetWindows() const;
  static std::vector<WindowGroup*> FindAll(const ::Engine::SceneManager& scenes);

 protected:
  void Awake() override;

 private:
  std::vector<Base::Handle<Window>> windows;
  bool collected = false;
};

/// Marks a scene object that goes once the windows of the loaded scenes are registered.
class PurgeableUIHierarchy : public ::Engine::Component {
 public:
  void Purge();
  static std::vector<PurgeableUIHierarchy*> FindAll(const ::Engine::SceneManager& scenes);
};

/// Commands that scene event actions can name.
struct UICommands {
  static void ShowWindow(const std::string& windowKey);
  static void HideWindow(const std::string& windowKey);
};

}  // namespace Tarvello::UI
