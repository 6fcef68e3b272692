// simmerak-bake: turns the readable sources under content/ into the files the game loads.
// Incremental: a group whose sources have not changed since the last bake is left as it is.

#include <CLI/CLI.hpp>
#include <algorithm>

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "bake/AtlasBuilder.h"
#include "bake/BundleBaker.h"
#include "bake/ConfigBaker.h"
#include "bake/FigureBaker.h"
#include "bake/KitchenBaker.h"
#include "bake/SceneBaker.h"
#include "bake/SvgSprite.h"
#include "bake/TableBaker.h"
#include "bake/TextBaker.h"
#include "bake/UpgradesBaker.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace fs = std::filesystem;

namespace {

/// Sprites are baked one atlas per art folder: "ui", "icons", "kitchen/sf_r1" ... The sub-folders
/// of a figure (a folder with a rig) make one atlas a skin, as `Bake::FigureArtGroups` says.
std::map<std::string, std::vector<Bake::ArtFile>> ArtGroups(const fs::path& art) {
  std::map<std::string, std::vector<Bake::ArtFile>> groups;
  if (!fs::exists(art)) return groups;
  std::vector<fs::path> figures;
  for (const auto& entry : fs::recursive_directory_iterator(art))
    if (entry.is_regular_file() && entry.path().filename() == "rig.yaml")
      figures.push_back(entry.path().parent_path());
  const auto inFigure = [&figures](const fs::path& folder) {
    return std::ranges::any_of(figures, [&folder](const fs::path& figure) {
      const auto [end, rest] =
          std::mismatch(figure.begin(), figure.end(), folder.begin(), folder.end());
      return end == figure.end() && rest != folder.end();
    });
  };
  for (const auto& entry : fs::recursive_directory_iterator(art)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    if (inFigure(entry.path().parent_path())) continue;
    const fs::path folder = fs::relative(entry.path().parent_path(), art);
    groups[folder == "." ? std::string("art") : folder.generic_string()].push_back(
        {entry.path(), fs::relative(entry.path(), art).replace_extension().generic_string()});
  }
  for (const fs::path& figure : figures) groups.merge(Bake::FigureArtGroups(art, figure));
  for (auto& [name, files] : groups)
    std::ranges::sort(files, {}, [](const Bake::ArtFile& file) { return file.file; });
  return groups;
}

/// What the last bake of a group was made from; a change in any source rebakes the group.
std::string Stamp(const std::vector<fs::path>& files, float scale, float pixelsPerUnit = 0) {
  std::ostringstream stamp;
  stamp << "scale " << scale << " pixelsPerUnit " << pixelsPerUnit << " packing "
        << Bake::AtlasBuilder::PackingVersion << '\n';
  for (const fs::path& file : files)
    stamp << file.generic_string() << ' ' << fs::file_size(file) << ' '
          << fs::last_write_time(file).time_since_epoch().count() << '\n';
  return stamp.str();
}

/// The same for an atlas's sprites, with the ids they are baked under.
std::string Stamp(const std::vector<Bake::ArtFile>& files, float scale, float pixelsPerUnit) {
  std::vector<fs::path> sources;
  std::string ids;
  for (const auto& [file, id] : files) {
    sources.push_back(file);
    ids += "id " + id + '\n';
  }
  return Stamp(sources, scale, pixelsPerUnit) + ids;
}

/// The bake program itself: scenes made by an older baker are made again by a newer one.
std::string BakerStamp() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error || !fs::exists(self)) return "baker unknown\n";
  return "baker " + std::to_string(fs::file_size(self)) + ' ' +
         std::to_string(fs::last_write_time(self).time_since_epoch().count()) + '\n';
}

/// Where the sprites of the atlas `name` lie on its pages, by id.
std::map<std::string, Bake::AtlasBuilder::Placement> Placements(const fs::path& atlases,
                                                                const std::string& name) {
  std::map<std::string, Bake::AtlasBuilder::Placement> placements;
  if (!fs::exists(atlases)) return placements;
  for (const auto& entry : fs::directory_iterator(atlases)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || !stem.starts_with(name + "-")) continue;
    std::ifstream stream(entry.path());
    const auto description = nlohmann::json::parse(stream, nullptr, false);
    if (!description.is_object() || !description.contains("sprites") ||
        !description.contains("texture"))
      continue;
    const fs::path image = atlases / description["texture"].get<std::string>();
    const Engine::ImageSize size =
        Engine::ReadImageSize(Engine::ReadImageFile(image, image.string()), image.string());
    for (const auto& [id, sprite] : description["sprites"].items())
      placements[id] = {sprite.value("x", 0), sprite.value("y", 0), size.width, size.height};
  }
  return placements;
}

/// The pages an atlas was baked as before ("city_sf-0.png", "city_sf-0.json" ...), so that a
/// bake into fewer pages leaves none behind for the bundles to take.
void RemovePages(const fs::path& atlases, const std::string& name) {
  if (!fs::exists(atlases)) return;
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(atlases)) {
    const std::string stem = entry.path().stem().string();
    const std::string extension = entry.path().extension().string();
    if ((extension != ".png" && extension != ".json") || !stem.starts_with(name + "-")) continue;
    const std::string page = stem.substr(name.size() + 1);
    if (!page.empty() && std::ranges::all_of(page, [](char c) { return c >= '0' && c <= '9'; }))
      pages.push_back(entry.path());
  }
  for (const fs::path& page : pages) fs::remove(page);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream buffer;
  buffer << stream.rdbuf();
  return buffer.str();
}

/// Writes `text` to `file` unless the file already holds exactly that: a scene baked again the
/// same keeps its time of change, so the bundles stamped with it stay current.
void WriteIfChanged(const fs::path& file, const std::string& text) {
  if (fs::exists(file) && ReadFile(file) == text) return;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

/// Removes the files below `folder` that are not among `kept`.
void RemoveAllBut(const fs::path& folder, const std::set<fs::path>& kept) {
  if (!fs::exists(folder)) return;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !kept.contains(entry.path().lexically_normal()))
      stale.push_back(entry.path());
  for (const fs::path& file : stale) fs::remove(file);
}

std::vector<fs::path> SceneSources(const fs::path& scenes) {
  std::vector<fs::path> files;
  if (!fs::exists(scenes)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(scenes))
    if (entry.is_regular_file() && entry.path().extension() == ".yaml")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

/// Every scene is baked again when any scene source, template or atlas changes: a template or a
/// sprite may be used anywhere.
/// A scene that a bundle holds is baked below "bundled/", where only the bundle step looks.
void BakeScenes(const fs::path& content, const fs::path& output, const fs::path& atlases,
                const std::set<std::string>& textKeys, const std::set<std::string>& bundled) {
  const fs::path scenes = content / "scenes";
  const fs::path baked = output / "scenes";
  const std::vector<fs::path> files = SceneSources(scenes);
  std::vector<fs::path> sources = files;
  const std::vector<fs::path> kitchens = Bake::KitchenLayouts(content / "kitchens");
  sources.insert(sources.end(), kitchens.begin(), kitchens.end());
  const std::vector<fs::path> upgrades = Bake::UpgradesFiles(content / "upgrades");
  sources.insert(sources.end(), upgrades.begin(), upgrades.end());
  // A kitchen scene follows its restaurant's device records as well as its layout.
  if (!kitchens.empty())
    for (const auto& entry : fs::recursive_directory_iterator(content / "config"))
      if (entry.is_regular_file()) sources.push_back(entry.path());
  std::string stamp = Stamp(sources, 0) + BakerStamp();
  // A label's key is checked against the texts, so a change in them checks the scenes again.
  for (const std::string& key : textKeys) stamp += "key " + key + "\n";
  for (const std::string& scene : bundled) stamp += "bundled " + scene + "\n";
  if (fs::exists(atlases))
    for (const auto& entry : fs::directory_iterator(atlases))
      if (entry.path().extension() == ".stamp") stamp += ReadFile(entry.path());
  const fs::path stampFile = output / "scenes.stamp";
  if (fs::exists(stampFile) && ReadFile(stampFile) == stamp && fs::exists(baked)) {
    std::cout << "scenes up to date\n";
    return;
  }
  fs::remove(stampFile);
  std::set<fs::path> written;
  auto write = [&written](const fs::path& file, const std::string& text) {
    WriteIfChanged(file, text);
    written.insert(file.lexically_normal());
  };
  Bake::SceneChecker checker(atlases);
  checker.SetTextKeys(textKeys);
  fs::path contentName = content.lexically_normal();
  if (contentName.filename().empty()) contentName = contentName.parent_path();
  const std::string scenesDisplay = (contentName.filename() / "scenes").generic_string();
  int count = 0;
  for (const fs::path& file : files) {
    if (Bake::IsTemplate(file)) continue;
    const fs::path relative = fs::relative(file, scenes);
    const std::string name = fs::path(relative).replace_extension().generic_string();
    const std::string json = Bake::ExpandScene(file, scenes, scenesDisplay, name);
    checker.Check(json, (fs::path(scenesDisplay) / relative).generic_string());
    const fs::path target = bundled.contains(name) ? output / Bake::BundledScenePath(name)
                                                   : baked / (name + ".scene.json");
    write(target, json);
    ++count;
  }
  const std::map<std::string, Bake::SpriteBox> boxes = Bake::ReadSpriteBoxes(atlases);
  for (const fs::path& layout : kitchens) {
    const std::string display =
        (contentName.filename() / fs::relative(layout, content)).generic_string();
    const Bake::KitchenScene kitchen =
        Bake::BuildKitchenScene(layout, display, content / "config", boxes);
    const fs::path source = output / "kitchens" / (kitchen.name + ".yaml");
    write(source, kitchen.source);
    const std::string json = Bake::ExpandScene(source, scenes, scenesDisplay, kitchen.name);
    checker.Check(json, display);
    const fs::path target = bundled.contains(kitchen.name)
                                ? output / Bake::BundledScenePath(kitchen.name)
                                : baked / (kitchen.name + ".scene.json");
    write(target, json);
    ++count;
  }
  for (const fs::path& file : upgrades) {
    const std::string display =
        (contentName.filename() / fs::relative(file, content)).generic_string();
    const Bake::UpgradesScene screen =
        Bake::BuildUpgradesScene(file, display, content / "kitchens", content / "config", boxes);
    const fs::path source = output / "upgrades" / (screen.name + ".yaml");
    write(source, screen.source);
    const std::string json = Bake::ExpandScene(source, scenes, scenesDisplay, screen.name);
    checker.Check(json, display);
    const fs::path target = bundled.contains(screen.name)
                                ? output / Bake::BundledScenePath(screen.name)
                                : baked / (screen.name + ".scene.json");
    write(target, json);
    ++count;
  }
  // What an earlier bake made and this one did not (a scene gone, or moved into a bundle) goes.
  RemoveAllBut(baked, written);
  for (const std::string& scene : bundled)
    if (const fs::path file = output / Bake::BundledScenePath(scene);
        !written.contains(file.lexically_normal()))
      fs::remove(file);
  std::ofstream(stampFile) << stamp;
  std::cout << "baked " << count << " scenes\n";
}

/// The rendered sounds are committed as Ogg files; the game reads them from the baked folder.
void CopySounds(const fs::path& content, const fs::path& output) {
  const fs::path sounds = content / "sound" / "ogg";
  if (!fs::exists(sounds)) return;
  fs::create_directories(output / "sounds");
  int copied = 0;
  for (const auto& entry : fs::directory_iterator(sounds)) {
    if (entry.path().extension() != ".ogg") continue;
    if (fs::copy_file(entry.path(), output / "sounds" / entry.path().filename(),
                      fs::copy_options::update_existing))
      ++copied;
  }
  std::cout << "copied " << copied << " sounds\n";
}

/// Fonts are only asked which glyphs they have, so their glyph pages need no pictures.
class NoTextures : public Engine::TextureStore {
 public:
  Engine::Texture CreateTexture(int, int, std::span<const std::uint8_t>, bool) override {
    return Engine::Texture{++next};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}

 private:
  std::uint32_t next = 0;
};

/// The translations of `text/`, for the "localization" node of the configuration document.
std::vector<Bake::ConfigAddition> BakeTranslations(const fs::path& content) {
  const fs::path folder = content / "text";
  if (!fs::is_directory(folder)) return {};
  NoTextures textures;
  Engine::FontLibrary fonts(textures);
  fs::path contentName = content.lexically_normal();
  if (contentName.filename().empty()) contentName = contentName.parent_path();
  const std::string display = (contentName.filename() / "text").generic_string();
  int languages = 0;
  std::string translations = Bake::MergeTexts(folder, display, fonts, &languages);
  std::cout << "baked the texts of " << languages << " languages\n";
  return {{"localization", "languageTranslationsCollection", std::move(translations), display}};
}

/// Removes the pages of atlases baked before whose art no longer makes one (a figure's shared
/// parts, now baked into each skin's atlas), so the game does not load them.
void RemoveStaleAtlases(const fs::path& atlases, const std::set<std::string>& names) {
  if (!fs::exists(atlases)) return;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(atlases))
    if (entry.path().extension() == ".stamp" && !names.contains(entry.path().stem().string()))
      stale.push_back(entry.path());
  for (const fs::path& stamp : stale) {
    RemovePages(atlases, stamp.stem().string());
    fs::remove(stamp);
  }
}

/// The keys the texts give (every language gives the same ones).
std::set<std::string> TextKeys(const std::vector<Bake::ConfigAddition>& texts) {
  std::set<std::string> keys;
  for (const Bake::ConfigAddition& addition : texts) {
    const auto collection = nlohmann::json::parse(addition.json);
    if (!collection.empty())
      for (const auto& [key, text] : collection.begin()->items()) keys.insert(key);
  }
  return keys;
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
    std::set<std::string> names;
    const std::map<std::string, std::vector<Bake::ArtFile>> cards = Bake::UpgradeCardArt(
        Bake::UpgradesFiles(content / "upgrades"), content / "kitchens", content / "art");
    std::map<std::string, std::vector<Bake::ArtFile>> groups = ArtGroups(content / "art");
    for (const auto& [group, files] : cards)
      if (!groups.emplace(group, files).second)
        throw std::runtime_error("the art folder " + group +
                                 " takes the name of the upgrade cards' art");
    for (const auto& [group, files] : groups) {
      std::string name = group;
      std::replace(name.begin(), name.end(), '/', '_');
      names.insert(name);
      const fs::path stampFile = atlases / (name + ".stamp");
      const float pixelsPerUnit = Bake::PixelsPerUnitFor(group);
      // The upgrade cards' copies are drawn as the kitchen's own sprites are, so they follow
      // where the kitchen's atlas, baked before them, put those.
      const bool pageEachSprite = cards.contains(group);
      const std::string kitchen =
          pageEachSprite ? "kitchen" + name.substr(name.find('_')) : std::string();
      const std::string stamp =
          Stamp(files, scale, pixelsPerUnit) +
          (pageEachSprite ? "a page each after\n" + ReadFile(atlases / (kitchen + ".stamp")) : "");
      if (fs::exists(stampFile) && ReadFile(stampFile) == stamp) {
        ++current;
        continue;
      }
      Bake::AtlasBuilder builder(scale, pixelsPerUnit);
      builder.SetPageEachSprite(pageEachSprite);
      const auto placements = pageEachSprite
                                  ? Placements(atlases, kitchen)
                                  : std::map<std::string, Bake::AtlasBuilder::Placement>{};
      for (const auto& [file, id] : files) {
        Bake::SvgSprite sprite = Bake::ReadSvgSprite(file, id);
        Bake::Pixels pixels = Bake::RasteriseSvg(sprite, scale);
        const auto drawnAs = placements.find("kitchen" + id.substr(id.find('/')));
        if (drawnAs != placements.end())
          builder.Add(std::move(sprite), std::move(pixels), drawnAs->second);
        else
          builder.Add(std::move(sprite), std::move(pixels));
        ++sprites;
      }
      RemovePages(atlases, name);
      builder.Write(atlases, name);
      std::ofstream(stampFile) << stamp;
      ++baked;
    }
    RemoveStaleAtlases(atlases, names);
    std::cout << "baked " << baked << " atlases (" << sprites << " sprites), " << current
              << " up to date\n";
    std::cout << "baked " << Bake::BakeFigures(content / "art" / "figures", output) << " figures\n";
    std::vector<Bake::ConfigAddition> additions = BakeTranslations(content);
    const fs::path manifest = content / "bundles.yaml";
    const std::vector<Bake::BundleSpec> bundles = Bake::ReadBundleManifest(manifest);
    BakeScenes(content, output, atlases, TextKeys(additions), Bake::BundledScenes(bundles));
    CopySounds(content, output);
    std::cout << "baked " << Bake::BakeBundles(bundles, content, output) << " of " << bundles.size()
              << " bundles\n";
    additions.push_back(Bake::BundleResources(bundles, manifest.generic_string()));
    const std::vector<Bake::GeneratedNode> tables =
        Bake::BakeTables(content / "tables", content / "config");
    const Bake::ConfigBakeResult config =
        Bake::BakeConfig(content / "config", output, tables, additions);
    std::cout << (config.written ? "baked " : "up to date: ") << config.nodes
              << " configuration nodes\n";
    const Bake::BuildDefinesResult build =
        Bake::BakeBuildDefines(content / "core" / "modules.json", output);
    std::cout << (build.written ? "baked " : "up to date: ") << build.modules
              << " module versions and the platform\n";
  } catch (const std::exception& error) {
    std::cerr << "simmerak-bake: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
