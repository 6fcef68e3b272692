/*
 * Runs the loading, activity and message dialog windows and fetches them from the window service.
 * A dialog call made on a pool origin goes to a copy: showing takes a new one, while pressing and
 * hiding reach the last one in use. Showing fills the labels, stores the callback and opens the
 * window; a press or a hide then ends in ProcessButtonAction, which consumes the callback, so one
 * showing is answered at most once. Initialize and Deinitialize pair up around the button
 * connections.
 */
#include "framework/ui/predefined/PredefinedWindows.h"

#include <fmt/format.h>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/windows/WindowsPools.h"

namespace Tarvello::UI {

namespace {
constexpr const char* kNoDialogInstances =
    "Methods of a window that uses pooling cannot be used when there are no active instances.";
}

void LoadingWindow::SetLoadingProgress(float value) {
  loadingProgress = value;
  // The value is kept even without a bar, and the slider takes it without raising its change
  // event.
  if (::Engine::Slider* shown = bar.Get()) shown->SetValueWithoutNotify(value);
}

void LoadingWindow::RemapReferences(const ::Engine::CloneMap& map) {
  ModalWindow::RemapReferences(map);
  bar = map.Remap(bar);
}

void ActivityWindow::Show(ShowArgsPtr args) {
  // The arguments are dereferenced here, so a caller must pass an object; the flag is set before
  // the move gives it away.
  args->SkipQueue = true;
  ModalWindow::Show(std::move(args));
}

// Does not call the base handler, so a back request ends here with a log line.
void ActivityWindow::ProcessBackRequest() {
  Log::Info("ActivityWindow is blocking back requests during an activity.");
}

// Takes over only the members listed. The copied handles still name the other window's children
// until RemapReferences points them at the clone's own.
MessageDialogWindow::MessageDialogWindow(const MessageDialogWindow& other)
    : ModalWindow(other),
      title(other.title),
      message(other.message),
      buttons(other.buttons),
      backButtonIndex(other.backButtonIndex) {}

void MessageDialogWindow::RemapReferences(const ::Engine::CloneMap& map) {
  ModalWindow::RemapReferences(map);
  title = map.Remap(title);
  message = map.Remap(message);
  for (WindowButton& slot : buttons) {
    slot.button = map.Remap(slot.button);
    slot.label = map.Remap(slot.label);
  }
}

// A slot without a button is skipped but keeps its number: with slots 0 and 2 filled, the presses
// report 0 and 2.
void MessageDialogWindow::Initialize() {
  // Each copy wires its own buttons to itself, so a press answers the dialog it was made on.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (::Engine::Button* button = buttons[i].button.Get())
      wired.emplace_back(
          button, button->Clicked.Connect(
                      [this, index = static_cast<int>(i)] { ButtonPressed(index); }, Life()));
}

void MessageDialogWindow::Deinitialize() {
  // Without this, initializing again would add a second handler, and one press would run
  // ButtonPressed twice. The check passes over buttons that are already gone.
  for (auto& [button, connection] : wired)
    if (button) button->Clicked.Disconnect(connection);
  wired.clear();
}

// Each call on an origin takes another copy, so call it once per showing and keep the result.
MessageDialogWindow& MessageDialogWindow::Target() {
  if (!IsPoolOrigin()) return *this;
  auto* copy = dynamic_cast<MessageDialogWindow*>(&GetNewWindowInstance());
  if (!copy)
    throw ArgumentException("Could not create instance of origin window with key: " + key + ".");
  return *copy;
}

std::string MessageDialogWindow::Show(const std::string& titleKey, const std::string& messageKey,
                                      const std::vector<std::string>& buttonKeys,
                                      std::function<void(int)> callback) {
  MessageDialogContent content;
  content.titleContent = DialogText::Key(titleKey);
  content.textContent = DialogText::Key(messageKey);
  for (const std::string& button : buttonKeys)
    content.buttonsContent.push_back(DialogText::Key(button));
  // The wrapper answers the copy that shows, not the origin: on an origin, a later press would
  // go to whichever copy was taken last.
  MessageDialogWindow& target = Target();
  Base::Handle<MessageDialogWindow> shown(&target);
  return target.Show(content, [shown, callback = std::move(callback)](int index) {
    if (callback) callback(index);
    // The callback was taken out of showCallback before it ran, so this press normally finds none
    // to report to and goes on to hide the dialog.
    if (MessageDialogWindow* dialog = shown.Get()) dialog->ButtonPressed(index);
  });
}

std::string MessageDialogWindow::Show(const MessageDialogContent& content) {
  return Show(content, {});
}

std::string MessageDialogWindow::Show(const MessageDialogContent& content,
                                      std::function<void(int)> callback) {
  if (IsPoolOrigin()) return Target().Show(content, std::move(callback));
  backButtonIndex = content.buttonToPressWhenHiding;
  FeedContentToLabel(content.titleContent, title.Get());
  FeedContentToLabel(content.textContent, message.Get());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    WindowButton& slot = buttons[i];
    // With three slots and two texts, slot 2 is switched off; texts beyond the last slot are not
    // shown.
    const bool used = i < content.buttonsContent.size();
    if (::Engine::Button* button = slot.button.Get()) button->Object().SetActive(used);
    if (used) FeedContentToLabel(content.buttonsContent[i], slot.label.Get());
  }
  MirrorButtonsForLanguage();
  showCallback = std::move(callback);
  Show();
  return key;
}

void MessageDialogWindow::MirrorButtonsForLanguage() {
  // A right-to-left reader takes the first button for the one on the right, so a row that lays
  // the buttons out runs the other way in such a language.
  const Localization::ILocalizationService* texts = Core::Localization();
  const Localization::ILanguage* language = texts ? texts->ActiveLanguage() : nullptr;
  const bool rightToLeft = language && language->RightToLeft();
  for (const WindowButton& slot : buttons) {
    ::Engine::Button* button = slot.button.Get();
    ::Engine::GameObject* row = button ? button->Object().Parent() : nullptr;
    if (auto* layout = row ? row->GetComponent<::Engine::HorizontalLayoutGroup>() : nullptr) {
      // Written for both directions, so a row reversed earlier turns back once the language reads
      // left to right. The first row found settles it.
      layout->reverseArrangement = rightToLeft;
      return;
    }
  }
}

void MessageDialogWindow::FeedContentToLabel(const DialogText& content, ::Engine::Label* label) {
  if (!label) return;
  if (content.Empty()) {
    label->Object().SetActive(false);
    return;
  }
  // Switches the label back on, since an earlier showing with empty content may have hidden it.
  label->Object().SetActive(true);
  label->SetText(Translate ? Translate(content) : Localize(content));
}

std::string MessageDialogWindow::Localize(const DialogText& content) {
  Localization::ILocalizationService* texts = Core::Localization();
  // A raw text returns as it stands, its parameters unused; without a localization service the key
  // itself is shown.
  if (content.raw || !texts) return content.entry;
  return content.parameters.empty() ? texts->GetString(content.entry)
                                    : texts->GetStringFormat(content.entry, content.parameters);
}

void MessageDialogWindow::ButtonPressed(int buttonIndex) {
  if (IsPoolOrigin()) {
    auto* last =
        dynamic_cast<MessageDialogWindow*>(Pools ? Pools->LastInstanceInUse(*this) : nullptr);
    if (!last) throw ArgumentException(kNoDialogInstances);
    last->ButtonPressed(buttonIndex);
    return;
  }
  // Must come before Hide, which would otherwise report backButtonIndex. With a back index of 1, a
  // press on 0 reports 0, and Hide then finds no callback left.
  ProcessButtonAction(buttonIndex);
  Hide();
}

void MessageDialogWindow::ProcessButtonAction(int index) {
  if (!showCallback) return;
  // Emptied before the call, so a callback that presses or hides this dialog does not run a second
  // time.
  std::function<void(int)> callback = std::move(showCallback);
  showCallback = {};
  int reported = index;
  // The bound is the number of slots, not of texts shown: with three slots, 2 is accepted even if
  // two texts were given, while 3 is logged and reported as -1.
  if (index < 0 || index >= static_cast<int>(buttons.size())) {
    Log::Error([&] { return fmt::format("Button index '{}' is out of bounds.", index); });
    reported = -1;
  }
  callback(reported);
  ButtonWasPressed(index);
}

void MessageDialogWindow::Hide(HideArgsPtr args) {
  if (IsPoolOrigin()) {
    auto* last =
        dynamic_cast<MessageDialogWindow*>(Pools ? Pools->LastInstanceInUse(*this) : nullptr);
    if (!last) throw ArgumentException(kNoDialogInstances);
    last->Hide(std::move(args));
    return;
  }
  ModalWindow::Hide(std::move(args));
  // Reports a close made without a press, after the base hide; following a press it does nothing.
  ProcessButtonAction(backButtonIndex);
}

ILoadingWindow* PredefinedWindows::LoadingWindow() { return service.GetWindow<ILoadingWindow>(); }

IMessageDialogWindow* PredefinedWindows::MessageDialogWindow() {
  return service.GetWindow<IMessageDialogWindow>();
}

Window* PredefinedWindows::ActivityWindow() {
  // Yields null when the service returns none or the object is not a Window.
  return dynamic_cast<Window*>(service.GetWindow<IActivityWindow>());
}

}  // namespace Tarvello::UI
