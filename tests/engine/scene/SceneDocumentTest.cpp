/*
 * Checks a JSON reader from both sides: what well-formed text reads as, and how malformed text is
 * refused. Each test parses literal text into a document, walks it through the values that start
 * at its root, and compares what the typed readers, the iterators and the dump give back. Faults
 * arrive as exceptions, both from parsing and from reading a value as the wrong kind.
 */
#include "engine/scene/SceneDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(SceneDocument, ReadsEveryKindOfValueInOrder) {
  const SceneDocument document = SceneDocument::Parse(
      R"( {"name": "Canvas", "layer": 5, "depth": -2, "scale": 1.5e1, "huge": 18446744073709551616,
           "on": true, "off": false, "none": null, "empty": [], "bare": {},
           "kids": [{"name": "A"}, [1, [2, 3]], "B"], "name": "Last"} )");
  const SceneValue root = document.Root();
  ASSERT_TRUE(root.IsObject());
  // Size counts members as written, so the repeated "name" counts twice: eleven different keys
  // give 12.
  EXPECT_EQ(root.Size(), 12u);
  EXPECT_EQ(root.Find("name").String(), "Last") << "of repeated keys the last counts";
  EXPECT_TRUE(root.Find("layer").IsUnsigned());
  EXPECT_EQ(root.Find("layer").Unsigned(), 5u);
  EXPECT_TRUE(root.Find("depth").IsInteger());
  EXPECT_FALSE(root.Find("depth").IsUnsigned());
  EXPECT_EQ(root.Find("depth").Integer(), -2);
  // Written as 1.5e1 this is not an integer, although its value is the whole number 15.
  EXPECT_FALSE(root.Find("scale").IsInteger());
  EXPECT_EQ(root.Find("scale").Number(), 15.0);
  EXPECT_FALSE(root.Find("huge").IsInteger()) << "past 64 bits a whole number reads as a fraction";
  EXPECT_TRUE(root.Find("on").Bool());
  EXPECT_FALSE(root.Find("off").Bool());
  EXPECT_TRUE(root.Find("none").IsNull());
  EXPECT_FALSE(root.Find("missing").Valid());
  EXPECT_EQ(root.StringOr("missing", "fallback"), "fallback");
  EXPECT_EQ(root.Find("empty").begin() != root.Find("empty").end(), false);

  // Walking skips whole values: the members after a nested list are found in place.
  std::string keys;
  // The walk gives "name" both times, at its first and last place, while Find gives the last one.
  for (auto member = root.begin(); member != root.end(); ++member)
    keys += std::string(member.Key()) + " ";
  EXPECT_EQ(keys, "name layer depth scale huge on off none empty bare kids name ");
  std::string kinds;
  for (const SceneValue kid : root.Find("kids"))
    kinds += kid.IsObject() ? "object " : kid.IsArray() ? "list " : "text ";
  EXPECT_EQ(kinds, "object list text ");
  EXPECT_EQ(root.Find("kids").Dump(), R"([{"name":"A"},[1,[2,3]],"B"])");
  EXPECT_THROW(root.Find("layer").String(), SceneDocumentError);
  EXPECT_THROW(root.Find("name").Number(), SceneDocumentError);
}

TEST(SceneDocument, UnescapesTextsAndKeepsUtf8) {
  const SceneDocument document =
      SceneDocument::Parse(R"(["a\"b\\c\/\n\t", "\u00e9\u20ac\ud83c\udf55", "ح€🍕"])");
  std::vector<std::string> texts;
  // The texts are copied into strings so that they can be compared by index after the walk.
  for (const SceneValue text : document.Root()) texts.emplace_back(text.String());
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "a\"b\\c/\n\t");
  EXPECT_EQ(texts[1], "é€🍕");
  EXPECT_EQ(texts[2], "ح€🍕");
  EXPECT_EQ(document.Root().Dump(), "[\"a\\\"b\\\\c/\\u000a\\u0009\",\"é€🍕\",\"ح€🍕\"]");
}

TEST(SceneDocument, AFaultSaysWhereItLies) {
  struct Case {
    std::string text;
    const char* message;
  };
  for (const auto& [text, message] : {
           Case{"", "line 1, column 1: the text ends"},
           Case{"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: a key is not followed by ':'"},
           Case{"[1, 2,]", "not a JSON value"},
           Case{"[1 2]", "expected ',' or ']'"},
           Case{"{\"a\": 1} x", "more text after the value"},
           Case{"{1: 2}", "an object's key is not a text"},
           Case{"[01]", "expected ',' or ']'"},
           Case{"[1.]", "no digits after '.'"},
           Case{"[tru]", "not a JSON value"},
           Case{"[\"open", "a text is not closed"},
           Case{"[\"a\x01\"]", "a control character"},
           Case{"[\"\\q\"]", "an unknown escape"},
           Case{"[\"\\ud83c\"]", "a lone surrogate"},
           Case{"[\"\\u12\"]", "four hex digits"},
           Case{"[\"\xC3\x28\"]", "not UTF-8"},
           Case{"[\"\xED\xA0\x80\"]", "not UTF-8"},
           Case{"[1e999]", "out of range"},
           Case{std::string(SceneDocument::MaxDepth + 1, '['), "nested too deeply"},
       }) {
    try {
      SceneDocument::Parse(text);
      ADD_FAILURE() << "parsed: " << text;
    } catch (const SceneDocumentError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << error.what() << "\nwanted: " << message;
    }
  }
  // MaxDepth itself is still allowed; the case with one more bracket above is the first depth
  // refused.
  const std::string deep =
      std::string(SceneDocument::MaxDepth, '[') + std::string(SceneDocument::MaxDepth, ']');
  EXPECT_NO_THROW(SceneDocument::Parse(deep));
}

}  // namespace
}  // namespace Engine
