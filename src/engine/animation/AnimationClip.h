#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace Engine {

class GameObject;
struct Sprite;

/// One animated float: the object at `path` below the animated one ("" is the object itself,
/// "Arm/Hand" walks down), and a property of it by name. Built in: "position.x|y|z" and
/// "scale.x|y|z" (local), "rotation.z" (local Euler degrees), "active" (shown from 0.5 up),
/// "anchoredPosition.x|y" and "sizeDelta.x|y" (rect transforms), "color.r|g|b|a" (the first
/// graphic), "alpha" (a canvas group) and "fillAmount" (an image). Other names are bound by
/// `ClipProperties::RegisterFloat`.
struct ClipCurve {
  std::string path;
  std::string property;
  AnimationCurve curve;
};

/// Sprite swaps of the object at `path`, by sprite name, each holding until the next key. Built
/// in: "sprite" (an image); others are bound by `ClipProperties::RegisterSprite`.
struct ClipSpriteTrack {
  struct Key {
    float time = 0;
    std::string sprite;
  };
  std::string path;
  std::string property = "sprite";
  std::vector<Key> keys;  // in time order
};

/// A named moment of a clip that listeners hear about as it passes.
struct ClipEvent {
  float time = 0;
  std::string name;
  std::string text;
  float number = 0;
};

/// A keyframed animation of properties of an object and its descendants, with events at times.
/// Plain data: made in code or loaded from baked files, and copied freely (a player may change
/// its own copy's curves at run time).
struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipSpriteTrack> sprites;
  std::vector<ClipEvent> events;  // in time order

  ClipCurve* FindCurve(std::string_view path, std::string_view property);
};

/// A live property found on an object: read and write.
struct FloatBinding {
  std::function<float()> get;
  std::function<void(float)> set;
  explicit operator bool() const { return get && set; }
};

struct SpriteBinding {
  std::function<void(const Sprite&)> set;
  explicit operator bool() const { return static_cast<bool>(set); }
};

/// Where clips find properties beyond the built-in ones. Components that can be animated (UI
/// graphics, renderers) register a binder per property name from their folder's type
/// registration; a binder returns an empty binding when the object lacks the component.
class ClipProperties {
 public:
  using FloatBinder = std::function<FloatBinding(GameObject&)>;
  using SpriteBinder = std::function<SpriteBinding(GameObject&)>;

  static void RegisterFloat(std::string property, FloatBinder binder);
  static void RegisterSprite(std::string property, SpriteBinder binder);

  /// An empty binding when neither the built-ins nor a registered binder know the property.
  static FloatBinding BindFloat(GameObject& object, std::string_view property);
  static SpriteBinding BindSprite(GameObject& object, std::string_view property);
  /// "active" is a switch, not a blend.
  static bool IsDiscrete(std::string_view property) { return property == "active"; }
};

}  // namespace Engine
