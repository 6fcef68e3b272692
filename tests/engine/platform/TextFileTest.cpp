/*
 * Exercises the text file functions from bytes to lines: decoding, whole-file writes and reads,
 * splitting, and a writer that adds one line at a time. The file tests each work in their own
 * scratch folder and read back through the same API, so a write and its matching read are checked
 * together.
 */
#include "engine/platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to win.
// Otherwise the U+1D11E case would decode as UTF-16 text that opens with a NUL.
TEST(TextFile, DecodesByTheByteOrderMark) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // "é" is U+00E9, "𝄞" is U+1D11E (a surrogate pair in UTF-16).
  const Case cases[] = {
      {"plain \xC3\xA9", "plain \xC3\xA9"},
      {"\xEF\xBB\xBFmarked", "marked"},
      {"\xFF\xFE"
       "a\0\xE9\0"s,
       "a\xC3\xA9"},
      {"\xFE\xFF"
       "\0a\xD8\x34\xDD\x1E"s,
       "a\xF0\x9D\x84\x9E"},
      {"\xFF\xFE\0\0"
       "\x1E\xD1\x01\0"s,
       "\xF0\x9D\x84\x9E"},
      {"\0\0\xFE\xFF"
       "\0\0\0b"s,
       "b"},
      {"\xFF\xFE"
       "\x00\xD8"
       "b\0"s,
       "\xEF\xBF\xBD"
       "b"},  // lone high surrogate
      {"\xFF\xFE"
       "c\0d"s,
       "c\xEF\xBF\xBD"},  // odd length
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << c.text;
}

TEST(TextFile, WritesReplaceAtomicallyAndOwnerOnly) {
  Testing::ScratchFolder scratch;
  fs::path file = scratch / "notes.txt";
  ASSERT_TRUE(WriteTextFile(file, "first"));
  ASSERT_TRUE(WriteTextFile(file, "second \xE2\x9C\x93"));
  Result<std::string> text = ReadTextFile(file);
  ASSERT_TRUE(text) << text.Error();
  EXPECT_EQ(*text, "second \xE2\x9C\x93");
  struct stat info {};
  stat(file.c_str(), &info);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.Path())) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left beside it";
}

TEST(TextFile, SplitsLinesAtEveryKindOfBreak) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"", {}},
  };
  // "\r\n" counts as one break, and a break at the end closes its line without opening another:
  // "a\n\nb\n" gives three lines, while "" gives none.
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextFile, LinesAreAppendedAndReadBack) {
  Testing::ScratchFolder scratch;
  fs::path log = scratch / "game.log";
  {
    Result<TextLineWriter> writer = TextLineWriter::Open(log, false);
    ASSERT_TRUE(writer) << writer.Error();
    ASSERT_TRUE(writer->WriteLine("first"));
    // Read while the writer is still open, so the line cannot have been waiting for the destructor
    // to flush it.
    Result<std::vector<std::string>> early = ReadTextLines(log);
    ASSERT_TRUE(early);
    EXPECT_EQ(*early, std::vector<std::string>{"first"}) << "each line reaches the file at once";
  }
  {
    // Opened without the second argument, the writer must append: "first" is still expected in the
    // file afterwards.
    Result<TextLineWriter> writer = TextLineWriter::Open(log);
    ASSERT_TRUE(writer->WriteLine("second \xC3\xA9"));
  }
  EXPECT_EQ(*ReadTextLines(log), (std::vector<std::string>{"first", "second \xC3\xA9"}));
  EXPECT_FALSE(TextLineWriter::Open(scratch / "missing" / "x.log"));
}

TEST(TextFile, FailuresNameTheFileAndTellTheFault) {
  Testing::ScratchFolder scratch;
  Result<std::string> missing = ReadTextFile(scratch / "absent.txt");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.GetStatus().Fault(), IoFault::NotFound);
  EXPECT_NE(missing.Error().find("absent.txt"), std::string::npos);
  Status nowhere = WriteTextFile(scratch / "no-folder" / "file.txt", "x");
  ASSERT_FALSE(nowhere);
  EXPECT_NE(nowhere.Error().find("file.txt"), std::string::npos) << nowhere.Error();
}

}  // namespace
}  // namespace Engine
