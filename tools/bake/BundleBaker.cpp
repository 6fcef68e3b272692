/*
 * Turns a YAML manifest of bundles into zip archives below the output folder and a JSON
 * description of them for the game's configuration. ReadBundleManifest checks the manifest and
 * yields the specs that the other functions take. For each spec BakeBundles collects a map of
 * archive entries to source files, reduces it to a stamp text and writes the zip only when that
 * text differs from the stored one or a file is gone. The scenes, atlases and figures must already
 * be baked, since missing input throws BundleSourceError. BundleResources reads no files, so its
 * paths agree with the archives only through the shared folder and extension constants.
 */
#include "bake/BundleBaker.h"

#include <yaml-cpp/yaml.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace Bake {

namespace {

constexpr const char* BundleFolder = "bundles";
constexpr const char* BundleExtension = ".zip";
/// The variant every game bundle lists.
constexpr const char* Variant = "android";

std::string Where(const fs::path& file, const YAML::Node& node) {
  return file.generic_string() + ":" + std::to_string(node.Mark().line + 1);
}

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw BundleSourceError(where + ": " + why);
}

/// Letters, digits, "_", "-" and "." between "/"-separated parts, none of them "." or "..":
/// a name that stays inside the folder it is looked up in.
bool IsPlainName(const std::string& name, bool slashes) {
  if (name.empty()) return false;
  std::stringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
    // Where slashes are forbidden, a part shorter than the whole name shows that one was cut off:
    // "a/b" gives "a", 1 character against 3.
    if (!slashes && part.size() != name.size()) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
        return false;
  }
  // getline yields no empty last part for "a/", so a trailing slash passes the loop and has to be
  // caught here.
  return name.back() != '/';
}

// Fails at the first bad item, with that item's own line. An empty list is accepted, but a key
// without a value is not a sequence and fails. Repeated names are kept; they later fall together
// on one key in Entries.
std::vector<std::string> ReadNames(const fs::path& file, const YAML::Node& node, bool slashes) {
  if (!node.IsSequence()) Fail(Where(file, node), "expected a list of names");
  std::vector<std::string> names;
  for (const YAML::Node& item : node) {
    if (!item.IsScalar() || !IsPlainName(item.Scalar(), slashes))
      Fail(Where(file, item), "not a plain name");
    names.push_back(item.Scalar());
  }
  return names;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::stringstream buffer;
  buffer << stream.rdbuf();
  return buffer.str();
}

/// A bundle's entries: entry name to the file it is made from.
using Entries = std::map<std::string, fs::path>;

void AddFile(Entries& entries, const BundleSpec& bundle, std::string entry, const fs::path& file,
             const std::string& what) {
  if (!fs::is_regular_file(file))
    throw BundleSourceError(bundle.at + ": bundle " + bundle.name + ": " + what + " has no file " +
                            file.generic_string());
  entries[std::move(entry)] = file;
}

// Throws on the first named scene, atlas, figure or sound that can't be found, before the bundle's
// old archive is touched. Being a map, the result is sorted by entry name, so the order of names
// in the manifest affects neither the stamp nor the archive.
Entries Collect(const BundleSpec& bundle, const fs::path& content, const fs::path& output) {
  Entries entries;
  for (const std::string& scene : bundle.scenes)
    AddFile(entries, bundle, "scenes/" + scene + ".scene.json", output / BundledScenePath(scene),
            "scene " + scene);
  for (const std::string& atlas : bundle.atlases) {
    // An atlas is baked as pages: "city_sf-0.json" with its picture "city_sf-0.png", and so on.
    bool found = false;
    // directory_iterator throws on a missing folder; with this test the bundle gets the "no baked
    // atlas" message instead.
    if (fs::is_directory(output / "atlases"))
      for (const auto& file : fs::directory_iterator(output / "atlases")) {
        const std::string name = file.path().filename().string();
        const std::string extension = file.path().extension().string();
        if ((extension != ".json" && extension != ".png") || !name.starts_with(atlas + "-"))
          continue;
        // What follows the atlas name and "-" must be digits only. For atlas "city", "city-0.png"
        // leaves "0" and is taken, while "city-sf-0.png" leaves "sf-0" and belongs to another
        // atlas.
        const std::string page = file.path().stem().string().substr(atlas.size() + 1);
        if (page.empty() || !std::ranges::all_of(page, [](char c) {
              return std::isdigit(static_cast<unsigned char>(c));
            }))
          continue;
        entries["atlases/" + name] = file.path();
        found = true;
      }
    if (!found)
      throw BundleSourceError(bundle.at + ": bundle " + bundle.name + ": no baked atlas " + atlas);
  }
  for (const std::string& figure : bundle.figures) {
    const fs::path folder = output / "figures" / figure;
    if (!fs::is_directory(folder))
      throw BundleSourceError(bundle.at + ": bundle " + bundle.name + ": no baked figure " +
                              figure);
    // Stamp files are the bake's own bookkeeping and stay out of the archive. Subfolders survive
    // only as parts of the entry names.
    for (const auto& file : fs::recursive_directory_iterator(folder))
      if (file.is_regular_file() && file.path().extension() != ".stamp")
        entries["figures/" + figure + "/" + fs::relative(file.path(), folder).generic_string()] =
            file.path();
  }
  for (const std::string& sound : bundle.sounds)
    AddFile(entries, bundle, "assets/sounds/" + sound + ".ogg",
            content / "sound" / "ogg" / (sound + ".ogg"), "sound " + sound);
  return entries;
}

// Describes the inputs by path, size and modification time without reading their contents. The
// version is part of it, so raising the version alone also rewrites the archive.
std::string Stamp(const BundleSpec& bundle, const Entries& entries) {
  std::ostringstream stamp;
  stamp << "bundle " << bundle.name << " version " << bundle.version << '\n';
  for (const auto& [entry, file] : entries)
    stamp << entry << ' ' << file.generic_string() << ' ' << fs::file_size(file) << ' '
          << fs::last_write_time(file).time_since_epoch().count() << '\n';
  return stamp.str();
}

// Builds the archive under a ".part" name and renames it at the end, so a failure midway leaves
// the previous archive in place.
void WriteZip(const BundleSpec& bundle, const Entries& entries, const fs::path& target) {
  const fs::path temporary = fs::path(target).concat(".part");
  // A leftover from an interrupted bake would make ZIP_EXCL refuse to create the file.
  fs::remove(temporary);
  int error = 0;
  zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!archive)
    throw BundleSourceError("bundle " + bundle.name + ": cannot create " + temporary.string());
  // Always throws, so the code after a call to it runs only on success. Discarding closes the
  // archive without writing it.
  auto abandon = [&](const std::string& why) {
    zip_discard(archive);
    fs::remove(temporary);
    throw BundleSourceError("bundle " + bundle.name + ": " + why);
  };
  // The archive's comment names the bundle, whatever its file is called.
  if (zip_set_archive_comment(archive, bundle.name.c_str(),
                              static_cast<zip_uint16_t>(bundle.name.size())) != 0)
    abandon("cannot name the archive");
  std::vector<std::string> held;  // the bytes stay alive until the archive is written
  // libzip keeps the pointers it is given. Without the reserve, growing the vector would move the
  // strings, and short ones hold their bytes inside themselves, so those pointers would dangle.
  held.reserve(entries.size());
  for (const auto& [entry, file] : entries) {
    held.push_back(ReadFile(file));
    zip_source_t* source = zip_source_buffer(archive, held.back().data(), held.back().size(), 0);
    if (!source || zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive owns a source only once it has been added; after a failed add it is still ours
      // to free.
      if (source) zip_source_free(source);
      abandon("cannot add " + entry);
    }
  }
  // The entries are compressed and written here, so `held` must live until now. On failure the
  // archive stays open and owns the error text, which is why the text is copied before abandon
  // discards it.
  if (zip_close(archive) != 0) {
    const std::string why = zip_strerror(archive);
    abandon("cannot write " + target.string() + ": " + why);
  }
  fs::rename(temporary, target);
}

}  // namespace

std::vector<BundleSpec> ReadBundleManifest(const fs::path& file) {
  if (!fs::exists(file)) return {};
  YAML::Node root;
  try {
    root = YAML::LoadFile(file.string());
  } catch (const YAML::Exception& error) {
    throw BundleSourceError(file.generic_string() + ":" + std::to_string(error.mark.line + 1) +
                            ": " + error.msg);
  }
  std::vector<BundleSpec> bundles;
  // A file that is empty or holds only comments parses as null and means no bundles.
  if (root.IsNull()) return bundles;
  if (!root.IsMap()) Fail(Where(file, root), "expected bundles by name");
  for (const auto& item : root) {
    BundleSpec bundle;
    bundle.name = item.first.Scalar();
    bundle.at = Where(file, item.first);
    // IsPlainName lets dots through, so they are refused separately for bundle names.
    if (!IsPlainName(bundle.name, false) || bundle.name.find('.') != std::string::npos)
      Fail(bundle.at, "\"" + bundle.name + "\" is not a bundle name");
    if (std::ranges::any_of(bundles, [&](const auto& other) { return other.name == bundle.name; }))
      Fail(bundle.at, "bundle " + bundle.name + " is given twice");
    const YAML::Node& body = item.second;
    if (!body.IsMap()) Fail(Where(file, body), "expected the bundle's contents");
    for (const auto& member : body) {
      const std::string key = member.first.Scalar();
      if (key == "version") {
        // Read into a wider type so that 0, negative numbers and those above 4294967295 are
        // rejected with a message, which makes the later cast lossless.
        long long version = 0;
        if (!YAML::convert<long long>::decode(member.second, version) || version < 1 ||
            version > UINT32_MAX)
          Fail(Where(file, member.second), "the version is a whole number from 1");
        bundle.version = static_cast<std::uint32_t>(version);
      } else if (key == "scenes") {
        bundle.scenes = ReadNames(file, member.second, true);
      } else if (key == "atlases") {
        bundle.atlases = ReadNames(file, member.second, false);
      } else if (key == "figures") {
        bundle.figures = ReadNames(file, member.second, false);
      } else if (key == "sounds") {
        bundle.sounds = ReadNames(file, member.second, false);
      } else {
        // A misspelt key such as "sound" stops the bake instead of silently leaving its files out.
        Fail(Where(file, member.first), "unknown member \"" + key + "\"");
      }
    }
    bundles.push_back(std::move(bundle));
  }
  return bundles;
}

std::set<std::string> BundledScenes(const std::vector<BundleSpec>& bundles) {
  std::set<std::string> scenes;
  for (const BundleSpec& bundle : bundles)
    scenes.insert(bundle.scenes.begin(), bundle.scenes.end());
  return scenes;
}

fs::path BundledScenePath(const std::string& sceneName) {
  return fs::path("bundled") / "scenes" / (sceneName + ".scene.json");
}

// A bundle that fails ends the run: those before it are already written, and the removal of
// dropped bundles isn't reached.
int BakeBundles(const std::vector<BundleSpec>& bundles, const fs::path& content,
                const fs::path& output) {
  const fs::path folder = output / BundleFolder;
  fs::create_directories(folder);
  int written = 0;
  std::set<std::string> names;
  for (const BundleSpec& bundle : bundles) {
    names.insert(bundle.name + BundleExtension);
    const Entries entries = Collect(bundle, content, output);
    const fs::path target = folder / (bundle.name + BundleExtension);
    const fs::path stampFile = folder / (bundle.name + ".stamp");
    const std::string stamp = Stamp(bundle, entries);
    // Unchanged needs the archive, its stamp and equal text, so deleting either file forces a
    // rewrite.
    if (fs::exists(target) && fs::exists(stampFile) && ReadFile(stampFile) == stamp) continue;
    // The old stamp goes first and the new one comes only after the archive is complete. If
    // WriteZip throws, no stamp is left and the next bake tries again.
    fs::remove(stampFile);
    WriteZip(bundle, entries, target);
    std::ofstream(stampFile) << stamp;
    ++written;
  }
  // A bundle dropped from the manifest is no longer shipped.
  for (const auto& file : fs::directory_iterator(folder)) {
    const fs::path path = file.path();
    // `names` also holds the bundles skipped as unchanged; otherwise their archives would be
    // deleted here.
    if (path.extension() == BundleExtension && !names.contains(path.filename().string())) {
      fs::remove(path);
      fs::remove(fs::path(path).replace_extension(".stamp"));
    }
  }
  return written;
}

ConfigAddition BundleResources(const std::vector<BundleSpec>& bundles, const std::string& origin) {
  nlohmann::json resources = nlohmann::json::array();
  for (const BundleSpec& bundle : bundles) {
    // Must give the place BakeBundles writes to, relative to the output folder: bundle "city"
    // becomes "bundles/city.zip".
    const std::string path = std::string(BundleFolder) + "/" + bundle.name + BundleExtension;
    // The required version and the shipped one come from the same field, so they're always equal.
    nlohmann::json variant = {{"identifier", Variant},
                              {"resourceName", bundle.name},
                              {"requiredVersion", bundle.version},
                              {"serverRelativePath", path},
                              {"streamingAssetsPath", path},
                              {"versionInStreamingAssets", bundle.version}};
    resources.push_back({{"identifier", bundle.name}, {"variants", {variant}}});
  }
  return {"CoreAssets", "resources", resources.dump(), origin};
}

}  // namespace Bake
