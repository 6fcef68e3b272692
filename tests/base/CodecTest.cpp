/*
 * Pins base64, MD5 and gzip to known outputs and requires an empty result for malformed or damaged
 * input. Decoded bytes go through AsText so that they can be compared with plain strings.
 */
#include "base/Codec.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // One leftover byte gives two padding signs, two give one, and three give none. The bytes FB FF
  // start with two groups of six bits worth 62 and 63, which are + and /.
  for (const auto& [plain, encoded] :
       {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
        Case{"foobar", "Zm9vYmFy"}, Case{"\xFB\xFF", "+/8="}}) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(AsText(*decoded), plain);
  }
  // Outer spaces and a line break between groups are skipped. "Zm 9" below still fails, as three
  // symbols without padding are an incomplete group.
  EXPECT_EQ(AsText(*Base64Decode(" Zm9v\r\nYmFy ")), "foobar");
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm 9"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Md5, DigestsAsLowerCaseHex) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Md5Hex("\xC3\xA7"), "a151296c076e83387520ddab205d9fa1");  // "ç" as UTF-8
}

TEST(Gzip, RoundTripsAndRejectsDamagedStreams) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "simmer " + std::to_string(i % 17);
  const Bytes packed = Gzip(text);
  ASSERT_GT(packed.size(), 2u);
  EXPECT_EQ(packed[0], 0x1F);
  EXPECT_EQ(packed[1], 0x8B);
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(AsText(*Gunzip(packed)), text);

  // Gzip members placed end to end decode to their joined contents.
  Bytes twice = Gzip("ab");
  const Bytes second = Gzip("cd");
  twice.insert(twice.end(), second.begin(), second.end());
  EXPECT_EQ(AsText(*Gunzip(twice)), "abcd");
  EXPECT_EQ(AsText(*Gunzip(Gzip(Bytes()))), "");

  // Five bytes cut into the eight-byte trailer of checksum and length.
  EXPECT_FALSE(Gunzip(Bytes(packed.begin(), packed.end() - 5)));
  Bytes corrupt = packed;
  corrupt[packed.size() / 2] ^= 0xFF;
  EXPECT_FALSE(Gunzip(corrupt));
  EXPECT_FALSE(Gunzip(AsBytes("not gzip at all")));
  // The second argument caps the output size, here one byte short.
  EXPECT_FALSE(Gunzip(packed, text.size() - 1));
}

}  // namespace
}  // namespace Base
