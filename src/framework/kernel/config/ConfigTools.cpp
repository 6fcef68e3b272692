/*
 * Turns the shipped JSON text into a Config and lays patches over it. A load reads the text from
 * storage, builds the document, then merges the stored remote patch and after it the local one, so
 * the local patch wins where both set a value. Applying a patch changes the document in use and
 * can also write the patch with its counter-patch, which later loads and patches read back. All of
 * this shares one process-wide state without a lock, so calls must not overlap. Storage and
 * configuration hash belong in place before the first load, because a stored patch with a
 * different hash is thrown away.
 */
#include "framework/kernel/config/ConfigTools.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "base/Codec.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonProperty.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello {

namespace {

struct State {
  IConfigStorage* storage = nullptr;
  std::string hash;
  // Shared with callers: a reset or reload drops only this reference, and documents already handed
  // out live on.
  std::shared_ptr<Config> cached;
  // Result of the latest hash check in LoadConfigText, which covers text read from resources only.
  bool unchanged = false;
  // Raw JSON, parsed again at each load; empty means there is no local patch.
  std::string localPatch;
};

State& Tools() {
  static State state;
  return state;
}

std::shared_ptr<PropertyLeaf> NullLeaf() {
  return std::make_shared<JsonProperty>("null", JsonObjectType::Null);
}

std::shared_ptr<PropertyLeaf> CopyLeaf(const PropertyLeaf& leaf) {
  // A JsonProperty has its JSON kind beside its text, and both are copied so that the kind is not
  // lost when the counter-patch is written out.
  if (const auto* json = dynamic_cast<const JsonProperty*>(&leaf))
    return std::make_shared<JsonProperty>(json->Value(), json->ObjectType);
  return std::make_shared<JsonProperty>(leaf.Value());
}

/// Forgets a stored patch that cannot be used with this build.
void DiscardStoredPatch(IConfigStorage& storage) {
  storage.SetString(ConfigTools::PatchedConfigHashKey, "");
  storage.SetString(ConfigTools::LastPatchIdKey, "");
  storage.DeleteFile(ConfigTools::LastPatchFilename);
  storage.DeleteFile(ConfigTools::LastCounterPatchFilename);
  if (auto flushed = storage.Flush(); !flushed)
    Log::Warning("Could not forget the stored config patch: " + flushed.Error());
}

/// Stores a patch with its counter-patch; false when a write failed.
bool StorePatch(IConfigStorage& storage, const std::string& patchText,
                const PropertyTree& counterPatch) {
  // Serialized before the first write, so an exception here leaves the stored files untouched.
  const std::string counterText = Json::GetJsonFromPropertyTree(counterPatch);
  // The counter-patch goes to disk before the patch file, whose presence marks a patch as stored.
  // A patch without its counter-patch would make the next ApplyPatch refuse to merge.
  if (!storage.WriteFile(ConfigTools::LastCounterPatchFilename, counterText)) return false;
  if (!storage.WriteFile(ConfigTools::LastPatchFilename, patchText)) return false;
  // The id lets ApplyPatch recognize the same text again, and the hash ties the patch to the
  // shipped document it was made for.
  storage.SetString(ConfigTools::LastPatchIdKey, ConfigTools::GetChecksum(patchText));
  storage.SetString(ConfigTools::PatchedConfigHashKey, ConfigTools::GetConfigHash());
  return static_cast<bool>(storage.Flush());
}

/// Re-applies the stored remote patch when it was made for this build; forgets it otherwise,
/// and when it is damaged.
void ApplyStoredPatch(Config& config) {
  IConfigStorage* storage = Tools().storage;
  if (!storage || !storage->FileExists(ConfigTools::LastPatchFilename)) return;
  if (ConfigTools::GetConfigHash() != storage->GetString(ConfigTools::PatchedConfigHashKey)) {
    DiscardStoredPatch(*storage);
    return;
  }
  auto patchText = storage->ReadFile(ConfigTools::LastPatchFilename);
  if (!patchText || patchText->empty()) return;
  try {
    auto patch = Json::GetPropertyTreeFromJson(*patchText);
    if (patch) config.Update(*patch);
  } catch (const std::exception& error) {
    // A damaged stored patch must not keep the game from starting on the shipped document.
    Log::Error(
        fmt::format("The stored config patch is damaged and was discarded:\n{}", error.what()));
    DiscardStoredPatch(*storage);
  }
}

}  // namespace

void ConfigTools::SetStorage(IConfigStorage* storage) { Tools().storage = storage; }
IConfigStorage* ConfigTools::Storage() { return Tools().storage; }
void ConfigTools::SetConfigHash(std::string hash) { Tools().hash = std::move(hash); }
const std::string& ConfigTools::GetConfigHash() { return Tools().hash; }
bool ConfigTools::IsConfigFileUnchanged() { return Tools().unchanged; }
std::string ConfigTools::GetChecksum(std::string_view text) { return Base::Md5Hex(text); }
bool ConfigTools::ValidateHash(std::string_view text) {
  return GetChecksum(text) == GetConfigHash();
}

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload) {
  // The cache is assigned only after the load returns, so an exception leaves the earlier document
  // in place.
  if (!Tools().cached || forceReload) Tools().cached = LoadConfigFromFile();
  return Tools().cached;
}

// The optional text selects the overload that parses, not the caching one that takes a bool, so
// this does not call itself.
std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() { return LoadConfig(LoadConfigText()); }

void ConfigTools::ResetConfigCache() { Tools().cached = nullptr; }

std::optional<std::string> ConfigTools::LoadConfigText(bool checkStreamingAssets) {
  IConfigStorage* storage = Tools().storage;
  if (!storage) return std::nullopt;
  if (checkStreamingAssets) {
    auto shipped = storage->ReadShippedFile(RelativeConfigPath);
    if (shipped && !shipped->empty()) return shipped;
  }
  std::optional<std::string> text = storage->ReadResource(ConfigResource);
  // An empty resource counts as missing, and the compressed copy is tried next.
  if (!text || text->empty()) {
    Log::Warning("Could not load local Config");
    // Drops an empty text, so that only a successful unpacking below can supply a document.
    text.reset();
    auto compressed = storage->ReadResource(CompressedConfigResource);
    if (!compressed) {
      Log::Warning("Local config not found");
    } else if (compressed->empty()) {
      Log::Warning("Local config is empty");
    } else if (auto bytes = Base::Gunzip(Base::AsBytes(*compressed))) {
      text = std::string(bytes->begin(), bytes->end());
      Log::Info("Loaded local config from compressed file.");
    } else {
      Log::Error("The compressed local config is damaged.");
    }
  }
  if (!text) return std::nullopt;
  // The hash is taken over the unpacked text, so the plain and the compressed resource are
  // measured against the same value.
  Tools().unchanged = ValidateHash(*text);
  return text;
}

std::shared_ptr<Config> ConfigTools::LoadConfig(const std::optional<std::string>& text) {
  const Base::Registry& registry = TypeRegistry::Current();
  // Without a text neither the stored nor the local patch is applied.
  if (!text) return std::make_shared<Config>(registry);
  std::shared_ptr<PropertyTree> tree;
  try {
    tree = Json::GetPropertyTreeFromJson(*text);
  } catch (const std::exception&) {
    Log::Error("Corrupted config file. Check config.json.");
    // Unlike a damaged stored patch, a malformed shipped document ends the load, and the caller
    // gets the parser's exception.
    throw;
  }
  auto config =
      tree ? std::make_shared<Config>(registry, *tree) : std::make_shared<Config>(registry);
  ApplyStoredPatch(*config);
  // SetLocalPatch parsed this text before keeping it, so no parse error is expected here.
  if (!Tools().localPatch.empty())
    if (auto patch = Json::GetPropertyTreeFromJson(Tools().localPatch)) config->Update(*patch);
  return config;
}

void ConfigTools::SetLocalPatch(std::string patchText) {
  // Malformed text raises its parse error here, before anything changes.
  if (!patchText.empty()) {
    const std::size_t first = patchText.find_first_not_of(" \t\r\n");
    // The first character that is not blank decides: " [1]" has '[' at index 1 and is refused
    // although it may parse. A text of blanks only is refused too, unlike an empty one.
    if (first == std::string::npos || patchText[first] != '{' ||
        !Json::GetPropertyTreeFromJson(patchText))
      throw std::invalid_argument("the configuration patch is not a JSON object");
  }
  Tools().localPatch = std::move(patchText);
}

// Merges in one of two ways. If a patch is stored for this same document, the new patch is laid
// over the old counter-patch and the result goes into the document, which takes back what only the
// old patch set. With shipped a=1, b=2 and an old patch a=5, the counter-patch is a=1; a new patch
// b=7 turns it into a=1, b=7, and the document ends with those values. Otherwise the patch goes
// straight into the document.
bool ConfigTools::ApplyPatch(const std::string& patchText, bool permanent) {
  IConfigStorage* storage = Tools().storage;
  Config* config = Core::GetConfig();
  if (!config) config = Tools().cached.get();
  if (!config) {
    Log::Warning("No config is loaded, so the patch cannot be applied.");
    return false;
  }
  const std::string patchId = GetChecksum(patchText);
  const bool stored = storage && storage->FileExists(LastPatchFilename);
  if (stored) {
    const std::string lastId = storage->GetString(LastPatchIdKey);
    // Compares checksums of the exact text, so a patch that differs only in white space is merged
    // again.
    if (!lastId.empty() && lastId == patchId) {
      Log::Info("New patch is identical to currently applied one");
      return true;
    }
  }
  try {
    auto patch = Json::GetPropertyTreeFromJson(patchText);
    if (!patch) throw std::runtime_error("the patch is empty");
    if (stored && storage->GetString(PatchedConfigHashKey) == GetConfigHash()) {
      auto counterText = storage->ReadFile(LastCounterPatchFilename);
      if (!counterText || counterText->empty()) {
        Log::Error(
            "Can't load last patch's counter-patch. To prevent data corruption, merge "
            "won't happen!");
        return false;
      }
      auto counter = Json::GetPropertyTreeFromJson(*counterText);
      if (!counter) throw std::runtime_error("the counter-patch is empty");
      // Has to run before the two updates below, while the counter-patch still holds the shipped
      // values. It is asked before the document, which may hold the old patch's value: with
      // shipped a=1, old patch a=5 and new patch a=9, a=1 is stored, not 5. A failed store is only
      // logged, and the patch still takes effect in memory.
      if (permanent &&
          !StorePatch(*storage, patchText, *ThreeWayMerge(*patch, counter.get(), config)))
        Log::Error("Could not save patch on the disk because of I/O Exception");
      counter->Update(*patch);
      config->Update(*counter);
      return true;
    }
    if (permanent) {
      // With no earlier patch to undo, the document itself supplies the values to restore, so it
      // must be read before the update overwrites them.
      if (!storage || !StorePatch(*storage, patchText, *ThreeWayMerge(*patch, config, config)))
        Log::Error("Could not save patch on the disk because of I/O Exception");
    }
    config->Update(*patch);
    return true;
  } catch (const std::exception& error) {
    Log::Error(fmt::format("Unable to apply patch. Invalid json format. Details in exception:\n{}",
                           error.what()));
    return false;
  }
}

std::shared_ptr<PropertyTree> ConfigTools::ThreeWayMerge(const PropertyTree& patch,
                                                         const PropertyTree* firstCheck,
                                                         const PropertyTree* secondCheck) {
  auto result = std::make_shared<PropertyTree>();
  patch.PropertyTrees().ForEach([&](const std::string& key, const auto& subtree) {
    auto first = firstCheck ? firstCheck->PropertyTrees().Find(key) : nullptr;
    auto second = secondCheck ? secondCheck->PropertyTrees().Find(key) : nullptr;
    // A section that neither tree has is recorded as one null leaf, without going into its keys.
    if (!first && !second) {
      result->AddProperty(key, NullLeaf());
      return;
    }
    // A side that lacks the section goes down as null, and the lookups below then rely on the
    // other side.
    result->AddPropertyTree(key, ThreeWayMerge(*subtree, first ? first->get() : nullptr,
                                               second ? second->get() : nullptr));
  });
  // Only the patch's key matters here; its new value never enters the result.
  patch.Properties().ForEach([&](const std::string& key, const auto&) {
    auto first = firstCheck ? firstCheck->Properties().Find(key) : nullptr;
    auto second = secondCheck ? secondCheck->Properties().Find(key) : nullptr;
    if (first) {
      result->AddProperty(key, CopyLeaf(**first));
    } else if (second) {
      result->AddProperty(key, CopyLeaf(**second));
    } else {
      result->AddProperty(key, NullLeaf());
    }
  });
  return result;
}

void ConfigTools::DeleteLastConfigPatch() {
  IConfigStorage* storage = Tools().storage;
  if (!storage) return;
  // The document in memory keeps the patched values, and only a later load starts without them.
  // The stored hash can stay, since it is compared only after the patch file was found.
  storage->DeleteFile(LastPatchFilename);
  storage->DeleteFile(LastCounterPatchFilename);
  storage->SetString(LastPatchIdKey, "");
  if (auto flushed = storage->Flush(); !flushed)
    Log::Warning("Could not forget the stored config patch: " + flushed.Error());
}

}  // namespace Tarvello
