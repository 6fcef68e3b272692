#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {
class FontLibrary;
}

namespace Bake {

/// A text source that cannot be baked; the message starts with "file:line: ".
class TextSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The translations of every `<language>.yaml` below `texts`, as the localization node's
/// "languageTranslationsCollection": an object from the language's name in lower case (the file
/// name) to an object from key to text, keys in the order the
/// first file (by name) gives them. Each
/// file is a flat mapping from key to text. A file that is not, a key given twice or empty, a
/// key that one language lacks, and a text with a character that no font of `fonts` (nor a
/// fallback) draws fail, naming file and line. `display` is how errors name the folder.
std::string MergeTexts(const std::filesystem::path& texts, const std::string& display,
                       Engine::FontLibrary& fonts, int* languageCount = nullptr);

/// Merges the texts into `output`/"text/translations.json", rewritten only when it changed.
/// Returns how many languages it holds; none when there is no text folder.
int BakeTexts(const std::filesystem::path& texts, const std::string& display,
              const std::filesystem::path& output, Engine::FontLibrary& fonts);

}  // namespace Bake
