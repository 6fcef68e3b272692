/*
 * Keeps the object tree, its ownership and the life cycle of its components in step. Parents, or
 * the scene for root objects, own objects through unique pointers, and the parent link is a plain
 * back pointer. Changes to activity, parent or components end in RefreshComponent, which compares
 * what a component should be with its live flag and runs the hooks for the difference. Destruction
 * only marks and queues here, so the look-ups have to skip marked objects and components. Each
 * object also carries a count of the layout controllers in its subtree, which has to be corrected
 * whenever a component or subtree comes or goes.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The static cast is unchecked, so this must be stored only on a component whose concrete type is
// Transform. Another type would need its own cloner to be copied whole.
Component* CloneTransform(const Component& from) {
  return new Transform(static_cast<const Transform&>(from));
}

Component* CloneRectTransform(const Component& from) {
  return new RectTransform(static_cast<const RectTransform&>(from));
}

// "a/b" gives "a" and "b", "/a" gives an empty part and "a", and "a/" gives just "a", since
// nothing is left after the slash. An empty path gives no parts. The views point into the caller's
// text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

GameObject* FindDirectChild(const GameObject& object, std::string_view name) {
  for (int i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (!child.Destroyed() && child.Name() == name) return &child;
  }
  return nullptr;
}

// Checks all direct children before going into any of them, then takes each child's subtree in
// turn. The result is therefore not always the shallowest match: with A/B/T and C/T below this
// object, A/B/T is found first. A destroyed child is passed over with everything below it.
GameObject* FindDescendant(const GameObject& object, std::string_view name) {
  if (GameObject* direct = FindDirectChild(object, name)) return direct;
  for (int i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.Destroyed()) continue;
    if (GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject::GameObject(Engine::Scene& scene, std::string name, bool rect)
    : name(std::move(name)), scene(&scene) {
  std::unique_ptr<Engine::Transform> transform;
  if (rect) {
    transform = std::make_unique<RectTransform>();
    transform->cloner = &CloneRectTransform;
  } else {
    transform = std::make_unique<Engine::Transform>();
    transform->cloner = &CloneTransform;
  }
  // The transform is put in directly, not through Attach, so no hook runs during construction. It
  // must be the first entry, because Transform() returns the front of the list without a check.
  // AddChild calls Refresh later, once the parent link is set.
  transform->gameObject = this;
  components.push_back(std::move(transform));
}

// The order is spelled out because components is declared after children, so the implicit member
// teardown would free the components first.
GameObject::~GameObject() {
  // Children first, then components in reverse order of adding.
  children.clear();
  while (!components.empty()) components.pop_back();
}

SceneManager& GameObject::Manager() const { return scene->Manager(); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* object = this; object; object = object->parent)
    if (!object->activeSelf) return false;
  return true;
}

// Stricter than ActiveInHierarchy: the scene must also be loaded and no object up the chain may be
// dormant. Testing destroyed on this object alone is enough, since marking an object marks its
// whole subtree.
bool GameObject::Live() const {
  if (destroyed || !scene->loaded) return false;
  for (const GameObject* object = this; object; object = object->parent)
    if (!object->activeSelf || object->dormant) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  Refresh();
}

void GameObject::Refresh() {
  // Hooks may add components or children and so reallocate these lists. Walking by index and
  // reading the size again each time survives that and also reaches the new entries.
  for (std::size_t i = 0; i < components.size(); ++i) RefreshComponent(*components[i]);
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->Refresh();
}

// Both flags, awoken and live, are set before their hook is called, so a hook that changes
// activity and lands here again does not run the same transition twice.
void GameObject::RefreshComponent(Component& component) {
  if (component.finalized) return;
  // The component's own enabled flag is not asked for here, so a disabled component on a live
  // object still gets Awake, but no OnEnable.
  if (!component.awoken && !component.destroyed && Live()) {
    component.awoken = true;
    component.Call(&Component::Awake, "Awake");
  }
  // Asked again after Awake, which may have deactivated or destroyed the object. In that case
  // OnEnable is not run.
  const bool objectLive = Live();
  // Routines die with the object's activity, not with the component's own flag.
  if (!objectLive && component.routinesStarted) {
    component.routinesStarted = false;
    component.activeLife.Restart();
  }
  const bool wanted = component.enabled && !component.destroyed && objectLive;
  if (wanted == component.live) return;
  component.live = wanted;
  if (wanted) {
    Manager().Enlist(component);
    component.Call(&Component::OnEnable, "OnEnable");
  } else {
    Manager().Withdraw(component);
    component.Call(&Component::OnDisable, "OnDisable");
  }
}

void GameObject::Destroy() {
  if (destroyed) return;
  MarkDestroyed();
  // Only the top of the subtree is queued; its descendants are marked with it and are owned by it.
  Manager().QueueDestroy(*this);
}

// Keeps the rule that everything below a destroyed object is destroyed too. That is why the early
// return may skip the subtree, and why AddChild, SetParent and Attach mark whatever they put under
// a destroyed object.
void GameObject::MarkDestroyed() {
  if (destroyed) return;
  destroyed = true;
  Invalidate();
  for (auto& component : components) component->MarkDestroyed();
  for (auto& child : children) child->MarkDestroyed();
}

Transform& GameObject::Transform() const {
  return static_cast<Engine::Transform&>(*components.front());
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> snapshot;
  snapshot.reserve(children.size());
  for (const auto& child : children) snapshot.push_back(child.get());
  return snapshot;
}

// An object counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* object = this; object; object = object->parent)
    if (object == &ancestor) return true;
  return false;
}

// Hands ownership to the caller, who must keep the result, or the object is freed. The object has
// to be in its parent's list, or in the scene's roots when it has no parent, because the search
// result is used unchecked.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent ? parent->children : scene->roots;
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [this](const auto& sibling) { return sibling.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*found);
  siblings.erase(found);
  // Must come before the parent link is cleared, since it is the old ancestors that lose this
  // subtree's controllers. The object's own count stays, ready to be added to the new parent.
  if (parent) parent->CountLayoutControllers(-layoutControllers);
  parent = nullptr;
  RectTransform::ForgetRects();
  return self;
}

void GameObject::SetScene(Engine::Scene& newScene) {
  scene = &newScene;
  for (auto& child : children) child->SetScene(newScene);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (destroyed || newParent == parent) return;
  if (newParent && newParent->IsChildOf(*this)) return;
  // World values depend on the ancestors, so they are read while the old parent is still linked.
  const glm::vec3 position = Transform().Position();
  const glm::quat rotation = Transform().Rotation();
  const glm::vec3 scale = Transform().LossyScale();

  std::unique_ptr<GameObject> self = Detach();
  if (newParent) {
    parent = newParent;
    // Comes after Detach, which looks for a root object in the roots of its old scene.
    if (&newParent->Scene() != scene) SetScene(newParent->Scene());
    newParent->children.push_back(std::move(self));
    newParent->CountLayoutControllers(layoutControllers);
  } else {
    scene->roots.push_back(std::move(self));
  }
  if (newParent && newParent->destroyed) MarkDestroyed();

  if (keepWorld) {
    Engine::Transform& transform = Transform();
    transform.SetRotation(rotation);
    const glm::vec3 parentScale = newParent ? newParent->Transform().LossyScale() : glm::vec3(1);
    // Divides the parent's scale out again: a world scale of 6 under a parent scale of 2 becomes a
    // local 3. On an axis where the parent's scale is 0, the world value is taken as it is,
    // avoiding a division by zero.
    transform.localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                     parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                     parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    transform.SetPosition(position);
  }
  // Components hear of the new parent before Refresh runs any enable or disable hook the move
  // causes. Only this object's components are told, not those of its descendants.
  NotifyParentChanged();
  Refresh();
}

void GameObject::NotifyParentChanged() {
  for (std::size_t i = 0; i < components.size(); ++i)
    if (!components[i]->destroyed) components[i]->OnParentChanged();
}

GameObject& GameObject::AddChild(std::string childName) {
  const bool rect = ComponentCast<RectTransform>(&Transform()) != nullptr;
  // The constructor is private, so make_unique cannot reach it.
  auto child = std::unique_ptr<GameObject>(new GameObject(*scene, std::move(childName), rect));
  GameObject& made = *child;
  // The link and the place in the list are set before any hook runs, so Refresh sees the
  // ancestors' activity and a hook finds the child in the tree.
  made.parent = this;
  children.push_back(std::move(child));
  if (destroyed) made.MarkDestroyed();
  made.NotifyParentChanged();
  made.Refresh();
  return made;
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent ? parent->children : scene->roots;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent ? parent->children : scene->roots;
  const int from = SiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  // The index is the place after the move, so no correction is needed for the removal. Moving A in
  // A, B, C, D to 2 leaves B, C, D and then gives B, C, A, D. Out of range values are clamped,
  // which is how SetAsLastSibling works with its huge index.
  const int to = std::clamp(index, 0, last);
  if (from == to) return;
  auto self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const auto parts = SplitPath(path);
  // A single name is searched for at any depth, while a path of several parts must match one
  // direct child per level, starting here.
  if (parts.size() == 1) return FindDescendant(*this, parts.front());
  const GameObject* at = this;
  for (std::string_view part : parts) {
    at = FindDirectChild(*at, part);
    if (!at) return nullptr;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.gameObject = this;
  // Listed and counted before RefreshComponent, so the component can already be found from its own
  // Awake. On a destroyed object it is marked first and gets neither Awake nor OnEnable.
  components.push_back(std::move(component));
  if (ControlsLayout(attached)) CountLayoutControllers(1);
  if (destroyed) attached.MarkDestroyed();
  RefreshComponent(attached);
  return attached;
}

Engine::Transform& GameObject::InstallTransform(std::unique_ptr<Engine::Transform> transform) {
  Engine::Transform& old = Transform();
  transform->localPosition = old.localPosition;
  transform->localRotation = old.localRotation;
  transform->localScale = old.localScale;
  transform->gameObject = this;
  transform->cloner = transform->cloner ? transform->cloner : old.cloner;
  if (old.live) {
    // Taken off the manager's list by hand, as the old transform leaves the component list and
    // Refresh will not reach it again.
    Manager().Withdraw(old);
    old.live = false;
  }
  old.MarkDestroyed();
  // Someone may still hold the old transform: it goes at the end of the frame, like the rest.
  Manager().Retire(std::move(components.front()));
  components.front() = std::move(transform);
  Engine::Transform& installed = Transform();
  installed.LocalChanged();  // a rect transform takes its anchored position from the old place
  installed.OnParentChanged();
  RefreshComponent(installed);
  return installed;
}

std::vector<Component*> GameObject::Components() const {
  std::vector<Component*> all;
  for (const auto& component : components)
    if (!component->destroyed) all.push_back(component.get());
  return all;
}

void GameObject::DestroyComponent(Component& component) {
  // The first entry is the transform, which every object must keep. A second call for the same
  // component does nothing, so it is queued once.
  if (&component == components.front().get() || component.destroyed) return;
  component.MarkDestroyed();
  Manager().QueueDestroy(component);
}

bool GameObject::ControlsLayout(Component& component) {
  return ComponentCast<LayoutController>(&component) != nullptr;
}

// Each count covers a whole subtree, so a change applies to every ancestor as well. Moving a
// subtree that holds 3 controllers takes 3 from each old ancestor and adds 3 to each new one.
void GameObject::CountLayoutControllers(int change) {
  for (GameObject* at = this; at; at = at->parent) at->layoutControllers += change;
}

void GameObject::Remove(Component& component) {
  // Asked before the erase, which frees the component and leaves the reference dangling.
  const bool controller = ControlsLayout(component);
  const auto erased = std::erase_if(
      components, [&component](const auto& held) { return held.get() == &component; });
  if (erased > 0 && controller) CountLayoutControllers(-1);
}

// Below an object active in the hierarchy, a child is active in it when it is active itself, so
// the walks down look at each object's own flag rather than at its ancestors'.

Component* GameObject::FindInChildren(Predicate predicate, bool includeInactive) const {
  // The full walk up is needed once, for the starting object: its own flag may be set while an
  // ancestor is inactive.
  if (destroyed || (!includeInactive && !ActiveInHierarchy())) return nullptr;
  auto walk = [&](auto& self, const GameObject& object) -> Component* {
    for (const auto& component : object.components)
      if (predicate(component.get())) return component.get();
    for (const auto& child : object.children)
      if (!child->destroyed && (includeInactive || child->activeSelf))
        if (Component* found = self(self, *child)) return found;
    return nullptr;
  };
  return walk(walk, *this);
}

std::vector<Component*> GameObject::CollectInChildren(Predicate predicate,
                                                      bool includeInactive) const {
  std::vector<Component*> found;
  if (destroyed || (!includeInactive && !ActiveInHierarchy())) return found;
  auto walk = [&](auto& self, const GameObject& object) -> void {
    for (const auto& component : object.components)
      if (predicate(component.get())) found.push_back(component.get());
    for (const auto& child : object.children)
      if (!child->destroyed && (includeInactive || child->activeSelf)) self(self, *child);
  };
  walk(walk, *this);
  return found;
}

Component* GameObject::FindInParents(Predicate predicate, bool includeInactive) const {
  for (const GameObject* object = this; object; object = object->parent) {
    // Goes on to the next ancestor instead of stopping, because an inactive object can sit under
    // an active parent whose components still count.
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->components)
      if (predicate(component.get())) return component.get();
  }
  return nullptr;
}

}  // namespace Engine
