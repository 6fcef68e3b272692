#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "framework/tester/ITesterGUIService.h"

namespace Engine {
class Button;
class Foldout;
}  // namespace Engine

namespace Tarvello::TesterGUI::Output {

class StringFilter;
class ColorSubFilter;
struct ConsoleLineHandlerConfiguration;

/// The page "Console": the console panel's switches, its two filter groups and its zoom.
class ConsoleFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Console"; }
  void FillContent(IElementFactory& factory) override;

 private:
  void UpdateFilters();

  ConsoleLineHandlerConfiguration* lineConfig = nullptr;
  std::vector<std::shared_ptr<StringFilter>> filters;
  std::shared_ptr<ColorSubFilter> colors;
};

/// The page "Console Log Files": recording the console to files in the data folder, markers in
/// the log, and replaying a recorded file in the console.
class ConsoleLogReplayFoldout : public ITesterGUIFoldout {
 public:
  static constexpr const char* RecordAllButtonLabel = "Save current and record";
  static constexpr const char* RecordButtonLabel = "Record from now on";
  static constexpr const char* StopButtonLabel = "Stop and back to live";
  static constexpr const char* LogMarkerButtonLabel = "Log a marker";
  static constexpr const char* SwitchLiveLabel = "Switch to live console";
  static constexpr const char* StartedWritingLog = "Started writing log";

  std::string Name() const override { return "Console Log Files"; }
  void FillContent(IElementFactory& factory) override;

 private:
  void Record(bool previous);
  void SetRecording(bool recording);

  Base::Handle<::Engine::Button> recordAll, record, stop, marker, live;
};

}  // namespace Tarvello::TesterGUI::Output
