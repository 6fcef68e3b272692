/*
 * Tests the bundle module and its download manager against a scripted backend. The backend records
 * what is asked of it and completes loads, downloads and delayed calls only when a test says so,
 * which lets a test stop between any two frames. Bundles are real zip archives built in memory, so
 * opening them and finding assets and scenes in them runs the engine's own reader. The module
 * tests cover language-dependent names, sounds, scene lookup and start-up; the manager tests cover
 * slots, progress, retries and shutdown.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Routine.h"
#include "engine/bundles/Bundle.h"
#include "engine/scene/SceneManager.h"
#include "framework/assets/AssetRequest.h"
#include "game/config/AssetsConfig.h"
#include "game/modules/InitializationErrorPopupSettings.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/AssetBundleBackend.h"
#include "game/modules/assets/Assets.h"
#include "game/modules/assets/DownloadAssetsManager.h"
#include "game/modules/assets/SceneLocaleUtils.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Utilities {
// Sets the active language directly. It is static and outlives a test, so whoever changes it has
// to put it back.
class SceneLocaleUtilsTestAccess {
 public:
  static void Set(std::string name) { SceneLocaleUtils::currentActiveLanguage = std::move(name); }
};
}  // namespace Simmerak::Utilities

namespace Simmerak::Data::AssetBundles {
namespace {

using DownloadAssetsManagerSpace::DownloadAssetsManager;
using Tarvello::Assets::BundleRequest;
using Tarvello::Assets::IAssetFileDownloadRequest;

/// A stored (uncompressed) zip archive of the given files, as the engine opens bundles.
std::vector<std::uint8_t> StoredZip(const std::map<std::string, std::string>& files) {
  // The lookup table for the CRC-32 that zip uses, built once on first use. Each entry is the
  // remainder of one byte, worked out bit by bit from the low end with the reflected polynomial.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starts from all ones and inverts the result, as the zip format requires; a reader that checks
  // sums would reject the entry otherwise.
  auto crc = [&](const std::string& data) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
  };
  std::vector<std::uint8_t> out, central;
  // Writes the low byte first, as zip stores its numbers: 0x04034b50 in four bytes becomes 50 4b
  // 03 04.
  auto put = [](std::vector<std::uint8_t>& to, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  for (const auto& [name, data] : files) {
    // Taken before the local header is written, because the central directory must point at the
    // start of that header.
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t sum = crc(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto length = static_cast<std::uint32_t>(name.size());
    // The local header. The method field is 0 for stored data, so the compressed and plain sizes
    // that follow are the same number.
    put(out, 0x04034b50, 4), put(out, 10, 2), put(out, 0, 2), put(out, 0, 2), put(out, 0, 4);
    put(out, sum, 4), put(out, size, 4), put(out, size, 4), put(out, length, 2), put(out, 0, 2);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    // The matching central entry repeats the sum and sizes and ends with the header's offset.
    // Readers find files through these entries, so the two must agree.
    put(central, 0x02014b50, 4), put(central, 10, 2), put(central, 10, 2), put(central, 0, 2);
    put(central, 0, 2), put(central, 0, 4), put(central, sum, 4), put(central, size, 4);
    put(central, size, 4), put(central, length, 2), put(central, 0, 2), put(central, 0, 2);
    put(central, 0, 2), put(central, 0, 2), put(central, 0, 4), put(central, offset, 4);
    central.insert(central.end(), name.begin(), name.end());
  }
  // The central directory starts where the file data ends, so this is read before the directory is
  // appended. For one file assets/a.txt holding hello it is 30 + 12 + 5 = 47.
  const auto at = static_cast<std::uint32_t>(out.size());
  const auto count = static_cast<std::uint32_t>(files.size());
  out.insert(out.end(), central.begin(), central.end());
  // The closing record gives the entry count twice, for this disk and in total, then the
  // directory's size and start. The final zero says that no archive comment follows.
  put(out, 0x06054b50, 4), put(out, 0, 2), put(out, 0, 2), put(out, count, 2), put(out, count, 2);
  put(out, static_cast<std::uint32_t>(central.size()), 4), put(out, at, 4), put(out, 0, 2);
  return out;
}

// A ready-made request to hand to the download handlers. The tests pass it to the success handlers
// too, where only the call itself matters.
class FailedDownload : public Tarvello::Assets::FailedProcessingAssetFileDownloadRequest {
 public:
  FailedDownload() : FailedProcessingAssetFileDownloadRequest("url") {}
};

/// The framework as the bundle module sees it, driven by the test frame by frame.
class FakeBackend : public IAssetBundleBackend {
 public:
  // The handlers are kept so that a test can report progress, success or failure at a moment of
  // its choosing.
  struct Download {
    std::string name;
    Tarvello::Assets::ProgressHandler progress;
    Tarvello::Assets::DownloadHandler succeeded, failed;
  };

  void AddDefaultVariant(const std::string& variant) override { variants.push_back(variant); }
  std::shared_ptr<BundleRequest> LoadBundle(const std::string& resource,
                                            const std::string& variant) override {
    // Written as name@variant, so an empty variant leaves a trailing @.
    loadsAsked.push_back(resource + "@" + variant);
    auto request = std::make_shared<BundleRequest>();
    // Stored before the possible completion below, which looks the request up by name. A later
    // load of the same resource replaces the entry.
    requests[resource] = request;
    if (inMemory.contains(resource)) Complete(resource, true);
    return request;
  }
  bool IsResourceUpToDate(const std::string& resource, const std::string&) override {
    return upToDate.contains(resource);
  }
  void DownloadResource(const std::string& resource, const std::string&,
                        Tarvello::Assets::ProgressHandler progress,
                        Tarvello::Assets::DownloadHandler succeeded,
                        Tarvello::Assets::DownloadHandler failed) override {
    // Recorded before any failure is reported, so a refused download still counts as a started
    // one.
    downloads.push_back({resource, progress, succeeded, failed});
    if (failAtOnce.contains(resource)) {
      FailedDownload refused;
      // Calls the parameter and not the stored copy: a handler that started another download could
      // make the list grow and move its elements.
      failed(refused);
    }
  }
  void UnloadBundle(const ::Engine::Bundle& bundle, bool) override {
    unloaded.push_back(bundle.Name());
  }
  std::shared_ptr<::Engine::SceneOperation> LoadBundleScene(const ::Engine::Bundle& bundle,
                                                            const std::string& entry,
                                                            const std::string& path,
                                                            ::Engine::LoadMode) override {
    scenesLoaded.push_back(bundle.Name() + ":" + entry + " as " + path);
    // An empty operation is enough, since the callers only check that they got one.
    return std::make_shared<::Engine::SceneOperation>();
  }
  std::optional<std::vector<std::string>> LoadBundleSounds(
      const ::Engine::Bundle& bundle) override {
    // Refuses a key already held, as the audio service does.
    std::vector<std::string> keys{bundle.Name() + ".sound"};
    // Every key is checked before any is added, so a refusal leaves the set as it was.
    for (const auto& key : keys)
      if (soundKeys.contains(key)) return std::nullopt;
    soundKeys.insert(keys.begin(), keys.end());
    return keys;
  }
  void UnloadBundleSounds(const std::vector<std::string>& keys) override {
    for (const auto& key : keys) soundKeys.erase(key);
  }
  void InvokeAfter(std::function<void()> callback, float seconds,
                   Base::LifetimeToken owner) override {
    // Only queued. The delay is kept for tests to inspect, and nothing runs until RunDelayed is
    // called.
    delayed.push_back({std::move(callback), seconds, owner});
  }
  void StartRoutine(Base::Routine routine, Base::LifetimeToken owner) override {
    runner.Start(std::move(routine), owner);
  }
  bool IsStartingUp() override { return startingUp; }
  bool ShowRetryDialog(const std::string& title, const std::string& message,
                       const std::string& button, std::function<void(int)> pressed) override {
    dialogs.push_back(title + "|" + message + "|" + button);
    // Stays callable after the dialog, so a test can press several buttons in turn.
    press = std::move(pressed);
    return true;
  }
  DownloadingBundlesPopup* DownloadPopup() override { return nullptr; }
  std::string GetString(const std::string& key) override { return "text of " + key; }

  void Frame() {
    runner.BeginFrame(0.1, 0.1);
    runner.Update();
  }
  /// Runs the delayed calls that are due, as the host would on later frames.
  void RunDelayed() {
    // The queue is taken over first, because a callback may queue another call. That one waits for
    // the next RunDelayed, so a download that keeps failing cannot loop here.
    auto due = std::move(delayed);
    delayed.clear();
    for (auto& call : due)
      if (call.owner.Alive()) call.callback();
  }
  void Complete(const std::string& resource, bool success) {
    // Throws if the resource was never asked for, so a test cannot complete a load that did not
    // happen.
    auto request = requests.at(resource);
    if (success) {
      // A resource without files of its own gets a bundle with one small text file.
      auto files = bundleFiles.contains(resource)
                       ? bundleFiles.at(resource)
                       : std::map<std::string, std::string>{{"assets/a.txt", "hello"}};
      auto opened = ::Engine::Bundle::OpenBytes(StoredZip(files), resource);
      // The backend keeps the bundle alive, because the request receives only a plain pointer to
      // it. The bundle is attached before Finish, so whoever reacts to the completion already
      // finds it.
      bundles.push_back(opened.Take());
      request->SetBundle(bundles.back().get());
    }
    request->Finish(success);
  }

  struct Delayed {
    std::function<void()> callback;
    float seconds;
    Base::LifetimeToken owner;
  };
  std::vector<std::string> variants, loadsAsked, unloaded, dialogs, scenesLoaded;
  std::map<std::string, std::map<std::string, std::string>> bundleFiles;
  std::map<std::string, std::shared_ptr<BundleRequest>> requests;
  std::set<std::string> inMemory, upToDate, failAtOnce, soundKeys;
  std::vector<Download> downloads;
  std::vector<Delayed> delayed;
  std::vector<std::unique_ptr<::Engine::Bundle>> bundles;
  std::function<void(int)> press;
  bool startingUp = false;
  Base::RoutineRunner runner;
};

class StubAssetsConfig : public AssetsCoreConfig {};

class AssetsModuleTest : public ::testing::Test {
 protected:
  // The language and the registered modules are shared by the whole process, so both are reset to
  // keep one test from affecting the next.
  void TearDown() override {
    SetLanguage("English");
    Modules::ModulesTestAccess::Clear();
  }
  static void SetLanguage(const std::string& name) {
    Utilities::SceneLocaleUtilsTestAccess::Set(name);
  }
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
};

TEST_F(AssetsModuleTest, LocalizedBundlesLoadOnceRegisterSoundsAndReleaseThemOnUnload) {
  SetLanguage("German");
  Assets assets(backend);
  std::vector<std::string> raised;
  assets.AssetBundleLoaded.Connect([&](std::string name) { raised.push_back(name); },
                                   Base::LifetimeToken::Forever());
  // With German active the lanXX ending is replaced by de, so both spellings lead to city_de.
  assets.LoadAssetBundle("city_lanXX");
  assets.LoadAssetBundle("city_de");  // the same bundle: no second load
  ASSERT_EQ(backend->loadsAsked, (std::vector<std::string>{"city_de@"}));
  EXPECT_TRUE(assets.IsLoadingAssetBundle("city_lanXX"));
  EXPECT_EQ(assets.GetAssetBundleRequest("city_de"), backend->requests["city_de"]);

  backend->Complete("city_de", true);
  EXPECT_TRUE(assets.IsAssetBundleLoaded("city_lanXX"));
  EXPECT_TRUE(assets.IsAssetBundleLoaded("city_de"));
  EXPECT_EQ(raised, (std::vector<std::string>{"city_de"}));
  EXPECT_TRUE(backend->soundKeys.contains("city_de.sound"));
  // The asset is reached under the placeholder name, so reading resolves names in the same way as
  // loading does.
  EXPECT_EQ(assets.LoadAsset("city_lanXX", "assets/a.txt"),
            (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
  EXPECT_FALSE(assets.LoadAsset("city_de", "assets/absent.txt"));
  EXPECT_FALSE(assets.LoadAsset("city_de", ""));

  // Unloading gives the sound keys back, so the bundle can be loaded again with its sounds.
  assets.UnloadAssetBundle("city_lanXX", true);
  EXPECT_FALSE(assets.IsAssetBundleLoaded("city_de"));
  EXPECT_EQ(backend->unloaded, (std::vector<std::string>{"city_de"}));
  EXPECT_FALSE(backend->soundKeys.contains("city_de.sound"));
  // Makes the next load complete within the call. If the sound keys were still held, the backend
  // would refuse them at this second load.
  backend->inMemory.insert("city_de");
  assets.LoadAssetBundle("city_de");
  EXPECT_TRUE(assets.IsAssetBundleLoaded("city_de"));
  EXPECT_TRUE(backend->soundKeys.contains("city_de.sound"));
  // One notice for each of the two completed loads; the repeated request at the start raised none.
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(AssetsModuleTest, ScenesAreFoundByTheLastSegmentOfTheirPathInTheLoadedBundles) {
  Assets assets(backend);
  backend->inMemory = {"kitchens", "map"};
  // The bundle loaded first holds BigCity_sf, whose name ends in City_sf. A plain comparison of
  // endings would pick it for the first case below.
  backend->bundleFiles["kitchens"] = {{"scenes/kitchen/BigCity_sf.scene.json", "{}"},
                                      {"scenes/kitchen/Kitchen_sf.scene.json", "{}"}};
  // The picture shares the scene's base name, so a match must also be a scene file.
  backend->bundleFiles["map"] = {{"scenes/city/City_sf.scene.json", "{}"},
                                 {"scenes/city/City_sf.png", ""}};
  assets.LoadAssetBundleList({"kitchens", "map"});
  struct Case {
    const char* name;
    const char* path;  // empty: not found
  };
  for (const Case& c :
       {Case{"City_sf", "scenes/city/City_sf"}, Case{"Kitchen_sf", "scenes/kitchen/Kitchen_sf"},
        Case{"city/City_sf", "scenes/city/City_sf"},
        Case{"ity_sf", ""},  // only the end of a segment
        Case{"Absent", ""}, Case{"", ""}}) {
    // Starts with a wrong value, so a failed search has to clear the path and not merely leave it
    // alone.
    std::string path = "stale";
    auto operation = assets.FindAndLoadScene(c.name, ::Engine::LoadMode::Additive, path);
    EXPECT_EQ(path, c.path) << c.name;
    EXPECT_EQ(operation != nullptr, *c.path != 0) << c.name;
  }
  EXPECT_EQ(backend->scenesLoaded.front(),
            "map:scenes/city/City_sf.scene.json as scenes/city/City_sf");
  // Unloaded bundles are not searched.
  assets.UnloadAssetBundle("map", true);
  std::string path;
  EXPECT_FALSE(assets.FindAndLoadScene("City_sf", ::Engine::LoadMode::Additive, path));
}

TEST_F(AssetsModuleTest, NamesLeadingOutOfTheAssetFoldersAreNeitherLoadedNorDownloaded) {
  Assets assets(backend);
  StubAssetsConfig config;
  // The first instance is used for loading without being started; the second is started because
  // downloads go through it. They share one backend, so the two checks at the end cover both.
  Assets started(backend, &config);
  started.Initialize([](bool) {});
  // The names cover a climb out of the folder, an absolute path, a climb hidden in the middle and
  // an empty name.
  for (const char* name : {"../secrets", "/etc/passwd", "a/../../b", ""}) {
    assets.LoadAssetBundle(name);
    started.DownloadAssetBundles({name}, nullptr);
    EXPECT_FALSE(assets.IsAssetBundleUpToDate(name)) << name;
  }
  EXPECT_TRUE(backend->loadsAsked.empty());
  EXPECT_TRUE(backend->downloads.empty());
}

TEST_F(AssetsModuleTest, StartUpSucceedsWithTheSharedBundlesAndReportsErrAssetsWhenOneFails) {
  struct Shared : AssetsCoreConfig {
    std::vector<std::string> names{"shared_a", "shared_b"};
    const std::vector<std::string>& SharedAssetBundleNames() const override { return names; }
  } config;
  // Runs the same start-up twice, differing only in whether the second shared bundle loads.
  for (bool secondLoads : {true, false}) {
    SCOPED_TRACE(secondLoads);
    // Removes the modules left from the round before, so popup settings found below belong to this
    // round.
    Modules::ModulesTestAccess::Clear();
    auto fresh = std::make_shared<FakeBackend>();
    Assets assets(fresh, &config);
    std::optional<bool> result;
    assets.Initialize([&](bool ok) { result = ok; });
    EXPECT_EQ(fresh->variants, (std::vector<std::string>{"android"}));
    fresh->Frame();
    // Both bundles are still outstanding, so the start-up must not have reported anything yet.
    EXPECT_FALSE(result);
    fresh->Complete("shared_a", true);
    fresh->Complete("shared_b", secondLoads);
    // The start-up waits in a routine and notices the completed requests only when a frame runs.
    fresh->Frame();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, secondLoads);
    EXPECT_EQ(assets.IsInitialized(), secondLoads);
    if (secondLoads) {
      EXPECT_EQ(Modules::Modules::ErrorPopupSettings(), nullptr);
    } else {
      ASSERT_NE(Modules::Modules::ErrorPopupSettings(), nullptr);
      EXPECT_EQ(Modules::Modules::ErrorPopupSettings()->message, "text of errAssets");
      // The failed start released what it had loaded.
      EXPECT_FALSE(assets.IsAssetBundleLoaded("shared_a"));
      EXPECT_TRUE(fresh->soundKeys.empty());
    }
  }
}

TEST_F(AssetsModuleTest, DownloadsAskForTheLocalizedNames) {
  SetLanguage("French");
  StubAssetsConfig config;
  Assets assets(backend, &config);
  assets.Initialize([](bool) {});
  bool finished = false;
  // With French active sf_lanXX becomes sf_fr, while a name without the marker is passed on
  // unchanged.
  assets.DownloadAssetBundles({"sf_lanXX", "shared"}, [&] { finished = true; });
  // The first download starts within the call and the second on the next frame.
  ASSERT_EQ(backend->downloads.size(), 1u);
  EXPECT_EQ(backend->downloads[0].name, "sf_fr");
  backend->Frame();
  ASSERT_EQ(backend->downloads.size(), 2u);
  EXPECT_EQ(backend->downloads[1].name, "shared");
  FailedDownload request;
  backend->downloads[0].succeeded(request);
  backend->downloads[1].succeeded(request);
  backend->Frame();
  EXPECT_TRUE(finished);
}

class DownloadManagerTest : public ::testing::Test {
 protected:
  // The manager is ready before each test body. The backend is declared above it because the
  // manager's initializer uses it.
  DownloadManagerTest() { manager.Initialize(); }
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  DownloadAssetsManager manager{backend};
  FailedDownload request;
};

TEST_F(DownloadManagerTest, AtMostThreeRunOneStartsPerFrameAndProgressCountsTheBatch) {
  std::vector<std::tuple<float, int, int>> progress;
  bool finished = false;
  EXPECT_TRUE(manager.StartDownloadingSpecificAssets(
      {"a", "b", "c", "d", "e"}, [&] { finished = true; },
      [&](float p, int done, int all) { progress.emplace_back(p, done, all); }));
  // One download starts within the call and one more on each of the next two frames, which fills
  // the three slots.
  EXPECT_EQ(backend->downloads.size(), 1u);
  backend->Frame();
  backend->Frame();
  EXPECT_EQ(backend->downloads.size(), 3u);
  backend->Frame();
  EXPECT_EQ(backend->downloads.size(), 3u);  // three are running
  // The second download finishes before the first, so freeing a slot must not depend on the order
  // in which downloads were started.
  backend->downloads[1].succeeded(request);
  backend->Frame();
  ASSERT_EQ(backend->downloads.size(), 4u);
  EXPECT_EQ(backend->downloads[3].name, "d");
  backend->downloads[0].succeeded(request);
  backend->downloads[2].progress(0.5f);
  backend->downloads[3].progress(1.0f);
  backend->Frame();
  // two of five done, one at half, one whole but not yet reported: (1 + 1 + 0.5 + 1) / 5
  EXPECT_FLOAT_EQ(std::get<0>(progress.back()), 0.7f);
  EXPECT_EQ(std::get<1>(progress.back()), 2);
  EXPECT_EQ(std::get<2>(progress.back()), 5);
  ASSERT_EQ(backend->downloads.size(), 5u);  // a slot came free: the last one started
  backend->downloads[2].succeeded(request);
  backend->downloads[3].succeeded(request);
  backend->Frame();
  // Four of the five are done; the batch may finish only with the last one.
  EXPECT_FALSE(finished);
  backend->downloads[4].succeeded(request);
  backend->Frame();
  EXPECT_TRUE(finished);
}

TEST_F(DownloadManagerTest, NothingMissingFinishesWithinTheCall) {
  backend->upToDate = {"a", "b"};
  bool finished = false;
  // With everything up to date the call returns false, yet the finish callback still runs, and
  // before the call returns.
  EXPECT_FALSE(manager.StartDownloadingSpecificAssets(
      {"a", "b"}, [&] { finished = true; }, nullptr));
  EXPECT_TRUE(finished);
  EXPECT_TRUE(backend->downloads.empty());
}

TEST_F(DownloadManagerTest, AFailureReportedWithinTheCallIsRetriedLaterWithoutRecursing) {
  backend->failAtOnce = {"a"};
  bool finished = false;
  manager.StartDownloadingSpecificAssets(
      {"a"}, [&] { finished = true; }, nullptr);
  ASSERT_EQ(backend->downloads.size(), 1u);
  // The failure arrives while the manager is still inside its call to start the download, so the
  // retry has to go through the delayed queue.
  ASSERT_EQ(backend->delayed.size(), 1u);
  EXPECT_GT(backend->delayed[0].seconds, 0.0f);
  backend->Frame();
  EXPECT_EQ(backend->downloads.size(), 1u);  // the slot is kept; nothing else starts it
  // The second attempt fails at once as well and queues a third. That one runs on the next call,
  // after the refusal has been lifted.
  backend->RunDelayed();
  EXPECT_EQ(backend->downloads.size(), 2u);
  backend->failAtOnce.clear();
  backend->RunDelayed();
  ASSERT_EQ(backend->downloads.size(), 3u);
  backend->downloads.back().succeeded(request);
  backend->Frame();
  EXPECT_TRUE(finished);
}

TEST_F(DownloadManagerTest, DuringStartUpAFailureAsksThePlayerAndOnlyTheFirstButtonRetries) {
  backend->startingUp = true;
  bool finished = false;
  manager.StartDownloadingSpecificAssets(
      {"a"}, [&] { finished = true; }, nullptr);
  backend->downloads[0].failed(request);
  // The title and the button show plain keys, and the message is the request's own error text.
  ASSERT_EQ(backend->dialogs,
            (std::vector<std::string>{"downloadError|Request failed during processing.|UIRetry"}));
  // Any retry goes through the delayed queue, so the queue is run after each press. The count
  // stays at one after button 1 and rises after button 0.
  backend->press(1);
  backend->RunDelayed();
  EXPECT_EQ(backend->downloads.size(), 1u);
  backend->press(0);
  backend->RunDelayed();
  ASSERT_EQ(backend->downloads.size(), 2u);
  backend->downloads[1].succeeded(request);
  backend->Frame();
  EXPECT_TRUE(finished);
}

TEST_F(DownloadManagerTest, DeinitializeStopsTheBatchAndItsRetries) {
  // When the manager stops, a retry for a is queued and b has not started. The frame would start b
  // and the delayed run would retry a, so a count of one shows that both were cancelled.
  backend->failAtOnce = {"a"};
  bool finished = false;
  manager.StartDownloadingSpecificAssets(
      {"a", "b"}, [&] { finished = true; }, nullptr);
  manager.Deinitialize();
  backend->Frame();
  backend->RunDelayed();
  EXPECT_EQ(backend->downloads.size(), 1u);
  EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace Simmerak::Data::AssetBundles
