/*
 * Builds the console's filter groups, each a foldout with an enabling toggle and a toggle per
 * option, and keeps the list of strings now ticked. Building reads the options from the
 * configuration and restores their stored ticks; after that, toggle callbacks edit the list and
 * raise a change signal that the owner answers by reading the list again. The list is kept while a
 * group is off, so readers must check the enabled flag as well. The text group adds one free
 * string to the list, and the colour group also copies its ticks into the rules of the shared
 * settings.
 */
#include "framework/tester/output/FilterSubFoldout.h"

#include <algorithm>

#include "base/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/kernel/Log.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/output/OutputPanel.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::TesterGUI::Output {

using Configuration::BoolParam;
using Configuration::StringParam;

::Engine::Toggle* FilterSubFoldout::OptionToggle(std::size_t index) const {
  // Null means either an index past the end or a toggle that no longer exists.
  return index < createdToggles.size() ? createdToggles[index].Get() : nullptr;
}

// Keeps each string at most once, in the order of ticking, so repeated calls with the same state
// change nothing.
void FilterSubFoldout::Include(const std::string& option, bool on) {
  auto found = std::find(currentFilter.begin(), currentFilter.end(), option);
  if (on && found == currentFilter.end()) currentFilter.push_back(option);
  if (!on && found != currentFilter.end()) currentFilter.erase(found);
}

::Engine::GameObject& FilterSubFoldout::GetVisualElement() {
  section = factory.GetSubFactory(Name());
  content = section->Foldout();
  // From here on options[i] and createdToggles[i] belong together. The loop below adds one handle
  // per option, and handles of dead toggles stay in place to keep the indices matched.
  options = GetFilterOptions();
  createdToggles.clear();
  currentFilter.clear();
  enabled = false;
  ::Engine::Toggle& enable = section->GetToggle(
      "Enabled", [this](bool value) { OnSwitched(value); }, false);
  section->Add(enable.Object());
  enableToggle = &enable;
  section->Add(section->GetLabel("Filters:").Object());
  for (const std::string& option : options) {
    // The group's name is part of the key, so groups with different names remember the same option
    // separately. The shared pointer keeps the parameter alive for the callback after the loop has
    // moved on.
    auto stored = std::make_shared<BoolParam>(option + Name(), defaultFilterValue);
    ::Engine::Toggle& toggle = section->GetToggle(
        option,
        [this, option, stored](bool value) {
          Include(option, value);
          stored->SetValue(value);
          onChanged.Raise();
        },
        stored->Value());
    // The group starts switched off, so its options are locked, yet stored ticks already enter the
    // list for when it is enabled.
    toggle.SetInteractable(false);
    if (stored->Value()) currentFilter.push_back(option);
    section->Add(toggle.Object());
    createdToggles.emplace_back(&toggle);
  }
  return section->Content();
}

// The state is complete before the signal is raised, because listeners read the flag and the list
// straight away.
void FilterSubFoldout::OnSwitched(bool value) {
  SwitchOptions(value);
  onChanged.Raise();
}

// Changes state without notifying, so that a derived group can still adjust the flag before it
// raises the signal itself. Ticks are read back from the toggles, and switching off only locks
// them.
void FilterSubFoldout::SwitchOptions(bool value) {
  enabled = value;
  for (std::size_t i = 0; i < createdToggles.size(); ++i) {
    ::Engine::Toggle* toggle = createdToggles[i].Get();
    if (!toggle) continue;
    toggle->SetInteractable(value);
    Include(options[i], toggle->IsOn());
  }
}

StringFilter::StringFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration* config,
                           std::string label)
    : FilterSubFoldout(factory), config(config), label(std::move(label)) {}

std::vector<std::string> StringFilter::GetFilterOptions() {
  if (!config) {
    Base::Console::Log("no config");
    return {};
  }
  if (!config->settings) {
    Base::Console::Log("no settings");
    return {};
  }
  std::vector<std::string> found;
  // Empty presets are dropped here and get no toggle.
  for (const std::string& option : config->settings->predefinedFilters)
    if (!option.empty()) found.push_back(option);
  return found;
}

::Engine::GameObject& StringFilter::GetVisualElement() {
  ::Engine::GameObject& built = FilterSubFoldout::GetVisualElement();
  // Only the caption changes; the stored keys still use the group's name.
  if (::Engine::Foldout* shown = content.Get()) shown->SetCaption(label);
  ::Engine::Toggle& use = section->GetToggle(
      "Use Custom Filter", [this](bool value) { OnUseCustom(value); }, false);
  use.SetInteractable(false);
  section->Add(use.Object());
  useCustom = &use;
  // The saved text fills the field but does not filter yet, since its toggle starts off.
  customText = StringParam("Custom Filter").Value();
  UI::InputField& field = section->GetTextField(
      "Custom:", customText, [this](const std::string& text) { OnCustomText(text); });
  field.SetInteractable(false);
  section->Add(field.Object());
  customField = &field;
  return built;
}

void StringFilter::OnSwitched(bool value) {
  FilterSubFoldout::OnSwitched(value);
  if (::Engine::Toggle* use = useCustom.Get(); use && use->IsOn() && !customText.empty())
    Include(customText, true);
  // These two widgets are not among the option toggles, so locking and unlocking them is done
  // here.
  if (::Engine::Toggle* use = useCustom.Get()) use->SetInteractable(value);
  if (UI::InputField* field = customField.Get()) field->SetInteractable(value);
}

void StringFilter::OnUseCustom(bool value) {
  if (!customText.empty()) {
    // The free text never takes away an option of the same text that is ticked.
    const bool isTickedOption = std::any_of(
        createdToggles.begin(), createdToggles.end(), [&](const Base::Handle<::Engine::Toggle>& t) {
          // The index comes from the handle's address inside the vector, so the lambda must take
          // it by reference; a copy would give a meaningless offset.
          return t && t->IsOn() &&
                 options[static_cast<std::size_t>(&t - createdToggles.data())] == customText;
        });
    // With the option "net" ticked and "net" also typed, switching the free text off leaves "net"
    // in the list.
    if (value || !isTickedOption) Include(customText, value);
  }
  onChanged.Raise();
}

void StringFilter::OnCustomText(const std::string& text) {
  const std::string previous = customText;
  customText = text;
  auto tickedOption = [&](const std::string& option) {
    for (std::size_t i = 0; i < createdToggles.size(); ++i)
      if (options[i] == option && createdToggles[i] && createdToggles[i]->IsOn()) return true;
    return false;
  };
  // Changing "ab" to "abc" takes out "ab" unless a ticked option still needs it, then adds "abc".
  if (!previous.empty() && !tickedOption(previous)) Include(previous, false);
  // Switching the free text in or out notifies; a change of text notifies once, last.
  if (::Engine::Toggle* use = useCustom.Get(); use && use->IsOn() != !text.empty())
    use->SetIsOnWithoutNotify(!text.empty());
  if (!text.empty()) Include(text, true);
  // Empty text is stored too, so a cleared field stays cleared at the next build.
  StringParam("Custom Filter").SetValue(text);
  onChanged.Raise();
}

std::vector<std::string> ColorSubFilter::GetFilterOptions() {
  if (!config) {
    Log::Error("[TesterGUI] no config");
    return {};
  }
  if (!config->settings) {
    Log::Error("[TesterGUI] no settings");
    return {};
  }
  std::vector<std::string> found;
  for (const auto& rule : config->settings->colorFilters) found.push_back(rule.filterString);
  return found;
}

::Engine::GameObject& ColorSubFilter::GetVisualElement() {
  ::Engine::GameObject& built = FilterSubFoldout::GetVisualElement();
  if (options.empty()) {
    section->Add(section->GetLabel("No color filtering presets found.").Object());
    section->Add(section->GetLabel("Please add color filters in config node").Object());
    // Without rules there is nothing to switch on, so the enabling toggle is hidden.
    if (::Engine::Toggle* enable = enableToggle.Get()) enable->Object().SetActive(false);
    return built;
  }
  // Options exist only when both the configuration and its settings do, so after the early return
  // neither pointer needs a test.
  auto& rules = config->settings->colorFilters;
  for (std::size_t i = 0; i < createdToggles.size(); ++i) {
    ::Engine::Toggle* toggle = createdToggles[i].Get();
    if (!toggle) continue;
    auto rule = std::find_if(rules.begin(), rules.end(),
                             [&](const auto& r) { return r.filterString == options[i]; });
    if (rule == rules.end()) continue;
    ::Engine::GameObject& swatch = toggle->Object().AddChild("Swatch");
    auto& rect = static_cast<::Engine::RectTransform&>(swatch.Transform());
    // Anchored to the left edge over the full height, the offsets give a strip 10 wide, starting 2
    // in and 1 short at top and bottom: 10 by 28 in a row 30 high.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetOffsetMin({2, 1});
    rect.SetOffsetMax({12, -1});
    // Keeps a layout group on the toggle from moving or resizing the swatch.
    swatch.AddComponent<::Engine::LayoutElement>().ignoreLayout = true;
    swatch.AddComponent<::Engine::Image>().color = rule->color;
    // The callback keeps an index because a pointer or iterator to the rule would break if the
    // vector reallocated.
    const std::size_t index = static_cast<std::size_t>(rule - rules.begin());
    ConsoleLineHandlerConfiguration* settings = config;
    toggle->onValueChanged.Connect(
        [settings, index](bool value) { settings->settings->colorFilters[index].enabled = value; },
        toggle->Life());
    // The restored tick raises no change, so it is copied to the rule by hand.
    rule->enabled = toggle->IsOn();
  }
  return built;
}

// Goes around the base version, which would notify before the flag is final. Switching on while no
// rule is enabled leaves the group disabled.
void ColorSubFilter::OnSwitched(bool value) {
  SwitchOptions(value);
  bool anyRule = false;
  if (config && config->settings)
    for (const auto& rule : config->settings->colorFilters) anyRule = anyRule || rule.enabled;
  enabled = value && anyRule;
  if (config) config->enableColorFiltering = enabled;
  onChanged.Raise();
}

::Engine::GameObject& CustomStringSubFilter::GetVisualElement() {
  // Replaces the base build entirely: the section gets no enabling toggle and no options, and
  // starts out disabled.
  section = factory.GetSubFactory(Name());
  content = section->Foldout();
  createdToggles.clear();
  currentFilter.clear();
  enabled = false;
  return section->Content();
}

}  // namespace Tarvello::TesterGUI::Output
