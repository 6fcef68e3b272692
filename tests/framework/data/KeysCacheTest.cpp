/*
 * Checks that ProviderKeysCache reads and writes its index of keys through the provider's
 * KeysCache methods and not through GetString and SetString. MirroredProvider backs the two routes
 * with separate maps, so the test can see which one an entry took. The calls run in a circle: the
 * provider asks the key cache for its keys, and the key cache calls back into the provider for
 * storage.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/data/storage/DictionaryDataProvider.h"

namespace Tarvello::Data {
namespace {

/// A provider that mirrors a remote store: values go to `remote`, while the key index stays
/// in the local `cache`, as a cloud provider keeps it.
class MirroredProvider : public DictionaryDataProvider {
 public:
  // The identifier ends the metadata key, which is why the test looks for "dict_formatter_meta_7".
  MirroredProvider() { SetDataIdentifier("7"); }

  bool IsAvailable() const override { return true; }
  void IsProfileEmpty(const std::string& profile, std::function<void(bool, bool)> done) override {
    done(true, !ProfileMetaDataExists(profile));
  }
  void DeleteProfileData(const std::string& profile, ResultCallback done) override {
    keys.DeleteProfileKeys(profile);
    done(DataOperationResult::Success());
  }
  void CanSave(ResultCallback done) override { done(DataOperationResult::Success()); }
  std::vector<std::string> GetAllDataKeys() override {
    // Begin and end come from two separate calls, so Keys must return a reference to one
    // container.
    return {keys.Keys().begin(), keys.Keys().end()};
  }
  std::string GetString(const std::string& key) override { return remote[key]; }
  void SetString(const std::string& key, const std::string& value) override { remote[key] = value; }
  void DeleteKey(const std::string& key) override { remote.erase(key); }
  void PersistAll(ResultCallback done) override { done(DataOperationResult::Success()); }
  void PersistSelectedKeys(const std::vector<std::string>&, ResultCallback done) override {
    done(DataOperationResult::Success());
  }
  void PersistKey(const std::string&, ResultCallback done) override {
    done(DataOperationResult::Success());
  }
  bool ProfileMetaDataExists(const std::string& profile) override {
    // A profile exists when its metadata entry holds text; IsProfileEmpty is the reverse of this
    // answer.
    return !KeysCacheGetString(keys.GetProfileMetadataKey(profile)).empty();
  }
  std::string KeysCacheGetString(const std::string& key) override {
    // Uses find because operator[] would add an entry on reading, and the test counts entries and
    // expects the map to end up empty.
    auto found = cache.find(key);
    return found == cache.end() ? "" : found->second;
  }
  void KeysCacheSetString(const std::string& key, const std::string& value) override {
    cache[key] = value;
  }
  void KeysCacheDeleteKey(const std::string& key) override { cache.erase(key); }

  std::map<std::string, std::string> remote, cache;
  // Declared after the maps it reaches through the provider, so it is destroyed before them.
  ProviderKeysCache keys{*this};
};

TEST(KeysCache, AProviderMayKeepTheKeyIndexOutOfTheStoreItMirrors) {
  MirroredProvider provider;
  provider.SetString("coins", "12");
  provider.keys.AddNewKey("coins");
  provider.keys.SetKeys();
  EXPECT_EQ(provider.cache.count("dict_formatter_meta_7"), 1u);
  EXPECT_EQ(provider.remote.count("dict_formatter_meta_7"), 0u) << "the index never travels";

  // Forgets the keys held in memory, so the list checked next has to be read back from the cache
  // map.
  provider.keys.Reset();
  EXPECT_EQ(provider.GetAllDataKeys(), std::vector<std::string>{"coins"});
  std::optional<bool> empty;
  provider.IsProfileEmpty("", [&](bool, bool isEmpty) { empty = isEmpty; });
  EXPECT_EQ(empty, false);

  provider.DeleteProfileData("", [](const DataOperationResult&) {});
  EXPECT_TRUE(provider.cache.empty()) << "the index goes, with the local copies of its keys";
  EXPECT_FALSE(provider.ProfileMetaDataExists(""));
}

}  // namespace
}  // namespace Tarvello::Data
