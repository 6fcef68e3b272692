#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class FontLibrary;
struct Sprite;
}  // namespace Engine

namespace Bake {

/// A scene source that cannot be baked; the message starts with "file:line: ".
class SceneSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Turns a scene source written in YAML into the baked scene the engine loads (see
/// `Engine::SceneFile`), carrying each object's, component's and field's file and line along:
///
///     objects:
///       - name: Canvas
///         ui: true                      # has a RectTransform
///         components:
///           Engine.Canvas: {sortingOrder: 1}
///           Engine.CanvasScaler: {referenceResolution: [1920, 1080]}
///         children:
///           - use: kit/button.yaml      # a template, relative to the scenes folder
///             with: {name: Play, text: Play}
///
/// A template holds `parameters` (each with its default) and one `object`; in it a scalar
/// "$name" stands for a parameter's value and "${name}" inside a text for its text. An unknown
/// key, parameter or template, and a template that pulls itself in, fail naming file and line.
/// `scenesDisplay` is how the scenes folder is named in the baked scene and in errors
/// ("content/scenes"); `name` is the scene's name.
std::string ExpandScene(const std::filesystem::path& file, const std::filesystem::path& scenes,
                        const std::string& scenesDisplay, const std::string& name);

/// Whether a YAML file under the scenes folder is a template rather than a scene.
bool IsTemplate(const std::filesystem::path& file);

/// Builds baked scenes against the engine's registry, the baked atlases and the installed fonts,
/// so that an unknown component, field or sprite, a reference to nothing and a text whose
/// glyphs no font has fail the bake (an `Engine::SceneFileError` naming file and line).
class SceneChecker {
 public:
  /// Reads the sprite ids of every atlas description in `atlases`.
  explicit SceneChecker(const std::filesystem::path& atlases);
  ~SceneChecker();
  void Check(const std::string& json, const std::string& origin);
  /// The text keys a label may name; a key outside them fails the check. Unset, keys are not
  /// checked.
  void SetTextKeys(std::set<std::string> keys);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace Bake
