/*
 * Pins how a bundle or scene name is resolved for the active language, and which language names
 * count as having scenes of their own.
 */
#include <gtest/gtest.h>

#include "game/modules/assets/SceneLocaleUtils.h"

namespace Simmerak::Utilities {
namespace {

TEST(SceneLocaleUtils, TheMarkerBecomesTheLanguagesCode) {
  // Without a localization service the language stays the process's, English at first.
  SceneLocaleUtils::SetActiveLanguage();
  EXPECT_EQ(SceneLocaleUtils::GetCurrentLanguageCode(), "en");
  // Both markers in the name are replaced, while a name without one, such as "sf_kitchen", passes
  // through unchanged.
  EXPECT_EQ(SceneLocaleUtils::LocalizedBundleName("sf_map_lanXX_lanXX"), "sf_map_en_en");
  EXPECT_EQ(SceneLocaleUtils::LocalizedSceneName("sf_kitchen"), "sf_kitchen");
}

TEST(SceneLocaleUtils, OnlyTheFirstCitysEightLanguagesHaveScenesOfTheirOwn) {
  for (const char* name : {"German", "English", "ChineseSimplified", "Russian",
                           "ChineseTraditional", "French", "Spanish", "Italian"})
    EXPECT_TRUE(SceneLocaleUtils::IsLocalizeSFLanguage(name)) << name;
  EXPECT_FALSE(SceneLocaleUtils::IsLocalizeSFLanguage("Portuguese"));
  // The match is case-sensitive.
  EXPECT_FALSE(SceneLocaleUtils::IsLocalizeSFLanguage("german"));
}

}  // namespace
}  // namespace Simmerak::Utilities
