/*
 * Runs downloads against a loopback server and checks the file on disk, the status code, the error
 * text and the order of events. A test creates a request, connects handlers that append to a
 * shared log, starts it and pumps until it is completed. Some outcomes, such as a refused target
 * or an existing file, are known inside StartDownload and need no pumping. Separate tests cover
 * cancelling, a stall measured on a virtual clock, and events queued for the main thread.
 */
#include "framework/web/FileDownloadRequest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "framework/engine/Application.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/support/EngineFixture.h"
#include "framework/web/WebTestSupport.h"

namespace Tarvello::Web {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;
using Utility::TargetDirectory;

class DownloadTest : public ::testing::Test, public Testing::WebFixture {
 protected:
  DownloadTest() {
    root = fs::temp_directory_path() /
           ("simmerak-downloads-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "cache");
    Engine::Application::SetTemporaryCachePath((root / "cache").string());
    Engine::Application::SetPersistentDataPath((root / "data").string());
  }
  ~DownloadTest() override { fs::remove_all(root); }

  // Handlers must be connected before StartDownload, because a request that fails at once raises
  // its events inside that call.
  void Watch(FileDownloadRequest& download) {
    download.Succeded.Connect([this] { log.push_back("succeeded"); }, owner);
    download.Failed.Connect([this] { log.push_back("failed"); }, owner);
    download.Executed.Connect([this] { log.push_back("executed"); }, owner);
  }
  void Run(FileDownloadRequest& download) {
    Watch(download);
    download.StartDownload();
    // A failed assertion here leaves only Run, not the test that called it, so the checks after
    // the call still execute.
    ASSERT_TRUE(PumpUntil([&] { return download.Completed(); }));
  }
  /// The files under the cache folder, with their size.
  std::vector<std::string> CacheFiles() const {
    // Paths are relative to the cache folder and folders are left out, so a parent folder made for
    // a failed download does not count as a leftover.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "cache"))
      if (entry.is_regular_file())
        files.push_back(fs::relative(entry.path(), root / "cache").string());
    return files;
  }

  fs::path root;
  Log log;
  Testing::ConsoleCapture console;
  // As the last member, it is destroyed before the log that the connected handlers write to.
  Base::Lifetime owner;
};

TEST(FileDownloaderStatusCode, NamesCodesAndReadsHttpStatuses) {
  EXPECT_EQ(GetMessage(2), "Request timed out.");
  EXPECT_EQ(GetMessage(101), "Not enough space on disk to save file.");
  // A code without a message gives an empty string and does not throw.
  EXPECT_EQ(GetMessage(3), "");
  struct Case {
    int http;
    FileDownloaderStatusCode code;
  };
  // The 2xx range is success and 503 is a server error. The remaining samples, from 100 through
  // 304 and 404 up to 600, all count as a bad request.
  for (auto [http, code] :
       {Case{100, FileDownloaderStatusCode::BadWebRequest},
        Case{200, FileDownloaderStatusCode::Success}, Case{299, FileDownloaderStatusCode::Success},
        Case{304, FileDownloaderStatusCode::BadWebRequest},
        Case{404, FileDownloaderStatusCode::BadWebRequest},
        Case{503, FileDownloaderStatusCode::ServerError},
        Case{600, FileDownloaderStatusCode::BadWebRequest}})
    EXPECT_EQ(AnalyzeHttpStatusCode(http), code) << http;
}

TEST_F(DownloadTest, DownloadsIntoTheFolderUnderTheUrlsFileName) {
  // The name comes from the URL's path without the query, so "/file?v=2" is stored as "file".
  FileDownloadRequest download(server.Url("/file?v=2"), TargetDirectory::Cache);
  std::vector<float> progress;
  // Connected before Run starts the request, so that no early progress is missed.
  download.DownloadProgressChangedTo.Connect([&](float p) { progress.push_back(p); }, owner);
  Run(download);
  EXPECT_EQ(log, (Log{"succeeded", "executed"}));
  EXPECT_EQ(download.StatusCode(), 0);
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"file"}));
  std::ifstream in(root / "cache/file", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            ::Testing::LoopbackServer::FileContent());
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_FLOAT_EQ(download.DownloadProgress(), 1.0f);
}

TEST_F(DownloadTest, FailuresCarryTheirCodeAndLeaveNoFile) {
  struct Case {
    const char* path;
    std::int32_t code;
  };
  // The codes are the downloader's own: 400 for a bad request, 500 for a server error, and 1 for
  // the "/cut" transfer, which gets no HTTP class.
  for (auto [path, code] : {Case{"/missing", 400}, Case{"/busy", 500}, Case{"/cut", 1}}) {
    log.clear();
    FileDownloadRequest download(server.Url(path), "deep/target.bin", TargetDirectory::Cache);
    Run(download);
    EXPECT_EQ(log, (Log{"failed", "executed"})) << path;
    EXPECT_EQ(download.StatusCode(), code) << path;
    EXPECT_FALSE(download.Error().empty());
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{}) << path << ": no partial file is left";
  }
}

TEST_F(DownloadTest, AnExistingFileIsKeptUnlessOverwritingIsAllowed) {
  fs::create_directories(root / "cache");
  std::ofstream(root / "cache/file") << "old";
  FileDownloadRequest download(server.Url("/file"), TargetDirectory::Cache);
  Watch(download);
  download.StartDownload();
  // Nothing has been pumped yet, so the existing file must have been found within StartDownload.
  EXPECT_TRUE(download.Completed()) << "fails at once";
  EXPECT_EQ(download.StatusCode(), 102);
  EXPECT_NE(download.Error().find((root / "cache/file").string()), std::string::npos);
  // Three bytes are the length of "old", so the earlier content was not truncated.
  EXPECT_EQ(fs::file_size(root / "cache/file"), 3u);

  FileDownloadRequest again(server.Url("/file"), TargetDirectory::Cache);
  again.OverwriteIfExists = true;
  Run(again);
  EXPECT_EQ(again.StatusCode(), 0);
  EXPECT_EQ(fs::file_size(root / "cache/file"), ::Testing::LoopbackServer::kFileSize);
}

TEST_F(DownloadTest, ARefusedTargetWritesNothing) {
  std::ofstream(root / "outside") << "keep";
  // The plus sign turns each lambda into a plain function pointer. Every lambda has a type of its
  // own, and the loop's list needs one common type.
  for (auto make :
       {+[](const std::string& url) {
          return std::make_unique<FileDownloadRequest>(url, "../outside", TargetDirectory::Cache);
        },
        +[](const std::string& url) {
          return std::make_unique<FileDownloadRequest>(url, "/tmp/x", TargetDirectory::Cache);
        },
        +[](const std::string& url) {
          // The last part of this URL is "..", so using it as a file name would point at the cache
          // folder's parent.
          return std::make_unique<FileDownloadRequest>(url + "/..", TargetDirectory::Cache);
        }}) {
    log.clear();
    auto download = make(server.Url("/file"));
    Watch(*download);
    download->StartDownload();
    // The log is read without pumping, so both events must have run inside StartDownload.
    EXPECT_EQ(log, (Log{"failed", "executed"}));
    EXPECT_EQ(download->StatusCode(), 100);
  }
  // Four bytes are the length of "keep", the content written before the refused downloads.
  EXPECT_EQ(fs::file_size(root / "outside"), 4u);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{});
}

TEST_F(DownloadTest, CancellingFailsWithItsCode) {
  FileDownloadRequest download(server.Url("/stall"), TargetDirectory::Cache);
  Watch(download);
  download.StartDownload();
  download.CancelDownload();
  // Cancelling does not have to complete the request in the call itself, so the test pumps until
  // it has ended.
  ASSERT_TRUE(PumpUntil([&] { return download.Completed(); }));
  EXPECT_EQ(download.Error(), "Request has been cancelled.");
  EXPECT_EQ(download.StatusCode(), 401);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{});
}

TEST_F(DownloadTest, AStalledDownloadTimesOut) {
  // Time moves only when the test advances it, so the timeout of 1000 ms needs no real waiting.
  Base::VirtualClock clock;
  Base::ScopedClock useClock(clock);
  FileDownloadRequest download(server.Url("/stall"), TargetDirectory::Cache, 1000);
  Watch(download);
  download.StartDownload();
  // Some data must have arrived first, so that what runs out is the time since the last progress
  // and not the wait for a first answer.
  ASSERT_TRUE(PumpUntil([&] { return download.DownloadProgress() > 0; }));
  int steps = 0;
  ASSERT_TRUE(PumpUntil([&] {
    // Completion is checked before the clock moves, so no step is counted after the request has
    // ended.
    if (download.Completed()) return true;
    // Without progress the idle time goes 0.5, 1.0 and 1.5 s; the third step is the first to
    // exceed the limit. The check below allows one more.
    clock.Advance(0.5);
    ++steps;
    Base::MainThread::Pump();
    return false;
  }));
  EXPECT_LE(steps, 4) << "three half-second steps without progress exceed a second";
  EXPECT_EQ(download.Error(), "Request timed out.");
  EXPECT_EQ(download.StatusCode(), 2);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{});
}

TEST_F(DownloadTest, DispatchedEventsWaitForTheMainThreadPump) {
  // Clears callbacks that earlier tests may have left in the queue, since they would be counted as
  // awaiting here.
  ThreadUtility::InvokeAwaitingCallbacks();
  FileDownloadRequest download(server.Url("/missing"), TargetDirectory::Cache);
  download.DispatchEventsInMainThread = true;
  Watch(download);
  download.StartDownload();
  // Progress may be queued before the outcome: whatever is queued waits for a pump, and the
  // outcome arrives only through one.
  std::size_t seen = 0;
  ASSERT_TRUE(PumpUntil([&] {
    // The log may grow only through the InvokeAwaitingCallbacks call below, after which its size
    // is noted. A larger size at the start of a round means that a handler ran elsewhere.
    EXPECT_EQ(log.size(), seen) << "an event ran outside the pump";
    if (ThreadUtility::AwaitingCount() > 0) ThreadUtility::InvokeAwaitingCallbacks();
    seen = log.size();
    // Two entries complete the outcome: "failed" and then "executed".
    return seen >= 2;
  }));
  EXPECT_EQ(log, (Log{"failed", "executed"}));
}

}  // namespace
}  // namespace Tarvello::Web
