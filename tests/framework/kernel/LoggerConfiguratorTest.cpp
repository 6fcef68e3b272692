/*
 * Checks how the logger's output settings are read from the configuration document, including
 * defaults, former type names and live patches. Each test ships a JSON document, runs the loader
 * and examines the node that the loader exposes statically. The patch test also attaches that node
 * to a real logger, to show that filtering follows the change without reloading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/log/Logger.h"
#include "framework/kernel/logging/LoggerConfigurator.h"

namespace Tarvello::Testing {

// An output that discards what it gets; it exists so that a configuration can select it through
// its former name. The using declaration keeps the base's other `Log` overloads visible, which the
// override would otherwise hide.
class RenamedOutput : public FilteredLogger::ILoggerOutput {
 public:
  using ILoggerOutput::Log;
  void Log(std::string_view, std::uint32_t, FilteredLogger::Severity, const void*) override {}
};

namespace {

using FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader;
using FilteredLoggerConfigurator::LoggerOutputConfig;

constexpr const char* NodeKey =
    "Tarvello.FilteredLoggerConfigurator.LoggerOutputConfig, LoggerConfigurator";

class LoggerConfiguratorTest : public KernelTest {
 protected:
  LoggerConfiguratorTest() {
    registry.Add<RenamedOutput>([](auto type) {
      type.Named("Tarvello.Testing.RenamedOutput")
          .template Implements<FilteredLogger::ILoggerOutput>()
          .FormerName("Old.Logging.FileOutput, OldLogging");
    });
  }
  // Runs before `loader` is destroyed and before the base destructor, so the slot is emptied while
  // the loader still exists.
  ~LoggerConfiguratorTest() override { Core::SetSlot("Tarvello.Config", nullptr); }

  LoggerOutputConfig& Load(const std::string& json) {
    // The document must be in place before the loader runs, because `Load` reads the settings and
    // the node is fetched only afterwards.
    ShipConfig(json);
    loader.Load();
    return *LoggerConfiguratorOutputLoader::ConfigNode();
  }

  LoggerConfiguratorOutputLoader loader;
};

TEST_F(LoggerConfiguratorTest, WithoutTheNodeAReleaseBuildLogsWarningsAndErrorsToTheConsole) {
  LoggerOutputConfig& node = Load("{}");
  // The filter is a bit mask. Six admits warnings, while the patch test shows that four does not,
  // so the warning bit is 2 and the other bit is 4.
  EXPECT_EQ(node.TypeFilter(), 6);
  EXPECT_FALSE(loader.AutogenerateCategories());
  EXPECT_EQ(node.OutputProviderType(), "Tarvello.FilteredLogger.Output.EngineOutput");
  EXPECT_TRUE(node.DisableBuiltInOutput());
  EXPECT_TRUE(node.Categories()->empty());
  EXPECT_EQ(node.TypeName(), "Tarvello.FilteredLoggerConfigurator.LoggerOutputConfig");
}

TEST_F(LoggerConfiguratorTest, TheNodeGivesTheOutputTheFilterAndTheRulesInOrder) {
  LoggerOutputConfig& node =
      Load(std::string(R"({")") + NodeKey + R"(":{)" +
           R"("releaseBuildFilterSettings":{"autogenerateCategories":true,)"
           R"("typeFilter":5,"outputType":"Old.Logging.FileOutput, OldLogging"},)"
           R"("predefinedCategories":{"categories":[{"category":"A"}]},)"
           R"("customCategories":[{"category":"B","logTypeFilter":4}],)"
           R"("groupedCategories":[{"categories":[{"category":"C"}]}]}})");
  EXPECT_TRUE(loader.AutogenerateCategories());
  EXPECT_EQ(node.TypeFilter(), 5);
  // The document names the output by its former name, yet the node reports the registered current
  // name, so the name was resolved through the registry.
  EXPECT_EQ(node.OutputProviderType(), "Tarvello.Testing.RenamedOutput");
  std::vector<std::string> categories;
  // Predefined, custom and grouped rules are flattened into one list in that order, which is why
  // index 1 below is the custom rule "B".
  for (const auto& rule : *node.Categories()) categories.push_back(rule.category);
  EXPECT_EQ(categories, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ((*node.Categories())[1].logTypeFilter, 4);
}

TEST_F(LoggerConfiguratorTest, ARemotePatchOfTheFilterTakesEffectAtOnce) {
  LoggerOutputConfig& node = Load("{}");
  Core::SetSlot("Tarvello.Config", ConfigTools::LoadConfig().get());
  FilteredLogger::Logger logger;
  logger.AddConfig(&node);
  const FilteredLogger::CallSite site;
  EXPECT_TRUE(logger.CanDisplayLog(&node, 0, FilteredLogger::Severity::Warning, site));
  int changes = 0;
  Base::Lifetime lifetime;
  // The node is patched in place, so both arguments are the same pointer. A listener cannot read
  // the old values from `before`.
  loader.LoggerOutputConfigChangedFrom.Connect(
      [&](FilteredLogger::ILoggerOutputConfig* now, FilteredLogger::ILoggerOutputConfig* before) {
        EXPECT_EQ(now, &node);
        EXPECT_EQ(before, &node);
        ++changes;
      },
      lifetime);
  // The patch gives the filter as the string "4", where the earlier test gives a number; both must
  // be read as an integer.
  ConfigTools::ApplyPatch(
      std::string(R"({")") + NodeKey + R"(":{"releaseBuildFilterSettings":{"typeFilter":"4"}}})",
      false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(node.TypeFilter(), 4);
  // The same question was answered with true before the patch. The logger was not told to reload,
  // so it must consult the changed filter.
  EXPECT_FALSE(logger.CanDisplayLog(&node, 0, FilteredLogger::Severity::Warning, site));
  logger.RemoveConfig(&node);
}

}  // namespace
}  // namespace Tarvello::Testing
