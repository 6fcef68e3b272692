/*
 * Keeps a map of text settings in memory and mirrors it to one JSON file. The constructor fills
 * the map, reads are served from memory, and each Set writes the whole map back. A file that fails
 * to read or parse goes through SetAside, which decides whether later saves may use the path.
 */
#include "desktop/LocalFile.h"

#include <fmt/format.h>

#include "base/DateTime.h"

#include "engine/platform/TextFile.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

namespace Desktop {

// An empty path gives a store that lives in memory only: nothing is read here and Save returns at
// once.
LocalFile::LocalFile(std::filesystem::path given) : path(std::move(given)) {
  if (path.empty()) return;
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as present
  // and goes on to the read instead of passing for a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return;
  auto text = Engine::ReadTextFile(path);
  if (!text) {
    SetAside(text.Error());
    return;
  }
  std::shared_ptr<Tarvello::PropertyTree> tree;
  try {
    tree = Tarvello::Json::GetPropertyTreeFromJson(*text);
  } catch (const std::exception& failure) {
    SetAside(failure.what());
    return;
  }
  if (!tree) {
    SetAside("it is not JSON");
    return;
  }
  tree->Properties().ForEach(
      [this](const std::string& key, const auto& leaf) { values[key] = leaf->Value(); });
}

void LocalFile::SetAside(const std::string& reason) {
  // Kept whole under a name of its own, so nothing is lost and the next write starts afresh.
  const std::string stamp = Base::DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
  std::filesystem::path aside = path.string() + ".damaged-" + stamp;
  std::error_code error;
  // Rename would replace an existing file, so a free name is sought first: if "x.damaged-STAMP" is
  // taken, "x.damaged-STAMP-2" is tried, then "-3".
  for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++copy)
    aside = path.string() + ".damaged-" + stamp + "-" + std::to_string(copy);
  std::filesystem::rename(path, aside, error);
  if (error) {
    // Left where it is, and never written over, so that the player can still mend it.
    writable = false;
    Tarvello::Log::Error(fmt::format(
        "{} could not be read ({}) nor moved aside ({}); the game goes on without it and leaves "
        "it as it is",
        path.string(), reason, error.message()));
    return;
  }
  Tarvello::Log::Error(
      fmt::format("{} could not be read ({}); it was moved to {} and the game starts without it",
                  path.string(), reason, aside.string()));
}

// A missing key and a stored empty text give the same answer; Has tells them apart.
std::string LocalFile::Get(const std::string& key) const {
  auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

// Memory changes first, so the new value holds for the run even when the write is skipped or
// fails.
void LocalFile::Set(const std::string& key, const std::string& value) {
  values[key] = value;
  Save();
}

void LocalFile::Save() const {
  if (path.empty() || !writable) return;
  Tarvello::PropertyTree tree;
  for (const auto& [key, value] : values) tree.AddProperty(key, value);
  if (auto written = Engine::WriteTextFile(path, Tarvello::Json::GetJsonFromPropertyTree(tree));
      !written)
    Tarvello::Log::Error("Desktop :: LocalFile " + written.Error());
}

}  // namespace Desktop
