// Lays out arbitrary bytes as text, with settings taken from the first bytes: every glyph and line
// must refer to the text, and a text that may not overflow must stay in its box.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace {

class NullTextures final : public Engine::TextureStore {
 public:
  Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                bool) override {
    // Raised before use, so the first name handed out is 1.
    return {++next, width, height};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}

 private:
  std::uint32_t next = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static NullTextures textures;
  // Declared after textures, so it is destroyed before the store it was given. Both live across
  // inputs, which spares loading fonts anew for each one.
  static Engine::FontLibrary fonts(textures);
  // Four bytes hold the settings; an input of exactly four lays out an empty text.
  if (size < 4) return 0;
  Engine::TextSettings settings;
  const char* families[] = {"Quicksand", "Lemonada", "DejaVu Sans"};
  settings.font = fonts.Find(families[data[0] % 3]);
  // Gives 8 to 71: a byte of 200 leaves 8 after the modulo, so the size is 16.
  settings.size = 8 + data[1] % 64;
  settings.wrap = (data[2] & 1) != 0;
  // The settings share bits of this byte. For 75, wrap is on, 37 % 3 picks overflow 1, autoSize is
  // on, 4 % 3 picks align 1 and the outline is 2.
  settings.overflow = static_cast<Engine::TextOverflow>((data[2] >> 1) % 3);
  settings.autoSize = (data[2] & 8) != 0;
  settings.align = static_cast<Engine::TextAlign>((data[2] >> 4) % 3);
  settings.outlineWidth = (data[2] & 64) ? 2.0f : 0.0f;
  const glm::vec2 box{static_cast<float>(20 + data[3] * 2), static_cast<float>(20 + data[3])};
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

  const Engine::TextLayout layout = Engine::LayoutText(fonts, text, settings, box);
  for (const Engine::GlyphQuad& quad : layout.quads)
    if (quad.cluster > text.size()) __builtin_trap();
  for (const Engine::TextLine& line : layout.lines)
    if (line.byteBegin > line.byteEnd || line.byteEnd > text.size()) __builtin_trap();
  // A single line is exempt, since a size of 71 can be taller than a box 20 high. The 1 leaves
  // room for rounding.
  if (settings.overflow != Engine::TextOverflow::Overflow && layout.lines.size() > 1 &&
      layout.size.y > box.y + 1)
    __builtin_trap();
  // The result is dropped; the call is there to run measuring on the same input.
  Engine::MeasureText(fonts, text, settings, box.x);
  return 0;
}
