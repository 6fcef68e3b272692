/*
 * Runs the assets service against a real HTTP server on loopback and a scratch folder, and checks
 * what it downloads, caches, reads back and refuses. The fixture wires the service to its own
 * client, resources and folders; Start loads a JSON configuration and initialises the service, and
 * RunUntil then alternates network pumping with frames until a request settles. Cache files and
 * loaded bundles outlive a Restart, so tests use it to see what a new start makes of them. Several
 * tests place files on disk before Start, because the cache is tidied during initialisation. Two
 * short tests at the end cover type names and status codes.
 */
#include "framework/assets/AssetsService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "base/reflection/Registry.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/TextFile.h"
#include "engine/render/Bitmap.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "framework/audio/AudioFixture.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/AudioTypes.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/ServiceTypes.h"
#include "framework/kernel/json/Json.h"
#include "framework/support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace Tarvello::Assets {
namespace {

namespace fs = std::filesystem;
using Code = AssetsRequestStatusCode;

// A missing or unreadable file gives an empty string, so a comparison fails with a message and
// nothing is dereferenced.
std::string Read(const fs::path& path) {
  auto bytes = ::Engine::ReadBinaryFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

/// An asset server on loopback: /bundles/city.zip serves the current bundle, /image.png a PNG,
/// /bad.png bytes that are no image, /cut a body that stops early and /stall a body held open
/// until the server goes.
class AssetServer {
 public:
  AssetServer() {
    // Routes run on the server's threads while the test changes the content, hence the lock around
    // the bytes and the atomic counter.
    server.Get("/bundles/city.zip", [this](const httplib::Request&, httplib::Response& response) {
      ++cityRequests;
      std::lock_guard lock(mutex);
      response.set_content(city, "application/zip");
    });
    server.Get("/image.png", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex);
      response.set_content(png, "image/png");
    });
    server.Get("/bad.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("no image here", "image/png");
    });
    server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
      // Announces 300,000 bytes but sends ten chunks of 10,000 and then returns false, which
      // breaks the connection. The client sees a body shorter than promised, not a valid small
      // file.
      response.set_content_provider(300'000, "application/zip",
                                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset >= 100'000) return false;
                                      static const std::string chunk(10'000, 'z');
                                      sink.write(chunk.data(), chunk.size());
                                      return true;
                                    });
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(
          300'000, "application/zip",
          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The first call sends 10,000 bytes, so the client can report progress; the second
            // blocks here. The predicate also covers a release that was set before the wait began,
            // and spurious wake-ups.
            if (offset > 0) {
              std::unique_lock lock(mutex);
              released.wait(lock, [this] { return release; });
              return false;
            }
            static const std::string chunk(10'000, 's');
            sink.write(chunk.data(), chunk.size());
            return true;
          });
    });
    // Started only after all routes are in place, so no request can arrive before its handler.
    running.emplace(server);
  }
  ~AssetServer() {
    {
      // A handler may be blocked in /stall. It has to be released before the server is stopped, or
      // stopping would wait for a handler that waits for this flag.
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    running.reset();
  }
  std::string Url() const { return running->Url(""); }
  void SetCity(std::string bytes) {
    std::lock_guard lock(mutex);
    city = std::move(bytes);
  }
  void SetPng(std::string bytes) {
    std::lock_guard lock(mutex);
    png = std::move(bytes);
  }

  std::atomic<int> cityRequests{0};

 private:
  httplib::Server server;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::string city;
  std::string png;
  std::optional<::Testing::ServerThread> running;  // last: it stops before the routes' state goes
};

class AssetsServiceTest : public Tarvello::Testing::EngineFixture {
 protected:
  AssetsServiceTest() {
    Step(0);
    host.Initialize();
    // The slot holds a plain pointer to a fixture member, so the destructor must empty it before
    // the host goes.
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                  static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
    fs::create_directories(scratch / "data");
    fs::create_directories(scratch / "shipped");
    service.SetPersistentDataFolder(scratch / "data");
    service.SetStreamingAssetsFolder(scratch / "shipped");
    service.SetHttpClient(&client);
    service.SetResources(&resources);
    server.SetCity(CityZip("first", 1));
    ::Engine::Bitmap image;
    image.width = 2;
    image.height = 3;
    // Four bytes a pixel for two by three pixels, 24 in all. The uneven sides let the texture
    // tests tell width from height.
    image.rgba.assign(2 * 3 * 4, 200);
    ::Engine::SavePng(image, scratch / "image.png");
    server.SetPng(Read(scratch / "image.png"));
  }
  ~AssetsServiceTest() override {
    // The shutdown test leaves the service stopped already, so it is asked first. The service
    // stops before the host it was started with.
    if (service.IsInitialized()) service.Deinitialize();
    host.Deinitialize();
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
  }

  std::string CityZip(const std::string& content, int number) {
    // The number only keeps the files on disk apart. Every archive carries the bundle name "city",
    // so a newer one takes the same place in memory.
    fs::path path = scratch / ("city" + std::to_string(number) + ".zip");
    Audio::Testing::WriteZip(path, {{"readme.txt", content}}, "city");
    return Read(path);
  }

  std::string Config(std::uint32_t cityVersion = 1) const {
    // Each resource sets up one case. "city" lists an ios variant with a path the server does not
    // have before the android one, whose leading slash meets the slash that ends the server URL.
    // "shipped" has version 2 and requires 2, so its server path is never needed. "escape" points
    // above the shipped folder, "sounds.meta.pack" has .meta in the middle of its name, and the
    // last entry climbs with both its identifier and its variant.
    return R"({"timeout": 5000, "serverConfig": {"url": ")" + server.Url() + R"(/"},
      "resources": [
        {"identifier": "city", "variants": [
          {"identifier": "ios", "serverRelativePath": "nowhere"},
          {"identifier": "android", "resourceName": "city", "requiredVersion": )" +
           std::to_string(cityVersion) + R"(, "serverRelativePath": "/bundles/city.zip"}]},
        {"identifier": "shipped", "defaultVariant": {"streamingAssetsPath": "shipped.zip",
          "versionInStreamingAssets": 2, "requiredVersion": 2, "serverRelativePath": "x"}},
        {"identifier": "escape", "defaultVariant": {"streamingAssetsPath": "../outside.zip",
          "serverRelativePath": "x"}},
        {"identifier": "cut", "defaultVariant": {"serverRelativePath": "cut"}},
        {"identifier": "stall", "defaultVariant": {"serverRelativePath": "stall"}},
        {"identifier": "banner", "defaultVariant": {"serverRelativePath": "image.png"}},
        {"identifier": "bad", "defaultVariant": {"serverRelativePath": "bad.png"}},
        {"identifier": "sounds.meta.pack", "defaultVariant": {"serverRelativePath": "y"}},
        {"identifier": "../../evil", "variants": [
          {"identifier": "../../../../x", "serverRelativePath": "bundles/city.zip"}]}
      ]})";
  }

  void Start(std::uint32_t cityVersion = 1) {
    service.SetConfigurationSource(Json::GetPropertyTreeFromJson(Config(cityVersion)));
    service.Initialize();
    // Added after Initialize, so the tidying at start-up runs before any default variant is chosen
    // and has to keep files by what the configuration declares.
    service.AddDefaultVariant("android");
  }
  // The same service object starts again, but `resources` is untouched: a bundle still loaded
  // there would be handed over from memory. Unload it first when the disk cache is to be tested.
  void Restart(std::uint32_t cityVersion = 1) {
    service.Deinitialize();
    Start(cityVersion);
  }

  /// Runs frames, with the network, until `done` holds; false when it has not after ten seconds
  /// of real time. Bundle files are read on a worker thread, so frames may outpace it.
  template <typename F>
  bool RunUntil(F done) {
    // The limit uses the real clock because the worker thread and the sockets do, while Step moves
    // frame time by a sixtieth of a second however long the loop really takes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      client.Pump(std::chrono::milliseconds(1));
      Step(1.0 / 60.0);
      std::this_thread::yield();
    }
    // Asked once more, since the last frame before the deadline may have fulfilled the condition.
    return done();
  }

  bool Exists(const std::string& relative) const { return fs::exists(scratch / "data" / relative); }

  // Members are destroyed in reverse order: the service goes before the resources, client and host
  // it works with, and the server goes after the client that talks to it.
  AssetServer server;
  ::Engine::Testing::ScratchFolder scratch;
  Tarvello::Engine::EngineBehaviourHostService host;
  ::Engine::HttpClient client;
  ::Engine::Resources resources;
  AssetsService service;
};

TEST_F(AssetsServiceTest, ABundleIsDownloadedCachedFoundUpToDateAndReplacedByANewerVersion) {
  Start();
  EXPECT_FALSE(service.IsResourceUpToDate("city"));
  auto request = service.LoadBundle("city");
  // The state is already Downloading when LoadBundle returns, before a single frame has run.
  EXPECT_EQ(request->State(), AssetRequestState::Downloading);
  EXPECT_TRUE(service.IsDownloadingResource("city"));
  ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
  ASSERT_TRUE(request->IsSuccessful()) << request->Error();
  ASSERT_NE(request->Bundle(), nullptr);
  EXPECT_EQ(*request->Bundle()->ReadText("readme.txt"), "first");
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_FALSE(service.IsDownloadingResource("city"));
  EXPECT_TRUE(Exists("AssetBundles/city/android"));
  EXPECT_TRUE(Exists("AssetBundles/city/android.meta"));

  auto again = service.LoadBundle("city");
  EXPECT_TRUE(again->IsDone()) << "a bundle already in memory is handed over at once";
  EXPECT_EQ(again->Bundle(), request->Bundle());
  // Without unloading, the load after the restart would find the bundle in memory and say nothing
  // about the files on disk.
  ASSERT_TRUE(resources.UnloadBundle("city"));

  Restart();
  EXPECT_TRUE(service.IsResourceUpToDate("city"));
  auto cached = service.LoadBundle("city");
  ASSERT_TRUE(RunUntil([&] { return cached->IsDone(); }));
  EXPECT_TRUE(cached->IsSuccessful());
  EXPECT_EQ(server.cityRequests.load(), 1) << "the cached copy is read without the network";
  ASSERT_TRUE(resources.UnloadBundle("city"));

  server.SetCity(CityZip("second", 2));
  // The cache holds version 1 and the configuration now requires 2. The old file survives the
  // start but no longer counts as current, so the next load goes to the server.
  Restart(2);
  EXPECT_TRUE(Exists("AssetBundles/city/android")) << "a declared resource stays in the cache";
  EXPECT_FALSE(service.IsResourceUpToDate("city"));
  auto newer = service.LoadBundle("city");
  ASSERT_TRUE(RunUntil([&] { return newer->IsDone(); }));
  ASSERT_TRUE(newer->IsSuccessful()) << newer->Error();
  EXPECT_EQ(*newer->Bundle()->ReadText("readme.txt"), "second");
  EXPECT_NE(Read(scratch / "data/AssetBundles/city/android.meta").find("2"), std::string::npos);
  EXPECT_TRUE(service.IsResourceUpToDate("city"));
}

TEST_F(AssetsServiceTest, ACutOffDownloadLeavesNoCacheEntry) {
  Start();
  bool failed = false;
  // A value that no check below expects from the service, so a callback that never stored its code
  // can be told apart.
  std::int32_t code = -1;
  service.DownloadResource("cut", nullptr, nullptr, [&](IAssetFileDownloadRequest& request) {
    failed = true;
    code = request.StatusCode();
  });
  ASSERT_TRUE(RunUntil([&] { return failed; }));
  EXPECT_NE(code, Code::Success);
  // A truncated file with a meta file beside it would pass for a cached copy at the next start, so
  // neither may remain, nor the folder made for them.
  EXPECT_FALSE(Exists("AssetBundles/cut"));
  EXPECT_FALSE(Exists("AssetBundles/cut.meta"));
  EXPECT_FALSE(Exists("AssetBundles")) << "nothing partial is left beside it";
  EXPECT_FALSE(service.IsResourceUpToDate("cut"));
  EXPECT_FALSE(service.IsDownloadingResource("cut"));
}

TEST_F(AssetsServiceTest, ACancelledLoadFinishesOnceWith499AndASecondLoadIsRefusedWith402) {
  Start();
  int finished = 0;
  auto request = service.LoadBundle("stall", [&](BundleRequest&) { ++finished; });
  // Waits for the first bytes, so that the second load and the cancellation meet a transfer that
  // is really running.
  ASSERT_TRUE(RunUntil([&] { return request->Progress() > 0.0f; }));

  // The refusal comes inside the call, with no frame run, and the running download is left alone.
  // DownloadResource behaves the same: its failure callback has already been called when it
  // returns.
  auto second = service.LoadBundle("stall");
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(second->StatusCode(), Code::AlreadyDownloading);
  std::int32_t refusedCode = -1;
  service.DownloadResource("stall", nullptr, nullptr, [&](IAssetFileDownloadRequest& refused) {
    refusedCode = refused.StatusCode();
  });
  EXPECT_EQ(refusedCode, Code::AlreadyDownloading);

  service.CancelDownload("stall");
  // Cancelling completes the request at once, inside CancelDownload, although the transfer itself
  // is still winding down.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(request->StatusCode(), Code::ClientClosedRequest);
  // The resource counts as downloading until a later frame has closed the transfer. That late end
  // must neither call back a second time nor overwrite the status of the cancellation.
  ASSERT_TRUE(RunUntil([&] { return !service.IsDownloadingResource("stall"); }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(request->StatusCode(), Code::ClientClosedRequest);
  EXPECT_EQ(request->Error(), "Client closed the request.");
  EXPECT_FALSE(Exists("AssetBundles/stall"));
}

TEST_F(AssetsServiceTest, AShippedBundleNeedsNoServerAndMustLieInTheShippedFolder) {
  Audio::Testing::WriteZip(scratch / "shipped/shipped.zip", {{"a.txt", "shipped"}}, "shipped");
  // A valid bundle lies exactly where "../outside.zip" leads from the shipped folder, so the
  // failure below comes from the path being refused and not from a missing file.
  Audio::Testing::WriteZip(scratch / "outside.zip", {{"a.txt", "outside"}}, "outside");
  Start();
  EXPECT_TRUE(service.IsResourceUpToDate("shipped"));
  auto shipped = service.LoadBundle("shipped");
  ASSERT_TRUE(RunUntil([&] { return shipped->IsDone(); }));
  ASSERT_TRUE(shipped->IsSuccessful()) << shipped->Error();
  EXPECT_EQ(*shipped->Bundle()->ReadText("a.txt"), "shipped");

  auto escape = service.LoadBundle("escape");
  ASSERT_TRUE(RunUntil([&] { return escape->IsDone(); }));
  EXPECT_FALSE(escape->IsSuccessful());
  // Refusal means the bundle was not opened at all, beyond the request merely reporting an error.
  EXPECT_EQ(resources.FindBundle("outside"), nullptr);
}

TEST_F(AssetsServiceTest, AReadCutShortByShutDownFailsAndGivesTheBundleBack) {
  Audio::Testing::WriteZip(scratch / "shipped/shipped.zip", {{"a.txt", "shipped"}}, "shipped");
  // Covers both sides of a race: in the first round shutdown may overtake the worker, in the
  // second the file has certainly been read but no frame has yet handed it over.
  for (bool fileRead : {false, true}) {
    SCOPED_TRACE(fileRead ? "the worker has read the file" : "the worker may still be reading");
    Start();
    auto request = service.LoadBundle("shipped");
    if (fileRead) {
      ASSERT_TRUE(resources.WaitForLoads(60'000));
    }
    EXPECT_FALSE(request->IsDone()) << "a read ends on a later frame, however quick the worker";
    service.Deinitialize();
    // Frames still finish the request after the service has stopped, so a caller holding it gets
    // an end and does not wait forever.
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), Code::ResourceLoadFailed);
    EXPECT_EQ(request->Bundle(), nullptr);
    // The bundle the worker opened must be released too. Left behind, it would be found in memory
    // in the next round and the request would be done at once.
    EXPECT_EQ(resources.FindBundle("shipped"), nullptr);
  }
}

TEST_F(AssetsServiceTest, AMetaFileWritesItsVersionAsANumberAndReadsItQuotedToo) {
  Start();
  fs::create_directories(scratch / "data/AssetBundles");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/banner", "x");
  // The path is relative to the data folder, and the meta file takes the same name with .meta
  // added.
  Cache::CreateFileMeta("AssetBundles/banner", 3, "application/zip", "");
  EXPECT_EQ(Read(scratch / "data/AssetBundles/banner.meta"),
            R"({"fileVersion":3,"mimeType":"application/zip","fileExtension":""})");
  // The version may be a number, a quoted number, or stand under the key "version"; each form must
  // read as 3, while the writer produces only the first.
  for (const char* text : {R"({"fileVersion":3,"mimeType":"","fileExtension":""})",
                           R"({"fileVersion": "3", "mimeType": "", "fileExtension": ""})",
                           R"({"version": "3", "mimeType": "", "fileExtension": ""})"}) {
    (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/banner.meta", text);
    const auto metadata = Cache::LoadFileMeta("AssetBundles/banner.meta");
    ASSERT_TRUE(metadata) << text;
    EXPECT_EQ(metadata->fileVersion, 3u) << text;
  }
}

TEST_F(AssetsServiceTest, StartUpRemovesTemporaryFilesUnreadForLongerThanTheRetention) {
  fs::create_directories(scratch / "data/Temp");
  for (const char* name : {"old_1", "fresh_2"}) {
    (void)::Engine::WriteTextFile(scratch / "data/Temp" / name, "x");
    (void)::Engine::WriteTextFile(scratch / "data/Temp" / (std::string(name) + ".meta"),
                                  R"({"fileVersion": "1", "mimeType": "", "fileExtension": ""})");
  }
  // The virtual clock stands at 2024-01-01; one file was last read a year before, one a day.
  auto setAccess = [&](const char* name, std::int64_t unixSeconds) {
    // utimensat takes the access time first and the modification time second; both are set alike,
    // so the age is the same whichever is looked at.
    timespec times[2] = {{unixSeconds, 0}, {unixSeconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (scratch / "data/Temp" / name).c_str(), times, 0), 0);
  };
  setAccess("old_1", 1'672'531'200);    // 2023-01-01
  setAccess("fresh_2", 1'703'980'800);  // 2023-12-31
  Start();
  EXPECT_FALSE(Exists("Temp/old_1"));
  // Only the data file was given an old time; its meta file still has the time it was written. It
  // goes because its data file goes.
  EXPECT_FALSE(Exists("Temp/old_1.meta"));
  EXPECT_TRUE(Exists("Temp/fresh_2"));
}

TEST_F(AssetsServiceTest, NoIdentifierOrStoredExtensionLeadsOutOfTheCache) {
  Start();
  // Makes the climbing variant of "../../evil" the chosen one, so that both parts of its cache
  // path try to leave the folder.
  service.AddDefaultVariant("../../../../x");
  EXPECT_FALSE(service.IsResourceUpToDate("../../evil"));
  // A name that leads outside yields an empty path and no exception, unlike an identifier that is
  // not declared at all.
  EXPECT_EQ(service.GetCachedResourcePath("../../evil"), "");
  auto request = service.LoadBundle("../../evil");
  ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
  EXPECT_FALSE(request->IsSuccessful());
  EXPECT_FALSE(fs::exists(scratch / "x"));
  EXPECT_FALSE(fs::exists(scratch / "data/x"));

  fs::create_directories(scratch / "data/AssetBundles");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/banner", "data");
  (void)::Engine::WriteTextFile(
      scratch / "data/AssetBundles/banner.meta",
      R"({"fileVersion": "5", "mimeType": "", "fileExtension": "/../../../victim"})");
  (void)::Engine::WriteTextFile(scratch / "victim", "keep me");
  // Appended to data/AssetBundles/banner, the stored extension climbs three levels and ends at
  // `victim`, next to the data folder. The entry must be rejected on reading, and deleting the
  // resource must not follow it either.
  EXPECT_FALSE(service.IsResourceUpToDate("banner"));
  service.DeleteCachedResource("banner");
  EXPECT_EQ(Read(scratch / "victim"), "keep me");

  struct Case {
    const char* path;
    bool inside;
  };
  // Only paths below AssetBundles and Temp are accepted. "AssetBundles/../a" is refused although
  // it would still end inside the data folder, and so is a sibling folder such as Saves.
  for (auto [path, inside] :
       {Case{"AssetBundles/a/b", true}, Case{"Temp/a_1", true}, Case{"AssetBundles/../a", false},
        Case{"../a", false}, Case{"Saves/a", false}, Case{"/etc/passwd", false}})
    EXPECT_EQ(Cache::Absolute(path).has_value(), inside) << path;
}

TEST_F(AssetsServiceTest, AVariantStoredWithAnExtensionStaysUpToDateAcrossStarts) {
  Start();
  bool done = false;
  std::string location;
  service.DownloadResource("banner", nullptr, [&](IAssetFileDownloadRequest& request) {
    done = true;
    location = request.DownloadedFileLocation();
  });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  // The data file gets an extension but its meta file is named after the plain identifier, so the
  // service can find the meta file first and learn the extension from it.
  EXPECT_EQ(location, "AssetBundles/banner.png");
  EXPECT_TRUE(Exists("AssetBundles/banner.meta"));
  EXPECT_TRUE(service.IsResourceUpToDate("banner"));
  Restart();
  // Tidying at start-up has to recognise banner.png as the declared "banner"; comparing bare names
  // would delete it.
  EXPECT_TRUE(Exists("AssetBundles/banner.png"));
  auto texture = service.LoadTexture("banner");
  // A cached texture is read within the call, so no frame is needed before the result is there.
  ASSERT_TRUE(texture->IsDone());
  ASSERT_TRUE(texture->IsSuccessful()) << texture->Error();
  EXPECT_EQ(texture->LoadedTexture()->image.width, 2);
  EXPECT_EQ(texture->LoadedTexture()->image.height, 3);

  // The server answers this one with success and an image type, but the bytes cannot be decoded.
  // The failure therefore shows as a load error, not as a network status.
  auto bad = service.LoadTexture("bad");
  ASSERT_TRUE(RunUntil([&] { return bad->IsDone(); }));
  EXPECT_FALSE(bad->IsSuccessful());
  EXPECT_EQ(bad->StatusCode(), Code::ResourceLoadFailed);
  EXPECT_EQ(bad->LoadedTexture(), nullptr);
}

TEST_F(AssetsServiceTest, StartUpDropsUndeclaredFilesAndSurvivesMalformedMetaFiles) {
  fs::create_directories(scratch / "data/AssetBundles/city");
  fs::create_directories(scratch / "data/AssetBundles/old");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/city/android", "x");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/city/android.meta", "{not json");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/sounds.meta.pack", "x");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/sounds.meta.pack.meta",
                                R"({"fileVersion": "1", "mimeType": "", "fileExtension": ""})");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/old/thing", "x");
  (void)::Engine::WriteTextFile(scratch / "data/AssetBundles/old/thing.meta",
                                R"({"fileVersion": "1", "mimeType": "", "fileExtension": ""})");
  Start();
  EXPECT_TRUE(service.IsInitialized());
  // A meta file that cannot be parsed must not stop the start; the resource merely counts as not
  // current and would be fetched again.
  EXPECT_FALSE(service.IsResourceUpToDate("city"));
  EXPECT_FALSE(Exists("AssetBundles/old")) << "emptied folders go too";
  // Its name contains .meta without ending in it. A search anywhere in the name would take the
  // data file for a meta file and lose the entry.
  EXPECT_TRUE(service.IsResourceUpToDate("sounds.meta.pack"))
      << "only the suffix names a meta file";
  EXPECT_TRUE(
      console.Has("Removed undefined assets resource from the cache: AssetBundles/old/thing"));
}

TEST_F(AssetsServiceTest, TemporaryResourcesAreCachedByUrlAndVersion) {
  Start();
  const std::string url = server.Url() + "/image.png?size=2";
  bool done = false;
  service.DownloadTemporaryResource(
      url, 3, nullptr, [&](IAssetFileDownloadRequest&) { done = true; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_TRUE(service.IsTemporaryResourceUpToDate(url, 3));
  // The cached version is a minimum: a copy stored as 3 satisfies a request for 2 or 3 but not for
  // 4.
  EXPECT_TRUE(service.IsTemporaryResourceUpToDate(url, 2));
  EXPECT_FALSE(service.IsTemporaryResourceUpToDate(url, 4));
  auto path = service.GetCachedTemporaryResourcePath(url);
  ASSERT_TRUE(path);
  // Searching backwards from position 0 can only match at the start, so this checks the prefix.
  // The name keeps the stem and extension of the URL's path, with the query left out of both.
  EXPECT_EQ(fs::path(*path).filename().string().rfind("image_", 0), 0u);
  EXPECT_EQ(fs::path(*path).extension(), ".png");
  EXPECT_NE(*service.GetCachedTemporaryResourcePath(url),
            service.GetCachedTemporaryResourcePath(server.Url() + "/image.png").value_or(""));
  auto texture = service.LoadTemporaryTexture(url, 3);
  ASSERT_TRUE(texture->IsDone()) << "a cached temporary texture is read at once";
  ASSERT_TRUE(texture->IsSuccessful()) << texture->Error();
  EXPECT_EQ(texture->LoadedTexture()->image.width, 2);
  auto fetched = service.LoadTemporaryTexture(server.Url() + "/image.png", 1);
  ASSERT_TRUE(RunUntil([&] { return fetched->IsDone(); }));
  EXPECT_TRUE(fetched->IsSuccessful()) << fetched->Error();
  service.DeleteTemporaryResource(url);
  EXPECT_FALSE(service.IsTemporaryResourceUpToDate(url, 3));
}

TEST_F(AssetsServiceTest, VariantsAreChosenByTheirOwnOrderAndUnknownNamesThrow) {
  Start();
  auto city = service.ConfigNode()->FindResource("city");
  // The list asks for android first, but the resource declares ios first, and its own order
  // decides.
  EXPECT_EQ(city->GetVariant(std::vector<std::string>{"android", "ios"})->identifier, "ios");
  // "city" has no default variant, so an empty list leaves nothing to choose and throws. "banner"
  // has one, and the same empty list returns it.
  EXPECT_THROW(city->GetVariant(std::vector<std::string>{}), std::invalid_argument);
  EXPECT_THROW(city->GetVariant(std::string("web")), std::invalid_argument);
  EXPECT_THROW(service.IsResourceUpToDate("nothing"), std::invalid_argument);
  auto banner = service.ConfigNode()->FindResource("banner");
  EXPECT_EQ(banner->GetVariant(std::vector<std::string>{}), banner->defaultVariant);
}

TEST(ServiceTypes, TheServicesResolveByTheirNamesAndTheAudioServicesFormerName) {
  Base::Registry registry;
  RegisterServiceTypes(registry);
  Audio::RegisterTypes(registry);
  RegisterTypes(registry);
  const Base::Type* audio = registry.Resolve("Tarvello.Audio.CoreAudio");
  ASSERT_NE(audio, nullptr);
  // Both lookups must give the same type object, so a configuration may use either name and get
  // one service type.
  EXPECT_EQ(audio, registry.Of<Audio::AudioService>());
  EXPECT_EQ(registry.Resolve("Tarvello.Assets.AssetsService"), registry.Of<AssetsService>());
  EXPECT_NE(registry.Resolve("Tarvello.Audio.Configuration.AudioData"), nullptr);
}

TEST(AssetsRequestStatusCode, FileDownloadCodesMapOntoTheServicesCodes) {
  // Three codes are translated: 102 becomes 100, and 404 and 499 both become 1. The others pass
  // through unchanged.
  for (auto [in, out] :
       {std::pair{102, 100}, {404, 1}, {401, 401}, {0, 0}, {101, 101}, {499, 1}, {500, 500}})
    EXPECT_EQ(AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(in), out) << in;
  // A slash on both sides of the joint is reduced to one, which the configuration above relies on
  // for "/bundles/city.zip".
  EXPECT_EQ(AssetsUtility::CombineUri("http://a/b/", "/c/d"), "http://a/b/c/d");
  EXPECT_THROW(AssetsUtility::CombineUri("", "c"), std::invalid_argument);
}

}  // namespace
}  // namespace Tarvello::Assets
