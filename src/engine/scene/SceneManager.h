#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"

namespace Engine {

class Canvas;
class FontLibrary;

/// Produces a scene's content, a step at a time: `Load` is called once a frame, adding objects
/// to the scene, and returns how far it has got (0..1); at 1 the scene is complete. A source that
/// throws fails the load, and the part-made scene is discarded.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual float Load(Scene& scene) = 0;
  /// Builds the same content as children of `parent`, in its scene; false when this source
  /// cannot.
  virtual bool LoadUnder(GameObject& /*parent*/) { return false; }
};

/// A scene load or unload in flight. `Progress` climbs to 0.9 while the content is produced (or
/// the objects are destroyed) and reaches 1 when the operation is done, an unload at the end of
/// the frame that destroyed its objects; a routine waits on it with `Base::WaitForOperation`.
/// An operation on a scene that is not registered, not loaded, or whose source throws ends with
/// `Error` set.
class SceneOperation : public Base::AsyncOperation {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return progress; }
  const std::string& Error() const { return error; }
  bool Failed() const { return !error.empty(); }
  Base::Signal<> Completed;

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind = Kind::Load;
  bool additive = true;
  std::string sceneName;
  std::unique_ptr<SceneSource> source;
  Scene* scene = nullptr;
  bool done = false;
  float progress = 0;
  std::string error;
};

enum class LoadMode { Single, Additive };

/// Owns the loaded scenes and runs the life of everything in them: the hooks of components, the
/// per-frame update lists, and the queue of objects destroyed this frame, which is drained at the
/// end of the frame. Scenes are produced by sources registered per name; loads and unloads run
/// one after the other, a step per frame, in the order they were asked for.
///
/// A single load unloads every other scene but the one of objects kept across loads.
class SceneManager {
 public:
  using Populate = std::function<void(Scene&)>;
  using SourceFactory = std::function<std::unique_ptr<SceneSource>()>;

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// A scene whose content is made in one step by `populate`.
  void RegisterScene(std::string name, Populate populate);
  /// A scene whose content comes from a fresh source for each load.
  void RegisterSceneSource(std::string name, SourceFactory factory);
  bool IsRegistered(std::string_view name) const;
  /// Builds the content of the scene registered as `name` under `parent`, as its children
  /// rather than as roots of a scene of its own: a template kept in a scene file. False when
  /// no source of that name can; a fault in the source is thrown as it is.
  bool BuildUnder(std::string_view name, GameObject& parent);

  /// An empty scene made at run time, loaded at once (or the loaded one of that name).
  Scene& CreateScene(std::string name);
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name,
                                                 LoadMode mode = LoadMode::Additive);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string name);
  Scene* GetScene(std::string_view name) const;
  bool IsLoaded(std::string_view name) const { return GetScene(name) != nullptr; }
  /// The loaded scenes in load order, without the one of objects kept across loads.
  std::vector<Scene*> Scenes() const;
  Scene* ActiveScene() const { return activeScene; }
  void SetActiveScene(Scene& scene);
  /// Moves a root object (or the root above it) into the scene that survives every load.
  void KeepAcrossLoads(GameObject& object);
  Scene& PersistentScene();

  /// An active object by name or by the end of its path ("Panel/Close"), in any loaded scene.
  GameObject* Find(std::string_view path) const;
  /// Every root of every loaded scene, the persistent one last.
  std::vector<GameObject*> AllRoots() const;
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (GameObject* root : AllRoots())
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> all;
    for (GameObject* root : AllRoots())
      for (T* found : root->GetComponentsInChildren<T>(includeInactive)) all.push_back(found);
    return all;
  }

  /// The live canvases (enabled, on active objects of loaded scenes, not destroyed) in the order
  /// a search of every root finds them: scenes in load order, the persistent one last, each
  /// tree depth first. Kept as canvases come and go, so no search is made.
  void LiveCanvases(std::vector<Canvas*>& found) const;

  /// Deep copy of `original` under `parent` (null: a root of the original's scene), with
  /// handles inside the copy that led into the original remapped to their copies. The copy comes
  /// alive (awake, enabled) only after the whole subtree is copied and remapped.
  GameObject& Clone(const GameObject& original, GameObject* parent, bool keepWorld = false);

  /// Runs the routines of components (bound to their `ActiveLife`) and of anyone else who
  /// wants them stepped with the frame.
  Base::RoutineRunner& Routines() { return routines; }
  /// The fonts text components lay out with; null until the application sets them.
  FontLibrary* Fonts() const { return fonts; }
  void SetFonts(FontLibrary* library) { fonts = library; }
  /// What scenes made from data in memory (a bundle's) look their sprites and fonts up in: the
  /// application sets the assets its scene files are built with.
  const SceneAssets& Assets() const { return sceneAssets; }
  void SetAssets(SceneAssets assets) { sceneAssets = std::move(assets); }
  Engine::Time& Time() { return time; }
  const Engine::Time& Time() const { return time; }
  Engine::Screen& Screen() { return screen; }
  const Engine::Screen& Screen() const { return screen; }

  /// The frame's steps, called by `Frame` in this order.
  void StepLoading();
  void Update();
  void LateUpdate();
  /// Frees what was destroyed this frame, after running its disable and destroy hooks.
  void EndOfFrame();

  /// Raised when a load has activated a scene, and when an unload has emptied one (at the end
  /// of the frame, just before the scene itself is freed).
  Base::Signal<Scene&> SceneLoaded;
  Base::Signal<Scene&> SceneUnloaded;

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  friend class Canvas;

  void Enlist(Component& component);
  void RegisterCanvas(Canvas& canvas) { canvases.push_back(&canvas); }
  void UnregisterCanvas(Canvas& canvas) { std::erase(canvases, &canvas); }
  void Withdraw(Component& component);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  /// Keeps a component that has left its object until the end of the frame.
  void Retire(std::unique_ptr<Component> component) { retired.push_back(std::move(component)); }
  void RunPhase(void (Component::*method)(), std::string_view hook);
  void Compact();
  void Advance(SceneOperation& operation);
  void Finish(SceneOperation& operation, std::string error = {});
  void Activate(Scene& scene);
  void DestroyScene(Scene& scene);
  /// Frees the scenes unloaded this frame, once their objects are gone, and ends their
  /// operations.
  void FinishUnloads();
  void DrainDestroyed();

  std::map<std::string, SourceFactory, std::less<>> registry;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> persistent;
  Scene* activeScene = nullptr;
  std::vector<std::shared_ptr<SceneOperation>> operations;
  std::vector<Component*> live;   // enabled, active components: updated each frame
  std::vector<Canvas*> canvases;  // live ones, in the order they came alive
  struct PlacedCanvas {
    Canvas* canvas;
    std::size_t scene;
  };
  mutable std::vector<PlacedCanvas> placedCanvases;  // kept to spare an allocation a frame
  bool liveHoles = false;
  std::vector<GameObject*> doomedObjects;
  std::vector<Component*> doomedComponents;
  std::vector<std::unique_ptr<Component>> retired;
  std::vector<Scene*> unloading;
  Base::RoutineRunner routines;
  Engine::Time time;
  Engine::Screen screen;
  FontLibrary* fonts = nullptr;
  SceneAssets sceneAssets;
  bool shuttingDown = false;
};

}  // namespace Engine
