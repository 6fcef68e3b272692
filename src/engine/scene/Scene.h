#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"

namespace Engine {

class GameObject;
class SceneManager;

/// A named set of root objects, and everything under them, owned together. A scene is loaded by
/// its `SceneManager`, which runs the objects' hooks once the scene's content is in place, and
/// unloaded by it, which destroys them all. Objects made in a loaded scene come alive at once.
class Scene : public Base::Trackable {
 public:
  ~Scene() override;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  bool IsLoaded() const { return loaded; }
  SceneManager& Manager() const { return manager; }

  /// A new root object, at the end of the roots.
  GameObject& CreateObject(std::string objectName);
  /// A new root object with a `RectTransform`.
  GameObject& CreateUiObject(std::string objectName);
  /// A snapshot of the roots that are not destroyed.
  std::vector<GameObject*> RootObjects() const;
  int RootCount() const { return static_cast<int>(roots.size()); }

 private:
  friend class SceneManager;
  friend class GameObject;
  Scene(SceneManager& manager, std::string name);

  SceneManager& manager;
  std::string name;
  bool loaded = false;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace Engine
