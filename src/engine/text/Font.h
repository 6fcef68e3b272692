#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextureStore;
class GlyphCache;
class TextShaper;

enum class FontStyle : std::uint8_t { Regular, Bold, Italic, BoldItalic };

/// A font family: up to four faces (regular, bold, italic, bold italic) under one name. A style
/// the family lacks is drawn with its regular face. Metrics are whole pixels at a pixel size, so
/// text measured here lines up with text drawn. Fonts belong to their `FontLibrary` and live as
/// long as it does.
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// One face file; opaque outside the text code.
  struct Face;

  const std::string& Name() const { return name; }
  /// Whether this family itself draws `codepoint` (fallback fonts are not asked).
  bool HasGlyph(char32_t codepoint, FontStyle style = FontStyle::Regular) const;
  /// The horizontal advance of `codepoint` alone, unshaped, in whole pixels; a glyph this
  /// family lacks is measured in the fallback font that has it, or as the missing-glyph box.
  int Advance(char32_t codepoint, int pixelSize, FontStyle style = FontStyle::Regular) const;
  /// The width of `text` set on one line in this family, as the layout draws it: shaped (joined
  /// Arabic letters, ligatures, kerning) and with fallback faces for glyphs this family lacks,
  /// in whole pixels rounded up. The advances of its characters alone can add up to less.
  int TextAdvance(std::string_view text, int pixelSize, FontStyle style = FontStyle::Regular) const;
  /// Distance between baselines of consecutive lines.
  int LineHeight(int pixelSize, FontStyle style = FontStyle::Regular) const;
  /// Height above the baseline, and depth below it (positive), of the family's tallest glyphs.
  int Ascent(int pixelSize, FontStyle style = FontStyle::Regular) const;
  int Descent(int pixelSize, FontStyle style = FontStyle::Regular) const;
  /// The distance between baselines of lines that hold `codepoint`, as the layout sets them:
  /// the taller of this family's and that of the fallback font drawing a glyph it lacks.
  int LineHeightFor(char32_t codepoint, int pixelSize, FontStyle style = FontStyle::Regular) const;
  /// Ascent plus descent of the face that draws `codepoint` (this family's or a fallback's).
  int HeightFor(char32_t codepoint, int pixelSize, FontStyle style = FontStyle::Regular) const;

 private:
  friend class FontLibrary;
  friend class TextShaper;
  Font(std::string name, class FontLibrary& library);
  Face* FaceFor(FontStyle style) const;
  /// This family's face for `style` when it draws `codepoint`, else the first fallback's that
  /// does, else this family's.
  Face* FaceDrawing(char32_t codepoint, FontStyle style) const;

  std::string name;
  class FontLibrary& library;
  std::unique_ptr<Face> faces[4];
};

/// Finds and owns fonts, and the glyph atlas they draw from. Families are looked up by name in
/// font folders (by default the system's), by file name: "Lemonada" finds "Lemonada-Regular.otf",
/// "Lemonada-Bold.otf"; "DejaVu Sans" finds "DejaVuSans.ttf", "DejaVuSans-Oblique.ttf"; a weight
/// in the name finds its file ("Quicksand Medium" is "Quicksand-Medium.ttf"). A glyph
/// that a font lacks is taken from the first fallback family that has it.
///
/// Glyphs are rasterised at the pixel size they are drawn at, into atlas pages made through the
/// `TextureStore`. Pages are added as they fill and nothing is evicted, so glyph quads laid out
/// earlier stay valid. Main thread only.
class FontLibrary {
 public:
  static std::vector<std::filesystem::path> SystemFontFolders();
  /// The fallback families, tried in order: "Quicksand", "Lemonada", "DejaVu Sans".
  static std::vector<std::string> DefaultFallbacks();

  explicit FontLibrary(TextureStore& textures,
                       std::vector<std::filesystem::path> folders = SystemFontFolders());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The family by name, loading its faces on first use; null when no folder has a face of it.
  Font* Find(std::string_view family);
  /// Adds one face from a file to a family (made if new). Throws `std::runtime_error` naming the
  /// file when it cannot be read as a font.
  Font& Load(std::string_view family, FontStyle style, const std::filesystem::path& file);

  void SetFallbacks(std::vector<std::string> families);
  /// The fallback families that could be found, in order.
  const std::vector<Font*>& Fallbacks();
  /// The font used when a text names none: the first fallback found. Throws when no fallback
  /// family is installed, since no text could be drawn.
  Font& DefaultFont();

  GlyphCache& Glyphs() { return *glyphs; }
  TextureStore& Textures() { return textures; }
  /// The shaper behind `LayoutText`, which keeps its buffers between calls.
  TextShaper& Shaper();

 private:
  friend class Font;
  friend class TextShaper;
  struct Library;
  std::unique_ptr<Library> library;
  TextureStore& textures;
  std::unique_ptr<GlyphCache> glyphs;
  std::unique_ptr<TextShaper> shaper;
};

}  // namespace Engine
