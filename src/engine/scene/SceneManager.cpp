/*
 * Holds the scenes and moves them through loading, activation and unloading, while running the
 * update phases and the delayed destruction of objects. Loads and unloads only join the queue
 * `operations`; `StepLoading` works on its front entry, and `Advance` activates a loaded scene or
 * marks an unloaded one as emptied. Destroyed objects and emptied scenes stay in memory until
 * `EndOfFrame`, which runs the destroy hooks and then frees them. Components that want updates sit
 * in `live`, where a withdrawn one leaves a null until `Compact` closes the gap.
 */
#include "engine/scene/SceneManager.h"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/ErrorReporter.h"
#include "base/InsertionSort.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

constexpr float loadedProgress = 0.9f;
constexpr const char* persistentSceneName = "DontDestroyOnLoad";

/// A source that makes the whole scene in its first step.
class PopulateSource : public SceneSource {
 public:
  explicit PopulateSource(SceneManager::Populate populate) : populate(std::move(populate)) {}
  float Load(Scene& scene) override {
    populate(scene);
    return 1;
  }

 private:
  SceneManager::Populate populate;
};

// Matches from the last name upwards through the parents and succeeds once the path runs out, so
// "Frame/Play" finds "Canvas/Frame/Play". The path need not start at a root.
bool PathEndsWith(const GameObject& object, std::string_view path) {
  const GameObject* at = &object;
  while (true) {
    const auto slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || at->Name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->Parent();
  }
}

// Looks at the object before its children, and an inactive or destroyed object hides everything
// below it.
GameObject* FindActive(GameObject& object, std::string_view path) {
  if (object.Destroyed() || !object.ActiveSelf()) return nullptr;
  if (PathEndsWith(object, path)) return &object;
  for (GameObject* child : object.Children())
    if (GameObject* found = FindActive(*child, path)) return found;
  return nullptr;
}

}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
  // Keeps `DestroyScene` from listing scenes in `unloading`, as no end of frame will follow. The
  // drain below then runs the destroy hooks while the scenes still exist.
  shuttingDown = true;
  for (auto& scene : scenes) DestroyScene(*scene);
  if (persistent) DestroyScene(*persistent);
  DrainDestroyed();
}

void SceneManager::RegisterScene(std::string name, Populate populate) {
  RegisterSceneSource(std::move(name), [populate = std::move(populate)] {
    // Each load gets its own copy of `populate`, so the same name can be loaded again.
    return std::make_unique<PopulateSource>(populate);
  });
}

void SceneManager::RegisterSceneSource(std::string name, SourceFactory factory) {
  // A name registered again takes the new factory; an operation that has already begun keeps the
  // source it has.
  registry[std::move(name)] = std::move(factory);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return registry.find(name) != registry.end();
}

// False covers an unknown name, a factory that returned no source and a source whose `LoadUnder`
// returns false.
bool SceneManager::BuildUnder(std::string_view name, GameObject& parent) {
  auto found = registry.find(name);
  if (found == registry.end()) return false;
  std::unique_ptr<SceneSource> source = found->second();
  return source && source->LoadUnder(parent);
}

Scene& SceneManager::CreateScene(std::string name) {
  // Only a loaded scene counts as existing, since `GetScene` skips those still loading or already
  // emptied.
  if (Scene* existing = GetScene(name)) return *existing;
  scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
  Scene& scene = *scenes.back();
  Activate(scene);
  return scene;
}

// Nothing is looked up here; an unknown name shows as the operation's error once `StepLoading`
// reaches it.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string name, LoadMode mode) {
  auto operation = std::make_shared<SceneOperation>();
  operation->kind = SceneOperation::Kind::Load;
  operation->additive = mode == LoadMode::Additive;
  operation->sceneName = std::move(name);
  operations.push_back(operation);
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string name) {
  auto operation = std::make_shared<SceneOperation>();
  operation->kind = SceneOperation::Kind::Unload;
  operation->sceneName = std::move(name);
  operations.push_back(operation);
  return operation;
}

Scene* SceneManager::GetScene(std::string_view name) const {
  for (const auto& scene : scenes)
    if (scene->loaded && scene->Name() == name) return scene.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes)
    if (scene->loaded) loaded.push_back(scene.get());
  return loaded;
}

void SceneManager::SetActiveScene(Scene& scene) {
  // A scene not loaded, or the persistent one, is ignored and the active scene stays as it was.
  if (scene.loaded && &scene != persistent.get()) activeScene = &scene;
}

// Made at first use and kept outside `scenes`, so a load that replaces the others never empties
// it, and `GetScene` and `Scenes` do not list it.
Scene& SceneManager::PersistentScene() {
  if (!persistent) {
    persistent.reset(new Scene(*this, persistentSceneName));
    persistent->loaded = true;
  }
  return *persistent;
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
  // The whole tree moves, not just `object`, because a scene owns its objects through their roots.
  GameObject* root = &object;
  while (root->Parent()) root = root->Parent();
  Scene& target = PersistentScene();
  if (&root->Scene() == &target || root->Destroyed()) return;
  std::unique_ptr<GameObject> moved = root->Detach();
  moved->SetScene(target);
  target.roots.push_back(std::move(moved));
  // An object of a scene still loading comes alive here, where it will stay.
  target.roots.back()->Refresh();
}

// The persistent scene's roots come last, so `Find` prefers a match in an ordinary scene.
std::vector<GameObject*> SceneManager::AllRoots() const {
  std::vector<GameObject*> roots;
  for (const auto& scene : scenes)
    if (scene->loaded)
      for (GameObject* root : scene->RootObjects()) roots.push_back(root);
  if (persistent)
    for (GameObject* root : persistent->RootObjects()) roots.push_back(root);
  return roots;
}

namespace {

int Depth(const GameObject& object) {
  int depth = 0;
  for (const GameObject* at = object.Parent(); at; at = at->Parent()) ++depth;
  return depth;
}

/// Whether `a` comes before `b` in a depth-first walk of their (one) scene.
bool WalkedBefore(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  const GameObject* x = &a;
  const GameObject* y = &b;
  // The deeper object climbs until both are level, then both climb until they share a parent,
  // where the sibling order decides. For "Canvas/Frame/Play" (depth 2) and "Canvas/Label" (depth
  // 1), x climbs once to Frame, and Frame is compared with Label. Two roots share the null parent,
  // so their own order counts.
  int depthX = Depth(a), depthY = Depth(b);
  for (; depthX > depthY; --depthX) x = x->Parent();
  if (x == &b) return false;  // b holds a
  for (; depthY > depthX; --depthY) y = y->Parent();
  if (y == &a) return true;  // a holds b
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() < y->SiblingIndex();
}

}  // namespace

void SceneManager::LiveCanvases(std::vector<Canvas*>& found) const {
  found.clear();
  placedCanvases.clear();
  for (Canvas* canvas : canvases) {
    if (canvas->Destroyed() || !canvas->ActiveAndEnabled()) continue;
    const Scene* owner = &canvas->Object().Scene();
    // One past the last scene's index, so canvases of the persistent scene sort after all others.
    std::size_t rank = scenes.size();
    if (owner != persistent.get()) {
      const auto at = std::find_if(scenes.begin(), scenes.end(),
                                   [owner](const auto& scene) { return scene.get() == owner; });
      // Leaves out canvases whose scene is still loading or has been emptied.
      if (at == scenes.end() || !owner->loaded) continue;
      rank = static_cast<std::size_t>(at - scenes.begin());
    }
    placedCanvases.push_back({canvas, rank});
  }
  // Insertion sort costs little when the list is already nearly in order.
  Base::InsertionSort(placedCanvases.begin(), placedCanvases.end(),
                      [](const PlacedCanvas& a, const PlacedCanvas& b) {
                        if (a.scene != b.scene) return a.scene < b.scene;
                        // Reached only for equal ranks, which means one scene, as `WalkedBefore`
                        // requires.
                        return WalkedBefore(a.canvas->Object(), b.canvas->Object());
                      });
  for (const PlacedCanvas& entry : placedCanvases) found.push_back(entry.canvas);
}

GameObject* SceneManager::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  for (GameObject* root : AllRoots())
    if (GameObject* found = FindActive(*root, path)) return found;
  return nullptr;
}

// Copies the tree first and redirects references afterwards. The copy lands in the parent's scene,
// or in the original's when there is no parent.
GameObject& SceneManager::Clone(const GameObject& original, GameObject* parent, bool keepWorld) {
  Scene& scene = parent ? parent->Scene() : original.Scene();
  CloneMap map;
  std::vector<GameObject*> copies;
  auto copy = [&](auto& self, const GameObject& from) -> std::unique_ptr<GameObject> {
    auto made = std::unique_ptr<GameObject>(new GameObject(scene, from.name));
    made->layer = from.layer;
    made->activeSelf = from.activeSelf;
    map.Add(from, *made);
    copies.push_back(made.get());
    for (const auto& component : from.components) {
      if (component->destroyed) continue;
      // A component without a cloner is reported and left out, and the rest of the tree is still
      // copied.
      if (!component->cloner) {
        Base::ReportException(
            fmt::format("cloning \"{}\"", from.Path()),
            std::make_exception_ptr(std::logic_error("a component cannot be copied")));
        continue;
      }
      std::unique_ptr<Component> duplicate(component->cloner(*component));
      duplicate->cloner = component->cloner;
      duplicate->gameObject = made.get();
      map.Add(*component, *duplicate);
      // The new object already holds a component at the front, so the copy of the original's first
      // one replaces it instead of being added beside it.
      if (component.get() == from.components.front().get())
        made->components.front() = std::move(duplicate);
      else
        made->components.push_back(std::move(duplicate));
      if (GameObject::ControlsLayout(*component)) ++made->layoutControllers;
    }
    for (const auto& child : from.children) {
      if (child->destroyed) continue;
      std::unique_ptr<GameObject> childCopy = self(self, *child);
      childCopy->parent = made.get();
      // The count covers the whole subtree: an object with one controller and two children with
      // one each ends at 3.
      made->layoutControllers += childCopy->layoutControllers;
      made->children.push_back(std::move(childCopy));
    }
    return made;
  };
  std::unique_ptr<GameObject> root = copy(copy, original);
  // Waits until the whole tree is copied, as a reference may point to an object or component that
  // comes later in the walk.
  for (GameObject* object : copies)
    for (auto& component : object->components) component->RemapReferences(map);

  GameObject& made = *root;
  // The copy enters as a root and is then moved under `parent`; `dormant` stays set during that
  // move and is cleared before `Refresh`.
  made.dormant = true;
  scene.roots.push_back(std::move(root));
  if (parent) made.SetParent(parent, keepWorld);
  made.dormant = false;
  for (GameObject* object : copies) object->NotifyParentChanged();
  made.Refresh();
  return made;
}

// The slot is the component's index in `live`, which lets `Withdraw` find it without a search.
void SceneManager::Enlist(Component& component) {
  component.updateSlot = static_cast<int>(live.size());
  live.push_back(&component);
}

void SceneManager::Withdraw(Component& component) {
  if (component.updateSlot < 0) return;
  // The slot is emptied rather than erased, because a phase may be walking `live` by index and the
  // later components must not shift under it.
  live[static_cast<std::size_t>(component.updateSlot)] = nullptr;
  component.updateSlot = -1;
  liveHoles = true;
}

// Closes the gaps in order and renumbers: with A, null, B, the slot of B goes from 2 to 1.
void SceneManager::Compact() {
  if (!liveHoles) return;
  std::erase(live, nullptr);
  for (std::size_t i = 0; i < live.size(); ++i) live[i]->updateSlot = static_cast<int>(i);
  liveHoles = false;
}

void SceneManager::RunPhase(void (Component::*method)(), std::string_view hook) {
  // Components enabled during the phase wait for the next frame.
  const std::size_t count = live.size();
  // The size is checked again at each step, since a call made from a hook may shrink the list.
  for (std::size_t i = 0; i < count && i < live.size(); ++i) {
    Component* component = live[i];
    if (!component || component->destroyed) continue;
    if (!component->started) {
      component->started = true;
      component->Call(&Component::Start, "Start");
      continue;
    }
  }
  // A second pass, so that each waiting `Start` has run before the first `method` call. Slots are
  // read anew, as a `Start` may have withdrawn or destroyed components.
  for (std::size_t i = 0; i < count && i < live.size(); ++i) {
    Component* component = live[i];
    if (component && component->started && !component->destroyed) component->Call(method, hook);
  }
  Compact();
}

void SceneManager::Update() { RunPhase(&Component::Update, "Update"); }

// Does not call `Start`: a component enabled during `Update` has not started yet and is passed
// over until the next `RunPhase`.
void SceneManager::LateUpdate() {
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count && i < live.size(); ++i) {
    Component* component = live[i];
    if (component && component->started && !component->destroyed)
      component->Call(&Component::LateUpdate, "LateUpdate");
  }
  Compact();
}

void SceneManager::QueueDestroy(GameObject& object) { doomedObjects.push_back(&object); }

void SceneManager::QueueDestroy(Component& component) { doomedComponents.push_back(&component); }

// Objects destroyed during the frame go first, then the emptied scenes, and `retired` is cleared
// once the hooks and handlers of both have run.
void SceneManager::EndOfFrame() {
  DrainDestroyed();
  FinishUnloads();
  retired.clear();
}

void SceneManager::DrainDestroyed() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  while (!doomedObjects.empty() || !doomedComponents.empty()) {
    // The lists are taken over whole, so that hooks can queue more without disturbing the loops
    // below; the next round picks those up.
    std::vector<GameObject*> objects = std::move(doomedObjects);
    std::vector<Component*> components = std::move(doomedComponents);
    doomedObjects.clear();
    doomedComponents.clear();

    for (Component* component : components) {
      GameObject& owner = *component->gameObject;
      // A component of a destroyed object is left to the object pass below, so its `OnDestroy`
      // runs once.
      if (owner.destroyed || component->finalized) continue;
      owner.RefreshComponent(*component);
      component->finalized = true;
      if (component->awoken) component->Call(&Component::OnDestroy, "OnDestroy");
      owner.Remove(*component);
    }

    // Runs the hooks of an object before those of its children. `finalized` is set before each
    // call, so a component is never finalized twice, and the loops go by index because a hook may
    // add to the lists.
    auto finalize = [](auto& self, GameObject& object) -> void {
      object.Refresh();
      for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.finalized) continue;
        component.finalized = true;
        if (component.awoken) component.Call(&Component::OnDestroy, "OnDestroy");
      }
      for (std::size_t i = 0; i < object.children.size(); ++i) self(self, *object.children[i]);
    };
    // An object under a destroyed parent goes with that parent.
    auto topmost = [](GameObject* object) { return !object->parent || !object->parent->destroyed; };
    for (GameObject* object : objects)
      if (topmost(object)) finalize(finalize, *object);
    // Freed only after every hook of this round has run. Detached objects stay alive in `freed`
    // until the loop ends, so the parent that `topmost` reads for a later object is still there.
    std::vector<std::unique_ptr<GameObject>> freed;
    for (GameObject* object : objects)
      if (topmost(object)) freed.push_back(object->Detach());
    freed.clear();
  }
  Compact();
}

void SceneManager::StepLoading() {
  // One operation at a time, in the order asked; a finished one makes way in the same frame.
  while (!operations.empty()) {
    std::shared_ptr<SceneOperation> operation = operations.front();
    if (!operation->done) Advance(*operation);
    // An unfinished operation holds back those behind it; an unload stays here until
    // `FinishUnloads` marks it done.
    if (!operation->done) return;
    // Removed before `Completed` is raised, so a handler that queues or steps operations finds the
    // queue already moved on. The shared pointer keeps the operation alive for the call.
    operations.erase(operations.begin());
    operation->Completed.Raise();
  }
}

void SceneManager::FinishUnloads() {
  // Taken into a local list, so a scene emptied by a handler waits for the next end of frame.
  std::vector<Scene*> emptied = std::move(unloading);
  unloading.clear();
  for (Scene* scene : emptied) {
    // Raised while the scene still exists, so handlers can use the reference they are given.
    SceneUnloaded.Raise(*scene);
    for (const auto& operation : operations)
      if (operation->scene == scene && operation->kind == SceneOperation::Kind::Unload)
        Finish(*operation);
    // Whatever the handlers made in the emptied scene goes with it.
    for (GameObject* root : scene->RootObjects()) root->Destroy();
    DrainDestroyed();
    if (scene != persistent.get())
      std::erase_if(scenes, [scene](const auto& held) { return held.get() == scene; });
  }
  // A scene's objects are many small blocks, which the heap keeps once freed; after a scene has
  // gone, the free pages go back to the system, so a long run stays at the size it started at.
  if (!emptied.empty()) malloc_trim(0);
  // Finished unloads at the front complete in this frame instead of waiting for the next
  // `StepLoading`.
  while (!operations.empty() && operations.front()->done) {
    std::shared_ptr<SceneOperation> operation = operations.front();
    operations.erase(operations.begin());
    operation->Completed.Raise();
  }
}

void SceneManager::Advance(SceneOperation& operation) {
  if (operation.kind == SceneOperation::Kind::Unload) {
    if (operation.scene) return;  // emptied at the end of the frame
    Scene* scene = GetScene(operation.sceneName);
    if (!scene)
      return Finish(operation, fmt::format("scene \"{}\" is not loaded", operation.sceneName));
    operation.scene = scene;
    // Stays at 0.9 until the scene is freed; `Finish` then sets it to 1.
    operation.progress = loadedProgress;
    DestroyScene(*scene);
    return;
  }
  // First step only: makes the source and an empty scene, which later steps go on filling.
  // `GetScene` does not return the scene until `Activate` marks it loaded.
  if (!operation.scene) {
    auto found = registry.find(operation.sceneName);
    if (found == registry.end())
      return Finish(operation, fmt::format("no scene is named \"{}\"", operation.sceneName));
    operation.source = found->second();
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, operation.sceneName)));
    operation.scene = scenes.back().get();
  }
  float reached = 0;
  try {
    reached = operation.source->Load(*operation.scene);
  } catch (...) {
    Base::ReportException(fmt::format("loading scene \"{}\"", operation.sceneName),
                          std::current_exception());
    Scene* failed = operation.scene;
    // Destructions queued for the failed scene are struck off first, since `roots.clear()` frees
    // the objects they point to.
    std::erase_if(doomedObjects, [failed](GameObject* doomed) { return doomed->scene == failed; });
    std::erase_if(doomedComponents,
                  [failed](Component* doomed) { return doomed->gameObject->scene == failed; });
    failed->roots.clear();
    std::erase_if(scenes, [failed](const auto& scene) { return scene.get() == failed; });
    operation.scene = nullptr;
    return Finish(operation, fmt::format("scene \"{}\" failed to load", operation.sceneName));
  }
  // Loading fills the first 0.9 of the progress: a source that reports 0.5 gives 0.45. The
  // remainder comes with `Finish`.
  operation.progress = std::clamp(reached, 0.0f, 1.0f) * loadedProgress;
  if (reached < 1) return;

  Scene& scene = *operation.scene;
  // The other scenes go only once the new one is fully loaded, so a failed load leaves them in
  // place. They are emptied before `Activate` refreshes the new scene's objects.
  if (!operation.additive) {
    std::vector<Scene*> others;
    for (auto& other : scenes)
      if (other.get() != &scene && other->loaded) others.push_back(other.get());
    for (Scene* other : others) DestroyScene(*other);
    time.sceneTime = 0;
  }
  Activate(scene);
  if (!operation.additive || !activeScene) activeScene = &scene;
  // Done before `SceneLoaded`, so its handlers see a finished operation; `Completed` follows from
  // `StepLoading`.
  Finish(operation);
  SceneLoaded.Raise(scene);
}

// Marks the result and lets the source go, but raises nothing; the code that takes the operation
// off the queue raises `Completed`.
void SceneManager::Finish(SceneOperation& operation, std::string error) {
  operation.error = std::move(error);
  operation.progress = 1;
  operation.done = true;
  operation.source.reset();
}

void SceneManager::Activate(Scene& scene) {
  // Set before the refresh, so whatever wakes in the scene can already find it with `GetScene`.
  scene.loaded = true;
  if (!activeScene) activeScene = &scene;
  for (GameObject* root : scene.RootObjects()) root->Refresh();
}

void SceneManager::DestroyScene(Scene& scene) {
  // Its objects go now for everyone looking, and are freed with the scene at the end of the
  // frame, like any other destroyed object.
  for (GameObject* root : scene.RootObjects()) root->Destroy();
  scene.loaded = false;
  if (activeScene == &scene) {
    activeScene = nullptr;
    // No early exit: the last loaded scene in the list becomes active, or none if no other is
    // loaded.
    for (auto& other : scenes)
      if (other->loaded) activeScene = other.get();
  }
  if (!shuttingDown) unloading.push_back(&scene);
}

}  // namespace Engine
