/*
 * Exercises composite format strings, from the parsing of items to the text of each argument type.
 * An item picks an argument by index, formats it, then pads it to the optional width. Malformed
 * strings throw FormatError, and the enum namer and current culture are shared settings that the
 * tests reset.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/DateTime.h"
#include "base/Guid.h"
#include "base/TimeSpan.h"

namespace Base {
namespace {

enum class Fruit { Apple, Pear };

// Returning false makes the formatter fall back to the number, so values outside the two names
// must be refused here.
bool NameFruit(const std::type_info& type, std::int64_t value, std::string& name) {
  if (type != typeid(Fruit) || value < 0 || value > 1) return false;
  name = value == 0 ? "Apple" : "Pear";
  return true;
}

// A class with its own ToString can be passed as an argument directly.
struct Point {
  int x, y;
  std::string ToString() const { return FormatInvariant("({0}, {1})", x, y); }
};

TEST(Format, FillsItemsWithAlignmentAndFormats) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  const std::string name = "Ada";
  // Padding follows formatting: 7 with D2 becomes 07 and then gets two spaces to fill width 4. A
  // negative width pads on the right. The four-byte emoji counts as two units, so width 3 adds one
  // space. Doubled braces print one brace, and surplus arguments are ignored.
  for (const auto& [actual, expected] : {
           Case{FormatInvariant("{0}", 10.0f), "10"},
           Case{FormatInvariant("{0} and {1}", "one", name), "one and Ada"},
           Case{FormatInvariant("{1}{0}{1}", 1, 2), "212"},
           Case{FormatInvariant("[{0,5}]", 42), "[   42]"},
           Case{FormatInvariant("[{0,-5}]", 42), "[42   ]"},
           Case{FormatInvariant("[{0,-30:F2}]", 3.14159), "[3.14                          ]"},
           Case{FormatInvariant("[{0, 4 :D2}]", 7), "[  07]"},
           Case{FormatInvariant("{0:00} {1:D2} {2:0.00} {3:N1}", 5, 7, 0.5, 1234.56),
                "05 07 0.50 1,234.6"},
           Case{FormatInvariant("{0:#}", 5.0), "5"},
           Case{FormatInvariant("{{{0}}}", 1), "{1}"},
           Case{FormatInvariant("}}{{"), "}{"},
           Case{FormatInvariant("{0} {1}", true, false), "True False"},
           Case{FormatInvariant("{0}", 'x'), "x"},
           Case{FormatInvariant("{0}", std::uint8_t{200}), "200"},
           Case{FormatInvariant("{0}", "only", "surplus", 3), "only"},
           Case{FormatInvariant("{0}", Point{1, 2}), "(1, 2)"},
           Case{FormatInvariant("[{0,3}]", "\xF0\x9F\x8D\x95"), "[ \xF0\x9F\x8D\x95]"},
           Case{FormatInvariant("{0:HH:mm:ss tt}", DateTime(2024, 5, 1, 14, 3, 7)), "14:03:07 PM"},
           Case{FormatInvariant("{0}", DateTime(2024, 5, 1, 14, 3, 7)), "05/01/2024 14:03:07"},
           Case{FormatInvariant("{0}", TimeSpan(30 * TimeSpan::TicksPerDay)), "30.00:00:00"},
           Case{FormatInvariant("{0}", Guid()), "00000000-0000-0000-0000-000000000000"},
           Case{FormatInvariant("{0:F2}s", 1.005f), "1.00s"},
       })
    EXPECT_EQ(actual, expected);
}

TEST(Format, EnumsUseTheInstalledNames) {
  // With no namer installed, an enum prints as its number.
  EXPECT_EQ(FormatInvariant("{0}", Fruit::Pear), "1");
  SetEnumNamer(&NameFruit);
  EXPECT_EQ(FormatInvariant("{0} {1}", Fruit::Pear, Fruit::Apple), "Pear Apple");
  EXPECT_EQ(FormatInvariant("{0}", static_cast<Fruit>(7)), "7");
  // An explicit D asks for the number even when a name exists.
  EXPECT_EQ(FormatInvariant("{0:D}", Fruit::Pear), "1");
  SetEnumNamer(nullptr);
}

TEST(Format, MalformedStringsAndBadIndexesThrow) {
  // With one argument supplied, these fail for stray or unclosed braces, for an index that is not
  // plain digits, or for an index or width that is too large.
  for (const char* format : {"{", "}", "{0", "{a}", "{0,}", "{0,-}", "{0:F2", "x}y", "{0{}", "{ 0}",
                             "{-1}", "{99999999}", "{0,9999999}"})
    EXPECT_THROW(FormatInvariant(format, 1), FormatError) << format;
  try {
    FormatInvariant("{0} {2}", 1, 2);
    FAIL() << "no error for a missing argument";
  } catch (const FormatError& error) {
    // The message has to name the index that was missing.
    EXPECT_NE(std::strstr(error.what(), "argument 2"), nullptr) << error.what();
  }
  EXPECT_THROW(FormatInvariant("{0}"), FormatError);
  // Errors from the argument's own formatter must also surface as FormatError.
  EXPECT_THROW(FormatInvariant("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(FormatInvariant("{0:Q}", DateTime()), FormatError);
}

TEST(Format, CurrentCultureDecidesTheDecimalSeparator) {
  const Culture* turkish = Culture::Find("tr-TR");
  ASSERT_NE(turkish, nullptr);
  Culture::SetCurrent(*turkish);
  // Both texts are built while Turkish is current, and the invariant one must ignore it. The
  // culture is restored before the comparisons.
  const std::string current = Format("{0} {1:F2}", 10.5f, 2.25);
  const std::string invariant = FormatInvariant("{0}", 10.5f);
  Culture::SetCurrent(Culture::Invariant());
  EXPECT_EQ(current, "10,5 2,25");
  EXPECT_EQ(invariant, "10.5");
  EXPECT_EQ(Format("{0}", 10.5f), "10.5");
  EXPECT_EQ(ToText(0.5, "0.00", *turkish), "0,50");
}

}  // namespace
}  // namespace Base
