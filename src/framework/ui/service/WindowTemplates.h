#pragma once

#include <functional>
#include <map>
#include <string>

namespace Engine {
class GameObject;
}

namespace Tarvello::UI {

/// The window templates the build provides, by resources path: each builds its window into a
/// given object (its components and children). The window service builds a template once and
/// copies it for each window it loads by that path.
class WindowTemplates {
 public:
  using Builder = std::function<void(::Engine::GameObject& object)>;

  static void Register(const std::string& path, Builder builder) {
    Builders()[path] = std::move(builder);
  }
  static void Unregister(const std::string& path) { Builders().erase(path); }
  static const Builder* Find(const std::string& path) {
    auto found = Builders().find(path);
    return found == Builders().end() ? nullptr : &found->second;
  }

 private:
  static std::map<std::string, Builder>& Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
  }
};

}  // namespace Tarvello::UI
