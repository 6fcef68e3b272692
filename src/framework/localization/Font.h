#pragma once

#include <string>
#include <string_view>

namespace Tarvello::Localization {

/// A font as localization sees it: whether it draws a character, and how large characters and
/// lines are. The engine's fonts are adapted to it; tests give fixed metrics.
class IFont {
 public:
  virtual ~IFont() = default;
  virtual std::string Name() const = 0;
  virtual bool HasCharacter(char32_t character) const = 0;
  /// Whether glyphs are made at any size (a dynamic font) rather than drawn at one size.
  virtual bool IsDynamic() const { return true; }
  /// The size the font's metrics are given at.
  virtual int NativeSize() const = 0;
  virtual int Advance(char32_t character, int size, int style) const = 0;
  /// The width of a word as it is drawn. By default its characters' advances added up; a font
  /// that shapes text (joining Arabic letters, kerning) measures the word shaped.
  virtual int TextAdvance(std::string_view text, int size, int style) const;
  virtual int Height(char32_t character, int size, int style) const = 0;
  virtual float LineHeight() const = 0;
  /// The line height, at the native size, of lines that hold `character`: taller than
  /// `LineHeight` where the character is drawn from a taller fallback face.
  virtual float LineHeightFor(char32_t) const { return LineHeight(); }
};

/// The framework's default font, which labels fall back to when their own font cannot show a
/// text, and the check of a text against a font.
class Fonts {
 public:
  static const IFont* Default() { return defaultFont; }
  static void SetDefault(const IFont* font) { defaultFont = font; }
  /// The font when it draws every character of `text`, else the default font.
  static const IFont* ValidateText(const IFont* font, const std::string& text);

 private:
  static inline const IFont* defaultFont = nullptr;
};

}  // namespace Tarvello::Localization
