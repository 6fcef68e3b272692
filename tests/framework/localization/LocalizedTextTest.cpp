/*
 * Checks LocalizedText, which combines a key or raw text with parameters that may be keys
 * themselves, and the language command that goes through the same source. The fixture puts a small
 * dictionary behind LocalizedStrings and takes it away afterwards, so no localization service is
 * involved. Value() produces the text when it is out of date, while ToString() returns what was
 * last produced. Editing a parameter produces the text at once unless a batch is open.
 */
#include "framework/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Format.h"
#include "base/FormatError.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Exceptions.h"
#include "framework/localization/LocalizedStrings.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello {
namespace {

/// Texts by key; a missing key shows as itself.
class Dictionary : public Localization::ILocalizedStringSource {
 public:
  // The transparent comparison lets a string_view be looked up without first building a string.
  std::map<std::string, std::string, std::less<>> texts;
  std::string language;

  bool TryGetString(std::string_view key, std::string& text) const override {
    auto found = texts.find(key);
    text = found == texts.end() ? std::string(key) : found->second;
    return found != texts.end();
  }
  std::string GetString(std::string_view key) const override {
    std::string text;
    TryGetString(key, text);
    return text;
  }
  // Formats whatever GetString returns, including a key that stands in for its missing text.
  std::string GetStringFormat(std::string_view key,
                              const std::vector<std::string>& parameters) const override {
    std::vector<Base::FormatArgument> arguments;
    for (const std::string& parameter : parameters)
      arguments.push_back(Base::MakeFormatArgument(parameter));
    return Base::FormatArguments(Base::Culture::Invariant(), GetString(key), arguments);
  }
  void SetActiveLanguage(std::string_view name) override { language = name; }
};

class LocalizedTextTest : public ::testing::Test {
 protected:
  LocalizedTextTest() {
    dictionary.texts = {{"greet", "Hello {0}"}, {"pair", "{0} and {1}"}, {"chef", "Chef"}};
    Localization::LocalizedStrings::SetSource(&dictionary);
  }
  // The source is a plain pointer to a member, so it is withdrawn before the dictionary is
  // destroyed.
  ~LocalizedTextTest() override { Localization::LocalizedStrings::SetSource(nullptr); }

  Dictionary dictionary;
  Testing::ConsoleCapture console;
  Base::Lifetime owner;
};

TEST_F(LocalizedTextTest, ProducesTheValueFromKeysAndParameters) {
  LocalizedText text("greet", std::vector<LocalizedEntry>{LocalizedEntry("chef")});
  EXPECT_TRUE(text.IsDirty());
  // Nothing has been produced yet, and ToString does not start it; the call to Value below does.
  EXPECT_EQ(text.ToString(), "");
  EXPECT_EQ(text.Value(), "Hello Chef");
  text.SetRawStringParameter(0, "Ada");
  EXPECT_EQ(text.ToString(), "Hello Ada") << "a change produces the value at once";
  // The false flag makes "{0}!" the text itself and not a key. The parameter is still a key, so
  // "chef" is looked up and the result is "Chef!".
  LocalizedText raw("{0}!", false, {LocalizedEntry("chef")});
  EXPECT_EQ(raw.Value(), "Chef!");
  LocalizedText plain("missing.key");
  EXPECT_EQ(plain.Value(), "missing.key");
}

TEST_F(LocalizedTextTest, AGapOfParametersIsFilledWithEmptyKeys) {
  LocalizedText text("x{0}{1}{2}", false);
  // Setting index 2 of an empty list grows it to three. Entries 0 and 1 become empty keys, which
  // the dictionary returns as empty texts, so only "c" follows the "x".
  text.SetRawStringParameter(2, "c");
  ASSERT_EQ(text.ParameterEntries().size(), 3u);
  EXPECT_TRUE(text.ParameterEntries()[0].isValueLocalizedStringKey);
  EXPECT_EQ(text.Parameters(), (std::vector<std::string>{"", "", "c"}));
  EXPECT_EQ(text.Value(), "xc");

  Exceptions::Deinitialize();  // report, do not raise
  text.SetParameterValue(-1, "z", false);
  EXPECT_TRUE(console.Has("Index has to be greater than 0"));
  EXPECT_EQ(text.ParameterEntries().size(), 3u);
}

TEST_F(LocalizedTextTest, ABatchProducesTheValueOnce) {
  LocalizedText text("pair");
  int dirty = 0, updated = 0;
  text.BecameDirty.Connect([&] { ++dirty; }, owner);
  text.ValueUpdated.Connect([&] { ++updated; }, owner);
  text.BeginBatchEdit();
  text.SetRawStringParameter(0, "salt");
  text.SetRawStringParameter(1, "pepper");
  // Setting the key it already has still counts as a change, which makes three dirty signals for
  // three edits. The value waits for the end of the batch and is updated once.
  text.SetLocalizedStringKey("pair");
  EXPECT_EQ(updated, 0);
  text.EndBatchEdit();
  EXPECT_EQ(dirty, 3);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(text.ToString(), "salt and pepper");
}

TEST_F(LocalizedTextTest, TooFewParametersShowTheUnformattedText) {
  // One parameter cannot fill "{0} and {1}", so the translated text is shown unformatted, and the
  // log names the key to help find it.
  LocalizedText text("pair", std::vector<LocalizedEntry>{LocalizedEntry("one", false)});
  EXPECT_EQ(text.Value(), "{0} and {1}");
  EXPECT_TRUE(console.Has(
      "Incorrect parameters count (1) in LocalizedText using localized string key \"pair\""));
}

TEST_F(LocalizedTextTest, SwitchingBetweenKeyAndRawTextKeepsBoth) {
  LocalizedText text("chef");
  text.SetRawString("Cook");
  EXPECT_EQ(text.Value(), "Cook");
  // The key was kept while the raw text was in use, so it can be read back from the entry and set
  // again.
  text.SetLocalizedStringKey(text.Entry().localizedStringKey);
  EXPECT_EQ(text.Value(), "Chef");
  // A null text is accepted and shown as empty, with a message in the console. The key survives
  // this too.
  text.SetRawString(std::nullopt);
  EXPECT_TRUE(console.Has("Setting null reference as a text. Make sure this was intended!"));
  EXPECT_EQ(text.Value(), "");
  EXPECT_EQ(text.Entry().localizedStringKey, "chef");
}

TEST_F(LocalizedTextTest, WithoutALocalizationServiceTheKeyShows) {
  // Replaces the source the fixture installed. With none, a key stands for itself and the
  // parameter does not appear in the result.
  Localization::LocalizedStrings::SetSource(nullptr);
  LocalizedText text("greet", std::vector<LocalizedEntry>{LocalizedEntry("chef")});
  EXPECT_EQ(text.Value(), "greet");
  EXPECT_EQ(LocalizedEntry("chef").Value(), "chef");
}

TEST_F(LocalizedTextTest, LanguageCommandsReachTheService) {
  LanguageParam param;
  param.language = "French";
  // The command finds its target through LocalizedStrings, so the dictionary receives the name in
  // place of a service.
  LocalizationCommands::SetActiveLanguage(&param);
  EXPECT_EQ(dictionary.language, "French");
}

TEST(LocalizedTextTypes, AreRegisteredByName) {
  // A registry of its own, so the names can only come from the call below and not from other
  // registrations.
  Base::Registry registry;
  RegisterLocalizedTextTypes(registry);
  const Base::Type* entry = registry.Find("Tarvello.LocalizedEntry");
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(registry.Find("Tarvello.LocalizedText"), nullptr);
}

}  // namespace
}  // namespace Tarvello
