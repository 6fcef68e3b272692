/*
 * Merges the YAML files of a folder, one per language, into one JSON document and writes it below
 * the output folder when its bytes differ from what is there. BakeTexts calls MergeTexts, which
 * loads each file through Read, requires the same keys of all languages, and then checks the
 * characters against the fonts while it builds the JSON. These checks end before the write begins,
 * so a source error leaves the previous output as it was. Sorted file names and the key order of
 * the first file keep the output the same from run to run.
 */
#include "bake/TextBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/text/Font.h"

namespace fs = std::filesystem;

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

/// One language's texts by key, with the line each key stands on.
struct LanguageTexts {
  std::string name;
  std::string display;
  // Keys in file order, which byKey loses because a map sorts them.
  std::vector<std::string> order;
  std::map<std::string, std::pair<std::string, int>> byKey;
};

// Decodes UTF-8: the lead byte gives the length of the sequence, and each byte after it adds six
// bits. For C3 A9 the length is 2, C3 & 1F gives 3, and 3 << 6 | 29 gives U+00E9. A sequence cut
// off by the end of the text is decoded from the bytes that are there.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : 4;
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

bool Drawable(char32_t point, Engine::FontLibrary& fonts, const std::vector<Engine::Font*>& faces) {
  // Marks of direction, joiners and the like draw nothing and need no glyph.
  if (point == '\n' || point == '\t' || (point >= 0x200B && point <= 0x200F) ||
      (point >= 0x2066 && point <= 0x2069))
    return true;
  for (Engine::Font* font : faces)
    if (font && font->HasGlyph(point)) return true;
  // The fallbacks belong to the library and are tried last; one glyph in any font is enough.
  for (Engine::Font* fallback : fonts.Fallbacks())
    if (fallback->HasGlyph(point)) return true;
  return false;
}

LanguageTexts Read(const fs::path& file, const std::string& display) {
  LanguageTexts texts;
  texts.name = file.stem().string();
  texts.display = display;
  YAML::Node root;
  try {
    root = YAML::LoadFile(file.string());
  } catch (const YAML::Exception& error) {
    throw TextSourceError(fmt::format("{}:{}: {}", display, error.mark.line + 1, error.msg));
  }
  // An empty file is a language without keys. MergeTexts rejects it as soon as another language
  // has a key.
  if (root.IsNull()) return texts;
  if (!root.IsMap())
    throw TextSourceError(fmt::format("{}:{}: a text file is a mapping from key to text", display,
                                      root.Mark().line + 1));
  for (const auto& entry : root) {
    const int line = entry.first.Mark().line + 1;
    if (!entry.first.IsScalar() || entry.first.Scalar().empty())
      throw TextSourceError(fmt::format("{}:{}: a key is empty", display, line));
    const std::string key = entry.first.Scalar();
    if (!entry.second.IsScalar())
      throw TextSourceError(fmt::format("{}:{}: the text of \"{}\" is not a text", display,
                                        entry.second.Mark().line + 1, key));
    // Tested before the entry is stored, so byKey still holds the line of the first one for the
    // message.
    if (texts.byKey.contains(key))
      throw TextSourceError(fmt::format("{}:{}: \"{}\" is given twice (first on line {})", display,
                                        line, key, texts.byKey[key].second));
    texts.order.push_back(key);
    texts.byKey[key] = {entry.second.Scalar(), line};
  }
  return texts;
}

}  // namespace

std::string MergeTexts(const fs::path& folder, const std::string& display,
                       Engine::FontLibrary& fonts, int* languageCount) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".yaml")
      files.push_back(entry.path());
  // Directory order is unspecified. Sorting fixes which file is first, and with it the order of
  // languages and keys in the output.
  std::sort(files.begin(), files.end());
  std::vector<LanguageTexts> languages;
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    const std::string shown = (fs::path(display) / file.filename()).generic_string();
    if (name.empty() ||
        std::any_of(name.begin(), name.end(), [](char c) { return c < 'a' || c > 'z'; }))
      throw TextSourceError(fmt::format(
          "{}: a text file is named for its language in lower case letters (\"german.yaml\")",
          shown));
    languages.push_back(Read(file, shown));
  }

  // Every language has every key that any language has.
  for (const LanguageTexts& language : languages)
    for (const LanguageTexts& other : languages)
      for (const std::string& key : other.order)
        if (!language.byKey.contains(key))
          throw TextSourceError(fmt::format("{}: lacks \"{}\", which {}:{} gives", language.display,
                                            key, other.display, other.byKey.at(key).second));

  const std::vector<Engine::Font*> faces = {fonts.Find("Lemonada"), fonts.Find("Quicksand")};
  Json collection = Json::object();
  for (const LanguageTexts& language : languages) {
    Json texts = Json::object();
    // The check above has shown that all languages have the same keys, so the order of the first
    // serves for each and the lookup by key cannot fail.
    const std::vector<std::string>& order = languages.front().order;
    for (const std::string& key : order) {
      const auto& [text, line] = language.byKey.at(key);
      for (char32_t point : CodePoints(text))
        if (!Drawable(point, fonts, faces))
          throw TextSourceError(fmt::format("{}:{}: no font has a glyph for U+{:04X} in \"{}\"",
                                            language.display, line,
                                            static_cast<std::uint32_t>(point), text));
      texts[key] = text;
    }
    collection[language.name] = std::move(texts);
  }
  if (languageCount) *languageCount = static_cast<int>(languages.size());
  return collection.dump(1);
}

int BakeTexts(const fs::path& folder, const std::string& display, const fs::path& output,
              Engine::FontLibrary& fonts) {
  if (!fs::is_directory(folder)) return 0;
  int count = 0;
  const std::string document = MergeTexts(folder, display, fonts, &count);
  const fs::path target = output / "text" / "translations.json";
  // Read and written as binary, so that the comparison sees the exact bytes with no conversion of
  // line endings.
  std::ifstream current(target, std::ios::binary);
  std::stringstream existing;
  existing << current.rdbuf();
  // A file that cannot be opened counts as changed. An equal one is left alone and keeps its
  // modification time.
  if (!current || existing.str() != document) {
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << document;
  }
  return count;
}

}  // namespace Bake
