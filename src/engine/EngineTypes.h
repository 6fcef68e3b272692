#pragma once

#include <string>
#include <typeinfo>

namespace Base {
class Registry;
}

namespace Engine {

class GameObject;

/// Describes every engine component that scene files name, and the values they hold, under the
/// namespace "Engine" ("Engine.Image", "Engine.Color"). Components are made by a factory that
/// takes the `GameObject*` to add them to; the object owns them. Calling it again on the same
/// registry does nothing.
void RegisterTypes(Base::Registry& registry);

// Markers on value types that scene files spell in their own way rather than field by field.

/// `Engine.Sprite`: a sprite id, looked up in the loaded atlases.
struct SpriteValue {};
/// A font family by name, looked up in the font library.
struct FontValue {};
/// `Engine.Color`: also "#RRGGBB" or "#RRGGBBAA".
struct ColorValue {};
/// `Engine.AnimationCurve`: a curve's name ("Linear", "EaseIn", "EaseOut", "EaseInOut") or its
/// keys, each `[time, value]` or `[time, value, inTangent, outTangent]`.
struct CurveValue {};
/// A handle to another object, or to a component of it, by path. `Assign` puts the object (or
/// its component of the target type) into the slot, and is false when it has no such component.
struct ReferenceValue {
  std::string target;  // the registered name of what it points at
  bool (*assign)(void* slot, GameObject* object) = nullptr;
};

}  // namespace Engine
