// simmerak-bake: turns the readable sources under content/ into the files the game loads.
// Incremental: a group whose sources have not changed since the last bake is left as it is.

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "bake/AtlasBuilder.h"
#include "bake/SvgSprite.h"

namespace fs = std::filesystem;

namespace {

/// Sprites are baked one atlas per art folder: "ui", "icons", "kitchen/sf_r1" ...
std::map<std::string, std::vector<fs::path>> ArtGroups(const fs::path& art) {
  std::map<std::string, std::vector<fs::path>> groups;
  if (!fs::exists(art)) return groups;
  for (const auto& entry : fs::recursive_directory_iterator(art)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    const fs::path folder = fs::relative(entry.path().parent_path(), art);
    groups[folder == "." ? std::string("art") : folder.generic_string()].push_back(entry.path());
  }
  for (auto& [name, files] : groups) std::sort(files.begin(), files.end());
  return groups;
}

/// What the last bake of a group was made from; a change in any source rebakes the group.
std::string Stamp(const std::vector<fs::path>& files, float scale) {
  std::ostringstream stamp;
  stamp << "scale " << scale << '\n';
  for (const fs::path& file : files)
    stamp << file.generic_string() << ' ' << fs::file_size(file) << ' '
          << fs::last_write_time(file).time_since_epoch().count() << '\n';
  return stamp.str();
}

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream buffer;
  buffer << stream.rdbuf();
  return buffer.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bakes the game's content sources into loadable resources."};
  fs::path content = "content";
  fs::path output = "build/content";
  float scale = 1440.0f / 1080.0f;
  app.add_option("--content", content, "the content source folder")->check(CLI::ExistingDirectory);
  app.add_option("--out", output, "the folder to bake into");
  app.add_option("--scale", scale, "device pixels per reference pixel")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  try {
    int baked = 0, current = 0, sprites = 0;
    const fs::path atlases = output / "atlases";
    for (const auto& [group, files] : ArtGroups(content / "art")) {
      std::string name = group;
      std::replace(name.begin(), name.end(), '/', '_');
      const fs::path stampFile = atlases / (name + ".stamp");
      const std::string stamp = Stamp(files, scale);
      if (fs::exists(stampFile) && ReadFile(stampFile) == stamp) {
        ++current;
        continue;
      }
      Bake::AtlasBuilder builder(scale);
      for (const fs::path& file : files) {
        std::string id = fs::relative(file, content / "art").replace_extension().generic_string();
        Bake::SvgSprite sprite = Bake::ReadSvgSprite(file, std::move(id));
        Bake::Pixels pixels = Bake::RasteriseSvg(sprite, scale);
        builder.Add(std::move(sprite), std::move(pixels));
        ++sprites;
      }
      builder.Write(atlases, name);
      std::ofstream(stampFile) << stamp;
      ++baked;
    }
    std::cout << "baked " << baked << " atlases (" << sprites << " sprites), " << current
              << " up to date\n";
  } catch (const std::exception& error) {
    std::cerr << "simmerak-bake: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
