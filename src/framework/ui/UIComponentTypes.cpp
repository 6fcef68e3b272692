/*
 * Registers, for reflection, the components that scene files name, along with the enums and the
 * struct their fields use. RegisterSceneComponents first checks whether it has already run, then
 * registers the engine's types, the windows, the effects and the input field. Each component goes
 * through the helper Component, which sets name, module, base class and factory and hands the
 * builder back so that the fields can be chained on. Concrete types are built by AttachTo, which
 * adds the component to an existing GameObject. Every base class from this namespace is registered
 * before the classes that inherit from it.
 */
#include <memory>
#include <type_traits>

#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/effects/Effect.h"
#include "framework/effects/EffectData.h"
#include "framework/effects/EffectTypes.h"
#include "framework/ui/UITypes.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/InputField.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/WindowGroup.h"
#include "framework/ui/windows/SafeAreaStretch.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowBackdrop.h"

namespace Tarvello::UI {

namespace {

constexpr const char* kModule = "Tarvello.Core";

/// A component is made on the object a scene file names; the object owns it, so the pointer
/// handed back owns nothing.
template <typename T>
std::shared_ptr<T> AttachTo(::Engine::GameObject* object) {
  // The aliasing constructor pairs an empty owner with the component's address: get() returns the
  // component, use_count() is 0 and no deleter ever runs. Holding this pointer therefore does not
  // keep the component alive, and it dangles once the object drops the component. An ordinary
  // shared_ptr here would delete the component a second time.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

// T is the component and B its direct base, which has to be given by hand since C++ cannot deduce
// it. Both the name and the fields chained on later are plain strings, so renaming a C++ member
// leaves the name used in scene files unchanged.
template <typename T, typename B>
Base::TypeBuilder<T> Component(Base::Registry& registry, std::string_view name) {
  Base::TypeBuilder<T> type(registry);
  type.Named(name).Module(kModule).template Inherits<B>().NoFactory();
  // The test has to be `if constexpr`: AttachTo<T> creates a T, so merely instantiating it for an
  // abstract class would not compile. Abstract types are still registered, so that derived ones
  // can name them as their base.
  if constexpr (!std::is_abstract_v<T>)
    type.template Factory<::Engine::GameObject*>(&AttachTo<T>);
  else
    type.Abstract();
  return type;
}

}  // namespace

void RegisterSceneComponents(Base::Registry& registry) {
  // Window stands for the whole set: it is registered further down in this same function, so
  // finding its name means an earlier call got here. Registering that name somewhere else first
  // would skip everything below, the effects and the input field included.
  if (registry.Find("Tarvello.UI.Window")) return;
  ::Engine::RegisterTypes(registry);
  Base::TypeBuilder<HudLayer>(registry)
      .Named("Tarvello.UI.HudLayer")
      .Module(kModule)
      .Value("Default", HudLayer::Default)
      .Value("OverStandard", HudLayer::OverStandard)
      .Value("OverModal", HudLayer::OverModal);
  // A plain value type, not a component: it skips the Component helper and so gets no GameObject
  // factory. MessageDialogWindow below has the field `buttons`.
  Base::TypeBuilder<WindowButton>(registry)
      .Named("Tarvello.UI.WindowButton")
      .Module(kModule)
      .Struct()
      .Field("button", &WindowButton::button)
      .Field("label", &WindowButton::label);

  // Root of the window chain. The show and hide times are registered once here, and the window
  // types below reach them through their chain of bases, as LoadingWindow does by way of
  // ModalWindow, FocusableWindow and Window.
  Component<UIElement, ::Engine::Component>(registry, "Tarvello.UI.UIElement")
      .Field("visibleOnActivation", &UIElement::visibleOnActivation)
      .Field("showTransitionTime", &UIElement::showTransitionTime)
      .Field("hideTransitionTime", &UIElement::hideTransitionTime)
      .Field("equalTransitionTime", &UIElement::equalTransitionTime);
  Component<Window, UIElement>(registry, "Tarvello.UI.Window")
      .Field("key", &Window::key)
      .Field("groupIdentifier", &Window::groupIdentifier)
      .Field("alternativeCanvas", &Window::alternativeCanvas)
      .Field("useWindowPool", &Window::useWindowPool);
  // No fields of its own, yet it needs its entry: the free, standard and modal windows name it as
  // their base.
  Component<FocusableWindow, Window>(registry, "Tarvello.UI.FocusableWindow");
  Component<FreeWindow, FocusableWindow>(registry, "Tarvello.UI.FreeWindow");
  Component<StandardWindow, FocusableWindow>(registry, "Tarvello.UI.StandardWindow")
      .Field("supportsSimultaneousTransition", &StandardWindow::supportsSimultaneousTransition);
  Component<ModalWindow, FocusableWindow>(registry, "Tarvello.UI.ModalWindow");
  Component<HudWindow, Window>(registry, "Tarvello.UI.HudWindow")
      .Field("hudLayer", &HudWindow::hudLayer)
      .Field("renderOffset", &HudWindow::renderOffset)
      .Field("useQueue", &HudWindow::useQueue);
  Component<LoadingWindow, ModalWindow>(registry, "Tarvello.UI.LoadingWindow")
      .Field("bar", &LoadingWindow::bar);
  Component<ActivityWindow, ModalWindow>(registry, "Tarvello.UI.ActivityWindow");
  Component<MessageDialogWindow, ModalWindow>(registry, "Tarvello.UI.MessageDialogWindow")
      .Field("title", &MessageDialogWindow::title)
      .Field("message", &MessageDialogWindow::message)
      .Field("buttons", &MessageDialogWindow::buttons)
      .Field("backButtonIndex", &MessageDialogWindow::backButtonIndex);
  Component<WindowGroup, ::Engine::Component>(registry, "Tarvello.UI.WindowGroup");
  Component<PurgeableUIHierarchy, ::Engine::Component>(registry,
                                                       "Tarvello.UI.PurgeableUIHierarchy");
  Component<SafeAreaStretch, ::Engine::Component>(registry, "Tarvello.UI.SafeAreaStretch")
      .Field("alwaysAddSmallPadding", &SafeAreaStretch::alwaysAddSmallPadding)
      .Field("smallPadding", &SafeAreaStretch::smallPadding)
      .Field("stretchToTheRight", &SafeAreaStretch::stretchToTheRight)
      .Field("stretchToTheLeft", &SafeAreaStretch::stretchToTheLeft)
      .Field("stretchToTheTop", &SafeAreaStretch::stretchToTheTop)
      .Field("stretchToTheBottom", &SafeAreaStretch::stretchToTheBottom);
  Component<WindowBackdrop, ::Engine::Component>(registry, "Tarvello.UI.WindowBackdrop")
      .Field("overWindows", &WindowBackdrop::overWindows);
  // Inside this namespace the unqualified Button is the framework's class; the engine's class of
  // the same name is its base and needs the leading `::Engine`.
  Component<Button, ::Engine::Button>(registry, "Tarvello.UI.Button")
      .Field("trackingId", &Button::trackingId);

  // Effects, so a window's file can give it the motion it shows and hides with.
  if (!registry.Find("Tarvello.Effects.EffectData")) Effects::RegisterTypes(registry);
  // Registered outside the EffectData check above, so this happens even when the effect types were
  // already present.
  Base::TypeBuilder<Effects::ControlMode>(registry)
      .Named("Tarvello.Effects.ControlMode")
      .Module(kModule)
      .Value("Independent", Effects::ControlMode::Independent)
      .Value("Transition", Effects::ControlMode::Transition)
      .Value("TransitionShow", Effects::ControlMode::TransitionShow)
      .Value("TransitionHide", Effects::ControlMode::TransitionHide);
  Component<Effects::Effect, ::Engine::Component>(registry, "Tarvello.Effects.Effect")
      .Field("data", &Effects::Effect::data)
      .Field("controlMode", &Effects::Effect::controlMode)
      .Field("targetSceneObject", &Effects::Effect::targetSceneObject)
      .Field("durationTime", &Effects::Effect::durationTime)
      .Field("reverseDurationTimeEqual", &Effects::Effect::reverseDurationTimeEqual)
      .Field("reverseDurationTime", &Effects::Effect::reverseDurationTime)
      .Field("playAutomatically", &Effects::Effect::playAutomatically)
      .Field("overrideDataTime", &Effects::Effect::overrideDataTime)
      .Field("effectTag", &Effects::Effect::effectTag);

  // The registered name has the form of a nested type, `InputField+ContentType`, while the C++
  // enum is reached without going through InputField. Data refers to the string, so the two
  // spellings must be kept apart.
  Base::TypeBuilder<ContentType>(registry)
      .Named("Tarvello.UI.InputField+ContentType")
      .Module(kModule)
      .Value("Standard", ContentType::Standard)
      .Value("Autocorrected", ContentType::Autocorrected)
      .Value("IntegerNumber", ContentType::IntegerNumber)
      .Value("DecimalNumber", ContentType::DecimalNumber)
      .Value("Alphanumeric", ContentType::Alphanumeric)
      .Value("Name", ContentType::Name)
      .Value("EmailAddress", ContentType::EmailAddress)
      .Value("Password", ContentType::Password)
      .Value("Pin", ContentType::Pin)
      .Value("Custom", ContentType::Custom);
  Base::TypeBuilder<LineType>(registry)
      .Named("Tarvello.UI.InputField+LineType")
      .Module(kModule)
      .Value("SingleLine", LineType::SingleLine)
      .Value("MultiLineSubmit", LineType::MultiLineSubmit)
      .Value("MultiLineNewline", LineType::MultiLineNewline);
  // The first five entries bind straight to members, whose `m_` names differ from the registered
  // ones. The last three are properties with a getter and a setter, so a value set through
  // reflection passes through the setter's code instead of being written into the member.
  Component<InputField, ::Engine::Selectable>(registry, "Tarvello.UI.InputField")
      .Field("textComponent", &InputField::m_TextComponent)
      .Field("placeholder", &InputField::m_Placeholder)
      .Field("characterLimit", &InputField::m_CharacterLimit)
      .Field("selectionColor", &InputField::m_SelectionColor)
      .Field("caretBlinkRate", &InputField::m_CaretBlinkRate)
      .Property("contentType", &InputField::contentType, &InputField::setContentType)
      .Property("lineType", &InputField::lineType, &InputField::setLineType)
      .Property("text", &InputField::text, &InputField::setText);
}

}  // namespace Tarvello::UI
