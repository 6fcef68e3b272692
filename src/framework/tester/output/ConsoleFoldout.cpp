/*
 * Builds two pages of the tester menu: one controls how the console panel filters, colours and
 * cuts its lines, the other records the log to files and replays them. The pages draw no messages
 * themselves; widget callbacks change the panel's own line configuration or call the panel, and it
 * refreshes its rows. Ticked text filters are gathered from their groups and handed over as one
 * list, after a change and once more at the end of building. Callbacks look the panel up again
 * when they run, but the configuration pointer is kept from building, so the panel must outlive
 * the widgets that use it.
 */
#include "framework/tester/output/ConsoleFoldout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "base/Console.h"
#include "base/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Core.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/tester/elements/UIStyles.h"
#include "framework/tester/output/FilterSubFoldout.h"
#include "framework/tester/output/OutputPanel.h"

namespace Tarvello::TesterGUI::Output {

using Configuration::BoolParam;
using Configuration::FloatParam;
namespace Ext = ElementFactoryExtensions;

namespace {

// Gives null when the service is not there, so callers test the result before using it.
OutputPanel* Panel() {
  auto* service = Core::GetService<TesterGUIService>();
  return service ? service->Console() : nullptr;
}

void Status(const std::string& text) {
  if (auto* service = Core::GetService<TesterGUIService>()) service->DisplayStatus(text);
}

}  // namespace

void ConsoleFoldout::FillContent(IElementFactory& factory) {
  OutputPanel* panel = Panel();
  if (!panel) return;
  lineConfig = &panel->lineConfig;
  Ext::AddToggle(
      factory, "Show console",
      [](bool value) {
        if (OutputPanel* p = Panel()) p->SetIsVisible(value);
      },
      panel->IsVisible());
  Ext::AddButton(factory, "Clear", [] {
    if (OutputPanel* p = Panel()) p->Clear();
    Status("Cleared console");
  });
  Ext::AddButton(factory, "Clear half of messages", [] {
    OutputPanel* p = Panel();
    // A missing panel and a refused halving give the same answer, because both make the condition
    // false.
    Status(p && p->ClearHalf() ? "Cleared half of messages" : "Not enough messages");
  });
  Ext::AddButton(factory, "Copy to clipboard", [] {
    if (OutputPanel* p = Panel()) p->CopyToClipboard();
    Status("Copied Console to Clipboard");
  });
  Ext::AddToggle(
      factory, "Auto scroll",
      [](bool value) {
        if (OutputPanel* p = Panel()) p->SetAutoScroll(value);
      },
      true);

  // The value under "Line numbers" is the fallback for "lineNumbers". The callback writes it back
  // because the configuration is loaded from that older key the next time the page is built.
  BoolParam older("Line numbers", false);
  lineConfig->lineNumbers = older.Value();
  BoolParam numbers("lineNumbers", older.Value());
  factory.Add(factory
                  .GetToggle(
                      "Line numbers", "lineNumbers",
                      [this](bool value) {
                        lineConfig->lineNumbers = value;
                        BoolParam("Line numbers", false).SetValue(value);
                        UpdateFilters();
                      },
                      numbers.HasValue() ? numbers.Value() : older.Value())
                  .Object());

  BoolParam caseStored("filterCase", false);
  lineConfig->caseInsensitive = caseStored.Value();
  factory.Add(factory
                  .GetToggle(
                      "Case insensitive", "filterCase",
                      [this](bool value) {
                        lineConfig->caseInsensitive = value;
                        UpdateFilters();
                      },
                      false)
                  .Object());
  Ext::AddToggle(
      factory, "Exclude (invert)",
      [this](bool value) {
        lineConfig->invertFilter = value;
        UpdateFilters();
      },
      false);

  colors = std::make_shared<ColorSubFilter>(factory, lineConfig);
  factory.Add(colors->GetVisualElement());
  auto colorUpdate = [this] {
    // Colouring needs both the group's switch and at least one ticked rule; an enabled group with
    // nothing ticked leaves it off.
    lineConfig->enableColorFiltering = colors->Enabled() && !colors->CurrentFilter().empty();
    if (OutputPanel* p = Panel()) p->RefreshItems();
  };
  // The connection needs no shorter lifetime: the signal is part of the group, and this page holds
  // the only shared pointer to that group.
  colors->onChanged.Connect(colorUpdate, Base::LifetimeToken::Forever());
  // Building a group raises no change, so the first state is set by hand.
  colorUpdate();

  // Filling the page again must not leave the previous build's groups in the list, or their ticks
  // would still be collected.
  filters.clear();
  auto text = std::make_shared<StringFilter>(factory, lineConfig, "Text match");
  factory.Add(text->GetVisualElement());
  text->onChanged.Connect([this] { UpdateFilters(); }, Base::LifetimeToken::Forever());
  // Only the text group goes in here. The colour group stays out, so its strings never reach the
  // panel as line filters.
  filters.push_back(text);

  std::shared_ptr<IElementFactory> zoom = Ext::AddSubFactory(factory, "Substring zoom");
  Ext::AddToggle(
      *zoom, "Enabled",
      [this](bool value) {
        lineConfig->useMessageZoom = value;
        if (OutputPanel* p = Panel()) p->RefreshItems();
      },
      false);
  // Despite its key, "zoomTo" holds a length and not an end position: the defaults 20 and 200 mean
  // 200 characters starting at 20.
  FloatParam from("zoomFrom", 20), length("zoomTo", 200);
  lineConfig->zoomStart = static_cast<int>(from.Value());
  lineConfig->zoomLength = static_cast<int>(length.Value());
  ::Engine::Slider& start = zoom->GetSlider("\xE3\x80\x96    Start", 0, 160, from.Value());
  ::Engine::Slider& len = zoom->GetSlider("       Len    \xE3\x80\x97", 20, 300, length.Value());
  // The length callback reads both sliders, so it gets handles that can be tested rather than
  // references that could outlive their widgets.
  Base::Handle<::Engine::Slider> startHandle(&start), lenHandle(&len);
  start.ValueChanged.Connect(
      [this](float v) {
        // Fractions are cut off both here and in the stored value: 37.8 is used and saved as 37,
        // so a reload gives the same zoom.
        lineConfig->zoomStart = static_cast<int>(v);
        FloatParam("zoomFrom", 20).SetValue(static_cast<float>(static_cast<int>(v)));
        if (OutputPanel* p = Panel()) p->RefreshItems();
      },
      start.Life());
  len.ValueChanged.Connect(
      [this, startHandle, lenHandle](float v) {
        // The length is held at least 10 above the start value. With the start at 100, dragging to
        // 60 moves the slider to 110, and the return keeps the 60 from being applied or saved.
        const float least = (startHandle ? startHandle->Value() : 0) + 10;
        if (v < least) {
          if (::Engine::Slider* self = lenHandle.Get()) self->SetValue(least);
          return;
        }
        lineConfig->zoomLength = static_cast<int>(v);
        FloatParam("zoomTo", 200).SetValue(static_cast<float>(static_cast<int>(v)));
        if (OutputPanel* p = Panel()) p->RefreshItems();
      },
      len.Life());
  zoom->Add(start.Object());
  zoom->Add(len.Object());
  // Both groups start switched off, so this hands the panel an empty list and clears filters left
  // from an earlier build.
  UpdateFilters();
  panel->Refresh();
}

// Joins the ticked strings of the enabled groups and passes them on with the invert flag. With
// "net" and "ui" ticked the panel gets both and shows its frame; once the group is switched off
// the list is empty and the frame goes.
void ConsoleFoldout::UpdateFilters() {
  OutputPanel* panel = Panel();
  // The configuration is null until the page has been filled.
  if (!panel || !lineConfig) return;
  std::vector<std::string> all;
  for (const auto& group : filters)
    if (group->Enabled())
      for (const std::string& f : group->CurrentFilter()) all.push_back(f);
  panel->SetFrameVisible(!all.empty());
  panel->SetFilters(all, lineConfig->invertFilter);
  panel->RefreshItems();
}

// Starting and stopping exclude each other, and a marker can be placed only while recording. Each
// handle is tested because its button may not exist.
void ConsoleLogReplayFoldout::SetRecording(bool recording) {
  if (recordAll) recordAll->SetInteractable(!recording);
  if (record) record->SetInteractable(!recording);
  if (stop) stop->SetInteractable(recording);
  if (marker) marker->SetInteractable(recording);
}

void ConsoleLogReplayFoldout::Record(bool previous) {
  OutputPanel* panel = Panel();
  if (!panel) return;
  panel->StartRecordingLog(previous);
  // The buttons follow what the panel reports, not what was asked for, so a recording that failed
  // to start leaves the start buttons usable.
  SetRecording(panel->IsRecording());
  if (panel->IsRecording()) Base::Console::Log(StartedWritingLog);
}

void ConsoleLogReplayFoldout::FillContent(IElementFactory& factory) {
  if (!factory.Foldout()) return;
  Ext::AddLabel(factory, "Record control");
  recordAll = &Ext::AddButton(factory, RecordAllButtonLabel, [this] { Record(true); });
  record = &Ext::AddButton(factory, RecordButtonLabel, [this] { Record(false); });
  stop = &Ext::AddButton(factory, StopButtonLabel, [this] {
    if (OutputPanel* p = Panel()) {
      // Recording ends before the panel goes back to the live feed.
      p->StopRecordingLog();
      p->StartLiveFeed();
    }
    SetRecording(false);
  });
  marker = &Ext::AddButton(factory, LogMarkerButtonLabel, [] {
    Base::Console::Log("[Manual log marker placed] " + Base::DateTime::Now().ToString());
  });
  live = &Ext::AddButton(factory, SwitchLiveLabel, [] {
    if (OutputPanel* p = Panel()) p->StartLiveFeed();
  });
  StyleClasses::Add(recordAll->Object(), UIStyles::confirmButton);
  StyleClasses::Add(record->Object(), UIStyles::confirmButton);
  StyleClasses::Add(live->Object(), UIStyles::cancelButton);
  // There is nothing to switch back from until a file has been opened; the file buttons below
  // enable this one.
  live->SetInteractable(false);
  OutputPanel* panel = Panel();
  SetRecording(panel && panel->IsRecording());

  std::shared_ptr<IElementFactory> list = Ext::AddSubFactory(factory, "Log files");
  list->Clear();
  namespace fs = std::filesystem;
  const fs::path folder = Engine::Application::PersistentDataPath();
  std::vector<fs::path> files;
  // With an error code the walk does not throw. A missing folder gives an empty list, and a
  // failure midway keeps the files found so far.
  std::error_code error;
  // Not through links: the data folder may hold the player's own.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
    // The match is exact: "a.log" is listed, while "a.LOG" is not, nor is a file named just
    // ".log", which counts as having no extension.
    if (it->path().extension() == ".log") files.push_back(it->path());
  }
  // Directory order is unspecified, so sorting by full path keeps the list stable between
  // openings.
  std::sort(files.begin(), files.end());
  Base::Handle<::Engine::Button> liveHandle = live;
  for (const fs::path& file : files) {
    // The button shows only the file name, so equal names from different folders look alike; the
    // status line gives the full path.
    const std::string name = file.filename().string();
    ::Engine::Button& button = Ext::AddButton(*list, name, [path = file.string(), liveHandle] {
      Status("Loading " + path);
      if (OutputPanel* p = Panel()) p->OpenFile(path);
      if (::Engine::Button* b = liveHandle.Get()) b->SetInteractable(true);
    });
    if (auto* text = button.Object().GetComponentInChildren<::Engine::Label>())
      text->settings.size = name.size() > 20 ? 16 : 20;
  }
  Ext::AddLabel(*list, fmt::format("Found {0} *.log files in {1}", files.size(), folder.string()));
  // Nine files are shown unfolded, ten or more start folded.
  list->SetIsExpanded(files.size() < 10);
}

}  // namespace Tarvello::TesterGUI::Output
