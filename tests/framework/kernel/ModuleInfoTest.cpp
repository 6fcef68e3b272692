/*
 * Checks the module table and the build details, both read from configuration storage and then
 * kept in static state. Tests place text in the in-memory storage before the first query, since
 * later queries are answered from what was loaded. Calling `Unload` is what makes the next query
 * read again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/build/ModuleInfo.h"

namespace Tarvello::Testing {
namespace {

class ModuleInfoTest : public KernelTest {
 protected:
  // The tables are static and outlive a fixture, so they are dropped both before and after each
  // test; otherwise one test's data would answer the next one's queries.
  ModuleInfoTest() {
    CoreModuleInfo::Unload();
    BuildInfo::Unload();
  }
  ~ModuleInfoTest() override {
    CoreModuleInfo::Unload();
    BuildInfo::Unload();
  }
};

TEST(CoreModuleData, SplitsTheVersionFromItsStream) {
  struct Case {
    std::string version;
    std::string number;
    std::optional<std::string> stream;
  };
  for (const Case& test :
       {Case{"2.3.1/beta", "2.3.1", "beta"}, Case{"2.3.1", "2.3.1", std::nullopt},
        Case{"a.b", "0.0.0", std::nullopt}, Case{"1.2.3.4/rc/x", "1.2.3.4", "rc"},
        Case{"7/nightly", "0.0.0", "nightly"}}) {
    CoreModuleData record{"id", test.version, "name"};
    EXPECT_EQ(record.Version().ToString(), test.number) << test.version;
    EXPECT_EQ(record.Stream(), test.stream) << test.version;
  }
}

TEST_F(ModuleInfoTest, ReadsTheModulesOnceInResourceOrderAndSortsThemByName) {
  // The ids are deliberately out of order, and "b" and "c" share a display name. Sorting by name
  // puts "a" first and keeps "b" ahead of "c".
  storage.resources["Core/CoreModuleVersions"] =
      R"([{"id":"b","version":"1.0","displayName":"B"},{"id":"a","version":"2.0","displayName":"A"},)"
      R"({"id":"c","version":"3.0","displayName":"B"}])";
  std::vector<std::string> ids, versions, sorted;
  for (const auto& [id, record] : CoreModuleInfo::Modules()) ids.push_back(id);
  for (const auto& [id, version] : CoreModuleInfo::Versions())
    versions.push_back(id + "=" + version);
  for (const auto& record : CoreModuleInfo::ModulesSorted()) sorted.push_back(record.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(versions, (std::vector<std::string>{"b=1.0", "a=2.0", "c=3.0"}));
  EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
  // With the source gone, a positive answer can only come from the table already loaded.
  storage.resources.clear();
  EXPECT_TRUE(CoreModuleInfo::HasKey("a"));  // not read again
}

TEST_F(ModuleInfoTest, AMissingResourceGivesAnEmptyTable) {
  EXPECT_TRUE(CoreModuleInfo::Modules().empty());
  EXPECT_FALSE(CoreModuleInfo::HasKey("a"));
  EXPECT_TRUE(Logged("[CoreModuleInfo] Could not load resource Core/CoreModuleVersions"));
}

TEST_F(ModuleInfoTest, BuildInfoComesFromItsSectionOrItsDefaults) {
  ShipConfig("{}");
  EXPECT_EQ(BuildInfo::InfoString(), "N/A");
  EXPECT_EQ(BuildInfo::BuildNumber(), 0);
  EXPECT_EQ(BuildInfo::BuildVersion(), std::nullopt);
  EXPECT_EQ(BuildInfo::BuildDateTime(), Base::DateTime::MinValue());

  // The queries above have loaded the defaults, which would otherwise hide the section shipped
  // below.
  BuildInfo::Unload();
  BuildInfoConfigNode written;
  written.UpdateBuildInfo("Game", "1.2", 34, "d", Base::DateTime(2026, 3, 4, 5, 6, 7));
  EXPECT_EQ(written.infoString, "Game (1.2 build:34 (d))");
  // The date text comes from `UpdateBuildInfo` itself, so the test checks that what is written can
  // be read back without fixing its format.
  ShipConfig(R"({"BuildInfo":{"version":"1.2","build":34,"dateTimeText":")" +
             *written.dateTimeText + R"("}})");
  EXPECT_EQ(BuildInfo::BuildVersion(), std::string("1.2"));
  EXPECT_EQ(BuildInfo::BuildNumber(), 34);
  EXPECT_EQ(BuildInfo::BuildDateTime(), Base::DateTime(2026, 3, 4, 5, 6, 7));
}

}  // namespace
}  // namespace Tarvello::Testing
