/*
 * Describes the engine's value types, enumerations, object references and components to a
 * reflection registry, so that they can be found, made and filled by name. RegisterTypes is the
 * entry: it fills a registry once, taking values first, then scene components, then UI components,
 * so that a base is described before the types that inherit it. Components go through Describe,
 * which gives those that can be built the AttachTo factory. References go through AddReference,
 * which stores the AssignReference made for the handle's type. The quoted names are plain text,
 * separate from the C++ identifiers, and a few differ from them.
 */
#include "engine/EngineTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <type_traits>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scheduler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFigure.h"
#include "engine/ui/VirtualList.h"

namespace Engine {
namespace {

using Base::Registry;
using Base::TypeBuilder;

/// The component of type `T` on `object`, added unless the object always has one. The object
/// owns it, so the pointer handed back owns nothing.
template <typename T>
std::shared_ptr<T> AttachTo(GameObject* object) {
  // The branch is chosen at compile time, once for each `T`, by how the component relates to
  // Transform: the plain Transform, a type derived from it, or anything else.
  T* component = nullptr;
  if constexpr (std::is_same_v<T, Engine::Transform>) {
    // Nothing is added here: the object's own transform is handed back, so two calls on one object
    // give the same component.
    component = &object->Transform();
  } else if constexpr (std::is_base_of_v<Engine::Transform, T>) {
    // A derived transform such as RectTransform is looked up first and added only if the object
    // lacks it, so asking twice does not add a second one.
    component = object->GetComponent<T>();
    if (!component) component = &object->AddComponent<T>();
  } else {
    // Other components are added without a lookup. Two calls with the same object therefore ask
    // for two components, which lets one object carry several of a kind.
    component = &object->AddComponent<T>();
  }
  // This is shared_ptr's aliasing constructor with an empty owner: get() returns the component,
  // but use_count() is 0 and nothing is deleted when the last copy goes. Holding the pointer does
  // not keep the component alive, so it must not be used after the object has dropped the
  // component.
  return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

/// A concrete component: named, under its base, made on a given object.
template <typename T, typename B>
TypeBuilder<T> Describe(Registry& registry, std::string_view name) {
  // The builder is returned so that the caller can chain its fields and properties onto it. `B`
  // has to be the C++ base that the description should show, since members described on the base
  // are not listed again on the derived type.
  TypeBuilder<T> type(registry);
  type.Named(name).template Inherits<B>().NoFactory();
  // The factory takes the GameObject to attach to, because a component is made on an object and
  // not on its own. A type that is abstract in C++, or has no default constructor, is marked
  // abstract instead, and the discarded branch means AttachTo is never instantiated for it. A
  // component that gains a constructor with arguments and loses its default one thus silently
  // stops being creatable by name.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    type.template Factory<GameObject*>(&AttachTo<T>);
  else
    type.Abstract();
  return type;
}

// Points a reference at `object` without the caller knowing `T`. The slot arrives as an untyped
// pointer and must really be a `Base::Handle<T>`, since the cast checks nothing. Returns false
// when the object has no component of the wanted type, and true otherwise, also when a null object
// clears the reference.
template <typename T>
bool AssignReference(void* slot, GameObject* object) {
  auto& handle = *static_cast<Base::Handle<T>*>(slot);
  // A GameObject is not looked up among components, so its handle takes the object itself and this
  // case cannot fail.
  if constexpr (std::is_same_v<T, GameObject>) {
    handle = object;
  } else {
    T* component = object ? object->GetComponent<T>() : nullptr;
    // Leaves before the slot is touched, so a refused assignment keeps the earlier reference. For
    // example, giving a Slider reference an object that has only a Label returns false and the
    // handle still points where it did. With a null object the test does not apply, and the null
    // component is stored below.
    if (object && !component) return false;
    handle = component;
  }
  return true;
}

// Describes `Base::Handle<T>` as a value with custom treatment. The marker carries what is needed
// to handle it without the C++ type: the name of the type it points at and the AssignReference
// made for that `T`. The target is text that nothing checks against `T`, so the two must be kept
// in step by hand.
template <typename T>
void AddReference(Registry& registry, std::string_view name, std::string_view target) {
  TypeBuilder<Base::Handle<T>> type(registry);
  type.Named(name).Struct().Custom().Marker(
      ReferenceValue{std::string(target), &AssignReference<T>});
}

// Starts an enumeration's description and returns the builder, so that the caller adds the values.
// Each value pairs a text name with its constant, and a constant added to the C++ enumeration
// stays unknown by name until it is added here too.
template <typename E>
TypeBuilder<E> Enumeration(Registry& registry, std::string_view name) {
  TypeBuilder<E> type(registry);
  type.Named(name);
  return type;
}

// Describes the types that components hold as values, then the enumerations, then the references.
// Smaller types come before the larger ones built from them, as with the gradient keys before
// Gradient and the text enumerations before TextSettings.
void RegisterValues(Registry& registry) {
  TypeBuilder<glm::vec2>(registry)
      .Named("Engine.Vector2")
      .Struct()
      .Field("x", &glm::vec2::x)
      .Field("y", &glm::vec2::y);
  TypeBuilder<glm::vec3>(registry)
      .Named("Engine.Vector3")
      .Struct()
      .Field("x", &glm::vec3::x)
      .Field("y", &glm::vec3::y)
      .Field("z", &glm::vec3::z);
  // The marker stands beside the four channel fields, so a colour can be recognised as one and
  // still be read channel by channel. Sprite, AnimationCurve and Font below are different: they
  // are marked Custom and list no fields.
  TypeBuilder<Color>(registry)
      .Named("Engine.Color")
      .Struct()
      .Marker(ColorValue{})
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a);
  // Colour and alpha are keyed apart, each key with its own time, so a gradient can fade at
  // moments where its colour has no key.
  TypeBuilder<Gradient::ColorKey>(registry)
      .Named("Engine.Gradient.ColorKey")
      .Struct()
      .Field("time", &Gradient::ColorKey::time)
      .Field("color", &Gradient::ColorKey::color);
  TypeBuilder<Gradient::AlphaKey>(registry)
      .Named("Engine.Gradient.AlphaKey")
      .Struct()
      .Field("time", &Gradient::AlphaKey::time)
      .Field("alpha", &Gradient::AlphaKey::alpha);
  // This nested type is named with a dot, while the nested UI enumerations further down join owner
  // and type with a plus sign. A lookup has to use the exact form given here.
  Enumeration<Gradient::Mode>(registry, "Engine.Gradient.Mode")
      .Value("Blend", Gradient::Mode::Blend)
      .Value("Fixed", Gradient::Mode::Fixed);
  TypeBuilder<Gradient>(registry)
      .Named("Engine.Gradient")
      .Struct()
      .Field("colorKeys", &Gradient::colorKeys)
      .Field("alphaKeys", &Gradient::alphaKeys)
      .Field("mode", &Gradient::mode);
  // No field is listed, so the marker is all that tells a reader of the description how this value
  // is to be treated. The same holds for the curve and the font.
  TypeBuilder<Sprite>(registry).Named("Engine.Sprite").Struct().Custom().Marker(SpriteValue{});
  TypeBuilder<AnimationCurve>(registry)
      .Named("Engine.AnimationCurve")
      .Struct()
      .Custom()
      .Marker(CurveValue{});
  // The described type is the pointer `Font*`, not Font itself, so a lookup by C++ type has to ask
  // for the pointer.
  TypeBuilder<Font*>(registry).Named("Engine.Font").Struct().Custom().Marker(FontValue{});
  TypeBuilder<Padding>(registry)
      .Named("Engine.Padding")
      .Struct()
      .Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);
  // One colour for each of five states, with a multiplier and a fade time that belong to the block
  // as a whole.
  TypeBuilder<ColorBlock>(registry)
      .Named("Engine.ColorBlock")
      .Struct()
      .Field("normal", &ColorBlock::normal)
      .Field("highlighted", &ColorBlock::highlighted)
      .Field("pressed", &ColorBlock::pressed)
      .Field("selected", &ColorBlock::selected)
      .Field("disabled", &ColorBlock::disabled)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
  // Four states against the five of ColorBlock: there is no `normal` entry here.
  TypeBuilder<SpriteState>(registry)
      .Named("Engine.SpriteState")
      .Struct()
      .Field("highlighted", &SpriteState::highlighted)
      .Field("pressed", &SpriteState::pressed)
      .Field("selected", &SpriteState::selected)
      .Field("disabled", &SpriteState::disabled);

  // BoldItalic is a value in its own right, so a style is named by one word and not by joining
  // Bold and Italic.
  Enumeration<FontStyle>(registry, "Engine.FontStyle")
      .Value("Regular", FontStyle::Regular)
      .Value("Bold", FontStyle::Bold)
      .Value("Italic", FontStyle::Italic)
      .Value("BoldItalic", FontStyle::BoldItalic);
  Enumeration<TextAlign>(registry, "Engine.TextAlign")
      .Value("Left", TextAlign::Left)
      .Value("Center", TextAlign::Center)
      .Value("Right", TextAlign::Right);
  // The middle value is called Middle here and Center in TextAlign, so the names of the two
  // enumerations cannot be swapped.
  Enumeration<TextVerticalAlign>(registry, "Engine.TextVerticalAlign")
      .Value("Top", TextVerticalAlign::Top)
      .Value("Middle", TextVerticalAlign::Middle)
      .Value("Bottom", TextVerticalAlign::Bottom);
  Enumeration<TextOverflow>(registry, "Engine.TextOverflow")
      .Value("Overflow", TextOverflow::Overflow)
      .Value("Truncate", TextOverflow::Truncate)
      .Value("Ellipsis", TextOverflow::Ellipsis);
  // A label's text takes the colour of the label itself, so its settings' colour is left out.
  TypeBuilder<TextSettings>(registry)
      .Named("Engine.TextSettings")
      .Struct()
      .Field("font", &TextSettings::font)
      .Field("size", &TextSettings::size)
      .Field("style", &TextSettings::style)
      .Field("align", &TextSettings::align)
      .Field("verticalAlign", &TextSettings::verticalAlign)
      .Field("wrap", &TextSettings::wrap)
      .Field("overflow", &TextSettings::overflow)
      .Field("lineSpacing", &TextSettings::lineSpacing)
      .Field("autoSize", &TextSettings::autoSize)
      .Field("minSize", &TextSettings::minSize)
      .Field("maxSize", &TextSettings::maxSize)
      .Field("outlineWidth", &TextSettings::outlineWidth)
      .Field("outlineColor", &TextSettings::outlineColor);

  // The names from here to the references are those of UI settings. They are described ahead of
  // the components in RegisterUi.
  Enumeration<CanvasRenderMode>(registry, "Engine.CanvasRenderMode")
      .Value("ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay)
      .Value("ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera)
      .Value("WorldSpace", CanvasRenderMode::WorldSpace);
  // The name follows the `Owner+Nested` form, which keeps apart nested types that share a short
  // name, such as the two called Direction below.
  Enumeration<CanvasScaler::ScaleMode>(registry, "Engine.CanvasScaler+ScaleMode")
      .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
      .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
  Enumeration<CanvasScaler::MatchMode>(registry, "Engine.CanvasScaler+MatchMode")
      .Value("MatchWidthOrHeight", CanvasScaler::MatchMode::MatchWidthOrHeight)
      .Value("Expand", CanvasScaler::MatchMode::Expand)
      .Value("Shrink", CanvasScaler::MatchMode::Shrink);
  Enumeration<Image::Type>(registry, "Engine.Image+Type")
      .Value("Simple", Image::Type::Simple)
      .Value("Sliced", Image::Type::Sliced)
      .Value("Tiled", Image::Type::Tiled)
      .Value("Filled", Image::Type::Filled);
  // Horizontal and Vertical fill along a line and the three radial methods around a point, and the
  // number in a radial name is its sweep in degrees.
  Enumeration<Image::FillMethod>(registry, "Engine.Image+FillMethod")
      .Value("Horizontal", Image::FillMethod::Horizontal)
      .Value("Vertical", Image::FillMethod::Vertical)
      .Value("Radial90", Image::FillMethod::Radial90)
      .Value("Radial180", Image::FillMethod::Radial180)
      .Value("Radial360", Image::FillMethod::Radial360);
  Enumeration<Selectable::Transition>(registry, "Engine.Selectable+Transition")
      .Value("None", Selectable::Transition::None)
      .Value("ColorTint", Selectable::Transition::ColorTint)
      .Value("SpriteSwap", Selectable::Transition::SpriteSwap);
  // Slider and Scrollbar each declare their own Direction. The four value names match, but the C++
  // types differ, so each needs its own description.
  Enumeration<Slider::Direction>(registry, "Engine.Slider+Direction")
      .Value("LeftToRight", Slider::Direction::LeftToRight)
      .Value("RightToLeft", Slider::Direction::RightToLeft)
      .Value("BottomToTop", Slider::Direction::BottomToTop)
      .Value("TopToBottom", Slider::Direction::TopToBottom);
  Enumeration<Scrollbar::Direction>(registry, "Engine.Scrollbar+Direction")
      .Value("LeftToRight", Scrollbar::Direction::LeftToRight)
      .Value("RightToLeft", Scrollbar::Direction::RightToLeft)
      .Value("BottomToTop", Scrollbar::Direction::BottomToTop)
      .Value("TopToBottom", Scrollbar::Direction::TopToBottom);
  Enumeration<ScrollRect::MovementType>(registry, "Engine.ScrollRect+MovementType")
      .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
      .Value("Elastic", ScrollRect::MovementType::Elastic)
      .Value("Clamped", ScrollRect::MovementType::Clamped);
  // The vertical part of the name comes first and the horizontal part second, so the top right
  // corner is UpperRight.
  Enumeration<TextAnchor>(registry, "Engine.TextAnchor")
      .Value("UpperLeft", TextAnchor::UpperLeft)
      .Value("UpperCenter", TextAnchor::UpperCenter)
      .Value("UpperRight", TextAnchor::UpperRight)
      .Value("MiddleLeft", TextAnchor::MiddleLeft)
      .Value("MiddleCenter", TextAnchor::MiddleCenter)
      .Value("MiddleRight", TextAnchor::MiddleRight)
      .Value("LowerLeft", TextAnchor::LowerLeft)
      .Value("LowerCenter", TextAnchor::LowerCenter)
      .Value("LowerRight", TextAnchor::LowerRight);
  Enumeration<GridLayoutGroup::Corner>(registry, "Engine.GridLayoutGroup+Corner")
      .Value("UpperLeft", GridLayoutGroup::Corner::UpperLeft)
      .Value("UpperRight", GridLayoutGroup::Corner::UpperRight)
      .Value("LowerLeft", GridLayoutGroup::Corner::LowerLeft)
      .Value("LowerRight", GridLayoutGroup::Corner::LowerRight);
  // The registered name ends in `+Axis`, although the C++ type is StartAxis. Text that names this
  // type must use Axis, and changing the string to match the C++ name would break such lookups.
  Enumeration<GridLayoutGroup::StartAxis>(registry, "Engine.GridLayoutGroup+Axis")
      .Value("Horizontal", GridLayoutGroup::StartAxis::Horizontal)
      .Value("Vertical", GridLayoutGroup::StartAxis::Vertical);
  Enumeration<GridLayoutGroup::Constraint>(registry, "Engine.GridLayoutGroup+Constraint")
      .Value("Flexible", GridLayoutGroup::Constraint::Flexible)
      .Value("FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount)
      .Value("FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount);
  Enumeration<ContentSizeFitter::FitMode>(registry, "Engine.ContentSizeFitter+FitMode")
      .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
      .Value("MinSize", ContentSizeFitter::FitMode::MinSize)
      .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize);

  // The target names from here on are those the components receive in RegisterScene and
  // RegisterUi, which run later, so a target is stored as text and its description need not exist
  // yet. GameObject is the exception: it is not a component and gets no description in those two
  // functions.
  AddReference<GameObject>(registry, "Engine.GameObjectReference", "Engine.GameObject");
  AddReference<Camera>(registry, "Engine.CameraReference", "Engine.Camera");
  AddReference<Graphic>(registry, "Engine.GraphicReference", "Engine.Graphic");
  AddReference<RectTransform>(registry, "Engine.RectTransformReference", "Engine.RectTransform");
  AddReference<Scrollbar>(registry, "Engine.ScrollbarReference", "Engine.Scrollbar");
  AddReference<Label>(registry, "Engine.LabelReference", "Engine.Label");
  AddReference<Image>(registry, "Engine.ImageReference", "Engine.Image");
  AddReference<Button>(registry, "Engine.ButtonReference", "Engine.Button");
  AddReference<Slider>(registry, "Engine.SliderReference", "Engine.Slider");
  AddReference<Toggle>(registry, "Engine.ToggleReference", "Engine.Toggle");
  AddReference<ScrollRect>(registry, "Engine.ScrollRectReference", "Engine.ScrollRect");
  AddReference<ShineEffect>(registry, "Engine.ShineEffectReference", "Engine.ShineEffect");
  AddReference<ParticleEmitter>(registry, "Engine.ParticleEmitterReference",
                                "Engine.ParticleEmitter");
}

// Describes the component root, the transforms and the components that work outside the UI.
// Structs and enumerations used for particles are described here as well, just before the emitter.
void RegisterScene(Registry& registry) {
  // Built directly, because Describe needs a base and this is the root of the component tree.
  // RegisterTypes also looks for this type to tell whether the registry has already been filled.
  TypeBuilder<Engine::Component>(registry).Named("Engine.Component").Abstract().NoFactory();
  // All three are properties, so a write by name runs the setter and does not bypass it. Rotation
  // is offered as Euler angles under `localEulerAngles`.
  Describe<Engine::Transform, Engine::Component>(registry, "Engine.Transform")
      .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
  // Inherits position, rotation and scale from Transform and adds the anchor-based layout values.
  // Its factory returns the RectTransform an object already has, if there is one.
  Describe<RectTransform, Engine::Transform>(registry, "Engine.RectTransform")
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition,
                &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
  // These are fields, reached through member pointers, so a write by name stores the value
  // straight into the camera and calls no code of it.
  Describe<Camera, Engine::Component>(registry, "Engine.Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("isMain", &Camera::isMain);
  Describe<SpriteRenderer, Engine::Component>(registry, "Engine.SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  // The offset is described once here, and the box and the circle inherit it, each adding just its
  // own measure.
  Describe<Collider2D, Engine::Component>(registry, "Engine.Collider2D")
      .Field("offset", &Collider2D::offset);
  Describe<BoxCollider2D, Collider2D>(registry, "Engine.BoxCollider2D")
      .Field("size", &BoxCollider2D::size);
  Describe<CircleCollider2D, Collider2D>(registry, "Engine.CircleCollider2D")
      .Field("radius", &CircleCollider2D::radius);
  // These entries cover how playback runs, not what is played. Animation data given to an animator
  // cannot be reached through this description.
  Describe<Animator, Engine::Component>(registry, "Engine.Animator")
      .Field("speed", &Animator::speed)
      .Field("unscaled", &Animator::unscaled)
      .Field("playOnEnable", &Animator::playOnEnable);
  // A plain pair of bounds. Both are ordinary fields, so a write by name does not compare them
  // with each other.
  TypeBuilder<FloatRange>(registry)
      .Named("Engine.FloatRange")
      .Struct()
      .Field("min", &FloatRange::min)
      .Field("max", &FloatRange::max);
  TypeBuilder<ParticleBurst>(registry)
      .Named("Engine.ParticleBurst")
      .Struct()
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
  // The shape is a choice within ParticleSettings, where `radius`, `angle` and `boxSize` are all
  // listed side by side whichever shape is chosen.
  Enumeration<EmitterShape>(registry, "Engine.EmitterShape")
      .Value("Point", EmitterShape::Point)
      .Value("Circle", EmitterShape::Circle)
      .Value("Cone", EmitterShape::Cone)
      .Value("Box", EmitterShape::Box);
  Enumeration<SimulationSpace>(registry, "Engine.SimulationSpace")
      .Value("Local", SimulationSpace::Local)
      .Value("World", SimulationSpace::World);
  // The whole set-up of an emitter as one value. The start colour is described by two separate
  // fields, a minimum and a maximum, and the size curve has its own switch, so the curve can be
  // kept while it is turned off.
  TypeBuilder<ParticleSettings>(registry)
      .Named("Engine.ParticleSettings")
      .Struct()
      .Field("duration", &ParticleSettings::duration)
      .Field("looping", &ParticleSettings::looping)
      .Field("startDelay", &ParticleSettings::startDelay)
      .Field("startLifetime", &ParticleSettings::startLifetime)
      .Field("startSpeed", &ParticleSettings::startSpeed)
      .Field("startSize", &ParticleSettings::startSize)
      .Field("startRotation", &ParticleSettings::startRotation)
      .Field("startColorMin", &ParticleSettings::startColorMin)
      .Field("startColorMax", &ParticleSettings::startColorMax)
      .Field("gravity", &ParticleSettings::gravity)
      .Field("rateOverTime", &ParticleSettings::rateOverTime)
      .Field("bursts", &ParticleSettings::bursts)
      .Field("maxParticles", &ParticleSettings::maxParticles)
      .Field("sizeOverLifetimeEnabled", &ParticleSettings::sizeOverLifetimeEnabled)
      .Field("sizeOverLifetime", &ParticleSettings::sizeOverLifetime)
      .Field("shape", &ParticleSettings::shape)
      .Field("radius", &ParticleSettings::radius)
      .Field("angle", &ParticleSettings::angle)
      .Field("boxSize", &ParticleSettings::boxSize)
      .Field("space", &ParticleSettings::space);
  // The settings are read and written as one block. The cast picks the const form of Settings,
  // which returns a const reference, so a reader cannot alter the emitter in place. To change one
  // value, such as `gravity`, copy the block, edit the copy and write it back, which runs
  // SetSettings.
  Describe<ParticleEmitter, Engine::Component>(registry, "Engine.ParticleEmitter")
      .Property("settings",
                static_cast<const ParticleSettings& (ParticleEmitter::*)() const>(
                    &ParticleEmitter::Settings),
                &ParticleEmitter::SetSettings)
      .Field("sprite", &ParticleEmitter::sprite)
      .Field("tint", &ParticleEmitter::tint)
      .Field("sortingOrder", &ParticleEmitter::sortingOrder)
      .Field("sortingLayerName", &ParticleEmitter::sortingLayerName)
      .Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("unscaled", &ParticleEmitter::unscaled)
      .Field("rendererEnabled", &ParticleEmitter::rendererEnabled)
      .Field("material", &ParticleEmitter::material);
  // Lists its own `color`, since it sits directly under Component. UiFigure, its counterpart in
  // the UI, inherits that field from Graphic.
  Describe<Figure, Engine::Component>(registry, "Engine.Figure")
      .Field("color", &Figure::color)
      .Field("sortingOrder", &Figure::sortingOrder)
      .Field("timeScale", &Figure::timeScale)
      .Field("unscaled", &Figure::unscaled);
}

// Describes the UI components. It relies on RegisterScene having described Component, and it keeps
// each family in order: Graphic, RectMask2D, Selectable and LayoutGroup each come before the types
// derived from them.
void RegisterUi(Registry& registry) {
  Describe<Canvas, Engine::Component>(registry, "Engine.Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
  // `referencePixelsPerUnit` appears both here and on Canvas. The two are separate members of
  // separate types, so writing one by name does not write the other.
  Describe<CanvasScaler, Engine::Component>(registry, "Engine.CanvasScaler")
      .Field("scaleMode", &CanvasScaler::scaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("constantScaleFactor", &CanvasScaler::constantScaleFactor)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  Describe<CanvasGroup, Engine::Component>(registry, "Engine.CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // Colour and `raycastTarget` are described once for the whole family: Image, UiFigure,
  // ShineEffect, Label and PixelImage inherit them and do not repeat them.
  Describe<Graphic, Engine::Component>(registry, "Engine.Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  // The fill amount is the one entry that goes through a setter. The other entries are written
  // straight into the image.
  Describe<Image, Graphic>(registry, "Engine.Image")
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  Describe<UiFigure, Graphic>(registry, "Engine.UiFigure")
      .Field("unitsPerFigureUnit", &UiFigure::unitsPerFigureUnit)
      .Field("timeScale", &UiFigure::timeScale)
      .Field("unscaled", &UiFigure::unscaled);
  // `effectFactor` is a property, so setting it by name runs SetEffectFactor, while the timing and
  // shape values are stored directly.
  Describe<ShineEffect, Graphic>(registry, "Engine.ShineEffect")
      .Field("duration", &ShineEffect::duration)
      .Field("interval", &ShineEffect::interval)
      .Field("width", &ShineEffect::width)
      .Field("slant", &ShineEffect::slant)
      .Field("loop", &ShineEffect::loop)
      .Field("playOnEnable", &ShineEffect::playOnEnable)
      .Field("unscaled", &ShineEffect::unscaled)
      .Property("effectFactor", &ShineEffect::EffectFactor, &ShineEffect::SetEffectFactor);
  // The text goes through SetText, but `settings` is a field, so a new block of text settings is
  // stored without a call to the label.
  Describe<Label, Graphic>(registry, "Engine.Label")
      .Field("settings", &Label::settings)
      .Field("richText", &Label::richText)
      .Property("text", &Label::Text, &Label::SetText);
  // Has no entries of its own, yet it must be described: that makes it known by name and gives
  // Mask its base.
  Describe<RectMask2D, Engine::Component>(registry, "Engine.RectMask2D");
  Describe<Mask, RectMask2D>(registry, "Engine.Mask")
      .Field("showMaskGraphic", &Mask::showMaskGraphic);
  // Base of Button, Toggle, Dropdown, Slider and Scrollbar, which all take the transition, colours
  // and sprites from here. `interactable` is a property, so switching a control on or off by name
  // runs SetInteractable.
  Describe<Selectable, Engine::Component>(registry, "Engine.Selectable")
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("spriteState", &Selectable::spriteState)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("navigable", &Selectable::navigable)
      .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
  // Adds nothing to Selectable, so whatever can be set on a button by name comes from that base.
  Describe<Button, Selectable>(registry, "Engine.Button");
  // `isOn` goes through SetIsOn, so loading or editing the state by name takes the same path as
  // code that calls the setter.
  Describe<Toggle, Selectable>(registry, "Engine.Toggle")
      .Field("graphic", &Toggle::graphic)
      .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn);
  // The state is called `expanded` and is written through SetExpanded, while the parts it works on
  // are plain fields. They are listed first, so a reader that fills entries in this order has the
  // parts in place before the setter runs.
  Describe<Foldout, Engine::Component>(registry, "Engine.Foldout")
      .Field("header", &Foldout::header)
      .Field("caption", &Foldout::caption)
      .Field("arrow", &Foldout::arrow)
      .Field("body", &Foldout::body)
      .Field("headerExtras", &Foldout::headerExtras)
      .Property("expanded", &Foldout::IsExpanded, &Foldout::SetExpanded);
  Describe<Dropdown, Selectable>(registry, "Engine.Dropdown")
      .Field("captionText", &Dropdown::captionText)
      .Field("list", &Dropdown::list)
      .Field("itemTemplate", &Dropdown::itemTemplate);
  // The item height is named as an estimate, and `spacing` is a value of the list itself, not one
  // inherited from a layout group.
  Describe<VirtualList, Engine::Component>(registry, "Engine.VirtualList")
      .Field("scroll", &VirtualList::scroll)
      .Field("itemTemplate", &VirtualList::itemTemplate)
      .Field("estimatedItemHeight", &VirtualList::estimatedItemHeight)
      .Field("spacing", &VirtualList::spacing);
  Describe<PixelImage, Graphic>(registry, "Engine.PixelImage");
  Describe<Scheduler, Engine::Component>(registry, "Engine.Scheduler");
  Describe<ToggleGroup, Engine::Component>(registry, "Engine.ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // The limits and `wholeNumbers` are listed before `value`. A reader that applies entries in this
  // order has stored them by the time SetValue runs. With limits of 0 and 10 and a value of 7, the
  // setter then meets the new range and not the one the slider was made with.
  Describe<Slider, Selectable>(registry, "Engine.Slider")
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("value", &Slider::Value, &Slider::SetValue);
  // Unlike Slider it lists no limits. Position and handle size are both properties, so each write
  // by name goes through its setter.
  Describe<Scrollbar, Selectable>(registry, "Engine.Scrollbar")
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Property("value", &Scrollbar::Value, &Scrollbar::SetValue)
      .Property("size", &Scrollbar::Size, &Scrollbar::SetSize);
  // Everything here is a field, so replacing the content, the viewport or a scrollbar by name
  // stores the new value and runs no code of the scroll view.
  Describe<ScrollRect, Engine::Component>(registry, "Engine.ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  Describe<LayoutElement, Engine::Component>(registry, "Engine.LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority);
  // Padding and child alignment are shared by the row, column and grid groups, which inherit them
  // from here.
  Describe<LayoutGroup, Engine::Component>(registry, "Engine.LayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
  // Holds all the entries of the row and column groups, so that the two described next need none
  // of their own. An entry added here becomes part of both.
  Describe<HorizontalOrVerticalLayoutGroup, LayoutGroup>(registry,
                                                         "Engine.HorizontalOrVerticalLayoutGroup")
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
  Describe<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(registry,
                                                                   "Engine.HorizontalLayoutGroup");
  Describe<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(registry,
                                                                 "Engine.VerticalLayoutGroup");
  // Derives from LayoutGroup and not from the row and column base, which is why it lists a
  // `spacing` of its own. The child control and expand switches do not exist on it.
  Describe<GridLayoutGroup, LayoutGroup>(registry, "Engine.GridLayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  Describe<ContentSizeFitter, Engine::Component>(registry, "Engine.ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  // Registered without entries: it can be found by name, but it offers nothing to set beyond what
  // Component describes.
  Describe<SafeArea, Engine::Component>(registry, "Engine.SafeArea");
}

}  // namespace

// Fills `registry` with all engine types. Calling it again with the same registry does nothing,
// while another registry gets its own full set.
void RegisterTypes(Registry& registry) {
  // Component stands for the whole set. If it is present, everything is taken as described, so it
  // must not be registered by other code beforehand, or the values, scene and UI types would all
  // be skipped.
  if (registry.Of<Engine::Component>()) return;
  // The module is named before the first type is described and is not set back afterwards.
  registry.SetModule("Engine");
  RegisterValues(registry);
  // Has to stay ahead of RegisterUi, whose types name Component as their base, and after
  // RegisterValues, which describes the sprites and colours used as fields here.
  RegisterScene(registry);
  RegisterUi(registry);
}

}  // namespace Engine
