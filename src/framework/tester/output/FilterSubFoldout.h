#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "framework/tester/elements/IElementFactory.h"

namespace Engine {
class Foldout;
class Toggle;
}  // namespace Engine

namespace Tarvello::TesterGUI::Output {

struct ConsoleLineHandlerConfiguration;

/// A filter group of the console page: an "Enabled" switch and one remembered toggle per option.
/// `CurrentFilter` holds the options switched on while the group is on.
class FilterSubFoldout : public IGetVisualElement {
 public:
  explicit FilterSubFoldout(IElementFactory& factory) : factory(factory) {}
  virtual std::vector<std::string> GetFilterOptions() = 0;
  virtual std::string Name() const = 0;
  ::Engine::GameObject& GetVisualElement() override;

  std::vector<std::string> CurrentFilter() const {
    return enabled ? currentFilter : std::vector<std::string>();
  }
  bool Enabled() const { return enabled; }
  ::Engine::Toggle* EnableToggle() const { return enableToggle.Get(); }
  ::Engine::Toggle* OptionToggle(std::size_t index) const;

  Base::Signal<> onChanged;
  bool defaultFilterValue = true;

 protected:
  virtual void OnSwitched(bool value);
  /// Turns the filter and its option toggles on or off, the options ticked then filtering.
  void SwitchOptions(bool value);
  void Include(const std::string& option, bool on);

  IElementFactory& factory;
  std::shared_ptr<IElementFactory> section;
  Base::Handle<::Engine::Foldout> content;
  bool enabled = false;
  Base::Handle<::Engine::Toggle> enableToggle;
  std::vector<Base::Handle<::Engine::Toggle>> createdToggles;
  std::vector<std::string> options;
  std::vector<std::string> currentFilter;
};

/// The text-match group: the configured filters and one free text.
class StringFilter : public FilterSubFoldout {
 public:
  StringFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration* config,
               std::string label);
  std::vector<std::string> GetFilterOptions() override;
  std::string Name() const override { return "Preconfigured Filters"; }
  ::Engine::GameObject& GetVisualElement() override;
  ::Engine::Toggle* UseCustom() const { return useCustom.Get(); }
  UI::InputField* CustomField() const { return customField.Get(); }

 protected:
  void OnSwitched(bool value) override;

 private:
  void OnUseCustom(bool value);
  void OnCustomText(const std::string& text);

  ConsoleLineHandlerConfiguration* config;
  std::string label;
  std::string customText;
  Base::Handle<::Engine::Toggle> useCustom;
  Base::Handle<UI::InputField> customField;
};

/// The colour group: one toggle per colour rule, each with a swatch of its colour.
class ColorSubFilter : public FilterSubFoldout {
 public:
  ColorSubFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration* config)
      : FilterSubFoldout(factory), config(config) {}
  std::vector<std::string> GetFilterOptions() override;
  std::string Name() const override { return "Custom colors"; }
  ::Engine::GameObject& GetVisualElement() override;

 protected:
  void OnSwitched(bool value) override;

 private:
  ConsoleLineHandlerConfiguration* config;
};

/// A group of no options: an empty "Custom" section that a page may fill with filters of its own.
class CustomStringSubFilter : public FilterSubFoldout {
 public:
  CustomStringSubFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration* config)
      : FilterSubFoldout(factory), config(config) {}
  std::vector<std::string> GetFilterOptions() override { return {}; }
  std::string Name() const override { return "Custom"; }
  ::Engine::GameObject& GetVisualElement() override;

 private:
  ConsoleLineHandlerConfiguration* config;
};

}  // namespace Tarvello::TesterGUI::Output
