/*
 * Chooses between a caller's font and one shared fallback by testing the text one UTF-16 unit at a
 * time.
 */
#include "framework/platform/FontUtility.h"

#include "base/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"

namespace Tarvello {

const ::Engine::Font* FontUtility::DefaultFont() {
  if (defaultFont) return defaultFont;
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  // Null is returned without being cached, so a call made before the engine has fonts does not
  // stop a later one from finding them.
  if (!scenes || !scenes->Fonts()) return nullptr;
  defaultFont = &scenes->Fonts()->DefaultFont();
  return defaultFont;
}

bool FontUtility::FontHasCharacter(const ::Engine::Font& font, char16_t c) {
  switch (c) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\x7F':
    case u'\u00A0':
    case u'\u2019':
      return true;
    default:
      return font.HasGlyph(c);
  }
}

const ::Engine::Font* FontUtility::ValidateText(const ::Engine::Font* sourceFont,
                                                std::string_view text) {
  if (!sourceFont) return DefaultFont();
  for (char16_t unit : Base::ToUtf16(text)) {
    // A character outside the basic plane arrives as two surrogates, for example U+1F600 as D83D
    // and DE00, and neither half can be looked up alone.
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    if (FontHasCharacter(*sourceFont, unit)) continue;
    Log::Warning(Log::Builder([&] {
      return "Unsupported character " + Base::ToUtf8(std::u16string(1, unit)) + " (" +
             std::to_string(static_cast<unsigned>(unit)) + ") in text \"" + std::string(text) +
             "\"";
    }));
    // The first missing character settles the result, so a call warns at most once.
    return DefaultFont();
  }
  return sourceFont;
}

}  // namespace Tarvello
