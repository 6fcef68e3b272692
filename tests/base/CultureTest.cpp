/*
 * Checks how cultures are looked up by name, derived from the ICU default locale and installed as
 * the current one. The default locale and the current culture are shared state, so the tests that
 * change them put them back.
 */
#include "base/Culture.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace Base {
namespace {

TEST(Culture, FindsNamedCulturesOnceAndRejectsUnknownLanguages) {
  const Culture* turkish = Culture::Find("tr-TR");
  ASSERT_NE(turkish, nullptr);
  // Both spellings must yield the same object, so the pointers are compared and not the contents.
  EXPECT_EQ(turkish, Culture::Find("tr_TR"));
  EXPECT_EQ(turkish->Name(), "tr-TR");
  EXPECT_EQ(turkish->Region(), "TR");
  EXPECT_EQ(turkish->decimalSeparator, ",");
  EXPECT_EQ(turkish->groupSeparator, ".");
  EXPECT_EQ(turkish->monthNames[0], "Ocak");
  EXPECT_EQ(turkish->dayNames[0], "Pazar");

  const Culture* language = Culture::Find("tr");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->Name(), "tr");
  // A bare language keeps its short name but still gets a region, here TR.
  EXPECT_EQ(language->Region(), "TR");

  EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
  for (const char* unknown : {"xx-YY", "not a culture", "zz"})
    EXPECT_EQ(Culture::Find(unknown), nullptr) << unknown;

  const Culture& invariant = Culture::Invariant();
  EXPECT_TRUE(invariant.IsInvariant());
  EXPECT_EQ(invariant.Region(), "");
  EXPECT_EQ(invariant.monthNames[11], "December");
  // Weeks start on Sunday, so index 6 is Saturday.
  EXPECT_EQ(invariant.abbreviatedDayNames[6], "Sat");
}

TEST(Culture, SystemFollowsTheEnvironmentLocale) {
  const icu::Locale saved = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("de_AT"), status);
  EXPECT_EQ(Culture::System().Name(), "de-AT");
  // The POSIX locale maps to the invariant culture, not to en-US.
  icu::Locale::setDefault(icu::Locale("en_US_POSIX"), status);
  EXPECT_TRUE(Culture::System().IsInvariant());
  icu::Locale::setDefault(saved, status);
}

TEST(Culture, CurrentStartsInvariantAndCanBeSet) {
  EXPECT_TRUE(Culture::Current().IsInvariant());
  Culture::SetCurrent(*Culture::Find("tr-TR"));
  EXPECT_EQ(Culture::Current().Name(), "tr-TR");
  Culture::SetCurrent(Culture::Invariant());
  EXPECT_TRUE(Culture::Current().IsInvariant());
}

}  // namespace
}  // namespace Base
