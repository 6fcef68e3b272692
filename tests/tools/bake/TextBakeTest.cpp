/*
 * Merges YAML text files, one per language, into a JSON collection and checks the result, first on
 * small files in a temporary folder and then on the shipped content. The fixture owns that folder
 * and a font library, which the merge asks whether each character has a glyph. Tests of faults
 * search the message that Failure returns. Tests of shipped content bake the tables, merge them
 * with the configuration, walk the whole document for text keys or product ids, and look those up
 * in the merged languages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "bake/ConfigBaker.h"
#include "bake/TableBaker.h"
#include "bake/TextBaker.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

/// Fonts are only asked which glyphs they have.
class NoTextures : public Engine::TextureStore {
 public:
  // Handles count up from 1, so each texture made gets a number of its own.
  Engine::Texture CreateTexture(int, int, std::span<const std::uint8_t>, bool) override {
    return Engine::Texture{++made};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}

 private:
  std::uint32_t made = 0;
};

class TextBake : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run at the same time out of each other's folder.
  // The removal clears what an interrupted run with the same process id may have left.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("simmerak-texts-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder / "text");
  }
  void TearDown() override { fs::remove_all(folder); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / "text" / name) << text;
  }
  // The second argument to MergeTexts is the name that messages give the folder, so expected texts
  // can say content/text although the files lie in a temporary folder. The result is empty when
  // the merge succeeds.
  std::string Failure() {
    try {
      MergeTexts(folder / "text", "content/text", fonts);
    } catch (const TextSourceError& error) {
      return error.what();
    }
    return "";
  }

  fs::path folder;
  // Declared before fonts, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the store outlives the library.
  NoTextures textures;
  Engine::FontLibrary fonts{textures};
};

TEST_F(TextBake, MergesLanguagesIntoTheTranslationsCollection) {
  Write("english.yaml", "# comment\nplay: Play\ncoins: \"{0} coins\"\n");
  Write("arabic.yaml", "coins: \"{0} قطعة\"\nplay: العب\n");
  int languages = 0;
  // The ordered type keeps keys as the merged text has them. Plain json would sort them, and the
  // check of the first key below would pass whatever order the merge wrote. Here arabic.yaml sorts
  // before english.yaml and starts with coins, so coins also comes first in English, whose own
  // file starts with play.
  const auto merged =
      nlohmann::ordered_json::parse(MergeTexts(folder / "text", "content/text", fonts, &languages));
  EXPECT_EQ(languages, 2);
  EXPECT_EQ(merged["english"]["coins"], "{0} coins");
  EXPECT_EQ(merged["arabic"]["play"], "العب");
  // Keys follow the first file's order (by name) in every language.
  EXPECT_EQ(merged["english"].begin().key(), "coins");
}

TEST_F(TextBake, FaultsNameFileAndLine) {
  struct Case {
    const char* english;
    const char* german;
    const char* message;
  };
  for (auto [english, german, message] : {
           // Languages must give the same keys in both directions. With b only in English,
           // german.yaml is at fault; with b only in German, english.yaml is at fault, although it
           // is the first file by name.
           Case{"a: A\nb: B\n", "a: Ä\n",
                "content/text/german.yaml: lacks \"b\", which "
                "content/text/english.yaml:2 gives"},
           Case{"a: A\n", "a: Ä\nb: B\n", "content/text/english.yaml: lacks \"b\""},
           Case{"a: A\na: B\n", "a: Ä\n", "content/text/english.yaml:2: \"a\" is given twice"},
           Case{"a: [1, 2]\n", "a: Ä\n", "content/text/english.yaml:1: the text of \"a\""},
           Case{"a: A\n", "a: \"\U0001D11E\"\n",
                "content/text/german.yaml:1: no font has a glyph for U+1D11E"},
           Case{"- a\n", "a: Ä\n", "content/text/english.yaml:1: a text file is a mapping"},
       }) {
    // Both files are truncated and rewritten for each case, so nothing carries over from the case
    // before.
    Write("english.yaml", english);
    Write("german.yaml", german);
    const std::string failure = Failure();
    EXPECT_NE(failure.find(message), std::string::npos) << failure;
  }
}

TEST_F(TextBake, AFileIsNamedForItsLanguage) {
  Write("English.yaml", "a: A\n");
  EXPECT_NE(Failure().find("content/text/English.yaml: a text file is named"), std::string::npos);
}

TEST_F(TextBake, TheTranslationsJoinTheLocalizationNode) {
  fs::create_directories(folder / "config" / "framework");
  std::ofstream(folder / "config" / "framework" / "localization.json")
      << "{\n  \"defaultLanguage\": \"English\"\n}\n";
  Write("english.yaml", "a: A\n");
  // The addition gives the node, the field to add to it, the field's value as JSON text, and the
  // source of that value.
  const ConfigAddition texts{"localization", "languageTranslationsCollection",
                             MergeTexts(folder / "text", "content/text", fonts), "content/text"};
  const auto document =
      nlohmann::ordered_json::parse(MergeConfig(folder / "config", nullptr, {}, {texts}));
  EXPECT_EQ(document["localization"]["defaultLanguage"], "English");
  EXPECT_EQ(document["localization"]["languageTranslationsCollection"]["english"]["a"], "A");

  // Even an empty collection in the configuration counts as given, so the merge must refuse to add
  // a second one instead of replacing it.
  std::ofstream(folder / "config" / "framework" / "localization.json")
      << "{\n  \"languageTranslationsCollection\": {}\n}\n";
  try {
    MergeConfig(folder / "config", nullptr, {}, {texts});
    ADD_FAILURE() << "merged the translations twice";
  } catch (const ConfigSourceError& error) {
    EXPECT_NE(std::string(error.what()).find("gives \"languageTranslationsCollection\" already"),
              std::string::npos)
        << error.what();
  }
}

// A window shows a configured name, title or line through its key; a key that no language gives
// is shown raw. Every language gives the same keys (the merge fails otherwise), so English stands
// for them all.
TEST_F(TextBake, EveryTextKeyTheShippedConfigurationNamesIsGiven) {
  // The shipped content is found by relative path, so this test has to run from the folder that
  // holds content.
  const auto texts =
      nlohmann::ordered_json::parse(MergeTexts("content/text", "content/text", fonts));
  const auto& english = texts["english"];
  const auto document = nlohmann::ordered_json::parse(
      MergeConfig("content/config", nullptr, BakeTables("content/tables", "content/config")));
  int named = 0;
  std::vector<std::string> missing;
  // A std::function lets the lambda call itself by name, which a lambda held in auto cannot do
  // through its capture.
  std::function<void(const nlohmann::ordered_json&)> walk =
      [&](const nlohmann::ordered_json& node) {
        if (node.is_object())
          for (const auto& [field, value] : node.items()) {
            // The continue skips only the key check. Nested objects and arrays are still visited
            // by the loop below, which also takes the values of an object as children.
            if (!value.is_string() || !field.ends_with("LocaleKey")) continue;
            const std::string key = value.get<std::string>();
            if (key.empty()) continue;
            ++named;
            if (!english.contains(key)) missing.push_back(field + ": " + key);
          }
        if (node.is_structured())
          for (const auto& child : node) walk(child);
      };
  walk(document);
  // Guards against a walk that finds nothing, for then the list of missing keys would be empty and
  // the test would pass without checking anything.
  EXPECT_GT(named, 100);
  EXPECT_EQ(missing, std::vector<std::string>());
}

// The payment sheet names what the player pays for by the product's name, and falls back to the
// raw store id where a product has none. Every product sold for money, and every item a live offer
// is bought through, is named in every shipped language.
TEST_F(TextBake, EveryProductTheStoreSellsIsNamedInEveryLanguage) {
  const auto texts =
      nlohmann::ordered_json::parse(MergeTexts("content/text", "content/text", fonts));
  const auto document = nlohmann::ordered_json::parse(
      MergeConfig("content/config", nullptr, BakeTables("content/tables", "content/config")));
  std::set<std::string> offerItems;
  std::function<void(const nlohmann::ordered_json&)> walk =
      [&](const nlohmann::ordered_json& node) {
        // The ids are gathered from the whole document first, since the check of a store item
        // below needs the complete set.
        if (node.is_object() && node.contains("iapId")) offerItems.insert(node["iapId"]);
        if (node.is_structured())
          for (const auto& child : node) walk(child);
      };
  walk(document);
  ASSERT_FALSE(offerItems.empty());
  ASSERT_GE(texts.size(), 3u);
  int sold = 0;
  std::vector<std::string> unnamed;
  for (const auto& item : document["storeConfig"]["storeItems"]) {
    const std::string id = item.value("itemID", "");
    // An item counts when it is marked isInapp or when an offer names its id. One with isInapp
    // false whose id is in offerItems is therefore still checked.
    if (!item.value("isInapp", false) && !offerItems.contains(id)) continue;
    ++sold;
    const std::string key = item.value("nameLocalizedStringKey", "");
    if (key.empty()) {
      unnamed.push_back(id + " has no name");
      continue;
    }
    // The test for the key must come before the lookup: strings is const here, and reading a
    // missing key of a const object by index is undefined in this library.
    for (const auto& [language, strings] : texts.items())
      if (!strings.contains(key) || strings[key].get<std::string>().empty())
        unnamed.push_back(id + " in " + language + ": " + key);
  }
  EXPECT_GT(sold, 10);
  EXPECT_EQ(unnamed, std::vector<std::string>());
}

// The game writes every number it formats in Western digits, in every language; a number written
// into a text stands beside those, so it is written the same way.
TEST_F(TextBake, EveryShippedTextWritesItsNumbersInWesternDigits) {
  const auto texts =
      nlohmann::ordered_json::parse(MergeTexts("content/text", "content/text", fonts));
  ASSERT_GE(texts.size(), 3u);
  // Arabic-Indic digits (U+0660 to U+0669) and their Persian forms (U+06F0 to U+06F9), in UTF-8.
  auto otherDigits = [](const std::string& text) {
    // Comparing i + 1 with the size keeps the pair inside the text and copes with an empty one,
    // where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      // Where char is signed, 0xD9 would be negative and never equal the constant, hence the
      // casts. A lead byte cannot occur inside another UTF-8 character, so stepping byte by byte
      // gives no false match.
      const auto lead = static_cast<unsigned char>(text[i]);
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if ((lead == 0xD9 && next >= 0xA0 && next <= 0xA9) ||
          (lead == 0xDB && next >= 0xB0 && next <= 0xB9))
        return true;
    }
    return false;
  };
  std::vector<std::string> found;
  for (const auto& [language, strings] : texts.items())
    for (const auto& [key, text] : strings.items())
      if (text.is_string() && otherDigits(text.get<std::string>()))
        found.push_back(language + ": " + key);
  EXPECT_EQ(found, std::vector<std::string>());
}

}  // namespace
}  // namespace Bake
