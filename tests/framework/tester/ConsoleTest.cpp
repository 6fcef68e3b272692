/*
 * Checks the tester's console from the message to the panel: the list that holds messages and
 * trims itself, the handler that turns one into a line of text and a colour, the filter, and the
 * panel that joins them. The panel takes in console output between Setup and Teardown, and can
 * record it to files or replay a file in its place. The handler and filter tests work on plain
 * objects; the panel tests need the fixture's folder and a thread marked as the main one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Console.h"
#include "base/MainThread.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/elements/UIStyles.h"
#include "framework/tester/output/ConsoleMessage.h"
#include "framework/tester/output/OutputPanel.h"

namespace Tarvello::TesterGUI::Output {
namespace {

// Binary mode keeps line endings as they were written, so the recordings can be compared character
// by character.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ConsoleStore, TrimsItsOldestChunkOnlyPastCapacityAndOverlap) {
  struct Case {
    int capacity, overlap, added, kept, first;
  };
  // The list may grow to capacity plus overlap, 3100 here. Message 3101 then drops the oldest 100
  // in one go, which leaves 3001 starting at number 101. With no overlap there is no chunk to
  // drop, so all 3500 stay, and a capacity of 0 or -1 means no limit.
  for (Case c :
       {Case{3000, 100, 3100, 3100, 1}, Case{3000, 100, 3101, 3001, 101},
        Case{3000, 0, 3500, 3500, 1}, Case{0, 100, 5000, 5000, 1}, Case{-1, 100, 5000, 5000, 1}}) {
    MessageList list(c.capacity, c.overlap);
    for (int i = 1; i <= c.added; ++i) {
      ConsoleMessage message("m", "", LogType::Log);
      message.sequenceNumber = i;
      list.Add(message);
    }
    EXPECT_EQ(list.Count(), c.kept) << c.capacity << " " << c.overlap << " " << c.added;
    EXPECT_EQ(list[0].sequenceNumber, c.first);
  }
  // Only the exception takes its stack trace into the message, on a new line; the plain log leaves
  // its trace out.
  EXPECT_EQ(ConsoleMessage("boom", "at a()", LogType::Exception).message, "boom\nat a()");
  EXPECT_EQ(ConsoleMessage("boom", "", LogType::Exception).message, "boom");
  EXPECT_EQ(ConsoleMessage("note", "at a()", LogType::Log).message, "note");
}

TEST(ConsoleLines, AreCutZoomedAndNumberedWithoutSplittingACharacter) {
  ConsoleLineHandlerConfiguration settings;
  // The handler is built once and the settings are changed afterwards, so the checks below rely on
  // it reading the caller's object and not a copy.
  ConsoleLineHandler handler(settings);
  const std::string three(300, 'a');
  struct Case {
    int maxLen;
    std::string text;
    std::string shown;
  };
  // A text of exactly 300 characters is whole, and one more is cut to 300 with the note added on
  // top of the limit. -1 turns cutting off, while 0 leaves just the note.
  for (const Case& c : {Case{300, three, three}, Case{300, three + "b", three + " (log trimmed)"},
                        Case{-1, three + "b", three + "b"}, Case{0, "x", " (log trimmed)"},
                        // an emoji is two UTF-16 units: a cut inside it keeps it out whole
                        Case{1, "\xF0\x9F\x8D\xB2soup", " (log trimmed)"},
                        Case{2, "\xF0\x9F\x8D\xB2soup", "\xF0\x9F\x8D\xB2 (log trimmed)"}}) {
    settings.maxMessageLen = c.maxLen;
    EXPECT_EQ(handler.LineText(ConsoleMessage(c.text, "", LogType::Log)), c.shown) << c.maxLen;
  }
  // The zoom window starts at 50, past the end of a five-character text, so there is nothing to
  // show between its brackets.
  settings.useMessageZoom = true;
  settings.zoomStart = 50;
  settings.zoomLength = 10;
  EXPECT_EQ(handler.LineText(ConsoleMessage("short", "", LogType::Log)),
            "\xE3\x80\x96   \xE3\x80\x97");
  settings.useMessageZoom = false;
  settings.lineNumbers = true;
  ConsoleMessage numbered("hi", "", LogType::Log);
  numbered.sequenceNumber = 7;
  EXPECT_EQ(handler.LineText(numbered), "7 hi");
}

TEST(ConsoleLines, AreColouredByTypeOrByTheFirstEnabledRule) {
  Configuration::ConsoleConfiguration console;
  ConsoleLineHandlerConfiguration settings;
  // The handler reaches the colour rules through this pointer, so `console` must live as long as
  // the handler is used, and enabling a rule below takes effect at once.
  settings.settings = &console;
  ConsoleLineHandler handler(settings);
  EXPECT_EQ(handler.LineColor(ConsoleMessage("w", "", LogType::Warning)), UIStyles::warningColor);
  EXPECT_EQ(handler.LineColor(ConsoleMessage("e", "", LogType::Error)), UIStyles::errorColor);
  settings.enableColorFiltering = true;
  // No rule enabled: dimmed, whatever the type.
  EXPECT_EQ(handler.LineColor(ConsoleMessage("Engine up", "", LogType::Error)), UIStyles::dimColor);
  // An enabled rule now decides the colour in place of the message type.
  console.colorFilters[2].enabled = true;  // "Engine"
  EXPECT_EQ(handler.LineColor(ConsoleMessage("Engine up", "", LogType::Log)),
            console.colorFilters[2].color);
  // Without this, "ENGINE" would not match the rule's "Engine".
  settings.caseInsensitive = true;
  EXPECT_EQ(handler.LineColor(ConsoleMessage("ENGINE up", "", LogType::Log)),
            console.colorFilters[2].color);
}

TEST(ConsoleFilter, PassesAnyOfItsStringsOrNoneWhenInverted) {
  ConsoleMessageFilter filter;
  struct Case {
    const char* text;
    bool shown, shownInverted;
  };
  // One matching string is enough to pass. Inverting turns every result round, so "quiet", which
  // matches nothing, is the text that stays.
  for (Case c : {Case{"an error here", true, false}, Case{"Advertisements ready", true, false},
                 Case{"quiet", false, true}}) {
    filter.SetFilters({"error", "Advertisements", ""}, false);
    EXPECT_EQ(filter.ShouldDisplayMessage(ConsoleMessage(c.text, "", LogType::Log)), c.shown);
    filter.SetFilters({"error", "Advertisements", ""}, true);
    EXPECT_EQ(filter.ShouldDisplayMessage(ConsoleMessage(c.text, "", LogType::Log)),
              c.shownInverted);
  }
}

class PanelTest : public Testing::TesterFixture {
 protected:
  // The panel is tested on the thread that runs the test, so that thread is declared the main one
  // before any panel is set up.
  PanelTest() { Base::MainThread::SetCurrentThread(); }
  std::vector<std::filesystem::path> Recordings() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".log") found.push_back(entry.path());
    // A directory is listed in no fixed order; sorting by path makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(PanelTest, CapturesTheMainThreadsLogAndKeepsNumberingAcrossAClear) {
  OutputPanel panel;
  panel.Setup();
  Base::Console::Log("first");
  Base::Console::Warning("second");
  ASSERT_EQ(panel.AllMessages().Count(), 2);
  EXPECT_EQ(panel.AllMessages()[1].type, LogType::Warning);
  panel.Clear();
  Base::Console::Log("third");
  // Clear empties the list but does not restart the count: after messages 1 and 2 the next is 3,
  // now at index 0.
  EXPECT_EQ(panel.AllMessages()[0].sequenceNumber, 3);
  // "third" and these 28 make 29 lines, too few for ClearHalf, which returns false and removes
  // nothing. Two more make 31, and half of that, rounded down, is 15, so 16 remain.
  for (int i = 0; i < 28; ++i) Base::Console::Log("more");
  EXPECT_FALSE(panel.ClearHalf());  // 29 lines
  Base::Console::Log("more");
  Base::Console::Log("more");
  EXPECT_TRUE(panel.ClearHalf());  // 31 lines: the oldest 15 go
  EXPECT_EQ(panel.AllMessages().Count(), 16);
  // After Teardown the panel no longer listens, but the messages it has stay readable.
  panel.Teardown();
  Base::Console::Log("after");
  EXPECT_EQ(panel.AllMessages().Count(), 16);
}

TEST_F(PanelTest, RecordingsGetFilesOfTheirOwnAndCloseCleanly) {
  OutputPanel panel;
  panel.Setup();
  Base::Console::Log("before");
  // With true the recording begins with the lines already in the panel, which is why "before" is
  // in the file; with false, further down, it begins empty and its name starts with "Partial ".
  panel.StartRecordingLog(true);
  Base::Console::Log("[Manual log marker placed] now");
  panel.StartRecordingLog(true);  // already in record: the open one stays
  panel.StopRecordingLog();
  panel.StartRecordingLog(true);  // within the same second: a second file
  // Finish adds the closing line to the file, while StopRecordingLog above ends a recording
  // without one. The checks below tell the two files apart by that line.
  panel.Finish();
  panel.Finish();  // finished at most once
  panel.StartRecordingLog(false);
  panel.Teardown();  // the service goes: its recording is closed
  // The clock stands still here: all three began within one second.
  std::vector<std::string> stopped, finished, partial;
  for (const auto& file : Recordings()) {
    const std::string name = file.filename().string(), text = Read(file);
    // The name has to be checked first, because the partial recording also ends with the closing
    // line and would otherwise count as finished.
    if (name.starts_with("Partial "))
      partial.push_back(text);
    else if (text.ends_with("Log closed normally\n"))
      finished.push_back(text);
    else
      stopped.push_back(text);
  }
  // Comparing whole lists also checks the number of files: one of each kind, so no recording
  // shared a file and the repeated calls made no extra one.
  EXPECT_EQ(stopped, std::vector<std::string>{"before\n[Manual log marker placed] now\n"});
  EXPECT_EQ(finished, std::vector<std::string>{
                          "before\n[Manual log marker placed] now\nLog closed normally\n"});
  EXPECT_EQ(partial, std::vector<std::string>{"Log closed normally\n"});
}

TEST_F(PanelTest, AReplayedFileShowsItsOwnCountsUnderAFilter) {
  {
    std::ofstream out(folder / "Log old.log", std::ios::binary);
    // The file mixes all three line endings. Each ends one line, and the last one does not open a
    // fourth, empty line.
    out << "alpha error\r\nbeta\rgamma error\n";
  }
  OutputPanel panel;
  // Five live messages that also match the filter make a mix-up visible: the filtered file has two
  // lines, the live feed would have five.
  for (int i = 0; i < 5; ++i) panel.HandleLog("live error", "", LogType::Log);
  panel.OpenFile((folder / "Log old.log").string());
  ASSERT_EQ(panel.FileMessages().Count(), 3);
  EXPECT_EQ(panel.FileMessages()[2].sequenceNumber, 3);
  EXPECT_FALSE(panel.LiveFeed());
  panel.SetFilters({"error"}, false);
  // Addresses are compared, so this checks which list is on show and not merely that the contents
  // agree.
  EXPECT_EQ(panel.Shown(), &panel.FilteredFileMessages());
  EXPECT_EQ(panel.FilteredFileMessages().Count(), 2);
  panel.SetFilters({}, false);
  EXPECT_EQ(panel.Shown(), &panel.FileMessages());
  panel.OpenFile((folder / "missing.log").string());
  EXPECT_TRUE(console.Has("File not found: "));
  // A file that can't be found is reported and leaves the earlier file's lines in place.
  EXPECT_EQ(panel.FileMessages().Count(), 3);
  panel.StartLiveFeed();
  EXPECT_EQ(panel.Shown(), &panel.AllMessages());
}

}  // namespace
}  // namespace Tarvello::TesterGUI::Output
