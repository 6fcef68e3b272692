/*
 * Walks the whole country table, looks up each row in both directions and compares it with ICU,
 * then tries codes that must not be found.
 */
#include "base/Country.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <set>

namespace Base {
namespace {

TEST(Country, TableHoldsTheAssignedCodesInBothDirections) {
  const auto codes = CountryCodes();
  ASSERT_EQ(codes.size(), 249u);
  std::set<std::string_view> alpha3s;
  for (const CountryCode& code : codes) {
    EXPECT_EQ(CountryAlpha3(code.alpha2), code.alpha3);
    EXPECT_EQ(CountryAlpha2(code.alpha3), code.alpha2);
    // A repeated alpha-3 code makes the insert report false.
    EXPECT_TRUE(alpha3s.insert(code.alpha3).second) << code.alpha3;
    // ICU carries the same standard; the two must agree.
    const icu::Locale locale("", std::string(code.alpha2).c_str());
    EXPECT_EQ(std::string_view(locale.getISO3Country()), code.alpha3) << code.alpha2;
  }
  EXPECT_EQ(CountryAlpha3("TR"), "TUR");
  EXPECT_EQ(CountryAlpha2("GBR"), "GB");
  // Lookup is exact: lower case, a wrong length and unassigned codes such as UK find nothing.
  for (const char* unknown : {"", "XK", "UK", "tr", "TUR", "T"})
    EXPECT_FALSE(CountryAlpha3(unknown));
  for (const char* unknown : {"", "XKX", "tur", "TR"}) EXPECT_FALSE(CountryAlpha2(unknown));
}

}  // namespace
}  // namespace Base
