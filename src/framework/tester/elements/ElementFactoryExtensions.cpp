/*
 * Joins two steps for callers: a factory's Get operation makes an element, and the same call gives
 * it a parent. The plain forms hand the result to the factory's own Add, while the forms ending in
 * "To" climb from the returned part to the element's root and put that root under the target.
 * Single controls come back as references and composite displays as shared pointers. The two timed
 * functions place nothing; they hang a repeating action on the factory's content through the
 * scheduler.
 */
#include "framework/tester/elements/ElementFactoryExtensions.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scheduler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::TesterGUI::ElementFactoryExtensions {

namespace {

::Engine::GameObject& RootOf(::Engine::GameObject& part) {
  // Starts at the part itself and stops at the nearest marker, so an element nested inside another
  // marked one is moved alone and does not drag the outer one along.
  for (::Engine::GameObject* at = &part; at; at = at->Parent())
    if (at->GetComponent<ElementRoot>()) return *at;
  // With no marker on the way up, the part stands for itself and is moved with whatever hangs
  // below it.
  return part;
}

// Serves results that are components; results that are game objects or shared displays are added
// directly by their own functions below.
template <typename T>
T& Place(IElementFactory& factory, T& made) {
  // The component's own object is passed as it is; unlike PlaceIn, nothing here climbs to the root
  // first.
  factory.Add(made.Object());
  return made;
}

/// Whether every section at and above `element` is open.
bool InOpenSections(const ::Engine::GameObject* element) {
  // Null counts as closed, so a timed action is skipped when its element can no longer be reached.
  if (!element) return false;
  // The element's own foldout is tested too, and objects without a foldout are passed over. An
  // open section inside a collapsed one gives false once the walk reaches the outer one.
  for (const ::Engine::GameObject* at = element; at; at = at->Parent())
    if (const auto* section = at->GetComponent<::Engine::Foldout>();
        section && !section->IsExpanded())
      return false;
  // Also reached when there is no foldout at all on the way up: such an element counts as open.
  return true;
}

// A control's component may sit on a child of the element. Moving only that child would leave the
// rest behind, so the root is moved instead.
void PlaceIn(::Engine::GameObject& element, ::Engine::GameObject& target) {
  RootOf(element).SetParent(&target, false);
}

}  // namespace

::Engine::Label& AddLabelTo(IElementFactory& factory, const std::string& text,
                            ::Engine::GameObject& target) {
  ::Engine::Label& made = factory.GetLabel(text);
  // Goes straight under the target without factory.Add, so the target need not belong to the
  // factory's content.
  PlaceIn(made.Object(), target);
  return made;
}

std::shared_ptr<IProgressBar> AddProgressBarTo(IElementFactory& factory, const std::string& tet,
                                               ::Engine::GameObject& target) {
  auto made = factory.GetProgressBar(tet);
  // The bar is an interface rather than a component, so its visual element is the part from which
  // the root is sought.
  PlaceIn(made->GetVisualElement(), target);
  return made;
}

::Engine::Button& AddButtonTo(IElementFactory& factory, const std::string& text,
                              IElementFactory::Action callback, ::Engine::GameObject& target) {
  ::Engine::Button& made = factory.GetButton(text, std::move(callback));
  PlaceIn(made.Object(), target);
  return made;
}

std::shared_ptr<ILogFoldout> AddLogFoldoutTo(IElementFactory& factory, const std::string& tet,
                                             ::Engine::GameObject& target) {
  auto made = factory.GetLogFoldout(tet);
  PlaceIn(made->GetVisualElement(), target);
  return made;
}

std::shared_ptr<IElementFactory> AddSubFactory(IElementFactory& factory, const std::string& name) {
  auto made = factory.GetSubFactory(name);
  // The content is placed before the factory is returned, so whatever the caller then puts under
  // it is already inside the outer section.
  factory.Add(made->Content());
  return made;
}

::Engine::Label& AddLabel(IElementFactory& factory, const std::string& label) {
  return Place(factory, factory.GetLabel(label));
}

::Engine::Button& AddButton(IElementFactory& factory, const std::string& label,
                            IElementFactory::Action callback) {
  return Place(factory, factory.GetButton(label, std::move(callback)));
}

::Engine::Toggle& AddToggle(IElementFactory& factory, const std::string& label,
                            IElementFactory::Changed<bool> callback, bool defaultValue) {
  return Place(factory, factory.GetToggle(label, std::move(callback), defaultValue));
}

::Engine::Toggle& AddToggle(IElementFactory& factory, const std::string& label, bool defaultValue,
                            IElementFactory::Changed<bool> callback) {
  // Differs from the overload above only in the order of the last two arguments, and keeps that
  // order when calling GetToggle.
  return Place(factory, factory.GetToggle(label, defaultValue, std::move(callback)));
}

UI::InputField& AddTextField(IElementFactory& factory, const std::string& textFieldLabel) {
  return Place(factory, factory.GetTextField(textFieldLabel));
}

UI::InputField& AddTextField(IElementFactory& factory, const std::string& textFieldLabel,
                             const std::string& initialValue,
                             IElementFactory::Changed<const std::string&> onChanged) {
  return Place(factory, factory.GetTextField(textFieldLabel, initialValue, std::move(onChanged)));
}

::Engine::Slider& AddSlider(IElementFactory& factory, const std::string& label) {
  return Place(factory, factory.GetSlider(label));
}

::Engine::Slider& AddSlider(IElementFactory& factory, const std::string& label, float defaultValue,
                            IElementFactory::Changed<float> callback) {
  // Only the starting value and the callback go along; the slider's limits are left to the
  // factory.
  return Place(factory, factory.GetSlider(label, defaultValue, std::move(callback)));
}

::Engine::Dropdown& AddDropdownField(IElementFactory& factory, const std::string& label,
                                     IElementFactory::Changed<const std::string&> callback,
                                     std::vector<std::string> choices) {
  return Place(factory, factory.GetDropdownField(label, std::move(callback), std::move(choices)));
}

::Engine::Foldout& AddSubFoldout(IElementFactory& factory, const std::string& name) {
  return Place(factory, factory.GetSubFoldout(name));
}

::Engine::Foldout& AddConfirmation(IElementFactory& factory, const std::string& foldoutName,
                                   IElementFactory::Action confirmed) {
  return Place(factory, factory.GetConfirmation(foldoutName, std::move(confirmed)));
}

::Engine::GameObject& AddCopiableValue(IElementFactory& factory, const std::string& label,
                                       std::optional<std::string> value) {
  ::Engine::GameObject& made = factory.GetCopiableValue(label, std::move(value));
  // GetCopiableValue returns a game object, not a component, so Place is not needed.
  factory.Add(made);
  return made;
}

::Engine::GameObject& AddValueLabel(IElementFactory& factory, const std::string& label,
                                    std::optional<std::string> value, bool copyable) {
  ::Engine::GameObject& made = factory.GetValueLabel(label, std::move(value), copyable);
  factory.Add(made);
  return made;
}

::Engine::GameObject& AddValueLabel(IElementFactory& factory, const std::string& label,
                                    std::optional<std::string> value) {
  // The explicit false selects the four-argument overload; without it this function would call
  // itself without end.
  return AddValueLabel(factory, label, std::move(value), false);
}

std::shared_ptr<IBoolStatusDisplay> AddBoolStatus(IElementFactory& factory, const std::string& name,
                                                  bool value) {
  auto made = factory.GetBoolStatus(name, value);
  factory.Add(made->GetVisualElement());
  return made;
}

std::shared_ptr<IProgressBar> AddProgressBar(IElementFactory& factory, const std::string& name) {
  auto made = factory.GetProgressBar(name);
  factory.Add(made->GetVisualElement());
  return made;
}

std::shared_ptr<ILogFoldout> AddLogFoldout(IElementFactory& factory, const std::string& name) {
  auto made = factory.GetLogFoldout(name);
  factory.Add(made->GetVisualElement());
  return made;
}

::Engine::GameObject& AddRoundedBox(IElementFactory& factory) {
  ::Engine::GameObject& made = factory.GetRoundedBox();
  factory.Add(made);
  return made;
}

std::shared_ptr<IElementFactory> AddRow(IElementFactory& factory, const std::string& name) {
  auto made = factory.GetRow(name);
  // The row is itself a factory, and its content is the object that stands in the outer one.
  factory.Add(made->Content());
  return made;
}

// The cast comes before the division, so 250 ms becomes 0.25 s; dividing as integers would give 0.
void ExecuteEvery(IElementFactory& factory, std::function<void()> toExecute, long intervalMs) {
  ::Engine::Scheduler::Of(factory.Content())
      .Every(static_cast<float>(intervalMs) / 1000, std::move(toExecute));
}

void ExecuteEvery(IElementFactory& factory, std::function<void()> toExecute, long intervalMs,
                  bool onlyWhenExpanded) {
  // Asked of the element, not of the factory, which its page may let go of first.
  Base::Handle<::Engine::GameObject> element(&factory.Content());
  ::Engine::Scheduler::Of(factory.Content())
      .Every(static_cast<float>(intervalMs) / 1000,
             [element, onlyWhenExpanded, toExecute = std::move(toExecute)] {
               // Asked again at each tick, since sections open and close between ticks. The timer
               // keeps going while collapsed, and skipped runs are not made up later. With the
               // flag false, the ancestors are not walked.
               if (onlyWhenExpanded && !InOpenSections(element.Get())) return;
               // Calling an empty std::function throws, so an empty action is passed over.
               if (toExecute) toExecute();
             });
}

}  // namespace Tarvello::TesterGUI::ElementFactoryExtensions
