#pragma once

#include <filesystem>
#include <string_view>

#include "engine/platform/Status.h"

namespace Engine {

/// The path that `relative` (an id or relative path that came from data, a server or a player)
/// names inside `root`, or a failure when it would leave `root`: an absolute path, a ".." that
/// climbs above it, an embedded NUL, or a symbolic link inside `root` that points out of it.
Result<std::filesystem::path> PathInside(const std::filesystem::path& root,
                                         std::string_view relative);

}  // namespace Engine
