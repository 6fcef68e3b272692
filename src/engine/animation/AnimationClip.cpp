/*
 * Turns the path and property names of animation clips into pairs of read and write functions on
 * live objects. A lookup tries the built-in names first, split into a head and an axis letter, and
 * then the binders that other code has registered in one table shared by the whole program. The
 * functions it returns hold handles and test them when called, so a binding can be kept between
 * frames. Failure at any stage gives an empty binding, which the caller must test.
 */
#include "engine/animation/AnimationClip.h"

#include <glm/vec3.hpp>
#include <map>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The transparent comparator lets `find` take a string_view without building a string for the
// lookup.
struct Registry {
  std::map<std::string, ClipProperties::FloatBinder, std::less<>> floats;
  std::map<std::string, ClipProperties::SpriteBinder, std::less<>> sprites;
};

// Built on first use, so binders can be registered during static initialization whatever order the
// files are initialized in.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// One component of a vector property of the transform, by axis letter.
template <typename Get, typename Set>
FloatBinding Axis(GameObject& object, char axis, Get get, Set set) {
  // Any other letter, including the '\0' that stands for a missing or malformed suffix, gives -1
  // and so an empty binding.
  const int index = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
  if (index < 0) return {};
  Base::Handle<GameObject> handle(&object);
  return {[handle, get, index] { return handle ? get(*handle)[index] : 0.0f; },
          [handle, get, set, index](float value) {
            if (!handle) return;
            // The transform is set as a whole vector, so the current one is read first to keep the
            // other axes as they are.
            auto vector = get(*handle);
            vector[index] = value;
            set(*handle, vector);
          }};
}

// A float of the first component of type T on the object.
template <typename T, typename Get, typename Set>
FloatBinding ComponentFloat(GameObject& object, Get get, Set set) {
  // The component is found once, when the property is bound. One added to the object later is not
  // noticed until the next bind.
  Base::Handle<T> component(object.GetComponent<T>());
  if (!component) return {};
  return {[component, get] { return component ? get(*component) : 0.0f; },
          [component, set](float value) {
            if (component) set(*component, value);
          }};
}

// Returns a reference so that one function serves both reading and writing. Letters other than r,
// g and b fall to alpha, so callers must filter them first.
float& Channel(Color& color, char axis) {
  switch (axis) {
    case 'r':
      return color.r;
    case 'g':
      return color.g;
    case 'b':
      return color.b;
    default:
      return color.a;
  }
}

FloatBinding UiBuiltIn(GameObject& object, std::string_view property, std::string_view head,
                       char axis) {
  if (head == "color" && (axis == 'r' || axis == 'g' || axis == 'b' || axis == 'a'))
    return ComponentFloat<Graphic>(
        object, [axis](Graphic& g) { return Channel(g.color, axis); },
        [axis](Graphic& g, float v) { Channel(g.color, axis) = v; });
  if (property == "alpha")
    return ComponentFloat<CanvasGroup>(
        object, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
  if (property == "fillAmount")
    return ComponentFloat<Image>(
        object, [](Image& i) { return i.FillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
  return {};
}

FloatBinding BuiltIn(GameObject& object, std::string_view property) {
  const auto dot = property.find('.');
  const std::string_view head = property.substr(0, dot);
  // Accepts exactly one character after the first dot: in "position.x" the dot is at 8 and the
  // size is 10. Both "position" and "position.xy" give '\0', which `Axis` refuses.
  const char axis =
      dot != std::string_view::npos && dot + 2 == property.size() ? property[dot + 1] : '\0';
  // A switch carried as a float: it reads as 1 or 0, and a written 0.5 or more turns the object
  // on.
  if (property == "active") {
    Base::Handle<GameObject> handle(&object);
    return {[handle] { return handle && handle->ActiveSelf() ? 1.0f : 0.0f; },
            [handle](float value) {
              if (handle) handle->SetActive(value >= 0.5f);
            }};
  }
  if (head == "position")
    return Axis(
        object, axis, [](GameObject& o) { return o.Transform().LocalPosition(); },
        [](GameObject& o, glm::vec3 v) { o.Transform().SetLocalPosition(v); });
  if (head == "scale")
    return Axis(
        object, axis, [](GameObject& o) { return o.Transform().LocalScale(); },
        [](GameObject& o, glm::vec3 v) { o.Transform().SetLocalScale(v); });
  if (head == "rotation")
    return Axis(
        object, axis, [](GameObject& o) { return o.Transform().LocalEulerAngles(); },
        [](GameObject& o, glm::vec3 v) { o.Transform().SetLocalEulerAngles(v); });
  // These are two-component vectors, so 'z' must not reach `Axis`, where it would become index 2.
  // Without a rect transform the name falls through and can still be served by a registered
  // binder.
  if ((head == "anchoredPosition" || head == "sizeDelta") && axis != 'z' &&
      object.GetComponent<RectTransform>()) {
    if (head == "anchoredPosition")
      return Axis(
          object, axis,
          [](GameObject& o) { return o.GetComponent<RectTransform>()->AnchoredPosition(); },
          [](GameObject& o, glm::vec2 v) {
            o.GetComponent<RectTransform>()->SetAnchoredPosition(v);
          });
    return Axis(
        object, axis, [](GameObject& o) { return o.GetComponent<RectTransform>()->SizeDelta(); },
        [](GameObject& o, glm::vec2 v) { o.GetComponent<RectTransform>()->SetSizeDelta(v); });
  }
  return UiBuiltIn(object, property, head, axis);
}

}  // namespace

// Gives the first match, or null. The pointer goes into `curves`, so adding or removing curves may
// invalidate it.
ClipCurve* AnimationClip::FindCurve(std::string_view path, std::string_view property) {
  for (ClipCurve& curve : curves) {
    if (curve.path == path && curve.property == property) return &curve;
  }
  return nullptr;
}

void ClipProperties::RegisterFloat(std::string property, FloatBinder binder) {
  // Assignment makes a second registration under the same name replace the first.
  TheRegistry().floats[std::move(property)] = std::move(binder);
}

void ClipProperties::RegisterSprite(std::string property, SpriteBinder binder) {
  TheRegistry().sprites[std::move(property)] = std::move(binder);
}

FloatBinding ClipProperties::BindFloat(GameObject& object, std::string_view property) {
  // A registered binder sharing a built-in name is reached only when the built-in gives nothing
  // for this object, such as "alpha" on an object with no canvas group.
  if (FloatBinding binding = BuiltIn(object, property)) return binding;
  const auto& floats = TheRegistry().floats;
  auto found = floats.find(property);
  return found != floats.end() ? found->second(object) : FloatBinding{};
}

SpriteBinding ClipProperties::BindSprite(GameObject& object, std::string_view property) {
  // An image takes precedence; without one, "sprite" is looked up among the registered binders
  // like any other name.
  if (property == "sprite") {
    if (Base::Handle<Image> image(object.GetComponent<Image>()); image) {
      return {[image](const Sprite& sprite) {
        if (image) image->sprite = sprite;
      }};
    }
  }
  const auto& sprites = TheRegistry().sprites;
  auto found = sprites.find(property);
  return found != sprites.end() ? found->second(object) : SpriteBinding{};
}

}  // namespace Engine
