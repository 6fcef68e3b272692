/*
 * The contract between tester pages and the menu: pages ask an abstract factory for controls and
 * need not name the classes that build them. Simple controls come back as engine or UI types,
 * richer ones as the small display interfaces declared first. Engine and UI types are only forward
 * declared, so code that uses a returned control must include that control's header itself.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"

namespace Engine {
class Button;
class Dropdown;
class Foldout;
class GameObject;
class Label;
class Slider;
class Toggle;
}  // namespace Engine

namespace Tarvello::UI {
class InputField;
}

namespace Tarvello::TesterGUI {

/// Something that puts one element into the tester menu.
class IGetVisualElement {
 public:
  virtual ~IGetVisualElement() = default;
  virtual ::Engine::GameObject& GetVisualElement() = 0;
};

// The caller keeps the pointer to change the shown state after the element has been placed.
class IBoolStatusDisplay : public IGetVisualElement {
 public:
  virtual bool Value() const = 0;
  virtual void SetValue(bool value) = 0;
};

// Progress has two forms: Percent is an int and holds whole steps only, while NormalizedValue is a
// float and allows finer ones.
class IProgressBar : public IGetVisualElement {
 public:
  virtual std::string Text() const = 0;
  virtual void SetText(std::string value) = 0;
  virtual bool RightToLeft() const = 0;
  virtual void SetRightToLeft(bool value) = 0;
  virtual bool IsWarning() const = 0;
  virtual void SetIsWarning(bool value) = 0;
  virtual int Percent() const = 0;
  virtual void SetPercent(int value) = 0;
  virtual float NormalizedValue() const = 0;
  virtual void SetNormalizedValue(float value) = 0;
  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool value) = 0;
};

// Declares its own GetVisualElement instead of deriving from IGetVisualElement, so an ILogFoldout
// cannot be passed where that interface is expected.
class ILogFoldout {
 public:
  virtual ~ILogFoldout() = default;
  virtual bool LogTimes() const = 0;
  virtual void SetLogTimes(bool value) = 0;
  virtual int Capacity() const = 0;
  virtual void SetCapacity(int value) = 0;
  virtual void Log(const std::string& message) = 0;
  virtual void Clear() = 0;
  // Incoming and sent messages have entries apart from Log, so an implementation can show the
  // direction.
  virtual void LogIncoming(const std::string& message) = 0;
  virtual void LogSent(const std::string& message) = 0;
  virtual ::Engine::GameObject& GetVisualElement() = 0;
};

/// The builder of one part of the tester menu: it hands out ready-styled controls over one
/// container element and knows whether its part of the menu is open. "Get" operations make an
/// element without placing it; `Add` (or the extension operations) places it. Sub-factories
/// know their parent, so a page knows whether a section deep inside it is in view.
class IElementFactory {
 public:
  using Action = std::function<void()>;
  // T is spelled exactly as the handler receives it: Changed<bool> passes a value, while
  // Changed<const std::string&> passes a reference that a handler must not keep.
  template <typename T>
  using Changed = std::function<void(T)>;

  virtual ~IElementFactory() = default;

  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& value) = 0;
  virtual ::Engine::GameObject& Content() const = 0;
  virtual bool IsExpanded() const = 0;
  virtual void SetIsExpanded(bool value) = 0;
  virtual bool IsBranchExpanded() const = 0;
  /// Raised when the menu hides: detach from outside events here.
  Base::Signal<> Destroyed;
  /// The content as a section; null when it is none.
  virtual ::Engine::Foldout* Foldout() const = 0;
  virtual void Clear() = 0;
  // Takes a game object, so pass Object() of a control, GetVisualElement() of a display and
  // Content() of a sub-factory or row.
  virtual void Add(::Engine::GameObject& element) = 0;
  virtual void LogResult(const std::string& message) = 0;
  virtual std::shared_ptr<IElementFactory> GetSubFactory(const std::string& name) = 0;
  // Takes an object that already exists as the container, where GetSubFactory is given only a
  // name.
  virtual std::shared_ptr<IElementFactory> GetFactory(::Engine::GameObject& element) = 0;
  virtual ::Engine::Label& GetLabel(const std::string& label) = 0;
  virtual ::Engine::Button& GetButton(const std::string& label, Action callback) = 0;
  virtual ::Engine::Toggle& GetToggle(const std::string& label, Changed<bool> callback,
                                      bool defaultValue) = 0;
  virtual ::Engine::Toggle& GetToggle(const std::string& label, bool defaultValue,
                                      Changed<bool> callback) = 0;
  // The callback comes before the default here, but after it in the GetSlider overload that takes
  // a prefKey.
  virtual ::Engine::Toggle& GetToggle(const std::string& label, const std::string& prefKey,
                                      Changed<bool> callback, bool defaultValue) = 0;
  virtual UI::InputField& GetTextField(const std::string& textFieldLabel) = 0;
  virtual UI::InputField& GetTextField(const std::string& textFieldLabel,
                                       const std::string& initialValue,
                                       Changed<const std::string&> onChanged) = 0;
  virtual ::Engine::Slider& GetSlider(const std::string& label) = 0;
  // The order is low, high, current, as in 0.0f, 10.0f, 5.0f. All three are floats, so swapped
  // arguments still compile.
  virtual ::Engine::Slider& GetSlider(const std::string& label, float lowValue, float highValue,
                                      float currentValue) = 0;
  virtual ::Engine::Slider& GetSlider(const std::string& label, float defaultValue,
                                      Changed<float> callback) = 0;
  virtual ::Engine::Slider& GetSlider(const std::string& label, const std::string& prefKey,
                                      float defaultValue, Changed<float> callback) = 0;
  // The handler's type takes a string, so it is told a text and not an index.
  virtual ::Engine::Dropdown& GetDropdownField(const std::string& label,
                                               Changed<const std::string&> callback,
                                               std::vector<std::string> choices) = 0;
  virtual ::Engine::Foldout& GetSubFoldout(const std::string& name) = 0;
  virtual ::Engine::Foldout& GetConfirmation(const std::string& foldoutName, Action confirmed) = 0;
  // The optional keeps "no value" distinct from an empty text.
  virtual ::Engine::GameObject& GetCopiableValue(const std::string& label,
                                                 std::optional<std::string> value) = 0;
  // C++ takes a default argument from the static type of the call, not from the override that
  // runs. An override should therefore repeat the same default, as ElementFactory does with false.
  virtual ::Engine::GameObject& GetValueLabel(const std::string& label,
                                              std::optional<std::string> value,
                                              bool copyable = false) = 0;
  virtual std::shared_ptr<IBoolStatusDisplay> GetBoolStatus(const std::string& name,
                                                            bool value) = 0;
  virtual std::shared_ptr<IProgressBar> GetProgressBar(const std::string& name) = 0;
  // The row's own content still has to be added to the outer factory, as AddRow does; filling the
  // row does not place it.
  virtual std::shared_ptr<IElementFactory> GetRow(const std::string& name) = 0;
  virtual std::shared_ptr<ILogFoldout> GetLogFoldout(const std::string& name) = 0;
  virtual ::Engine::GameObject& GetRoundedBox() = 0;
};

}  // namespace Tarvello::TesterGUI
