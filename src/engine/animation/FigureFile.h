#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/FigureData.h"

namespace Engine {

/// Reads the baked figure documents (one JSON file per skin: rig, clips and skins) into the
/// engine's figure data. Every failure is reported, naming what was wrong; nothing half-read is
/// returned.
struct FigureLoadResult {
  std::shared_ptr<const FigureData> data;  // null on failure
  std::string error;                       // empty on success
};

/// Parses one baked figure document.
FigureLoadResult ParseFigureData(std::string_view json);

/// Loads `name` + ".json" from `folder`. A name that would leave the folder (an absolute path,
/// "..", a drive or a backslash) is refused before the file system is touched: names come from
/// configuration that can be patched remotely.
FigureLoadResult LoadFigureFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace Engine
