/*
 * Replaces asset bundle loading with sets of names, so a test decides when a load completes or
 * whether it does. A load request checks `loaded` and `loading`, then `held`, then `failing`, and
 * a name in none of them is loaded and announced before the call returns. Tests therefore fill
 * `held` and `failing` before the code under test asks for a bundle. `AssetsDataModule` makes the
 * fake reachable through the data module interface.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/modules/assets/IAssets.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {

/// Bundles that load at once, except those told to fail, whose load ends loaded nowhere, and
/// those held, which stay loading until `Finish`; every call is recorded.
class FakeAssets : public Data::AssetBundles::IAssets {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  bool IsAssetBundleLoaded(const std::string& name) const override { return loaded.count(name); }
  bool IsLoadingAssetBundle(const std::string& name) const override { return loading.count(name); }
  std::shared_ptr<Tarvello::Assets::BundleRequest> GetAssetBundleRequest(
      const std::string&) const override {
    return nullptr;
  }
  bool IsAssetBundleUpToDate(const std::string&) override { return true; }
  void LoadAssetBundle(const std::string& name) override {
    // Recorded before the checks, so a repeated or failing request still appears in `calls`.
    calls.push_back("load " + name);
    if (loaded.count(name) || loading.count(name)) return;
    // A name in both `held` and `failing` is held, and `Finish` then loads it.
    if (held.count(name)) {
      loading.insert(name);
    } else if (!failing.count(name)) {
      // Inserted before the event, so a handler that asks `IsAssetBundleLoaded` gets true.
      loaded.insert(name);
      AssetBundleLoaded.Raise(name);
    }
  }
  /// Ends the held load of `name`: loaded, and the event raised.
  void Finish(const std::string& name) {
    // The name stays in `held`, so a load after an unload waits for `Finish` again.
    loading.erase(name);
    loaded.insert(name);
    AssetBundleLoaded.Raise(name);
  }
  void UnloadAssetBundle(const std::string& name, bool) override {
    calls.push_back("unload " + name);
    // A load still held is untouched and can be finished later.
    loaded.erase(name);
  }
  void LoadAssetBundleList(const std::vector<std::string>& names) override {
    for (const std::string& name : names) LoadAssetBundle(name);
  }
  const Engine::Bundle* GetAssetBundle(const std::string&) const override { return nullptr; }
  std::optional<std::vector<std::uint8_t>> LoadAsset(const std::string&,
                                                     const std::string&) override {
    return std::nullopt;
  }
  std::shared_ptr<Engine::SceneOperation> FindAndLoadScene(const std::string& name,
                                                           Engine::LoadMode,
                                                           std::string& path) override {
    calls.push_back("scene " + name);
    path.clear();
    return nullptr;
  }
  bool AreCityAssetBundlesDownloaded(const std::string&) override { return true; }
  bool DownloadCityAssetBundles(const std::string&, std::function<void()> done) override {
    // Runs before the call returns, so the caller's state must be ready for it.
    done();
    return true;
  }
  void DownloadAssetBundles(const std::vector<std::string>&, std::function<void()> done) override {
    done();
  }
  bool AreAssetBundlesLoaded(const std::vector<std::string>& names) const override {
    // An empty list counts as loaded.
    for (const std::string& name : names)
      if (!loaded.count(name)) return false;
    return true;
  }

  std::set<std::string> loaded, loading, failing, held;
  std::vector<std::string> calls;
};

/// A data module with the records the test made and the fake bundles above.
class AssetsDataModule : public FakeDataModule {
 public:
  Data::AssetBundles::IAssets* Assets() const override { return assets.get(); }
  std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
};

}  // namespace Simmerak::Testing
