#pragma once

#include <string>
#include <vector>

#include "base/reflection/Reflection.h"

namespace Tarvello::Advertisements::LevelPlay {

/// One mediation network adapter built into the application, as the build lists them in a text
/// resource (a JSON array sorted by name).
struct LevelPlayAdapterVersionInfo {
  static void Describe(Base::TypeBuilder<LevelPlayAdapterVersionInfo> type);

  static constexpr const char* FileName = "LevelPlayAdapterVersions";
  static constexpr const char* FileExtension = ".json";
  static constexpr const char* ResourceLoadPath = "Core/LevelPlayAdapterVersions";
  static constexpr const char* RelativeFilePath =
      "Core/Resources/Core/LevelPlayAdapterVersions.json";

  /// The adapters of the build; empty when the resource is missing, empty or unreadable.
  static std::vector<LevelPlayAdapterVersionInfo> AdapterList();

  std::string name;
  std::string version;
};

}  // namespace Tarvello::Advertisements::LevelPlay
