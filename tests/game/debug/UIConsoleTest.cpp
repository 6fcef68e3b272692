#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/debug/UIConsole.h"

namespace Simmerak::UI {
namespace {

TEST(GameConsole, ShowsEveryEntryOrTheLastOneLineByLine) {
  using Log = std::vector<std::string>;
  struct Case {
    Log logs;
    const char* full;
    const char* preview;
  };
  for (const Case& c : {Case{{}, "", ""}, Case{{"start", "a\nb"}, "start\n\na\nb\n\n", "a\nb\n"},
                        // A carriage return and a line feed are two breaks: an empty line.
                        Case{{"a\r\nb"}, "a\r\nb\n\n", "a\n\nb\n"}, Case{{""}, "\n\n", "\n"}}) {
    EXPECT_EQ(UIConsole::FullText(c.logs), c.full) << c.preview;
    EXPECT_EQ(UIConsole::PreviewText(c.logs), c.preview) << c.full;
  }
}

}  // namespace
}  // namespace Simmerak::UI
