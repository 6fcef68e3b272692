/*
 * Exercises file access under the four target directories against a real folder tree made for each
 * test. The fixture points the application's cached paths at that tree, and the tests then call
 * the static FileUtility functions and compare their results with the disk and with the captured
 * console. Failures come in three forms that the tests keep apart: a quiet false for something
 * missing, a false with a logged message for a refusal, and an exception for an unexpected error.
 * Asynchronous writes report their outcome through a callback on a worker thread.
 */
#include "framework/utility/FileUtility.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "base/MainThread.h"
#include "framework/engine/Application.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Utility {
namespace {

namespace fs = std::filesystem;
using Tarvello::Engine::Application;
using T = TargetDirectory;

class FileUtilityTest : public ::testing::Test {
 protected:
  FileUtilityTest() {
    // The process id and test name keep runs that happen side by side out of each other's folders.
    root = fs::temp_directory_path() /
           ("simmerak-files-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "persistent");
    fs::create_directories(root / "cache");
    fs::create_directories(root / "assets");
    // The package path shapes the StreamingAssets URLs, while the streaming files these tests read
    // are put in the assets folder.
    Application::CacheRuntimeValues({"/data/app/game.apk", (root / "persistent").string(),
                                     (root / "cache").string(), (root / "assets").string(), true});
  }
  ~FileUtilityTest() override {
    // The reader is static state, so it is reset here; otherwise one installed by a test would
    // still answer in the next.
    FileUtility::SetPackageReader({});
    fs::remove_all(root);
  }

  // Writes without going through FileUtility, so the setup does not depend on the code under test.
  // The temporary stream closes at the end of its statement, so the content is written out before
  // the caller goes on.
  static void Put(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root;
  // Lines pile up for the length of a test, so tests that check the messages of a single call
  // clear them first.
  Testing::ConsoleCapture console;
};

TEST_F(FileUtilityTest, ResolvesPathsAgainstTheirBaseFolder) {
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b.txt", T::Global), "a/b.txt");
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b.txt", T::StreamingAssets),
            "jar:file:///data/app/game.apk!/assets/a/b.txt");
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b.txt", T::PersistentDataPath),
            (root / "persistent/a/b.txt").string());
  // An empty path gives the base folder itself, with no trailing separator.
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("", T::Cache), (root / "cache").string());
  EXPECT_THROW(FileUtility::GetGlobalPathToFile("a", static_cast<T>(9)), std::out_of_range);
  // The whole file name before the last .apk gives way to "base", inner dots included, so
  // "a.b.apk.apk" becomes "base.apk". A name with a hyphen, such as "y-z.apk", is left as it is.
  EXPECT_EQ(FileUtility::GetFilePathInBaseApk("jar:file:///data/app/game_1.apk!/assets/a"),
            "jar:file:///data/app/base.apk!/assets/a");
  EXPECT_EQ(FileUtility::GetFilePathInBaseApk("/x/a.b.apk.apk/c"), "/x/base.apk/c");
  EXPECT_EQ(FileUtility::GetFilePathInBaseApk("/x/y-z.apk"), "/x/y-z.apk");
}

TEST_F(FileUtilityTest, RefusesPathsThatLeaveTheirBaseFolder) {
  Put(root / "outside.txt", "keep");
  // The third path starts inside the base but climbs out: "a/.." returns to the base and the next
  // ".." leaves it. A check of the leading characters alone would miss it.
  for (const char* path : {"/abs/x", "../outside.txt", "a/../../outside.txt"}) {
    for (T target : {T::PersistentDataPath, T::Cache, T::StreamingAssets}) {
      console.lines.clear();
      EXPECT_EQ(FileUtility::GetGlobalPathToFile(path, target), "") << path;
      EXPECT_FALSE(FileUtility::WriteTextFile(path, "x", target)) << path;
      EXPECT_FALSE(FileUtility::ReadTextFile(path, target)) << path;
      EXPECT_FALSE(FileUtility::DeleteFile(path, target)) << path;
      // For the two folders on disk, ".." is the test's own root, so carrying this out would
      // remove the whole tree.
      EXPECT_FALSE(FileUtility::DeleteDirectory("..", target)) << path;
      EXPECT_FALSE(console.lines.empty()) << "a refusal is logged";
    }
  }
  EXPECT_EQ(Read(root / "outside.txt"), "keep");
  EXPECT_TRUE(fs::exists(root / "persistent"));
  EXPECT_FALSE(fs::exists("/abs/x"));
}

TEST_F(FileUtilityTest, WritesReadAndReplaceFiles) {
  EXPECT_TRUE(FileUtility::WriteTextFile("saves/slot.json", "first", T::PersistentDataPath));
  EXPECT_TRUE(FileUtility::WriteTextFile("saves/slot.json", "second", T::PersistentDataPath));
  EXPECT_EQ(FileUtility::ReadTextFile("saves/slot.json", T::PersistentDataPath), "second");
  EXPECT_TRUE(FileUtility::FileExists("saves/slot.json", T::PersistentDataPath));
  EXPECT_TRUE(FileUtility::DirectoryExists("saves", T::PersistentDataPath));
  EXPECT_EQ(fs::directory_iterator(root / "persistent/saves")->path().filename(), "slot.json")
      << "no temporary file is left beside it";

  // The file has a three-byte UTF-8 byte order mark and four letters. Reading as text drops the
  // mark, while reading as binary keeps all 7 bytes.
  Put(root / "persistent/bom.txt", "\xEF\xBB\xBFtext");
  EXPECT_EQ(FileUtility::ReadTextFile("bom.txt", T::PersistentDataPath), "text");
  auto bytes = FileUtility::ReadBinaryFile("bom.txt", T::PersistentDataPath);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 7u);
  EXPECT_FALSE(FileUtility::ReadTextFile("missing.txt", T::PersistentDataPath));
  EXPECT_FALSE(FileUtility::ReadBinaryFile("missing.txt", T::PersistentDataPath));
  EXPECT_TRUE(console.lines.empty()) << "a missing file is not an error";
}

TEST_F(FileUtilityTest, AWriteThatIsDeniedReportsThatNothingWasStored) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  ASSERT_TRUE(FileUtility::WriteTextFile("locked/file.txt", "old", T::PersistentDataPath));
  // Without the write right on the folder, no entry can be created or replaced in it, yet the old
  // file can still be read.
  fs::permissions(root / "persistent/locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(FileUtility::WriteTextFile("locked/file.txt", "new", T::PersistentDataPath));
  // The value -1 means no answer yet, 0 a failed write and 1 a stored one. It is atomic because
  // the callback sets it from another thread, and the loop below must see the answer before this
  // local goes out of scope.
  std::atomic<int> stored{-1};
  // True here says only that the write was accepted; whether it was stored comes through the
  // callback.
  EXPECT_TRUE(FileUtility::WriteTextFileAsync("locked/file.txt", "new", T::PersistentDataPath,
                                              [&](bool ok) { stored = ok; }));
  while (stored == -1) std::this_thread::yield();
  EXPECT_EQ(stored, 0);
  // The rights are given back so that the fixture's destructor can remove the folder's contents.
  fs::permissions(root / "persistent/locked", fs::perms::owner_all);
  EXPECT_EQ(Read(root / "persistent/locked/file.txt"), "old");
}

TEST_F(FileUtilityTest, AWriteThatCannotReachTheDiskReportsThatNothingWasStored) {
  // A plain file stands where the parent folder would have to be, so that folder cannot be created
  // and the write returns false.
  Put(root / "persistent/plain", "a file, not a folder");
  EXPECT_FALSE(FileUtility::WriteTextFile("plain/child.txt", "x", T::PersistentDataPath));
  // A folder in the file's place is not an expected failure: it is raised.
  fs::create_directories(root / "persistent/taken/child.txt/inner");
  EXPECT_THROW(FileUtility::WriteTextFile("taken/child.txt", "x", T::PersistentDataPath),
               IoException);
  std::atomic<int> stored{-1};
  // The same error that the synchronous call throws reaches the caller here as a false in the
  // callback, since an exception on the worker could not reach this thread's stack.
  EXPECT_TRUE(FileUtility::WriteTextFileAsync("taken/child.txt", "x", T::PersistentDataPath,
                                              [&](bool ok) { stored = ok; }));
  while (stored == -1) std::this_thread::yield();
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(fs::is_directory(root / "persistent/taken/child.txt/inner"));
}

TEST_F(FileUtilityTest, AsyncWritesCallBackOnTheWorkerOnceStored) {
  std::atomic<int> stored{-1};
  EXPECT_TRUE(FileUtility::WriteBinaryFileAsync("async/a.bin", "bytes", T::Cache,
                                                [&](bool ok) { stored = ok; }));
  while (stored == -1) std::this_thread::yield();
  EXPECT_EQ(stored, 1);
  // Reading straight after the callback shows that the file is already in place when the callback
  // runs.
  EXPECT_EQ(Read(root / "cache/async/a.bin"), "bytes");
}

TEST_F(FileUtilityTest, StreamingAssetsAreReadOnlyAndEmptyOnesCountAsMissing) {
  Put(root / "assets/lines.txt", "one\r\ntwo");
  Put(root / "assets/empty.txt", "");
  // Text from streaming assets comes back with normalised line ends: "\r\n" becomes "\n", and a
  // last line without an end gains one.
  EXPECT_EQ(FileUtility::ReadTextFile("lines.txt", T::StreamingAssets), "one\ntwo\n");
  EXPECT_TRUE(FileUtility::FileExists("lines.txt", T::StreamingAssets));
  EXPECT_FALSE(FileUtility::FileExists("empty.txt", T::StreamingAssets));
  EXPECT_FALSE(FileUtility::ReadTextFile("empty.txt", T::StreamingAssets));

  // The reader declines the game.apk URL and answers only for base.apk, so getting "b" proves that
  // a second lookup was made under the base package's name.
  FileUtility::SetPackageReader([](const std::string& url) -> std::optional<FileUtility::Bytes> {
    if (url.find("base.apk") == std::string::npos) return std::nullopt;
    return FileUtility::Bytes{'b'};
  });
  EXPECT_EQ(FileUtility::ReadTextFile("any", T::StreamingAssets), "b\n")
      << "the base package stands in";

  struct Case {
    std::function<bool()> change;
    const char* message;
  };
  // Each change must return false and log its message exactly once. The asynchronous write is
  // refused in the call itself, so its empty callback is not needed.
  for (const auto& [change, message] :
       {Case{[] { return FileUtility::WriteTextFile("x", "y", T::StreamingAssets); },
             "You can't write to Streaming assets in runtime!"},
        Case{[] { return FileUtility::WriteBinaryFileAsync("x", "y", T::StreamingAssets, {}); },
             "You can't write to Streaming assets in runtime!"},
        Case{[] { return FileUtility::DeleteFile("x", T::StreamingAssets); },
             "You can't modify Streaming Assets in runtime!"},
        Case{[] { return FileUtility::MoveFile("x", "y", T::StreamingAssets); },
             "You can't modify Streaming Assets in runtime!"},
        Case{[] { return FileUtility::CreateDirectory("x", T::StreamingAssets); },
             "You can't modify Streaming Assets in runtime!"},
        Case{[] { return FileUtility::DeleteDirectory("x", T::StreamingAssets); },
             "You can't modify Streaming Assets in runtime!"}}) {
    console.lines.clear();
    EXPECT_FALSE(change());
    EXPECT_EQ(console.Count(message), 1) << message;
  }
  EXPECT_FALSE(fs::exists(root / "assets/x"));
}

TEST_F(FileUtilityTest, MovesOnlyIntoAFreePath) {
  Put(root / "persistent/a.txt", "a");
  Put(root / "persistent/b.txt", "b");
  // A taken destination is never overwritten; both files keep their content and the refusal is
  // logged.
  EXPECT_FALSE(FileUtility::MoveFile("a.txt", "b.txt", T::PersistentDataPath));
  EXPECT_EQ(console.Count("Cannot move file to the occupied path."), 1);
  EXPECT_EQ(Read(root / "persistent/a.txt"), "a");
  EXPECT_EQ(Read(root / "persistent/b.txt"), "b");

  console.lines.clear();
  // A missing source also gives false, but without a message, unlike the occupied path above.
  EXPECT_FALSE(FileUtility::MoveFile("missing.txt", "c.txt", T::PersistentDataPath));
  EXPECT_TRUE(console.lines.empty());
  // The folder "deep" does not exist yet, so the move has to create it.
  EXPECT_TRUE(FileUtility::MoveFile("a.txt", "deep/c.txt", T::PersistentDataPath));
  EXPECT_EQ(Read(root / "persistent/deep/c.txt"), "a");

  EXPECT_TRUE(FileUtility::DeleteFile("deep/c.txt", T::PersistentDataPath));
  // Deleting counts as done when the file is absent, so callers can repeat it.
  EXPECT_TRUE(FileUtility::DeleteFile("deep/c.txt", T::PersistentDataPath)) << "already gone";
  EXPECT_TRUE(FileUtility::CreateDirectory("x/y", T::Cache));
  EXPECT_TRUE(FileUtility::DeleteDirectory("x", T::Cache));
  EXPECT_FALSE(fs::exists(root / "cache/x"));
}

TEST(FileUtilityPaths, CombinesAndPrefixesPaths) {
  // A slash goes in before a piece unless the result is empty or already ends in one. Here "a"
  // becomes "a/", the empty piece adds nothing, "b/" gives "a/b/" and "c" ends it. Leading slashes
  // are not merged, hence "a//b" below.
  EXPECT_EQ(FileUtility::CombinePath({"a", "", "b/", "c"}), "a/b/c");
  EXPECT_EQ(FileUtility::CombinePath({"a", "/b"}), "a//b");
  EXPECT_EQ(FileUtility::CombinePath({"a", ""}), "a/");
  EXPECT_EQ(FileUtility::FixPathFileProtocol("/sdcard/x"), "file:///sdcard/x");
  EXPECT_EQ(FileUtility::FixPathFileProtocol("http://x/y"), "http://x/y");
}

TEST(FileUtilityErrors, SwallowsOnlyTheExpectedFailures) {
  // The error code sits in the low 16 bits under the fixed upper half 0x8007, so 0x70 becomes
  // 0x80070070 and the reverse call takes the low part out again.
  EXPECT_EQ(static_cast<std::uint32_t>(FileUtility::GetHResultFromErrorCode(0x70)), 0x80070070u);
  EXPECT_EQ(FileUtility::GetErrorCodeFromHresult(FileUtility::GetHResultFromErrorCode(5)), 5);
  for (std::uint32_t code :
       {0x80070000u, 0x80070002u, 0x80070005u, 0x8007000Eu, 0x80070020u, 0x80070027u, 0x80070070u})
    EXPECT_FALSE(FileUtility::HandleIoException(IoException("x", static_cast<std::int32_t>(code))));
  // This value has a different upper half and is not among the expected codes, so the exception is
  // raised again instead of turning into false.
  EXPECT_THROW(
      FileUtility::HandleIoException(IoException("x", static_cast<std::int32_t>(0x80004005u))),
      IoException);
}

}  // namespace
}  // namespace Tarvello::Utility
