#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "framework/tester/elements/IElementFactory.h"

namespace Tarvello::TesterGUI {

class ITesterGUIFoldout;
class TesterGUIService;

/// The tester menu's element factory over one container element of the document. Every factory
/// ends with the first hide of the menu after it was made: it raises `Destroyed` once and lets
/// go of the service, whose events it no longer follows.
class ElementFactory : public IElementFactory {
 public:
  ElementFactory();
  explicit ElementFactory(std::string name);
  ElementFactory(::Engine::GameObject& element, ElementFactory* parent);
  ~ElementFactory() override;

  ElementFactory* ParentFactory() const { return parentFactory; }

  std::string Text() const override;
  void SetText(const std::string& value) override;
  ::Engine::GameObject& Content() const override;
  bool IsExpanded() const override;
  void SetIsExpanded(bool value) override;
  bool IsBranchExpanded() const override;
  ::Engine::Foldout* Foldout() const override;
  void Clear() override;
  void Add(::Engine::GameObject& element) override;
  void LogResult(const std::string& message) override;
  std::shared_ptr<IElementFactory> GetSubFactory(const std::string& name) override;
  std::shared_ptr<IElementFactory> GetFactory(::Engine::GameObject& element) override;
  ::Engine::Label& GetLabel(const std::string& label) override;
  ::Engine::Button& GetButton(const std::string& label, Action callback) override;
  ::Engine::Toggle& GetToggle(const std::string& label, Changed<bool> callback,
                              bool defaultValue) override;
  ::Engine::Toggle& GetToggle(const std::string& label, bool defaultValue,
                              Changed<bool> callback) override;
  ::Engine::Toggle& GetToggle(const std::string& label, const std::string& prefKey,
                              Changed<bool> callback, bool defaultValue) override;
  UI::InputField& GetTextField(const std::string& textFieldLabel) override;
  UI::InputField& GetTextField(const std::string& textFieldLabel, const std::string& initialValue,
                               Changed<const std::string&> onChanged) override;
  ::Engine::Slider& GetSlider(const std::string& label) override;
  ::Engine::Slider& GetSlider(const std::string& label, float lowValue, float highValue,
                              float currentValue) override;
  ::Engine::Slider& GetSlider(const std::string& label, float defaultValue,
                              Changed<float> callback) override;
  ::Engine::Slider& GetSlider(const std::string& label, const std::string& prefKey,
                              float defaultValue, Changed<float> callback) override;
  ::Engine::Dropdown& GetDropdownField(const std::string& label,
                                       Changed<const std::string&> callback,
                                       std::vector<std::string> choices) override;
  ::Engine::Foldout& GetSubFoldout(const std::string& name) override;
  ::Engine::Foldout& GetConfirmation(const std::string& foldoutName, Action confirmed) override;
  ::Engine::GameObject& GetCopiableValue(const std::string& label,
                                         std::optional<std::string> value) override;
  ::Engine::GameObject& GetValueLabel(const std::string& label, std::optional<std::string> value,
                                      bool copyable = false) override;
  std::shared_ptr<IBoolStatusDisplay> GetBoolStatus(const std::string& name, bool value) override;
  std::shared_ptr<IProgressBar> GetProgressBar(const std::string& name) override;
  std::shared_ptr<IElementFactory> GetRow(const std::string& name) override;
  std::shared_ptr<ILogFoldout> GetLogFoldout(const std::string& name) override;
  ::Engine::GameObject& GetRoundedBox() override;

  /// A row of the parameter's name and its state, with "On" and "Off" buttons.
  ::Engine::GameObject& GetOnOffToggle(const std::string& parameterName, bool defaultValue,
                                       Action onAction, Action offAction);
  void AddOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction,
                      Action offAction);
  /// The page's own section: captioned with the page's name, collapsed; results land in it.
  ::Engine::Foldout& GetToolFoldout();

  /// The service the factories reach, found through the core on first use; forgotten at every
  /// hide.
  static TesterGUIService* Service();
  /// Makes the factories follow `menu` (a service not installed in the core); null forgets it.
  static void UseService(TesterGUIService* menu) { service = menu; }

 protected:
  std::string labelText;
  Base::Handle<::Engine::GameObject> logTarget;
  Base::Handle<::Engine::GameObject> content;
  ElementFactory* parentFactory = nullptr;

 private:
  void ListenForHide();
  void OnHidden();

  static inline TesterGUIService* service = nullptr;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A factory over a row: its caption label first, then what is added.
class RowFactory : public ElementFactory {
 public:
  RowFactory(const std::string& name, IElementFactory* parent);
  std::string Text() const override;
  void SetText(const std::string& value) override;

 private:
  Base::Handle<::Engine::Label> label;
};

/// The factory of one page: its content is the page's section.
class FoldoutFactory : public ElementFactory {
 public:
  explicit FoldoutFactory(const ITesterGUIFoldout& source);
};

/// A box showing a name and whether something is on.
class BoolStatusDisplay : public IBoolStatusDisplay {
 public:
  explicit BoolStatusDisplay(const std::string& text, bool value = false);
  bool Value() const override { return value; }
  void SetValue(bool newValue) override;
  ::Engine::GameObject& GetVisualElement() override;

 private:
  Base::Handle<::Engine::GameObject> element;
  bool value = false;
};

/// The number as round-trip text: the shortest that reads back as the same float.
std::string RoundTrip(float value);
/// Puts `text` on the system clipboard through the platform layer.
void CopyToClipboard(const std::string& text);

}  // namespace Tarvello::TesterGUI
