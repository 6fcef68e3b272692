/*
 * Free functions over IElementFactory that let a page fill its part of the menu with one call per
 * control. They keep no state and use only the interface's public operations, so they work with
 * any implementation of it. Callbacks and choice lists are taken by value so that they can be
 * moved on into the factory. A returned reference gives the caller no ownership of the element.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/tester/elements/IElementFactory.h"

namespace Tarvello::TesterGUI::ElementFactoryExtensions {

// Each "Add" asks the factory for an element and places it at once: in the factory, or, for
// the forms ending in "To", in the given target.
::Engine::Label& AddLabelTo(IElementFactory& factory, const std::string& text,
                            ::Engine::GameObject& target);
// Text and progress are changed later through the returned object, so keep it if the bar is to
// move.
std::shared_ptr<IProgressBar> AddProgressBarTo(IElementFactory& factory, const std::string& tet,
                                               ::Engine::GameObject& target);
::Engine::Button& AddButtonTo(IElementFactory& factory, const std::string& text,
                              IElementFactory::Action callback, ::Engine::GameObject& target);
std::shared_ptr<ILogFoldout> AddLogFoldoutTo(IElementFactory& factory, const std::string& tet,
                                             ::Engine::GameObject& target);
// The result is a factory in its own right and can be passed back to these functions to fill the
// nested part.
std::shared_ptr<IElementFactory> AddSubFactory(IElementFactory& factory, const std::string& name);
::Engine::Label& AddLabel(IElementFactory& factory, const std::string& label);
::Engine::Button& AddButton(IElementFactory& factory, const std::string& label,
                            IElementFactory::Action callback);
::Engine::Toggle& AddToggle(IElementFactory& factory, const std::string& label,
                            IElementFactory::Changed<bool> callback, bool defaultValue);
::Engine::Toggle& AddToggle(IElementFactory& factory, const std::string& label, bool defaultValue,
                            IElementFactory::Changed<bool> callback);
UI::InputField& AddTextField(IElementFactory& factory, const std::string& textFieldLabel);
// The handler gets the text by reference; one that needs it after returning must copy it.
UI::InputField& AddTextField(IElementFactory& factory, const std::string& textFieldLabel,
                             const std::string& initialValue,
                             IElementFactory::Changed<const std::string&> onChanged);
::Engine::Slider& AddSlider(IElementFactory& factory, const std::string& label);
::Engine::Slider& AddSlider(IElementFactory& factory, const std::string& label, float defaultValue,
                            IElementFactory::Changed<float> callback);
::Engine::Dropdown& AddDropdownField(IElementFactory& factory, const std::string& label,
                                     IElementFactory::Changed<const std::string&> callback,
                                     std::vector<std::string> choices);
::Engine::Foldout& AddSubFoldout(IElementFactory& factory, const std::string& name);
::Engine::Foldout& AddConfirmation(IElementFactory& factory, const std::string& foldoutName,
                                   IElementFactory::Action confirmed);
::Engine::GameObject& AddCopiableValue(IElementFactory& factory, const std::string& label,
                                       std::optional<std::string> value);
::Engine::GameObject& AddValueLabel(IElementFactory& factory, const std::string& label,
                                    std::optional<std::string> value, bool copyable);
::Engine::GameObject& AddValueLabel(IElementFactory& factory, const std::string& label,
                                    std::optional<std::string> value);
// `value` is the state passed in at creation; later changes go through SetValue on the returned
// display.
std::shared_ptr<IBoolStatusDisplay> AddBoolStatus(IElementFactory& factory, const std::string& name,
                                                  bool value);
std::shared_ptr<IProgressBar> AddProgressBar(IElementFactory& factory, const std::string& name);
// Messages are written through the returned object, not through `factory`.
std::shared_ptr<ILogFoldout> AddLogFoldout(IElementFactory& factory, const std::string& name);
::Engine::GameObject& AddRoundedBox(IElementFactory& factory);
// Returns the row as a factory, so controls are put in it by further calls: AddLabel(*row, ...)
// and then AddButton(*row, ...) both add to that row.
std::shared_ptr<IElementFactory> AddRow(IElementFactory& factory, const std::string& name = "");

/// Runs `toExecute` on the factory's content element: at the next pass, then every
/// `intervalMs` milliseconds, for as long as the element lives; with `onlyWhenExpanded`, a run
/// falls out while the factory's part of the menu is collapsed.
void ExecuteEvery(IElementFactory& factory, std::function<void()> toExecute, long intervalMs);
// The flag has no default, so a call with three arguments clearly means the form above, which does
// not look at sections. Here "collapsed" covers the content's own foldout and each one above it:
// one closed outer section is enough to skip a run.
void ExecuteEvery(IElementFactory& factory, std::function<void()> toExecute, long intervalMs,
                  bool onlyWhenExpanded);

}  // namespace Tarvello::TesterGUI::ElementFactoryExtensions
