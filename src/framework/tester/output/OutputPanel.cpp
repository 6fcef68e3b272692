/*
 * Captures log lines into a bounded list and shows that list, a filtered copy of it, or the lines
 * of an opened file. A line travels from OnLine to HandleLog, which numbers it, stores it, tests
 * it against the filter and appends it to a running recording. HandleLog only raises flags for the
 * view; OnUpdate then redraws and scrolls at most once per call while the panel is shown.
 * SetListView points the panel and its line handler at one of four lists, chosen by liveFeed and
 * filtersEnabled. Setup connects the log and the frame update, and until Build has made the list
 * widget there is nothing to draw into.
 */
#include "framework/tester/output/OutputPanel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualList.h"
#include "framework/engine/Application.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/tester/elements/IElementFactory.h"
#include "framework/tester/elements/UIStyles.h"

namespace Tarvello::TesterGUI::Output {

using Configuration::TesterGUIConfigNode;

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can yield for UTF-8 bytes. In the default C locale just A to Z change, so multi-byte
// characters stay intact.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// At most `units` UTF-16 units of `text` from unit `start`, never splitting a character.
std::string Cut(const std::string& text, std::size_t start, std::size_t units) {
  // Both ends are clamped before the conversion to byte offsets. With 10 units of text, start 8
  // and units 5, the end is 8 + min(5, 2) = 10. Taking the minimum first also keeps start + units
  // from overflowing.
  const std::size_t length = Base::Utf16Length(text);
  start = std::min(start, length);
  const std::size_t end = std::min(length, start + std::min(units, length - start));
  const std::size_t from = Base::Utf16IndexToByteOffset(text, start);
  const std::size_t to = Base::Utf16IndexToByteOffset(text, end);
  return text.substr(from, to - from);
}

// Console levels map to three types only, so lines arriving through OnLine are never Exception or
// Assert.
LogType TypeOf(Base::Console::Level level) {
  switch (level) {
    case Base::Console::Level::Error:
      return LogType::Error;
    case Base::Console::Level::Warning:
      return LogType::Warning;
    case Base::Console::Level::Log:
      break;
  }
  return LogType::Log;
}

// Fixed two-digit fields from year down to second make names with the same prefix sort by time
// within a century. The time uses hyphens because Windows forbids colons in file names.
std::string LocalStamp() {
  const Base::DateTime now = Base::DateTime::Now();
  return fmt::format("{:02}-{:02}-{:02} {:02}-{:02}-{:02}", now.Year() % 100, now.Month(),
                     now.Day(), now.Hour(), now.Minute(), now.Second());
}

}  // namespace

// Strings are kept as given; when ignoreCase is on they must already be lower case. Lists filtered
// earlier are not touched, so the caller has to filter again.
void ConsoleMessageFilter::SetFilters(const std::vector<std::string>& newFilters,
                                      bool invertFilter) {
  invert = invertFilter;
  filterStrings = newFilters;
}

// Only the message is lowered here, not the wanted strings. The first hit decides, and empty
// strings are skipped because find would match them everywhere. With no usable string a plain
// filter rejects every message and an inverted one passes every message.
bool ConsoleMessageFilter::ShouldDisplayMessage(const ConsoleMessage& message) const {
  const std::string text = ignoreCase ? Lower(message.message) : message.message;
  for (const std::string& wanted : filterStrings)
    if (!wanted.empty() && text.find(wanted) != std::string::npos) return !invert;
  return invert;
}

// Zoom takes precedence over the length limit, and the stored message itself is never shortened,
// so copying and recording still get the full text.
std::string ConsoleLineHandler::LineText(const ConsoleMessage& message) const {
  std::string text;
  const std::size_t length = Base::Utf16Length(message.message);
  if (settings.useMessageZoom) {
    // Negative settings become 0 before the cast, which would otherwise turn them into huge sizes.
    // With start 20 and length 200, a 150-unit message shows units 20 to 149, and a 10-unit
    // message shows empty brackets.
    const std::size_t start =
        std::min(length, static_cast<std::size_t>(std::max(0, settings.zoomStart)));
    const std::size_t taken =
        std::min(length - start, static_cast<std::size_t>(std::max(0, settings.zoomLength)));
    text = "\xE3\x80\x96  " + Cut(message.message, start, taken) + " \xE3\x80\x97";
  } else if (settings.maxMessageLen >= 0 &&
             static_cast<std::size_t>(settings.maxMessageLen) < length) {
    // A limit of 300 leaves a 300-unit message whole and cuts one of 301 to 300 plus the note. A
    // negative limit turns cutting off.
    text = Cut(message.message, 0, static_cast<std::size_t>(settings.maxMessageLen)) +
           " (log trimmed)";
  } else {
    text = message.message;
  }
  // The number is added last, so it never counts towards the limit or shifts the zoom window.
  if (settings.lineNumbers) text = std::to_string(message.sequenceNumber) + " " + text;
  return text;
}

::Engine::Color ConsoleLineHandler::LineColor(const ConsoleMessage& message) const {
  // The two modes exclude each other: without colour filtering the message type picks the colour,
  // with it the type is ignored and the rules decide.
  if (!settings.enableColorFiltering) {
    switch (message.type) {
      case LogType::Warning:
        return UIStyles::warningColor;
      case LogType::Error:
        return UIStyles::errorColor;
      case LogType::Exception:
        return UIStyles::exceptionColor;
      case LogType::Log:
      case LogType::Assert:
        break;
    }
    return UIStyles::normalColor;
  }
  const std::string text = settings.caseInsensitive ? Lower(message.message) : message.message;
  if (settings.settings)
    for (const Configuration::ColorFilterConfiguration& rule : settings.settings->colorFilters) {
      // Rules are tried in configured order and the first enabled match wins, so a specific rule
      // has to stand before a broader one.
      if (!rule.enabled) continue;
      const std::string wanted =
          settings.caseInsensitive ? Lower(rule.filterString) : rule.filterString;
      if (text.find(wanted) != std::string::npos) return rule.color;
    }
  // Lines that no rule claims are dimmed, which makes the matched ones stand out.
  return UIStyles::dimColor;
}

void ConsoleLineHandler::BindItem(::Engine::GameObject& element, int index) const {
  const int count = buffer ? buffer->Count() : 0;
  // The widget learns a new count only in RefreshItems, so after Clear it may still hold the old
  // one until the next refresh. The check keeps such a stale index from reading past the buffer.
  if (index >= count || index < 0) {
    Log::Error(fmt::format("requested index {0} is larger than {1}", index, count));
    return;
  }
  auto* label = element.GetComponentInChildren<::Engine::Label>(true);
  if (!label) return;
  const ConsoleMessage& message = (*buffer)[index];
  label->SetText(LineText(message));
  label->color = LineColor(message);
}

OutputPanel::OutputPanel() {
  Config* config = Core::GetConfig();
  node =
      config ? config->GetConfigNode<TesterGUIConfigNode>(TesterGUIConfigNode::ConfigKey) : nullptr;
  // With no configuration available the defaults of a fresh node apply, so the rest of the class
  // can use node without a null check.
  if (!node) node = std::make_shared<TesterGUIConfigNode>();
  // This points into node, which the panel keeps alive through its shared pointer; replacing node
  // would require setting it again.
  lineConfig.settings = &node->console;
  lineConfig.maxMessageLen = node->console.maxMessageLen;
  store =
      std::make_shared<MessageList>(node->console.bufferLength, node->console.bufferRemoveChunk);
  allMessages = store;
  // The filtered list gets the same bounds as the full one. The assignment keeps the member's
  // address, which SetListView relies on.
  filteredMessages = MessageList(node->console.bufferLength, node->console.bufferRemoveChunk);
  SetListView(*allMessages);
}

OutputPanel::~OutputPanel() { Teardown(); }

void OutputPanel::Setup() {
  // Restarting first ends the connections of an earlier Setup, so a second call does not capture
  // each line twice.
  subscriptions.Restart();
  // When the tester GUI is disabled nothing is captured or refreshed, though the visibility signal
  // is still followed.
  if (!node->generalConfiguration.disableTesterGUI) {
    Base::Console::MainThreadLine().Connect(this, &OutputPanel::OnLine, subscriptions);
    if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost())
      host->Update().Connect(this, &OutputPanel::OnUpdate, subscriptions);
  }
  if (auto* service = Core::GetService<TesterGUIService>())
    service->OnVisibilityChanged.Connect(this, &OutputPanel::OnVisibilityChanged, subscriptions);
}

void OutputPanel::Teardown() {
  // Capturing ends before the recording does, so no further line can follow the closing one.
  subscriptions.Restart();
  Finish();
}

void OutputPanel::OnLine(Base::Console::Level level, std::string_view text) {
  HandleLog(std::string(text), "", TypeOf(level));
}

void OutputPanel::HandleLog(const std::string& message, const std::string& stackTrace,
                            LogType type) {
  ConsoleMessage captured(message, stackTrace, type);
  // Numbered before it is stored, so the full and the filtered copy carry the same number. The
  // counter is not reset by Clear, and the first line gets 1.
  captured.sequenceNumber = ++messageSequenceNumber;
  allMessages->Add(captured);
  // This runs during a replay as well, so the filtered live list goes on growing while a file is
  // shown.
  if (filtersEnabled && filter.ShouldDisplayMessage(captured)) filteredMessages.Add(captured);
  // A line that comes while a recording is replayed leaves the replay where it is.
  if (liveFeed) {
    refreshRequested = true;
    if (autoScroll) scrollNeeded = true;
  }
  // Recordings take the raw message, whatever the filter, zoom or length limit; the stack trace is
  // not written.
  if (logWriter && logWriter->good()) WriteLine(message);
}

void OutputPanel::WriteLine(const std::string& line) {
  *logWriter << line << '\n';
  // Flushing after each line hands it to the system at once, so lines already written outlast a
  // crash of the game.
  logWriter->flush();
}

void OutputPanel::OnUpdate() {
  // Returning before the flags are touched keeps a pending refresh or scroll waiting until the
  // panel is shown again.
  if (!isVisible) return;
  // Worked out before the flags are cleared. A scroll needs a refresh in the same frame, and it is
  // dropped, not postponed, if auto scroll has been switched off meanwhile.
  const bool scroll = scrollNeeded && autoScroll && refreshRequested && liveFeed;
  scrollNeeded = false;
  if (refreshRequested) {
    refreshRequested = false;
    RefreshItems();
  }
  // Scrolling comes after the refresh because the list must know its new count to find the end.
  if (scroll)
    if (::Engine::VirtualList* list = listView.Get()) list->ScrollToEnd();
}

void OutputPanel::RefreshItems() {
  ::Engine::VirtualList* list = listView.Get();
  if (!list) return;
  list->SetCount(shown ? shown->Count() : 0);
  list->RefreshItems();
}

// Keeps the address, not a copy, so the source must outlive its use here; the callers in this file
// pass lists owned by the panel. The widget is rebuilt now, while count and rows follow with the
// next refresh.
void OutputPanel::SetListView(MessageList& source) {
  shown = &source;
  lineHandler.SetBuffer(&source);
  if (::Engine::VirtualList* list = listView.Get()) list->Rebuild();
  refreshRequested = true;
}

MessageList& OutputPanel::GetList() {
  if (liveFeed) return filtersEnabled ? filteredMessages : *allMessages;
  return filtersEnabled ? filteredFileMessages : fileMessages;
}

void OutputPanel::Build(IElementFactory& factory, ::Engine::GameObject& area) {
  // Building again replaces the earlier panel, so an area never shows two.
  if (::Engine::GameObject* old = content.Get()) old->Destroy();
  ::Engine::GameObject& root = ElementKit::Make("Box", "Console");
  content = &root;
  auto& column = *root.GetComponent<::Engine::VerticalLayoutGroup>();
  column.childForceExpandHeight = false;
  column.childControlHeight = true;

  std::shared_ptr<IElementFactory> bar = factory.GetRow("");
  auto& barSize = bar->Content().AddComponent<::Engine::LayoutElement>();
  // Equal minimum and preferred height with no flexible share pin the bar at 40, leaving the
  // remaining height to the list.
  barSize.minHeight = 40;
  barSize.preferredHeight = 40;
  barSize.flexibleHeight = 0;
  if (node->displayConfiguration.showAutoScrollOnMain) {
    ::Engine::Toggle& scroll = factory.GetToggle(
        "Auto Scroll", [this](bool value) { autoScroll = value; }, true);
    auto& width = scroll.Object().AddComponent<::Engine::LayoutElement>();
    width.preferredWidth = 180;
    width.flexibleWidth = 0;
    bar->Add(scroll.Object());
  }
  ::Engine::Button& more = factory.GetButton("More", [this] { ToggleConsolePage(); });
  StyleClasses::Add(more.Object(), UIStyles::valueCopyClass);
  bar->Add(more.Object());
  ::Engine::Button& clear = factory.GetButton("Clear", [this] { Clear(); });
  StyleClasses::Add(clear.Object(), UIStyles::valueCopyClass);
  bar->Add(clear.Object());
  bar->Content().SetParent(&root, false);

  ::Engine::GameObject& listObject = ElementKit::Make("ConsoleList", "ConsoleLines");
  auto& grow = listObject.AddComponent<::Engine::LayoutElement>();
  grow.flexibleHeight = 1;
  grow.flexibleWidth = 1;
  StyleClasses::Add(listObject, UIStyles::outputPanel);
  listObject.SetParent(&root, false);
  ::Engine::VirtualList* list = listObject.GetComponentInChildren<::Engine::VirtualList>(true);
  listView = list;
  if (list) {
    list->bindItem = [this](::Engine::GameObject& row, int index) {
      lineHandler.BindItem(row, index);
    };
    // Rows differ in height because messages wrap or hold several lines; 4 is added to the text
    // height as spacing.
    list->measureItem = [](::Engine::GameObject& row, int) {
      auto* line = row.GetComponentInChildren<::Engine::Label>(true);
      return line ? line->PreferredTextSize().y + 4 : 0.0f;
    };
    list->itemKey = [this](int index) -> std::uint64_t {
      if (!shown || index < 0 || index >= shown->Count()) return 0;
      // The live flag sits above the 32 bits of the sequence number, so live and file lines never
      // share a key. Number 7 gives 4294967303 live and 7 in a file.
      return (static_cast<std::uint64_t>(liveFeed) << 32) |
             static_cast<std::uint32_t>((*shown)[index].sequenceNumber);
    };
  }
  auto& place = static_cast<::Engine::RectTransform&>(root.Transform());
  root.SetParent(&area, false);
  // Anchors at opposite corners with no size offset make the panel fill the area and follow its
  // size.
  place.SetAnchors({0, 0}, {1, 1});
  place.SetSizeDelta({0, 0});
  place.SetAnchoredPosition({0, 0});
  SetConsoleContainer(&area);
  // Picks the view for the current mode, so a rebuild keeps an active filter or an opened file. It
  // needs listView to be set already.
  SetListView(GetList());
  SetFrameVisible(frameVisible);
  // Opened on what came last.
  if (autoScroll) scrollNeeded = true;
}

void OutputPanel::Clear() {
  // Only the live lists are emptied; an opened file stays as it is.
  allMessages->Clear();
  filteredMessages.Clear();
  refreshRequested = true;
}

bool OutputPanel::ClearHalf() {
  const int count = allMessages->Count();
  // Below 30 lines nothing is removed and the caller is told so. Otherwise the oldest half goes,
  // rounded down: 31 lines lose 15 and keep 16.
  if (count < 30) return false;
  auto& items = allMessages->Items();
  items.erase(items.begin(), items.begin() + count / 2);
  refreshRequested = true;
  return true;
}

void OutputPanel::CopyToClipboard() {
  std::string text;
  // Takes every stored live line, even while a filter or a file is shown. The text is gathered
  // before the notice below is logged, so the notice is not part of the copy.
  for (const ConsoleMessage& message : allMessages->Items()) text += message.message + "\n\n";
  Base::Console::Log("copied " + std::to_string(allMessages->Count()));
  TesterGUI::CopyToClipboard(text);
}

void OutputPanel::SetFilters(std::vector<std::string> filters, bool inverted) {
  if (lineConfig.caseInsensitive) {
    std::erase_if(filters, [](const std::string& f) { return f.empty(); });
    // Lowered here once, since ConsoleMessageFilter lowers only the message; a capital left in a
    // filter string could never match.
    for (std::string& f : filters) f = Lower(f);
  }
  // The strings must be in place before SetFilterEnabled, which filters the lists with them. An
  // empty set switches filtering off.
  filter.SetFilters(filters, inverted);
  SetFilterEnabled(!filters.empty());
}

void OutputPanel::SetFilterEnabled(bool value) {
  filtersEnabled = value;
  // Taken over before any list is filtered below, so that the pass uses the current case setting.
  filter.ignoreCase = lineConfig.caseInsensitive;
  if (!value) {
    DisplayStatusViaService("Filters disabled. ");
    SetListView(liveFeed ? *allMessages : fileMessages);
    return;
  }
  if (liveFeed) {
    FilterIncomingMessages();
    SetListView(filteredMessages);
  } else {
    FilterFileMessages();
    SetListView(filteredFileMessages);
  }
  std::string joined;
  for (std::size_t i = 0; i < filter.filterStrings.size(); ++i)
    joined += (i ? ", " : "") + filter.filterStrings[i];
  // The counts of the lists shown: a replayed file's own in file mode.
  const MessageList& passed = liveFeed ? filteredMessages : filteredFileMessages;
  const MessageList& all = liveFeed ? *allMessages : fileMessages;
  // For example, 12 of 300 lines passing the strings net and ui read "Filtered 12 vs 300 (net,
  // ui)".
  DisplayStatusViaService(
      fmt::format("Filtered {0} vs {1} ({2})", passed.Count(), all.Count(), joined));
}

void OutputPanel::FilterIncomingMessages() {
  // Built anew from the full list, because HandleLog adds nothing to the filtered one while
  // filtering is off.
  filteredMessages.Clear();
  for (const ConsoleMessage& message : allMessages->Items())
    if (filter.ShouldDisplayMessage(message)) filteredMessages.Add(message);
}

void OutputPanel::FilterFileMessages() {
  filteredFileMessages.Clear();
  for (const ConsoleMessage& message : fileMessages.Items())
    if (filter.ShouldDisplayMessage(message)) filteredFileMessages.Add(message);
}

void OutputPanel::SetFrameVisible(bool visible) {
  // Remembered even when no list exists yet; Build applies it once the list is made.
  frameVisible = visible;
  ::Engine::VirtualList* list = listView.Get();
  if (!list) return;
  auto* image = list->Object().GetComponent<::Engine::Image>();
  if (!image) return;
  // A red frame while filters hide lines: the list's own box turns red-edged.
  auto* outline = list->Object().FindChild("Frame");
  if (outline) outline->SetActive(visible);
}

void OutputPanel::StartLiveFeed() {
  // Set first, since HandleLog and the scroll in OnUpdate depend on it. The opened file's lines
  // stay in memory.
  liveFeed = true;
  SetListView(filtersEnabled ? filteredMessages : *allMessages);
  if (autoScroll) scrollNeeded = true;
  DisplayStatusViaService("Live feed started");
}

bool OutputPanel::IsVisible() const {
  const ::Engine::GameObject* area = container.Get();
  // Asks the container's own active flag, not its parents', and counts a panel without a container
  // as visible.
  return area ? area->ActiveSelf() : true;
}

void OutputPanel::SetIsVisible(bool value) {
  // This flag is what OnUpdate checks, so hiding the panel also suspends its redraws while
  // capturing goes on.
  isVisible = value;
  if (::Engine::GameObject* area = container.Get()) area->SetActive(value);
}

void OutputPanel::SetConsoleContainer(::Engine::GameObject* element) { container = element; }

void OutputPanel::SetConsoleFoldout(::Engine::Foldout* foldout) { consoleFoldout = foldout; }

void OutputPanel::DisplayStatusViaService(const std::string& text) {
  if (auto* service = Core::GetService<TesterGUIService>()) service->DisplayStatus(text);
}

void OutputPanel::ToggleConsolePage() {
  ::Engine::Foldout* page = consoleFoldout.Get();
  if (!page) {
    Log::Error(
        "[TesterGUI:GetConsoleTop] Console Foldout not enabled? Exception The console page is "
        "not shown.");
    return;
  }
  page->SetExpanded(!page->IsExpanded());
  // Brings the page into view inside the scroll area that surrounds it, if there is one.
  if (auto* scroll = page->Object().GetComponentInParent<::Engine::ScrollRect>())
    scroll->ScrollToChild(static_cast<::Engine::RectTransform&>(page->Object().Transform()));
  if (::Engine::VirtualList* list = listView.Get()) list->ScrollToStart();
}

void OutputPanel::StartRecordingLog(bool previous) {
  // One recording at a time; a second request leaves the running one untouched.
  if (logWriter) {
    DisplayStatusViaService("Already in record");
    return;
  }
  namespace fs = std::filesystem;
  const fs::path folder = Engine::Application::PersistentDataPath();
  const std::string stem = (previous ? RecordPrefixAll : RecordPrefixPartial) + LocalStamp();
  // Two recordings in one second get two files.
  fs::path file = folder / (stem + ".log");
  std::error_code error;
  // exists follows links and reports a dangling one as absent, so is_symlink is asked too. A taken
  // "Log X.log" leads to "Log X (2).log", then "Log X (3).log".
  for (int copy = 2; fs::exists(file, error) || fs::is_symlink(file, error); ++copy)
    file = folder / fmt::format("{} ({}).log", stem, copy);
  auto writer = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  // The writer becomes the member only once it is open, so after a failure IsRecording stays false
  // and a new start is possible.
  if (!writer->is_open()) {
    DisplayStatusViaService("Could not create " + file.filename().string());
    Log::Error("[TesterGUI] Could not create the recording " + file.string());
    return;
  }
  logWriter = std::move(writer);
  recordingPath = file.string();
  finished = false;
  recordingLife.Restart();
  // Quitting the application closes the recording through Finish; recordingLife limits this
  // connection to the current recording.
  if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost())
    host->ApplicationQuit().Connect(this, &OutputPanel::Finish, recordingLife);
  int written = 0;
  // Stored lines are written before this call returns, so they precede whatever HandleLog appends
  // afterwards.
  if (previous)
    for (const ConsoleMessage& message : allMessages->Items()) {
      WriteLine(message.message);
      ++written;
    }
  if (!logWriter->good()) {
    DisplayStatusViaService("Could not write " + file.filename().string());
    Log::Error("[TesterGUI] Could not write the recording " + file.string());
    return;
  }
  DisplayStatusViaService(fmt::format("Wrote {0} messages to {1}, will carry on writing", written,
                                      file.filename().string()));
}

void OutputPanel::StopRecordingLog() {
  if (!logWriter) {
    DisplayStatusViaService("Was stopped already.");
    return;
  }
  // A recording stopped by request gets no closing line; that line marks the ones ended by Finish.
  logWriter->close();
  logWriter.reset();
  recordingLife.Restart();
  DisplayStatusViaService("Stopped recording log.");
}

void OutputPanel::Finish() {
  // Both Teardown and the quit signal lead here, and whichever comes second finds no writer and
  // does nothing.
  if (!logWriter || finished) return;
  finished = true;
  WriteLine("Log closed normally");
  logWriter->close();
  logWriter.reset();
  recordingLife.Restart();
}

void OutputPanel::OpenFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error("File not found: " + path);
    return;
  }
  Log::Info("Opening file: " + path);
  std::ifstream in(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first line.
  if (all.starts_with("\xEF\xBB\xBF")) all.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    // Accepts all three line endings, counting a CR LF pair as one break. "a\r\nb\n\nc" gives a,
    // b, an empty line and c.
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  // Keeps a last line that has no line break, while a file ending in a break gains no extra empty
  // line.
  if (!line.empty()) lines.push_back(line);
  fileMessages = MessageList(lines);
  // From here new log lines are still stored but no longer move the view, until StartLiveFeed.
  liveFeed = false;
  if (filtersEnabled) {
    FilterFileMessages();
    SetListView(filteredFileMessages);
  } else {
    SetListView(fileMessages);
  }
  // A file is read from its first line.
  RefreshItems();
  // The rows were refreshed just before, so the list already has the file's count. Clearing the
  // flag below cancels a scroll to the end still pending from the live feed.
  if (::Engine::VirtualList* list = listView.Get()) list->ScrollToStart();
  scrollNeeded = false;
}

}  // namespace Tarvello::TesterGUI::Output
