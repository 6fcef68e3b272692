/*
 * Builds the tester menu's controls from named element templates, styles them, wires their
 * callbacks and places them in a content element. An element made by a `Get` method is placed by a
 * later `Add`, which puts it into the section body when the content is a foldout. The content is
 * held through a handle that can become empty, so many methods quietly do nothing once it is gone,
 * while `Content` throws. Callbacks are tied to the control's own life rather than the factory's,
 * so a control goes on working without its factory. Rows, tool sections and status boxes build on
 * the same pieces.
 */
#include "framework/tester/elements/ElementFactory.h"

#include <fmt/format.h>

#include "base/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/tester/elements/LogFoldout.h"
#include "framework/tester/elements/ProgressBar.h"
#include "framework/tester/elements/UIStyles.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::TesterGUI {

using Configuration::BoolParam;
using Configuration::FloatParam;
using ::Engine::GameObject;

namespace {

GameObject& Make(std::string_view kind, std::string_view name) {
  return ElementKit::Make(kind, name);
}

::Engine::Label* LabelIn(GameObject& element, std::string_view child) {
  GameObject* found = element.FindChild(child);
  return found ? found->GetComponent<::Engine::Label>() : nullptr;
}

// A template without that child, or whose child has no label, is left as it is.
void SetCaption(GameObject& element, std::string_view child, const std::string& text) {
  if (::Engine::Label* label = LabelIn(element, child)) label->SetText(text);
}

/// The element an object belongs to: the nearest element root at or above it.
GameObject& ElementOf(GameObject& part) {
  // The `Get` methods may return a component nested deep in its element. Climbing to the root lets
  // `Add` move the whole element, caption included, rather than tear the inner part out.
  for (GameObject* at = &part; at; at = at->Parent())
    if (at->GetComponent<ElementRoot>()) return *at;
  // With no root at or above it, the object stands for itself.
  return part;
}

/// A new closed section captioned `caption`, styled as `styleClass`.
::Engine::Foldout& MakeClosedFoldout(const std::string& caption, const char* styleClass) {
  GameObject& made = Make("Foldout", caption);
  auto* section = made.GetComponent<::Engine::Foldout>();
  if (!section) throw std::logic_error("The tester document's section has no foldout.");
  section->SetCaption(caption);
  section->SetExpanded(false);
  StyleClasses::Add(made, styleClass);
  return *section;
}

// Reuses the group from an earlier call, so repeated changes do not pile up components.
void SetOpacity(GameObject& element, float alpha) {
  auto* group = element.GetComponent<::Engine::CanvasGroup>();
  if (!group) group = &element.AddComponent<::Engine::CanvasGroup>();
  group->alpha = alpha;
}

}  // namespace

// Gives the shortest decimal text that reads back as the same float, so 0.1f shows as "0.1" and
// not as a long expansion.
std::string RoundTrip(float value) { return fmt::format("{}", value); }

// Does nothing when the plugins service or its system part is absent.
void CopyToClipboard(const std::string& text) {
  if (Plugins::IPluginsService* plugins = Core::Plugins())
    if (Plugins::ISystem* system = plugins->System()) system->CopyToClipboard(text);
}

// Only a found service is cached: while there is none, each call looks again.
TesterGUIService* ElementFactory::Service() {
  if (!service) service = Core::GetService<TesterGUIService>();
  return service;
}

// Starts with a box of its own as content; the other constructor wraps an element that already
// exists.
ElementFactory::ElementFactory() : content(&Make("Box", "Content")) { ListenForHide(); }

ElementFactory::ElementFactory(std::string name) : ElementFactory() { labelText = std::move(name); }

// The parent is kept as a plain pointer for `IsBranchExpanded` to follow, so it must still exist
// whenever that is called.
ElementFactory::ElementFactory(GameObject& element, ElementFactory* parent)
    : content(&element), parentFactory(parent) {
  ListenForHide();
}

ElementFactory::~ElementFactory() = default;

// Passing `lifetime` ties the connection to this factory and lets `OnHidden` cut it. Without a
// service nothing is connected.
void ElementFactory::ListenForHide() {
  if (TesterGUIService* menu = Service())
    menu->Hidden.Connect(this, &ElementFactory::OnHidden, lifetime);
}

void ElementFactory::OnHidden() {
  // Once only: a factory belongs to one opening of the menu.
  lifetime.Restart();
  // Drops the cached pointer, so a later `Service()` call has to look the service up afresh.
  service = nullptr;
  Destroyed.Raise();
}

// A foldout answers with its caption, a button or toggle with the first label found in it. Other
// content, or content that is gone, gives an empty text.
std::string ElementFactory::Text() const {
  GameObject* element = content.Get();
  if (!element) return {};
  if (auto* section = element->GetComponent<::Engine::Foldout>()) return section->Caption();
  if (element->GetComponent<::Engine::Button>() || element->GetComponent<::Engine::Toggle>())
    if (::Engine::Label* label = element->GetComponentInChildren<::Engine::Label>())
      return label->Text();
  return {};
}

// Mirrors `Text`: the same kinds of content accept a caption, and for the rest the call has no
// effect.
void ElementFactory::SetText(const std::string& value) {
  GameObject* element = content.Get();
  if (!element) return;
  if (auto* section = element->GetComponent<::Engine::Foldout>()) {
    section->SetCaption(value);
    return;
  }
  if (element->GetComponent<::Engine::Button>() || element->GetComponent<::Engine::Toggle>())
    if (::Engine::Label* label = element->GetComponentInChildren<::Engine::Label>())
      label->SetText(value);
}

// For callers that need a real element: it throws where the other accessors return an empty
// result.
GameObject& ElementFactory::Content() const {
  GameObject* element = content.Get();
  if (!element) throw std::logic_error("The factory's content is gone with its menu.");
  return *element;
}

::Engine::Foldout* ElementFactory::Foldout() const {
  GameObject* element = content.Get();
  return element ? element->GetComponent<::Engine::Foldout>() : nullptr;
}

bool ElementFactory::IsExpanded() const {
  ::Engine::Foldout* section = Foldout();
  return section && section->IsExpanded();
}

// Has no effect on content without a foldout, for which `IsExpanded` stays false.
void ElementFactory::SetIsExpanded(bool value) {
  if (::Engine::Foldout* section = Foldout()) section->SetExpanded(value);
}

// Walks from this factory up through its parents and stops at the first that is not expanded. A
// factory whose content has no foldout counts as not expanded, so it makes the whole branch false.
bool ElementFactory::IsBranchExpanded() const {
  for (const ElementFactory* at = this; at; at = at->parentFactory)
    if (!at->IsExpanded()) return false;
  return true;
}

// For a section only the children of its body go, so the section and its header remain. Other
// content loses its direct children.
void ElementFactory::Clear() {
  GameObject* element = content.Get();
  if (!element) return;
  GameObject* target = element;
  if (::Engine::Foldout* section = Foldout(); section && section->body)
    target = &section->body->Object();
  for (GameObject* child : target->Children()) child->Destroy();
}

// Moves the element rather than copying it, so adding it to a second factory takes it out of the
// first. A section receives it in its body, next to what `Clear` would remove.
void ElementFactory::Add(GameObject& element) {
  GameObject* into = content.Get();
  if (!into) return;
  if (::Engine::Foldout* section = Foldout(); section && section->body)
    into = &section->body->Object();
  ElementOf(element).SetParent(into, false);
}

// Each message becomes a new label in the log target when there is one, and goes to the console in
// either case. With the label text "Ads", the message "done" is logged as "[Ads] done".
void ElementFactory::LogResult(const std::string& message) {
  if (GameObject* target = logTarget.Get()) {
    ::Engine::Label& line = GetLabel(message);
    line.Object().SetParent(target, false);
  }
  Base::Console::Log("[" + labelText + "] " + message);
}

// The new section starts closed and is not placed here: the caller still has to add the
// sub-factory's content.
std::shared_ptr<IElementFactory> ElementFactory::GetSubFactory(const std::string& name) {
  return std::make_shared<ElementFactory>(GetSubFoldout(name).Object(), this);
}

std::shared_ptr<IElementFactory> ElementFactory::GetFactory(GameObject& element) {
  return std::make_shared<ElementFactory>(element, this);
}

::Engine::Label& ElementFactory::GetLabel(const std::string& label) {
  GameObject& made = Make("Label", "Label");
  auto* text = made.GetComponent<::Engine::Label>();
  if (!text) text = &made.AddComponent<::Engine::Label>();
  text->SetText(label);
  return *text;
}

::Engine::Button& ElementFactory::GetButton(const std::string& label, Action callback) {
  GameObject& made = Make("Button", label);
  auto* button = made.GetComponent<::Engine::Button>();
  if (!button) button = &made.AddComponent<::Engine::Button>();
  SetCaption(made, "Text", label);
  // An empty callback is not connected, so a button can be made first and wired later, as
  // `GetOnOffToggle` does.
  if (callback) button->Clicked.Connect(std::move(callback), button->Life());
  return *button;
}

::Engine::Toggle& ElementFactory::GetToggle(const std::string& label, Changed<bool> callback,
                                            bool defaultValue) {
  GameObject& made = Make("Toggle", label);
  auto* toggle = made.GetComponent<::Engine::Toggle>();
  if (!toggle) toggle = &made.AddComponent<::Engine::Toggle>();
  SetCaption(made, "Label", label);
  StyleClasses::Add(made, UIStyles::toggleClass);
  // The state is set silently and before the callback is connected, so the callback hears changes
  // only, not the starting value.
  toggle->SetIsOnWithoutNotify(defaultValue);
  if (callback) toggle->onValueChanged.Connect(std::move(callback), toggle->Life());
  return *toggle;
}

::Engine::Toggle& ElementFactory::GetToggle(const std::string& label, bool defaultValue,
                                            Changed<bool> callback) {
  return GetToggle(label, std::move(callback), defaultValue);
}

::Engine::Toggle& ElementFactory::GetToggle(const std::string& label, const std::string& prefKey,
                                            Changed<bool> callback, bool defaultValue) {
  // The lambda shares ownership of the param, which therefore lives as long as the toggle's
  // connection and not just for this call.
  auto param = std::make_shared<BoolParam>(prefKey, defaultValue);
  ::Engine::Toggle& toggle = GetToggle(
      label,
      [param, callback = std::move(callback)](bool value) {
        // The caller's callback runs before the value is stored; the remembered slider does it the
        // other way round.
        if (callback) callback(value);
        param->SetValue(value);
      },
      param->Value());
  toggle.SetIsOnWithoutNotify(param->Value());
  return toggle;
}

UI::InputField& ElementFactory::GetTextField(const std::string& textFieldLabel) {
  return GetTextField(textFieldLabel, "", {});
}

UI::InputField& ElementFactory::GetTextField(const std::string& textFieldLabel,
                                             const std::string& initialValue,
                                             Changed<const std::string&> onChanged) {
  GameObject& made = Make("TextField", textFieldLabel);
  SetCaption(made, "Label", textFieldLabel);
  auto* field = made.GetComponentInChildren<UI::InputField>(true);
  if (!field) throw std::logic_error("The tester document's text field has no input field.");
  // Filled before the callback is connected, so the initial text is not reported as a change.
  field->setText(initialValue);
  if (onChanged)
    field->ValueChanging.Connect(
        [onChanged = std::move(onChanged)](const std::string& text) { onChanged(text); },
        field->Life());
  return *field;
}

::Engine::Slider& ElementFactory::GetSlider(const std::string& label) {
  // An unlabelled slider still needs an object name, so it is called "Slider" while its caption is
  // hidden below.
  GameObject& made = Make("Slider", label.empty() ? std::string("Slider") : label);
  auto* slider = made.GetComponentInChildren<::Engine::Slider>(true);
  if (!slider) throw std::logic_error("The tester document's slider has no slider.");
  if (GameObject* caption = made.FindChild("Label")) {
    caption->GetComponent<::Engine::Label>()->SetText(label);
    caption->SetActive(!label.empty());
    StyleClasses::Add(*caption, UIStyles::sliderLabelClass);
  }
  StyleClasses::Add(slider->Object(), UIStyles::sliderClass);
  // Range and value are set outright, so every slider starts from 0 to 1 at 0 whatever the
  // template holds.
  slider->minValue = 0;
  slider->maxValue = 1;
  slider->SetValueWithoutNotify(0);
  ::Engine::Label* shown = LabelIn(made, "Value");
  if (shown) {
    StyleClasses::Add(shown->Object(), UIStyles::sliderValueClass);
    // The silent reset above notifies nobody, so the starting text is written by hand; later
    // changes arrive through the handler.
    shown->SetText(RoundTrip(slider->Value()));
    // The label is held by handle because it may be destroyed before the slider that reports to
    // it.
    Base::Handle<::Engine::Label> value(shown);
    slider->ValueChanged.Connect(
        [value](float v) {
          if (::Engine::Label* text = value.Get()) text->SetText(RoundTrip(v));
        },
        slider->Life());
  }
  return *slider;
}

::Engine::Slider& ElementFactory::GetSlider(const std::string& label, float lowValue,
                                            float highValue, float currentValue) {
  ::Engine::Slider& slider = GetSlider(label);
  // The range goes in before the value, so that the value is judged against the new limits and not
  // against 0 to 1.
  slider.minValue = lowValue;
  slider.maxValue = highValue;
  // Set with notification, so the number shown beside the slider follows.
  slider.SetValue(currentValue);
  return slider;
}

::Engine::Slider& ElementFactory::GetSlider(const std::string& label, float defaultValue,
                                            Changed<float> callback) {
  ::Engine::Slider& slider = GetSlider(label, 0, 1, defaultValue);
  // Connected only after the default is set, so the callback is not run for it.
  if (callback) slider.ValueChanged.Connect(std::move(callback), slider.Life());
  return slider;
}

::Engine::Slider& ElementFactory::GetSlider(const std::string& label, const std::string& prefKey,
                                            float defaultValue, Changed<float> callback) {
  ::Engine::Slider& slider = GetSlider(label);
  auto param = std::make_shared<FloatParam>(prefKey, defaultValue);
  // Restored before the storing handler is connected, so building the slider writes nothing back.
  // The range stays 0 to 1 here.
  slider.SetValue(param->HasValue() ? param->Value() : defaultValue);
  slider.ValueChanged.Connect(
      [param, callback = std::move(callback)](float value) {
        // Stored first, so a callback that reads the same key finds the new value.
        param->SetValue(value);
        if (callback) callback(value);
      },
      slider.Life());
  return slider;
}

::Engine::Dropdown& ElementFactory::GetDropdownField(const std::string& label,
                                                     Changed<const std::string&> callback,
                                                     std::vector<std::string> choices) {
  GameObject& made = Make("Dropdown", label);
  SetCaption(made, "Label", label);
  auto* dropdown = made.GetComponentInChildren<::Engine::Dropdown>(true);
  if (!dropdown) throw std::logic_error("The tester document's drop-down has no drop-down.");
  StyleClasses::Add(made, UIStyles::dropdownFieldClass);
  // The options must exist before the first one is selected. With no callback connected yet, that
  // selection is not reported.
  dropdown->SetOptions(std::move(choices));
  dropdown->SetValueWithoutNotify(0);
  if (callback) {
    Base::Handle<::Engine::Dropdown> self(dropdown);
    dropdown->ValueChanged.Connect(
        [self, callback = std::move(callback)](int) {
          if (::Engine::Dropdown* d = self.Get()) callback(d->Text());
        },
        dropdown->Life());
  }
  return *dropdown;
}

::Engine::Foldout& ElementFactory::GetSubFoldout(const std::string& name) {
  return MakeClosedFoldout(name, UIStyles::subFoldout);
}

::Engine::Foldout& ElementFactory::GetConfirmation(const std::string& foldoutName,
                                                   Action confirmed) {
  ::Engine::Foldout& section = GetSubFoldout(foldoutName);
  // A short-lived factory used just to place the buttons in the section's body. It is gone on
  // return, so the cancel handler holds the section's handle instead.
  ElementFactory inside(section.Object(), this);
  Base::Handle<::Engine::Foldout> self(&section);
  ::Engine::Button& cancel = inside.GetButton("Cancel", [self] {
    if (::Engine::Foldout* s = self.Get()) s->SetExpanded(false);
  });
  StyleClasses::Add(cancel.Object(), UIStyles::cancelButton);
  inside.Add(cancel.Object());
  ::Engine::Button& confirm = inside.GetButton("Confirm", std::move(confirmed));
  StyleClasses::Add(confirm.Object(), UIStyles::confirmButton);
  inside.Add(confirm.Object());
  return section;
}

GameObject& ElementFactory::GetCopiableValue(const std::string& label,
                                             std::optional<std::string> value) {
  return GetValueLabel(label, std::move(value), true);
}

// Builds a box with a row for the name and copy button, and the value below it. A missing value
// shows "no value" in another style; an empty text is still a value and is shown as such.
GameObject& ElementFactory::GetValueLabel(const std::string& label,
                                          std::optional<std::string> value, bool copyable) {
  GameObject& box = Make("Box", label);
  StyleClasses::Add(box, UIStyles::valueBoxClass);
  ElementFactory inside(box, this);
  // The row keeps a pointer to `inside`. Being declared after it, the row is destroyed first. The
  // empty name hides the row's own caption, as the name gets a separate label.
  auto row = std::make_shared<RowFactory>("", &inside);
  inside.Add(row->Content());
  ::Engine::Label& name = row->GetLabel(label);
  StyleClasses::Add(name.Object(), UIStyles::dimText);
  // The name takes the row's width beside the copy button; squeezed to its own, it wrapped
  // into the value under it.
  auto& width = name.Object().AddComponent<::Engine::LayoutElement>();
  width.flexibleWidth = 1;
  row->Add(name.Object());
  ::Engine::Label& shown = inside.GetLabel(value ? *value : "no value");
  StyleClasses::Add(shown.Object(),
                    value ? UIStyles::valueTextClass : UIStyles::valueDescriptionClass);
  StyleClasses::Add(shown.Object(), UIStyles::label);
  inside.Add(shown.Object());
  // No copy button without a value, even when copying was asked for. The button holds its own copy
  // of the text, so it copies the value as it was when the box was built.
  if (copyable && value) {
    ::Engine::Button& copy = row->GetButton("Copy", [text = *value] { CopyToClipboard(text); });
    StyleClasses::Add(copy.Object(), UIStyles::valueCopyClass);
    row->Add(copy.Object());
  }
  return box;
}

std::shared_ptr<IBoolStatusDisplay> ElementFactory::GetBoolStatus(const std::string& name,
                                                                  bool value) {
  return std::make_shared<BoolStatusDisplay>(name, value);
}

std::shared_ptr<IProgressBar> ElementFactory::GetProgressBar(const std::string& name) {
  return std::make_shared<ProgressBar>(*this, name);
}

std::shared_ptr<IElementFactory> ElementFactory::GetRow(const std::string& name) {
  return std::make_shared<RowFactory>(name, this);
}

std::shared_ptr<ILogFoldout> ElementFactory::GetLogFoldout(const std::string& name) {
  return std::make_shared<LogFoldout>(*this, name, false);
}

GameObject& ElementFactory::GetRoundedBox() {
  GameObject& box = Make("Box", "Box");
  StyleClasses::Add(box, UIStyles::roundedBox);
  return box;
}

// Builds a captioned row with an On and an Off button that shows the current state in its caption
// and in the buttons' opacity.
GameObject& ElementFactory::GetOnOffToggle(const std::string& parameterName, bool defaultValue,
                                           Action onAction, Action offAction) {
  auto row = std::make_shared<RowFactory>(parameterName, this);
  // An empty box that takes the spare width and so pushes both buttons to the far end of the row.
  GameObject& spacer = Make("Box", "Spacer");
  auto& grow = spacer.AddComponent<::Engine::LayoutElement>();
  grow.flexibleWidth = 1;
  row->Add(spacer);
  Base::Handle<GameObject> on, off;
  ::Engine::Button& onButton = row->GetButton("On", {});
  ::Engine::Button& offButton = row->GetButton("Off", {});
  StyleClasses::Add(onButton.Object(), UIStyles::onClass);
  StyleClasses::Add(offButton.Object(), UIStyles::offClass);
  row->Add(onButton.Object());
  row->Add(offButton.Object());
  on = &onButton.Object();
  off = &offButton.Object();
  // Capturing `row` keeps the row factory alive for as long as the buttons' handlers, which need
  // it to change the caption. For "Ads" and true the caption reads "Ads : True", with On at
  // opacity 1 and Off at 0.4.
  auto state = [row, parameterName, on, off](bool value) {
    row->SetText(parameterName + fmt::format(" : {0}", value ? "True" : "False"));
    if (GameObject* o = on.Get()) SetOpacity(*o, value ? 1 : 0.4f);
    if (GameObject* o = off.Get()) SetOpacity(*o, value ? 0.4f : 1);
  };
  onButton.Clicked.Connect(
      [state, onAction = std::move(onAction)] {
        // The action runs before the display changes, so the row still shows the previous state
        // while it runs.
        if (onAction) onAction();
        state(true);
      },
      onButton.Life());
  offButton.Clicked.Connect(
      [state, offAction = std::move(offAction)] {
        if (offAction) offAction();
        state(false);
      },
      offButton.Life());
  // Shows the starting state without running either action.
  state(defaultValue);
  return row->Content();
}

void ElementFactory::AddOnOffToggle(const std::string& foldoutName, bool defaultValue,
                                    Action onAction, Action offAction) {
  Add(GetOnOffToggle(foldoutName, defaultValue, std::move(onAction), std::move(offAction)));
}

::Engine::Foldout& ElementFactory::GetToolFoldout() {
  ::Engine::Foldout& section = MakeClosedFoldout(labelText, UIStyles::toolbarFoldout);
  // From here on `LogResult` writes its lines into this section's body.
  if (section.body) logTarget = &section.body->Object();
  return section;
}

// A parent that is not an `ElementFactory` becomes null in the cast, which ends the chain that
// `IsBranchExpanded` walks.
RowFactory::RowFactory(const std::string& name, IElementFactory* parent)
    : ElementFactory(Make("Row", name.empty() ? std::string("Row") : name),
                     dynamic_cast<ElementFactory*>(parent)) {
  StyleClasses::Add(Content(), UIStyles::rowClass);
  ::Engine::Label& caption = GetLabel(name);
  caption.Object().SetName("Caption");
  caption.Object().SetParent(&Content(), false);
  // The caption exists even for an unnamed row, only hidden, so `SetText` can bring it up later.
  caption.Object().SetActive(!name.empty());
  label = &caption;
}

std::string RowFactory::Text() const {
  const ::Engine::Label* caption = label.Get();
  return caption ? caption->Text() : std::string();
}

// An empty text hides the caption, so that it takes no part in the row; any other text shows it
// again.
void RowFactory::SetText(const std::string& value) {
  ::Engine::Label* caption = label.Get();
  if (!caption) return;
  caption->SetText(value);
  caption->Object().SetActive(!value.empty());
}

// The base constructor has already made a box as content. It is remembered, replaced by the tool
// section and then destroyed, so no stray element is left behind.
FoldoutFactory::FoldoutFactory(const ITesterGUIFoldout& source) : ElementFactory(source.Name()) {
  GameObject* box = content.Get();
  content = &GetToolFoldout().Object();
  if (box) box->Destroy();
}

BoolStatusDisplay::BoolStatusDisplay(const std::string& text, bool initial) {
  GameObject& box = Make("Box", text);
  // The inactive class stays on for good; `SetValue` only adds or removes the active class on top
  // of it.
  StyleClasses::Add(box, UIStyles::statusBoxInactive);
  GameObject& label = Make("Label", "Label");
  if (auto* caption = label.GetComponent<::Engine::Label>()) caption->SetText(text);
  label.SetParent(&box, false);
  element = &box;
  SetValue(initial);
}

// The value is kept even when the box is gone; only the styling is skipped then.
void BoolStatusDisplay::SetValue(bool newValue) {
  value = newValue;
  if (GameObject* box = element.Get()) {
    if (newValue)
      StyleClasses::Add(*box, UIStyles::statusBoxActive);
    else
      StyleClasses::Remove(*box, UIStyles::statusBoxActive);
  }
}

GameObject& BoolStatusDisplay::GetVisualElement() {
  GameObject* box = element.Get();
  if (!box) throw std::logic_error("The status box is gone with its menu.");
  return *box;
}

}  // namespace Tarvello::TesterGUI
