#pragma once

#include <string_view>

namespace Engine {
class Font;
}

namespace Tarvello {

/// Answers whether a font can show a character or a text, and supplies the fallback font for
/// texts it cannot show. Main thread only.
class FontUtility {
 public:
  /// The fallback font: the one set, else the engine's default font (null without fonts).
  static const ::Engine::Font* DefaultFont();
  static void SetDefaultFont(const ::Engine::Font* font) { defaultFont = font; }

  /// Tabs, line breaks, delete, the no-break space and the typographic apostrophe always pass.
  static bool FontHasCharacter(const ::Engine::Font& font, char16_t c);
  /// `sourceFont`, or `DefaultFont()` with a warning when it lacks a character of the text.
  /// Characters outside the basic plane are not checked.
  static const ::Engine::Font* ValidateText(const ::Engine::Font* sourceFont,
                                            std::string_view text);

 private:
  static inline const ::Engine::Font* defaultFont = nullptr;
};

}  // namespace Tarvello
