#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/scene/SceneFile.h"

namespace Engine {

/// Keeps the parsed scene files that are loaded most often, up to a total size of their text, so
/// that a scene which every state lists (the shop's windows, say) is not read and parsed again
/// each time a change of state unloads and loads it. When the held text would pass the limit,
/// the file loaded least often (of those, the one used longest ago) is let go. A file is read
/// afresh when its size or time of change differ from those it was parsed at; one that cannot
/// be read or parsed throws as `SceneFile::Read` does and is not kept. Main thread only.
class SceneFileCache {
 public:
  /// Enough for the window scenes that come back at every change of screen (the shop's, 0.9 MB,
  /// the level's, the festival's and the event windows', with the level select, 1.9 MB in all)
  /// and a few small ones; parsed, a baked scene takes about twice the size of its text.
  static constexpr std::uintmax_t kDefaultHeldText = std::uintmax_t{5} << 19;

  explicit SceneFileCache(std::uintmax_t heldText = kDefaultHeldText) : limit(heldText) {}

  SceneFile Get(const std::filesystem::path& file);
  /// The size of the text of the files held parsed now.
  std::uintmax_t HeldText() const { return held; }

 private:
  struct Entry {
    std::uint64_t loads = 0;
    std::uint64_t lastUse = 0;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::optional<SceneFile> parsed;
  };
  void Drop(Entry& entry);
  void KeepWithinLimit();

  std::map<std::filesystem::path, Entry> entries;  // also counts the loads of files let go
  std::uintmax_t limit;
  std::uintmax_t held = 0;
  std::uint64_t uses = 0;
};

}  // namespace Engine
