#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Console.h"
#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/render/Color.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/output/ConsoleMessage.h"

namespace Engine {
class Foldout;
class GameObject;
class Label;
class VirtualList;
}  // namespace Engine

namespace Tarvello::TesterGUI {
class IElementFactory;
class ITesterGUIFoldout;
class TesterGUIService;
}  // namespace Tarvello::TesterGUI

namespace Tarvello::TesterGUI::Output {

/// Display settings shared by the console panel, its page and its filter groups.
struct ConsoleLineHandlerConfiguration {
  Configuration::ConsoleConfiguration* settings = nullptr;
  bool enableColorFiltering = false;
  bool lineNumbers = false;
  bool caseInsensitive = false;
  bool invertFilter = false;
  std::int32_t maxMessageLen = 300;
  bool useMessageZoom = false;
  std::int32_t zoomStart = 20;
  std::int32_t zoomLength = 200;
};

/// The console's text filter: a message passes when it holds any of the strings (or, inverted,
/// none of them).
class ConsoleMessageFilter {
 public:
  void SetFilters(const std::vector<std::string>& newFilters, bool invertFilter);
  bool ShouldDisplayMessage(const ConsoleMessage& message) const;

  std::vector<std::string> filterStrings;
  bool ignoreCase = false;
  bool invert = false;
};

/// Turns a message into the text and colour of its line.
class ConsoleLineHandler {
 public:
  explicit ConsoleLineHandler(ConsoleLineHandlerConfiguration& settings) : settings(settings) {}
  /// The line's text: zoomed, or cut where long, and numbered as the settings say. Lengths are
  /// counted in UTF-16 units and a cut never splits a character.
  std::string LineText(const ConsoleMessage& message) const;
  ::Engine::Color LineColor(const ConsoleMessage& message) const;
  /// Fills `element` (a row holding a label) with line `index` of the list shown.
  void BindItem(::Engine::GameObject& element, int index) const;
  void SetBuffer(const MessageList* list) { buffer = list; }

 private:
  ConsoleLineHandlerConfiguration& settings;
  const MessageList* buffer = nullptr;
};

/// The console of the tester menu. It keeps every line the game logs on the main thread in a
/// bounded store (from the service's start, whether or not the menu is open), and shows a view
/// of it as a long list: all lines, those that pass the text filter, or a recorded file. Work
/// asked for while capturing (a refresh, a scroll to the newest line) is done once at the next
/// frame while the panel is shown. It also records the log to a file in the data folder.
class OutputPanel {
 public:
  static constexpr const char* RecordPrefixAll = "Log ";
  static constexpr const char* RecordPrefixPartial = "Partial ";

  OutputPanel();
  ~OutputPanel();
  OutputPanel(const OutputPanel&) = delete;
  OutputPanel& operator=(const OutputPanel&) = delete;

  void Setup();
  void Teardown();
  /// Builds the panel's top bar and list into `container`, the document's console area, through
  /// `factory`; the panel then shows and hides with it.
  void Build(IElementFactory& factory, ::Engine::GameObject& container);
  ::Engine::GameObject* GetVisualElement() const { return content.Get(); }

  void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
  void Clear();
  bool ClearHalf();
  void CopyToClipboard();
  void Refresh() { refreshRequested = true; }
  void RefreshItems();
  void SetFilters(std::vector<std::string> filters, bool inverted);
  void SetFilterEnabled(bool value);
  void SetFrameVisible(bool visible);
  bool FrameVisible() const { return frameVisible; }
  void FilterIncomingMessages();
  void SetListView(MessageList& source);
  MessageList& GetList();
  void StartLiveFeed();
  bool IsVisible() const;
  void SetIsVisible(bool value);
  bool AutoScroll() const { return autoScroll; }
  void SetAutoScroll(bool value) { autoScroll = value; }
  void SetConsoleContainer(::Engine::GameObject* element);
  void SetConsoleFoldout(::Engine::Foldout* foldout);
  void DisplayStatusViaService(const std::string& text);
  void OnUpdate();

  /// Recording: "Log " (the stored lines first) or "Partial " (from now) and the start time.
  void StartRecordingLog(bool previous = true);
  void StopRecordingLog();
  bool IsRecording() const { return logWriter != nullptr; }
  const std::string& RecordingPath() const { return recordingPath; }
  /// Closes an open recording with its last line "Log closed normally".
  void Finish();
  void OpenFile(const std::string& path);
  void FilterFileMessages();
  bool LiveFeed() const { return liveFeed; }

  ConsoleLineHandlerConfiguration lineConfig;
  MessageList& AllMessages() { return *allMessages; }
  MessageList& FilteredMessages() { return filteredMessages; }
  MessageList& FileMessages() { return fileMessages; }
  MessageList& FilteredFileMessages() { return filteredFileMessages; }
  const MessageList* Shown() const { return shown; }
  ::Engine::VirtualList* ListView() const { return listView.Get(); }

 private:
  void OnLine(Base::Console::Level level, std::string_view text);
  void OnVisibilityChanged(bool visible) { isVisible = visible; }
  void ToggleConsolePage();
  void WriteLine(const std::string& line);

  std::shared_ptr<Configuration::TesterGUIConfigNode> node;
  static inline std::shared_ptr<MessageList> store;
  std::shared_ptr<MessageList> allMessages;
  MessageList filteredMessages;
  MessageList fileMessages{0, 0};
  MessageList filteredFileMessages{0, 0};
  ConsoleLineHandler lineHandler{lineConfig};
  ConsoleMessageFilter filter;
  const MessageList* shown = nullptr;
  Base::Handle<::Engine::GameObject> content;
  Base::Handle<::Engine::VirtualList> listView;
  Base::Handle<::Engine::GameObject> container;
  Base::Handle<::Engine::Foldout> consoleFoldout;
  bool liveFeed = true;
  bool filtersEnabled = false;
  bool refreshRequested = false;
  bool scrollNeeded = false;
  bool autoScroll = true;
  bool isVisible = true;
  bool frameVisible = false;
  std::int32_t messageSequenceNumber = 0;
  std::unique_ptr<std::ofstream> logWriter;
  std::string recordingPath;
  bool finished = false;
  Base::Lifetime subscriptions;
  Base::Lifetime recordingLife;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TesterGUI::Output
