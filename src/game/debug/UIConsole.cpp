/*
 * Shows the event tracker's log in a full or a preview view and keeps no copy of it beyond the
 * labels' text. Showing the console draws the current log and then follows the tracker's
 * LogChanged; hiding it stops both the following and the scroll routine. The switch, the clear
 * button and the tracker's signal all end in Refresh, which writes only the label of the active
 * view.
 */
#include "game/debug/UIConsole.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/controls/InputField.h"
#include "game/modules/Modules.h"
#include "game/tracking/EventTracker.h"
#include "game/tracking/ITrackingModule.h"

namespace Simmerak::UI {

namespace {

/// The pause after the full view's text shows again, before the view scrolls: its layout has
/// measured the new text by then.
constexpr float ScrollSettleSeconds = 0.1f;

Tracking::EventTracker* Tracker() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->EventTracker() : nullptr;
}

}  // namespace

// Keeps the log's order, so the newest entry ends up at the bottom, where RefreshScroll moves the
// view.
std::string UIConsole::FullText(const std::vector<std::string>& logs) {
  std::string text;
  for (const std::string& entry : logs) text += entry + "\n\n";
  return text;
}

// Splits the newest entry at each '\r' or '\n' and ends each piece with "\n". "a\r\nb" gives "a",
// an empty piece and "b", so the result is "a\n\nb\n". An empty log gives empty text, an empty
// entry a single "\n".
std::string UIConsole::PreviewText(const std::vector<std::string>& logs) {
  if (logs.empty()) return {};
  const std::string& last = logs.back();
  std::string text;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = last.find_first_of("\r\n", start);
    text += last.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return text;
}

void UIConsole::Initialize() {
  UIBaseHUDPanel::Initialize();
  controls.Restart();
  if (::Engine::Toggle* toggle = fullModeToggle.Get()) {
    // Set without notifying, so that preparing the toggle does not run FullMode.
    toggle->SetIsOnWithoutNotify(fullMode);
    toggle->onValueChanged.Connect(this, &UIConsole::FullMode, controls);
  }
  if (::Engine::Button* button = clearButton.Get())
    button->Clicked.Connect(this, &UIConsole::Clear, controls);
  if (::Engine::Button* button = exportButton.Get())
    button->Clicked.Connect(this, &UIConsole::Export, controls);
}

void UIConsole::Deinitialize() {
  controls.Restart();
  following.Restart();
  UIBaseHUDPanel::Deinitialize();
}

void UIConsole::Toggle() {
  if (IsVisible() || IsShowing())
    Hide();
  else
    Show();
}

void UIConsole::FullMode(bool state) {
  fullMode = state;
  RefreshFromTracker();
}

void UIConsole::Clear() {
  if (Tracking::EventTracker* tracker = Tracker()) tracker->ClearLogs();
  RefreshFromTracker();
}

void UIConsole::Export() {
  const std::string text = fullLabel ? fullLabel->Text() : std::string();
  if (const auto& copy = Tarvello::UI::InputFieldPlatform::Current().setClipboard) copy(text);
}

// Without a tracker an empty log is drawn, which blanks the active view.
void UIConsole::RefreshFromTracker() {
  Tracking::EventTracker* tracker = Tracker();
  Refresh(tracker ? tracker->Logs() : std::vector<std::string>());
}

void UIConsole::Refresh(const std::vector<std::string>& logs) {
  if (::Engine::GameObject* full = fullModeWindow.Get()) full->SetActive(fullMode);
  if (::Engine::GameObject* preview = previewModeWindow.Get()) preview->SetActive(!fullMode);
  if (fullMode) {
    if (::Engine::Label* label = fullLabel.Get()) label->SetText(FullText(logs));
  } else if (::Engine::Label* label = previewLabel.Get()) {
    label->SetText(PreviewText(logs));
  }
}

void UIConsole::OnShown() {
  UIBaseHUDPanel::OnShown();
  if (scrollRefresher) StopRoutine(scrollRefresher);
  scrollRefresher = StartRoutine(RefreshScroll());
  RefreshFromTracker();
  // Dropping the previous connection first keeps a repeated show from refreshing twice per change.
  following.Restart();
  if (Tracking::EventTracker* tracker = Tracker())
    tracker->LogChanged.Connect(this, &UIConsole::Refresh, following);
}

void UIConsole::OnHidden() {
  UIBaseHUDPanel::OnHidden();
  following.Restart();
  if (scrollRefresher) StopRoutine(scrollRefresher);
  scrollRefresher = {};
}

Base::Routine UIConsole::RefreshScroll() {
  ::Engine::Label* label = fullLabel.Get();
  if (!label) co_return;
  label->Object().SetActive(false);
  co_await Base::NextFrame{};
  // The label may have gone during the awaited frame, so the handle is asked again instead of
  // using the old pointer.
  if (!fullLabel) co_return;
  fullLabel->Object().SetActive(true);
  co_await Base::WaitForSeconds(ScrollSettleSeconds);
  if (::Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace Simmerak::UI
