#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello {

/// A dotted version of two to four numbers; the parts not given read -1.
struct VersionNumber {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t build = -1;
  std::int32_t revision = -1;

  /// The version in `text`, or none when it is not one.
  static std::optional<VersionNumber> Parse(std::string_view text);
  std::string ToString() const;
  friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
};

/// One framework module of the build: its identifier, version (a dotted number, optionally
/// followed by "/" and a release stream) and the name shown to people.
struct CoreModuleData {
  static void Describe(Base::TypeBuilder<CoreModuleData> type);

  std::string id;
  std::string version;
  std::string displayName;

  /// The number before the first "/"; 0.0.0 when it is not a version.
  VersionNumber Version() const;
  /// The text after the first "/" (up to a second one); none without a "/".
  std::optional<std::string> Stream() const;
};

/// Which framework modules the build holds, read once from the text resource
/// "Core/CoreModuleVersions" (a JSON array of module records).
class CoreModuleInfo {
 public:
  static constexpr const char* FileName = "CoreModuleVersions";
  static constexpr const char* ResourceLoadPath = "Core/CoreModuleVersions";
  static constexpr const char* FileExtension = ".json";
  static constexpr const char* InstallerXmlPath = "Assets/Core/Settings/Installer.xml";
  static constexpr const char* RelativeFilePath = "Core/Resources/Core/CoreModuleVersions.json";

  /// Module id to record, in the resource's order.
  static const Base::OrderedMap<std::string, CoreModuleData>& Modules();
  /// Module id to version text, in the same order.
  static const Base::OrderedMap<std::string, std::string>& Versions();
  static bool HasKey(const std::string& moduleId);
  /// The records ordered by display name; equal names keep the resource's order.
  static std::vector<CoreModuleData> ModulesSorted();
  /// Where the resource's source file lies below `dataFolder`, for tooling.
  static std::filesystem::path FullFilePath(const std::filesystem::path& dataFolder);
  /// Building the list belongs to editor tooling; the game does nothing here.
  static void CreateModuleList() {}
  /// Forgets the tables, so the next read loads the resource again.
  static void Unload();
};

/// The "BuildInfo" section, written by the build tooling: version text, build number, build
/// time and a one-line description.
class BuildInfoConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<BuildInfoConfigNode> type);
  static constexpr const char* ConfigKey = "BuildInfo";
  static constexpr const char* DefaultNodeFileName = "Build Info Config Node";

  std::string Key() const override { return ConfigKey; }

  std::string infoString = "N/A";
  std::optional<std::string> version;
  std::int32_t build = 0;
  std::optional<std::string> dateTimeText;
  /// Not stored: `dateTimeText` read by `Init`.
  Base::DateTime DateTime;

  const std::string& InfoString() const { return infoString; }
  void SetInfoString(std::string text) { infoString = std::move(text); }

  /// Reads `dateTimeText` (the invariant general form) into `DateTime`; the minimum date when
  /// there is none or it cannot be read.
  void Init();
  void UpdateBuildInfo(const std::string& productName, const std::string& buildVersion,
                       std::int32_t buildNumber, const std::string& buildDate,
                       Base::DateTime buildDateTime);
};

/// The build's facts from the "BuildInfo" section of the document in use, read once.
class BuildInfo {
 public:
  static const std::shared_ptr<BuildInfoConfigNode>& ConfigNode();
  static std::optional<std::string> BuildVersion() { return ConfigNode()->version; }
  static std::int32_t BuildNumber() { return ConfigNode()->build; }
  static Base::DateTime BuildDateTime() { return ConfigNode()->DateTime; }
  static const std::string& InfoString() { return ConfigNode()->infoString; }
  /// Forgets the section, so the next read takes it again.
  static void Unload();
};

}  // namespace Tarvello
