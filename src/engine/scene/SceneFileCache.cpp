/*
 * Hands back the parsed copy of a file while its size and change time still match, and otherwise
 * reads it again, then lets go of entries until the held text fits the limit.
 */
#include "engine/scene/SceneFileCache.h"

#include <system_error>

namespace Engine {

SceneFile SceneFileCache::Get(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  const std::filesystem::file_time_type changed =
      error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(file, error);
  Entry& entry = entries[file];
  ++entry.loads;
  entry.lastUse = ++uses;
  if (entry.parsed && !error && entry.size == size && entry.changed == changed)
    return *entry.parsed;
  // Dropped before the read, so a throw from `Read` leaves neither the old copy nor its size in
  // `held`.
  Drop(entry);
  SceneFile parsed = SceneFile::Read(file);
  if (error || size > limit) return parsed;
  entry.parsed = parsed;
  entry.size = size;
  entry.changed = changed;
  held += size;
  // May let go of this very entry; the local copy is still returned.
  KeepWithinLimit();
  return parsed;
}

void SceneFileCache::Drop(Entry& entry) {
  if (!entry.parsed) return;
  entry.parsed.reset();
  held -= entry.size;
}

void SceneFileCache::KeepWithinLimit() {
  while (held > limit) {
    Entry* least = nullptr;
    for (auto& [path, entry] : entries)
      if (entry.parsed && (!least || entry.loads < least->loads ||
                           (entry.loads == least->loads && entry.lastUse < least->lastUse)))
        least = &entry;
    if (!least) return;
    Drop(*least);
  }
}

}  // namespace Engine
