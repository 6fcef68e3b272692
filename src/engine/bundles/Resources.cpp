/*
 * Finds resources by path in a folder on disk and in loaded bundles, and reads them as bytes or
 * text. ReadBytes and ReadText both look the path up through Locate, and Read turns the location
 * it gives into data. Bundles enter through AddBundle, called directly or by a BundleLoad when its
 * finished work is polled, and their order in the list decides which one answers first. Loads are
 * held weakly, so the caller keeps them alive.
 */
#include "engine/bundles/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/SafePath.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Whether `name` is `path` itself or `path` with one of `extensions` (any, when empty).
bool Matches(std::string_view name, std::string_view path,
             const std::vector<std::string>& extensions) {
  if (name == path) return true;
  if (name.size() <= path.size() || name.substr(0, path.size()) != path) return false;
  std::string_view rest = name.substr(path.size());
  // For the path "ui/frame", the name "ui/frame.png" leaves ".png" and passes, while
  // "ui/frame2.png" leaves "2.png" and "ui/frame.d/a.png" leaves ".d/a.png", and both are turned
  // down here.
  if (rest.front() != '.' || rest.find('/') != std::string_view::npos) return false;
  if (extensions.empty()) return rest.size() > 1;
  return std::find(extensions.begin(), extensions.end(), rest) != extensions.end();
}

}  // namespace

Resources::Resources(fs::path folder) : folder(std::move(folder)) {}
Resources::~Resources() {
  // A load can outlive its resources. With the owner cleared, its next poll ends in an error
  // instead of calling AddBundle on a destroyed object.
  for (const std::weak_ptr<BundleLoad>& load : loads)
    if (std::shared_ptr<BundleLoad> running = load.lock()) running->owner = nullptr;
}

std::shared_ptr<BundleLoad> Resources::LoadBundleAsync(const fs::path& path) {
  std::erase_if(loads, [](const std::weak_ptr<BundleLoad>& load) { return load.expired(); });
  std::shared_ptr<BundleLoad> load(new BundleLoad(this, path));
  loads.push_back(load);
  return load;
}

bool Resources::WaitForLoads(std::int64_t timeoutMilliseconds) {
  // One deadline covers all the loads: with 100 ms and three loads the wait is about 100 ms at
  // most, not 300. Waiting adds no bundle; polling each load does.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  for (const std::weak_ptr<BundleLoad>& load : loads)
    if (std::shared_ptr<BundleLoad> running = load.lock();
        running && !running->WaitForWorker(deadline))
      return false;
  return true;
}

const std::vector<std::string>& Resources::TextExtensions() {
  static const std::vector<std::string> extensions = {".txt",  ".json", ".xml",  ".csv",
                                                      ".yaml", ".yml",  ".html", ".bytes"};
  return extensions;
}

Status Resources::AddBundle(std::unique_ptr<Bundle> bundle) {
  if (!bundle) return Status::Failure("No bundle was given to load");
  if (FindBundle(bundle->Name()))
    return Status::Failure("The bundle " + bundle->Name() + " is already loaded");
  bundles.push_back(std::move(bundle));
  return {};
}

bool Resources::UnloadBundle(std::string_view name) {
  auto found = std::find_if(bundles.begin(), bundles.end(),
                            [&](const auto& bundle) { return bundle->Name() == name; });
  if (found == bundles.end()) return false;
  // This destroys the bundle, so pointers to it from FindBundle, Locate or a BundleLoad must not
  // be used afterwards. The order of the others is kept.
  bundles.erase(found);
  return true;
}

const Bundle* Resources::FindBundle(std::string_view name) const {
  for (const auto& bundle : bundles)
    if (bundle->Name() == name) return bundle.get();
  return nullptr;
}

std::vector<std::string> Resources::BundleNames() const {
  std::vector<std::string> names;
  for (const auto& bundle : bundles) names.push_back(bundle->Name());
  return names;
}

std::optional<std::string> Resources::LocateInFolder(
    std::string_view path, const std::vector<std::string>& extensions) const {
  if (folder.empty()) return std::nullopt;
  Result<fs::path> full = PathInside(folder, path);
  if (!full) return std::nullopt;
  std::error_code error;
  if (fs::is_regular_file(*full, error)) return std::string(path);
  std::string stem = full->filename().string();
  if (stem.empty()) return std::nullopt;
  std::vector<std::string> found;
  // A parent folder that cannot be opened sets `error` and leaves the loop empty, so it ends as
  // not found rather than as an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(full->parent_path(), error)) {
    std::string candidate = entry.path().filename().string();
    if (entry.is_regular_file(error) && candidate != stem && Matches(candidate, stem, extensions))
      found.push_back(candidate);
  }
  if (found.empty()) return std::nullopt;
  // The folder part stays as the caller wrote it: "ui/frame" has 8 characters and its stem 5, so
  // the prefix is "ui/".
  std::string prefix(path.substr(0, path.size() - stem.size()));
  return prefix + *std::min_element(found.begin(), found.end());
}

std::optional<ResourceLocation> Resources::Locate(
    std::string_view path, const std::vector<std::string>& extensions) const {
  if (path.empty()) return std::nullopt;
  if (std::optional<std::string> inFolder = LocateInFolder(path, extensions))
    return ResourceLocation{nullptr, *inFolder};
  for (const auto& bundle : bundles) {
    // The smallest matching name wins, whatever order the entries come in. The first bundle with a
    // match ends the search, even if a later one holds a smaller name.
    const std::string* best = nullptr;
    for (const std::string& entry : bundle->Entries())
      if (Matches(entry, path, extensions) && (!best || entry < *best)) best = &entry;
    if (best) return ResourceLocation{bundle.get(), *best};
  }
  return std::nullopt;
}

Result<Bytes> Resources::Read(const ResourceLocation& location) const {
  if (location.bundle) return location.bundle->Read(location.name);
  // The path is checked against the folder again here, since a location can also be filled in by a
  // caller.
  Result<fs::path> full = PathInside(folder, location.name);
  if (!full) return full.GetStatus();
  return ReadBinaryFile(*full);
}

Result<Bytes> Resources::ReadBytes(std::string_view path) const {
  std::optional<ResourceLocation> location = Locate(path);
  if (!location)
    return Status::Failure("No resource " + std::string(path) + " was found", IoFault::NotFound);
  return Read(*location);
}

Result<std::string> Resources::ReadText(std::string_view path) const {
  std::optional<ResourceLocation> location = Locate(path, TextExtensions());
  // Other extensions are accepted only when neither the folder nor a bundle has a text match, so
  // "notes.txt" in a bundle beats "notes.png" in the folder.
  if (!location) location = Locate(path);
  if (!location)
    return Status::Failure("No text resource " + std::string(path) + " was found",
                           IoFault::NotFound);
  Result<Bytes> bytes = Read(*location);
  if (!bytes) return bytes.GetStatus();
  return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace Engine
