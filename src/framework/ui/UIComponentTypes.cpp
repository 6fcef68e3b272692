#include <memory>
#include <type_traits>

#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UITypes.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/WindowGroup.h"
#include "framework/ui/windows/SafeAreaStretch.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

namespace {

constexpr const char* kModule = "Tarvello.Core";

/// A component is made on the object a scene file names; the object owns it, so the pointer
/// handed back owns nothing.
template <typename T>
std::shared_ptr<T> AttachTo(::Engine::GameObject* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

template <typename T, typename B>
Base::TypeBuilder<T> Component(Base::Registry& registry, std::string_view name) {
  Base::TypeBuilder<T> type(registry);
  type.Named(name).Module(kModule).template Inherits<B>().NoFactory();
  if constexpr (!std::is_abstract_v<T>)
    type.template Factory<::Engine::GameObject*>(&AttachTo<T>);
  else
    type.Abstract();
  return type;
}

}  // namespace

void RegisterSceneComponents(Base::Registry& registry) {
  if (registry.Find("Tarvello.UI.Window")) return;
  ::Engine::RegisterTypes(registry);
  Base::TypeBuilder<HudLayer>(registry)
      .Named("Tarvello.UI.HudLayer")
      .Module(kModule)
      .Value("Default", HudLayer::Default)
      .Value("OverStandard", HudLayer::OverStandard)
      .Value("OverModal", HudLayer::OverModal);
  Base::TypeBuilder<WindowButton>(registry)
      .Named("Tarvello.UI.WindowButton")
      .Module(kModule)
      .Struct()
      .Field("button", &WindowButton::button)
      .Field("label", &WindowButton::label);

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
  Component<Button, ::Engine::Button>(registry, "Tarvello.UI.Button")
      .Field("trackingId", &Button::trackingId);
}

}  // namespace Tarvello::UI
