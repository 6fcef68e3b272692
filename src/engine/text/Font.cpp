/*
 * Finds font files by name, opens them in FreeType and HarfBuzz, and answers questions about their
 * metrics. FontLibrary looks a family up among the loaded fonts first, then in a file index built
 * once, and loads a face for each style it finds. A Font picks the face for a style, or a fallback
 * family's face when its own lacks the glyph. Each face is shared and holds one pixel size at a
 * time, so a size must be set before metrics are read. Fallbacks are resolved when first needed
 * and again after a load or a change of names.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

namespace Engine {
namespace {

// Rounds 26.6 fixed point, 64 units to a pixel, to the nearest pixel: 95 gives 127 >> 6 = 1, and
// 96 gives 128 >> 6 = 2.
int Pixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

// Makes family names comparable with each other and with file stems: "DejaVu Sans" becomes
// "dejavusans". The cast to unsigned char is needed because tolower is undefined for negative
// values.
std::string Compact(std::string_view family) {
  std::string compact;
  for (char c : family)
    if (c != ' ') compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return compact;
}

/// File-name endings of each style, lower case, most usual first.
const std::vector<std::string>& StyleSuffixes(FontStyle style) {
  // Indexed by the value of FontStyle, so the rows must keep the order of that enum. The empty
  // ending lets a bare stem such as "dejavusans" stand for the regular face.
  static const std::vector<std::string> suffixes[4] = {
      {"-regular", ""},
      {"-bold"},
      {"-italic", "-oblique"},
      {"-bolditalic", "-boldoblique"},
  };
  return suffixes[static_cast<int>(style)];
}

}  // namespace

int ClampPixelSize(float size) {
  // Written as a negated comparison because any comparison with NaN is false; `size <
  // MinPixelSize` would let NaN through to lround.
  if (!(size >= MinPixelSize)) return MinPixelSize;  // also NaN
  return std::min(MaxPixelSize, static_cast<int>(std::lround(size)));
}

struct FontLibrary::Library {
  FT_Library ft = nullptr;
  std::vector<std::filesystem::path> folders;
  bool scanned = false;
  std::map<std::string, std::filesystem::path> filesByStem;  // lower-case stem
  // Held by pointer so that a Font keeps its address when the vector grows; callers and
  // `fallbacks` hold plain pointers to them.
  std::vector<std::unique_ptr<Font>> fonts;
  std::vector<std::string> fallbackNames = FontLibrary::DefaultFallbacks();
  std::vector<Font*> fallbacks;
  bool fallbacksFound = false;

  // Indexes the folders once; files added to them afterwards are not seen. A folder that is
  // missing or fails midway ends only its own walk, and what was found before stays.
  void Scan() {
    if (scanned) return;
    scanned = true;
    for (const auto& folder : folders) {
      std::error_code error;
      for (auto it = std::filesystem::recursive_directory_iterator(
               folder, std::filesystem::directory_options::skip_permission_denied, error);
           !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto& path = it->path();
        std::string extension = path.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension != ".ttf" && extension != ".otf") continue;
        std::string stem = path.stem().string();
        std::transform(stem.begin(), stem.end(), stem.begin(), ::tolower);
        // emplace keeps the first file of a stem, so earlier folders win over later ones.
        filesByStem.emplace(stem, path);
      }
    }
  }
};

Font::Face::~Face() {
  // The HarfBuzz font holds its own reference to the FreeType face, so both must be released
  // before the face is freed.
  if (hb) hb_font_destroy(hb);
  if (ft) FT_Done_Face(ft);
}

void Font::Face::SetSize(int pixelSize) {
  if (pixelSize == currentSize) return;
  FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
  // HarfBuzz keeps its own copy of the scale, so it must be told after each change of size, or
  // shaping would use the old one.
  hb_ft_font_changed(hb);
  currentSize = pixelSize;
}

std::uint32_t Font::Face::GlyphIndex(char32_t codepoint) const {
  return FT_Get_Char_Index(ft, codepoint);
}

// Metrics come from the face's units rather than the rasteriser's summary, because some
// shipped fonts store their descender with the wrong sign (Lemonada's is +653), and the
// rasteriser then reports a line height smaller than a line.
namespace {
// Scales font units to pixels at the face's current size, rounding up so that no part of a glyph
// is cut: 640 in 26.6 gives 10 pixels and 641 gives 11. The absolute value makes the sign of the
// descender irrelevant.
int ScaledUp(const FT_Face face, long units) {
  return static_cast<int>((FT_MulFix(std::labs(units), face->size->metrics.y_scale) + 63) >> 6);
}
}  // namespace

int Font::Face::Ascent() const { return ScaledUp(ft, ft->ascender); }
int Font::Face::Descent() const { return ScaledUp(ft, ft->descender); }
int Font::Face::LineHeight() const {
  // With an ascent of 30, a descent of 9 and a stated height of 36, this gives 39, so consecutive
  // lines do not overlap.
  return std::max(ScaledUp(ft, ft->height), Ascent() + Descent());
}

Font::Font(std::string name, FontLibrary& library) : name(std::move(name)), library(library) {}
// Defined here because destroying the faces needs the full definition of Face, which the public
// header only declares.
Font::~Font() = default;

// Tries the exact style, then bold for bold italic, then regular, then whichever face exists. Null
// means that the family has no face at all.
Font::Face* Font::FaceFor(FontStyle style) const {
  if (Face* face = faces[static_cast<int>(style)].get()) return face;
  if (style == FontStyle::BoldItalic && faces[static_cast<int>(FontStyle::Bold)])
    return faces[static_cast<int>(FontStyle::Bold)].get();
  if (Face* regular = faces[static_cast<int>(FontStyle::Regular)].get()) return regular;
  for (const auto& face : faces)
    if (face) return face.get();
  return nullptr;
}

bool Font::HasGlyph(char32_t codepoint, FontStyle style) const {
  Face* face = FaceFor(style);
  return face && face->GlyphIndex(codepoint) != 0;
}

// Fallbacks are asked through HasGlyph, which looks only at their own faces, so the search cannot
// recurse. When nobody has the glyph, this family's face is returned and its glyph 0, the
// missing-glyph box, is used.
Font::Face* Font::FaceDrawing(char32_t codepoint, FontStyle style) const {
  Face* face = FaceFor(style);
  if (face && face->GlyphIndex(codepoint) != 0) return face;
  for (Font* fallback : library.Fallbacks()) {
    if (fallback != this && fallback->HasGlyph(codepoint, style)) return fallback->FaceFor(style);
  }
  return face;
}

int Font::Advance(char32_t codepoint, int pixelSize, FontStyle style) const {
  Face* face = FaceDrawing(codepoint, style);
  if (!face) return 0;
  // Set on every call, since another caller may have left the shared face at a different size.
  face->SetSize(ClampPixelSize(static_cast<float>(pixelSize)));
  if (FT_Load_Glyph(face->ft, face->GlyphIndex(codepoint), FT_LOAD_DEFAULT) != 0) return 0;
  return Pixels(face->ft->glyph->advance.x);
}

int Font::TextAdvance(std::string_view text, int pixelSize, FontStyle style) const {
  if (text.empty()) return 0;
  TextSettings settings;
  settings.font = const_cast<Font*>(this);  // read only: the layout takes a mutable font
  settings.size = static_cast<float>(ClampPixelSize(static_cast<float>(pixelSize)));
  settings.style = style;
  settings.wrap = false;
  return static_cast<int>(MeasureText(library, text, settings).x);
}

int Font::LineHeightFor(char32_t codepoint, int pixelSize, FontStyle style) const {
  const int own = LineHeight(pixelSize, style);
  Face* face = FaceDrawing(codepoint, style);
  if (!face || face == FaceFor(style)) return own;
  // LineHeight sized only this family's face; the fallback is a separate face and needs its own
  // size.
  face->SetSize(ClampPixelSize(static_cast<float>(pixelSize)));
  return std::max(own, face->LineHeight());
}

int Font::HeightFor(char32_t codepoint, int pixelSize, FontStyle style) const {
  Face* face = FaceDrawing(codepoint, style);
  if (!face) return 0;
  face->SetSize(ClampPixelSize(static_cast<float>(pixelSize)));
  // Leaves out any extra line gap, so this can be less than the line height. Each part is rounded
  // up on its own.
  return face->Ascent() + face->Descent();
}

int Font::LineHeight(int pixelSize, FontStyle style) const {
  Face* face = FaceFor(style);
  if (!face) return 0;
  face->SetSize(ClampPixelSize(static_cast<float>(pixelSize)));
  return face->LineHeight();
}

int Font::Ascent(int pixelSize, FontStyle style) const {
  Face* face = FaceFor(style);
  if (!face) return 0;
  face->SetSize(ClampPixelSize(static_cast<float>(pixelSize)));
  return face->Ascent();
}

int Font::Descent(int pixelSize, FontStyle style) const {
  Face* face = FaceFor(style);
  if (!face) return 0;
  face->SetSize(ClampPixelSize(static_cast<float>(pixelSize)));
  return face->Descent();
}

std::vector<std::filesystem::path> FontLibrary::SystemFontFolders() {
  std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"))
    folders.push_back(std::filesystem::path(home) / ".fonts");
  return folders;
}

std::vector<std::string> FontLibrary::DefaultFallbacks() {
  return {"Quicksand", "Lemonada", "DejaVu Sans"};
}

FontLibrary::FontLibrary(TextureStore& textures, std::vector<std::filesystem::path> folders)
    : library(std::make_unique<Library>()), textures(textures) {
  // If this throws, the destructor does not run, so nothing that needs releasing by hand may be
  // acquired before it.
  if (FT_Init_FreeType(&library->ft) != 0)
    throw std::runtime_error("Could not start the font rasteriser");
  library->folders = std::move(folders);
  glyphs = std::make_unique<GlyphCache>(textures);
}

// The order matters: the glyph cache's stroker and the faces were made from the FreeType library
// and must be released before it is shut down.
FontLibrary::~FontLibrary() {
  shaper.reset();
  glyphs.reset();
  library->fonts.clear();
  FT_Done_FreeType(library->ft);
}

// Families are matched by compact name, so "DejaVu Sans" and "dejavusans" share one Font, which
// keeps the first spelling. Loading a style the family already has destroys the earlier face.
Font& FontLibrary::Load(std::string_view family, FontStyle style,
                        const std::filesystem::path& file) {
  FT_Face ft = nullptr;
  if (FT_New_Face(library->ft, file.c_str(), 0, &ft) != 0 || !ft)
    throw std::runtime_error(fmt::format("{}: not a readable font", file.string()));
  // Faces are used at arbitrary pixel sizes, which a font holding only fixed-size bitmaps cannot
  // provide.
  if (!FT_IS_SCALABLE(ft)) {
    FT_Done_Face(ft);
    throw std::runtime_error(fmt::format("{}: not a scalable font", file.string()));
  }
  Font* font = nullptr;
  for (auto& existing : library->fonts)
    if (Compact(existing->Name()) == Compact(family)) font = existing.get();
  if (!font) {
    library->fonts.push_back(std::unique_ptr<Font>(new Font(std::string(family), *this)));
    font = library->fonts.back().get();
  }
  auto face = std::make_unique<Font::Face>();
  face->ft = ft;
  face->hb = hb_ft_font_create_referenced(ft);
  face->file = file.string();
  face->SetSize(36);
  font->faces[static_cast<int>(style)] = std::move(face);
  // The new family may be one of the fallback names that was not found before, so the list is
  // resolved again on next use.
  library->fallbacksFound = false;
  return *font;
}

// A family that is already loaded is returned as it is, without looking for styles it lacks. A
// family not found is looked up again on the next call, but the folders are not walked again.
Font* FontLibrary::Find(std::string_view family) {
  const std::string compact = Compact(family);
  for (auto& font : library->fonts)
    if (Compact(font->Name()) == compact) return font.get();
  library->Scan();
  Font* found = nullptr;
  // "Quicksand Medium" is also the file "Quicksand-Medium": a weight named in the family.
  std::vector<std::string> stems{compact};
  // Splits at the last space. For "Quicksand Medium", "quicksand-medium-regular" is tried first,
  // then the empty ending matches "quicksand-medium".
  if (const auto space = family.rfind(' '); space != std::string_view::npos)
    stems.push_back(Compact(family.substr(0, space)) + "-" + Compact(family.substr(space + 1)));
  for (FontStyle style :
       {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
    for (const std::string& suffix : StyleSuffixes(style)) {
      auto file = library->filesByStem.end();
      for (const std::string& stem : stems)
        if (file == library->filesByStem.end()) file = library->filesByStem.find(stem + suffix);
      if (file == library->filesByStem.end()) continue;
      try {
        found = &Load(family, style, file->second);
        // Leaves only the loop over endings, so the next style is still searched. After a damaged
        // file the loop goes on instead, and a bad "-regular" file can be replaced by one with the
        // bare stem.
        break;
      } catch (const std::runtime_error&) {
        // A damaged file of one style leaves the others usable.
      }
    }
  }
  return found;
}

TextShaper& FontLibrary::Shaper() {
  if (!shaper) shaper = std::make_unique<TextShaper>(*this);
  return *shaper;
}

void FontLibrary::SetFallbacks(std::vector<std::string> families) {
  library->fallbackNames = std::move(families);
  library->fallbacksFound = false;
}

// Names that cannot be found are skipped. The reference is to a list that is refilled in place, so
// a later rebuild changes what an earlier caller sees.
const std::vector<Font*>& FontLibrary::Fallbacks() {
  if (!library->fallbacksFound) {
    library->fallbacks.clear();
    for (const std::string& name : library->fallbackNames)
      if (Font* font = Find(name)) library->fallbacks.push_back(font);
    // Must come after the loop: Find may call Load, which clears this flag.
    library->fallbacksFound = true;
  }
  return library->fallbacks;
}

Font& FontLibrary::DefaultFont() {
  if (!Fallbacks().empty()) return *Fallbacks().front();
  throw std::runtime_error(
      fmt::format("None of the fonts {} is installed", fmt::join(library->fallbackNames, ", ")));
}

}  // namespace Engine
