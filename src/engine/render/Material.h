#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// A drawing setting that several renderers share by name, as scene files give it: where what is
/// drawn with it sits among the render queues. Changing a material changes every renderer that
/// uses it at once; a queue of `HiddenQueue` keeps them from drawing at all.
struct Material {
  static constexpr int HiddenQueue = 0;
  static constexpr int DefaultQueue = 3000;
  static constexpr int OverlayQueue = 5000;

  std::string name;
  int renderQueue = DefaultQueue;

  bool Hidden() const { return renderQueue <= HiddenQueue; }
};

/// The materials known by name, made on first use with the default queue and kept for the life
/// of the program, so a material reads the same from every scene. Main thread only.
class MaterialLibrary {
 public:
  static MaterialLibrary& Shared();

  /// The material of that name, made now when it is new. An empty name has none.
  Material* Get(std::string_view name);
  /// The material of that name, or null when nobody has used it yet.
  const Material* Find(std::string_view name) const;
  /// Forgets every material (tests start from a clean library).
  void Clear() { materials.clear(); }

 private:
  std::map<std::string, Material, std::less<>> materials;
};

}  // namespace Engine
