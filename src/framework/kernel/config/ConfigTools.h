#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvello {

class Config;
class IConfigStorage;
class PropertyTree;

/// Loads the shipped configuration document once per process and keeps remote patches: it
/// applies a patch to the document in use, stores it with its counter-patch (the tree that gives
/// back every value the patch overwrote), and re-applies the stored patch at the next start as
/// long as the shipped document is the one it was applied to. A new patch replaces the stored
/// one: values only the old patch changed return to their shipped values.
class ConfigTools {
 public:
  static constexpr const char* DecompressedCachedConfigFilename = "cached_config.json";
  static constexpr const char* LastCounterPatchFilename = "lastCounterPatch.json";
  static constexpr const char* LastPatchFilename = "lastPatch.json";
  static constexpr const char* PatchedConfigHashKey = "Core_PatchedConfigHash";
  static constexpr const char* LastPatchIdKey = "Core_LastPatchId";
  static constexpr const char* RelativeConfigPath = "Core/config.json";
  static constexpr const char* RelativeCompressedConfigPath = "Core/compressed_config.bytes";
  static constexpr const char* ConfigResource = "Core/config";
  static constexpr const char* CompressedConfigResource = "Core/compressed_config";

  /// Where documents and patches are read and kept; none (the default) reads nothing and keeps
  /// nothing. It must outlive its use.
  static void SetStorage(IConfigStorage* storage);
  static IConfigStorage* Storage();
  /// The MD5 of the shipped document text, which the build generates beside the document;
  /// empty for a build without one.
  static void SetConfigHash(std::string hash);
  static const std::string& GetConfigHash();

  /// The cached document, or a newly loaded one (which becomes the cached one).
  static std::shared_ptr<Config> LoadConfig(bool forceReload = false);
  /// A patch merged over every document loaded from now on, after the stored remote patch, and
  /// never stored: a developer's local change. Malformed text raises its parse error and leaves
  /// the patch in use as it was; empty text removes it.
  static void SetLocalPatch(std::string patchText);
  /// A document from `text` with the stored patch and the local patch applied; not cached. No text
  /// gives an empty document; malformed text raises its parse error.
  static std::shared_ptr<Config> LoadConfig(const std::optional<std::string>& text);
  static std::shared_ptr<Config> LoadConfigFromFile();
  static void ResetConfigCache();
  /// The shipped text, or none.
  static std::optional<std::string> LoadConfigText(bool checkStreamingAssets = false);

  /// Whether the shipped text's MD5 equals the configuration hash.
  static bool IsConfigFileUnchanged();
  static bool IsHashValid() { return IsConfigFileUnchanged(); }
  static bool ValidateHash(std::string_view text);
  static std::string GetChecksum(std::string_view text);

  /// Applies a patch to the document in use; `permanent` also stores it for the next start.
  /// Whether the document now holds the patch (also when it was the one already applied); a
  /// patch that cannot be read or merged is logged and leaves the document as it was.
  static bool ApplyPatch(const std::string& patchText, bool permanent);
  /// The counter-patch of `patch`: for each value it sets, the value `firstCheck`, else
  /// `secondCheck`, holds (either may be null), or JSON null where neither has one.
  static std::shared_ptr<PropertyTree> ThreeWayMerge(const PropertyTree& patch,
                                                     const PropertyTree* firstCheck,
                                                     const PropertyTree* secondCheck);
  /// Forgets the stored patch.
  static void DeleteLastConfigPatch();
};

}  // namespace Tarvello
