#pragma once

#include <functional>
#include <string>

namespace Engine {
struct Sprite;
class Font;
}  // namespace Engine

namespace Tarvello::UI {

/// The looks the predefined window templates are made with: the kit's sprites by id (such as
/// "ui/window") and the fonts for titles and running text. Unset, the windows are laid out
/// without pictures and with the engine's default font.
struct WindowKit {
  std::function<bool(const std::string& id, ::Engine::Sprite& sprite)> sprite;
  ::Engine::Font* titleFont = nullptr;
  ::Engine::Font* textFont = nullptr;

  static WindowKit& Current() {
    static WindowKit kit;
    return kit;
  }
};

/// Registers the templates of the loading window, the activity window and the message dialog
/// under their default resources paths.
void RegisterPredefinedWindowTemplates();

}  // namespace Tarvello::UI
