/*
 * Exercises the JSON reader, writer and helpers around `PropertyTree`. Most tests parse text into
 * a tree, inspect its leaves as `JsonProperty`, and write it back to compare with the exact
 * expected text. The fixture captures console lines, because a tolerated input is reported there
 * while a malformed one throws. The last test works in the other direction: it builds a tree by
 * hand and lets nlohmann's parser judge the output.
 */
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Console.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/JsonProperty.h"

namespace Tarvello {
namespace {

class JsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures `this`, so `TearDown` has to put the previous one back before the fixture
    // is destroyed; otherwise later console output would reach a dead object.
    previous = Base::Console::SetSink(
        [this](Base::Console::Level, std::string_view text) { console.emplace_back(text); });
  }
  void TearDown() override { Base::Console::SetSink(previous); }

  static const JsonProperty& Leaf(const PropertyTree& tree, const std::string& key) {
    auto leaf = tree.GetProperty(key);
    EXPECT_NE(leaf, nullptr) << key;
    // The reference cast throws `std::bad_cast` when the property is not a `JsonProperty`. The
    // caller gets a reference without ownership, so the tree must stay alive while it is used.
    return dynamic_cast<const JsonProperty&>(*leaf);
  }

  std::vector<std::string> console;
  Base::Console::Sink previous;
};

TEST_F(JsonTest, ReadsKindsAndWritesTheSameTextBack) {
  const std::string text = R"({"a":1,"b":[true,null,"x"],"c":{}})";
  auto tree = Json::GetPropertyTreeFromJson(text);
  EXPECT_EQ(Leaf(*tree, "a").ObjectType, JsonObjectType::Number);
  // This flag keeps a number from gaining quotes when written: the leaf holds text, and 1 must
  // come back as 1 and not as "1".
  EXPECT_FALSE(Leaf(*tree, "a").EnquoteValue);
  auto b = tree->GetPropertyTree("b");
  ASSERT_NE(b, nullptr);
  // An array is a tree whose keys are the decimal indexes "0", "1", "2". The sequential flag is
  // what distinguishes it from an object with such keys, so that it is written back in square
  // brackets.
  EXPECT_TRUE(b->HasSequentialLayout);
  EXPECT_EQ(Leaf(*b, "0").ObjectType, JsonObjectType::Boolean);
  EXPECT_EQ(Leaf(*b, "1").ObjectType, JsonObjectType::Null);
  EXPECT_EQ(Leaf(*b, "1").Value(), "null");
  EXPECT_EQ(Leaf(*b, "2").Value(), "x");
  EXPECT_EQ(tree->GetPropertyTree("c")->Properties().Count(), 0u);
  EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), text);
  EXPECT_TRUE(console.empty());
}

TEST_F(JsonTest, WritesScalarsBeforeContainersAndKeepsNumbersAsWritten) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Numbers keep their source text (1.50 does not become 1.5), spaces between tokens go, and text
  // after the closing bracket is ignored. Unicode escapes come back as UTF-8: the surrogate pair
  // d83d, de00 is joined into U+1F600, written as four bytes. Empty text reads as an empty object.
  for (auto [in, out] : {
           Case{R"([1,{"k":2},3,null,[4]])", R"([1,{"k":2},3,null,[4]])"},
           Case{R"( { "n" : 1.50 , "s" : "a b" } trailing)", R"({"n":1.50,"s":"a b"})"},
           Case{R"({"e":"caf\u00e9","t":"a\tb","q":"\"\\/"})",
                R"({"e":"café","t":"a\tb","q":"\"\\/"})"},
           Case{R"({"pair":"\ud83d\ude00"})", "{\"pair\":\"\xF0\x9F\x98\x80\"}"},
           Case{"", "{}"},
           Case{"[]", "[]"},
           Case{R"({"x":[[1],[]]})", R"({"x":[[1],[]]})"},
       }) {
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*Json::GetPropertyTreeFromJson(in)), out) << in;
  }
}

TEST_F(JsonTest, AnUnquotedWordIsLoggedAndKeptAsAString) {
  auto tree = Json::GetPropertyTreeFromJson(R"({"v":abc})");
  // The bare word is typed as a string, so writing the tree adds the quotes it lacked.
  EXPECT_EQ(Leaf(*tree, "v").ObjectType, JsonObjectType::String);
  EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"v":"abc"})");
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0],
            "The value abc is not a proper unescaped value in JSON. This will throw exceptions in "
            "future updates");
}

TEST_F(JsonTest, MalformedTextFailsWithPositionAndExcerpt) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The quoted position is a zero-based index: in {"":1} the colon is at 3. The first case shows
  // the excerpt cut to 30 characters, and for text that ends early the position is its length, 6
  // for {"a":1.
  for (auto [text, message] : {
           Case{"x = not json at all, far too long to quote whole",
                "JSON error at '0' 'x = not json at all, far too l': Read a 'x' character, but "
                "because currently not parsing neither key, nor value, this is not allowed."},
           Case{R"({"":1})",
                "JSON error at '3' '{\"\":1}': Read a ':' character, but there is no "
                "key before it."},
           Case{R"({"a":1"b"})",
                "JSON error at '6' '{\"a\":1\"b\"}': Read a '\"' character, but "
                "currently parsing unenquoted value, this is not allowed!"},
           Case{R"({"a":"\q"})",
                "The incoming character 'q' (113) is not a valid escaped character!"},
           Case{R"({"a":"\u12G4"})",
                "The incoming unicode sequence '0x12G4' can not be parsed to an integer!"},
           Case{R"({"a":"\u12)", "unicode escape"},
           Case{R"({"a":,"b":1})", "where a value is missing"},
           Case{"[1,,2]", "where a value is missing"},
           Case{R"({"a":1)", "JSON error at '6': The text ends before its closing bracket."},
           Case{R"({"a":1,)", "The text ends before its closing bracket."},
           Case{R"({"a":{"b":[1,2)", "The text ends before its closing bracket."},
       }) {
    // A try block is used instead of `EXPECT_THROW` so that the message can be searched. The
    // expected text is only a fragment, and an exception of another type leaves the loop and fails
    // the test.
    try {
      Json::GetPropertyTreeFromJson(text);
      ADD_FAILURE() << text;
    } catch (const InvalidJsonFormatException& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                            << error.what();
    }
  }
}

TEST_F(JsonTest, RefusesNestingBeyondItsLimit) {
  // Depth 100 must work and depth 1000 must throw. The test does not pin the exact limit, which
  // may lie anywhere between them.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  EXPECT_EQ(Json::GetJsonFromPropertyTree(*Json::GetPropertyTreeFromJson(deep)), deep);
  const std::string deeper = std::string(1000, '[') + std::string(1000, ']');
  EXPECT_THROW(Json::GetPropertyTreeFromJson(deeper), InvalidJsonFormatException);
}

TEST(JsonUtility, AcceptsExactlyTheJsonNumberGrammar) {
  for (const char* number : {"0", "-0", "10", "1.5", "1e5", "1E+05", "-0.5e-3"})
    EXPECT_TRUE(JsonUtility::IsValidJsonNumber(number)) << number;
  // Each entry breaks one rule: a leading zero, no digits beside the point or after the exponent,
  // a plus sign, hexadecimal, or a trailing space. Empty text is no number either.
  for (const char* number : {"", "01", "-", "1.", ".5", "1e", "1e+", "+1", "0x1F", "1 "})
    EXPECT_FALSE(JsonUtility::IsValidJsonNumber(number)) << number;
}

TEST(JsonUtility, PrettyPrintsWithTabs) {
  EXPECT_EQ(JsonUtility::PrettyPrintJson(R"({"a":[1,2]})"), "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}");
  // An empty object still gets its line break and indent, which leaves a line holding only a tab.
  EXPECT_EQ(JsonUtility::PrettyPrintJson("{}"), "{\n\t\n}");
  // Inside a string, commas and brackets must not cause line breaks, and the escaped quote must
  // not end the string. The value x\",{ therefore passes through unchanged.
  EXPECT_EQ(JsonUtility::PrettyPrintJson(R"({"a":"x\",{"})"), "{\n\t\"a\": \"x\\\",{\"\n}");
}

TEST(Json, EscapesControlAndInvisibleCharacters) {
  EXPECT_EQ(Json::Escape("a\"b\\c/\n\x01\xC2\xAD\xE2\x80\x8C\xE2\x80\x8B\xEF\xBB\xBF"),
            "a\\\"b\\\\c/\\n\\u0001\\u00ad\\u200c\xE2\x80\x8B\\ufeff");
  EXPECT_EQ(Json::Escape(""), "");
}

}  // namespace
}  // namespace Tarvello

namespace Tarvello {
namespace {

TEST(Json, WhatItWritesAnIndependentReaderReadsAlike) {
  PropertyTree tree;
  // Used below both as a value and as a key, so that both paths through the writer must escape it.
  const std::string awkward = "quote \" back \\ tab \t nl \n nul-free \x01 soft \xC2\xAD ok é 漢 😀";
  tree.AddProperty("text", awkward);
  tree.AddProperty(awkward, "as a key");
  tree.AddProperty("number", std::make_shared<JsonProperty>("-1.5e3", JsonObjectType::Number));
  auto list = std::make_shared<PropertyTree>();
  // A tree built by hand has to set this itself to be written as an array. The empty tree added
  // under "1" leaves it unset and so is expected as {}.
  list->HasSequentialLayout = true;
  list->AddProperty("0", std::make_shared<JsonProperty>("true", JsonObjectType::Boolean));
  list->AddPropertyTree("1", std::make_shared<PropertyTree>());
  list->AddProperty("2", std::make_shared<JsonProperty>("null", JsonObjectType::Null));
  tree.AddPropertyTree("list", list);

  const auto parsed = nlohmann::json::parse(Json::GetJsonFromPropertyTree(tree));
  EXPECT_EQ(parsed["text"], awkward);
  EXPECT_EQ(parsed[awkward], "as a key");
  EXPECT_EQ(parsed["number"], -1500.0);
  EXPECT_EQ(parsed["list"], nlohmann::json::parse(R"([true,{},null])"));
  // The second argument asks for indented output; once parsed, it must equal the compact form, so
  // only whitespace may differ.
  const auto pretty = nlohmann::json::parse(Json::GetJsonFromPropertyTree(tree, true));
  EXPECT_EQ(pretty, parsed);
}

}  // namespace
}  // namespace Tarvello
