#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Base {
class Registry;
}

namespace Engine {

class FontLibrary;
class GameObject;
class Scene;
class SceneManager;
struct Sprite;

/// A scene file that cannot be read or built. The message starts with where the fault lies:
/// "content/scenes/title.yaml:12: ..." when the bake carried the source line through.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the names in a scene file are looked up in.
struct SceneAssets {
  const Base::Registry* registry = nullptr;  // null: `Base::Registry::Global()`
  /// A sprite by id ("ui/button-green"), or null when no atlas has it.
  std::function<const Sprite*(std::string_view id)> findSprite;
  /// Fonts named by texts; also the fonts whose glyphs `checkGlyphs` asks for.
  FontLibrary* fonts = nullptr;
  /// Fail on a label whose text has a character that neither its font nor a fallback draws.
  bool checkGlyphs = false;
};

/// A baked scene: a tree of objects with their components, each field set by its registered
/// name. The baker writes it as JSON, one file per scene:
///
///     {"format": 1, "name": "title", "source": "content/scenes/title.yaml",
///      "objects": [{"name": "Canvas", "at": "content/scenes/title.yaml:3", "ui": true,
///                   "active": true, "layer": 5,
///                   "components": [{"type": "Engine.Image", "at": "...:5",
///                                   "fields": [{"name": "sprite", "at": "...:6",
///                                               "value": "ui/window"}]}],
///                   "children": [...]}]}
///
/// A value is written as its type reads it: numbers, booleans, texts and enumeration names as
/// such; a structure as an array of its fields in order or an object of them by name; a colour
/// also as "#RRGGBB[AA]"; a sprite and a font by name; a list as an array; a reference to an
/// object or one of its components as {"ref": PATH}, where PATH starts at a root of the scene
/// ("Canvas/Frame/Play"), or at the object that holds the field ("." or "./Label"). References
/// are resolved once every object exists. Every fault is a `SceneFileError` naming the place,
/// and nothing of the scene is kept.
class SceneFile {
 public:
  static constexpr int Format = 1;

  /// Reads a baked scene; `origin` names it in errors.
  static SceneFile Parse(std::string json, std::string origin);
  static SceneFile Read(const std::filesystem::path& file);

  SceneFile();
  ~SceneFile();
  SceneFile(const SceneFile&);
  SceneFile& operator=(const SceneFile&);

  const std::string& Name() const;
  /// The source the scene was baked from.
  const std::string& Source() const;

  /// Adds the scene's objects to `scene`. On a fault the objects made so far are destroyed
  /// before the error is thrown.
  void Build(Scene& scene, const SceneAssets& assets) const;
  /// The same, with the scene's roots made children of `parent`; references from a root
  /// ("Window/Frame") still start at those objects.
  void BuildUnder(GameObject& parent, const SceneAssets& assets) const;

 private:
  struct Data;
  std::shared_ptr<const Data> data;
};

/// Registers each baked scene below `folder` (`NAME.scene.json`, NAME with its subfolders
/// joined by "/") with `manager`; a load reads the file afresh unless it is among those held
/// parsed (see `SceneFileCache`) and unchanged. Returns how many.
int RegisterSceneFiles(SceneManager& manager, const std::filesystem::path& folder,
                       SceneAssets assets);

/// Registers a baked scene already read (from a bundle, say) with `manager` as `name`; each
/// load builds it with the manager's assets. A name already registered is replaced.
void RegisterSceneData(SceneManager& manager, std::string name, SceneFile file);

}  // namespace Engine
