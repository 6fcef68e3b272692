/*
 * Tests the filtering logger with a configuration and an output made for the purpose. A logger
 * receives a `TestConfig`, creates the output type that it names, and passes on messages that
 * clear the severity mask, category rules and minimum priority. Accepted messages land in one
 * shared list, while the built-in output is observed through a captured console sink. Small
 * callers in other namespaces supply the call sites from which categories are derived.
 */
#include "framework/kernel/log/Logger.h"

#include <gtest/gtest.h>

#include "base/Console.h"
#include "framework/kernel/Log.h"

namespace Tarvello::FilteredLogger::Testing {

/// A configuration whose fields a test sets freely.
class TestConfig : public ILoggerOutputConfig {
 public:
  std::vector<CategoryConfig> categories;
  // When false, `Categories` returns null instead of an empty list, so a test can offer no rules
  // at all.
  bool hasCategories = false;
  std::int32_t typeFilter = AllSeverities;
  // Disabling the built-in output by default leaves the recording output as the only destination,
  // so the console stays empty unless a test wants it.
  bool disableBuiltIn = true;
  std::string outputType = "Tests.RecordingOutput";

  const std::vector<CategoryConfig>* Categories() const override {
    return hasCategories ? &categories : nullptr;
  }
  std::int32_t TypeFilter() const override { return typeFilter; }
  std::string OutputProviderType() const override { return outputType; }
  bool DisableBuiltInOutput() const override { return disableBuiltIn; }
  std::string TypeName() const override { return "Tests.TestConfig"; }
};

/// Every message written by any recording output, in order.
std::vector<std::string>& Recorded() {
  // The logger creates outputs through a factory and the tests never hold them, so all instances
  // write to this one list. It outlives each test and must be cleared in `SetUp`.
  static std::vector<std::string> lines;
  return lines;
}

class RecordingOutput : public ILoggerOutput {
 public:
  using ILoggerOutput::Log;
  void Log(std::string_view message, std::uint32_t, Severity, const void*) override {
    Recorded().emplace_back(message);
  }
};

}  // namespace Tarvello::FilteredLogger::Testing

// Callers in namespaces of their own, so that their categories are known.
namespace Tarvello::Web {
struct WebRequest {
  static void Send(FilteredLogger::Logger& logger, std::uint32_t priority = 0) {
    // The call site is built inside this function, so its category is
    // Tarvello.Web.WebRequest.Send. Building it in a shared helper would give every caller the
    // helper's category.
    logger.Log("from send", priority, FilteredLogger::Severity::Info, nullptr,
               FilteredLogger::CallSite());
  }
};
}  // namespace Tarvello::Web

namespace Tarvello::States {
struct StateService {
  static void Enter(FilteredLogger::Logger& logger) {
    logger.Log("from states", 0, FilteredLogger::Severity::Info, nullptr,
               FilteredLogger::CallSite());
  }
};
}  // namespace Tarvello::States

namespace Tarvello::FilteredLogger::Testing {
namespace {

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name must match what `TestConfig::OutputProviderType` returns, since that string is how
    // the logger finds this factory.
    Logger::RegisterOutputType("Tests.RecordingOutput",
                               [] { return std::make_shared<RecordingOutput>(); });
    Recorded().clear();
    previousSink = Base::Console::SetSink(
        [this](Base::Console::Level, std::string_view text) { console.emplace_back(text); });
  }
  void TearDown() override { Base::Console::SetSink(previousSink); }

  std::vector<std::string> console;
  Base::Console::Sink previousSink;
};

TEST_F(LoggerTest, TheMostSpecificCategoryRuleDecides) {
  Logger logger;
  TestConfig config;
  config.hasCategories = true;
  // A mask of 0 admits no severity. `Send` falls under both rules and the deeper "Tarvello.Web"
  // lets it through; `Enter` matches only "Tarvello" and is dropped.
  config.categories = {{"Tarvello", 0}, {"Tarvello.Web", AllSeverities}};
  logger.AddConfig(&config);
  logger.SetAutogenerateCategories(true);
  Web::WebRequest::Send(logger);
  States::StateService::Enter(logger);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"from send"});

  // The switch takes effect on a logger that already holds its configuration: the same call that
  // was dropped above is now written.
  logger.SetAutogenerateCategories(false);
  States::StateService::Enter(logger);
  EXPECT_EQ(Recorded().back(), "from states") << "without derived categories rules do nothing";
}

TEST_F(LoggerTest, AMinimumPriorityRejectsLowerPriorities) {
  Logger logger;
  TestConfig config;
  config.hasCategories = true;
  // The third value is the minimum priority, and it is inclusive: 4 is rejected and 5 is written.
  config.categories = {{"Tarvello.Web.WebRequest.Send", AllSeverities, 5}};
  logger.AddConfig(&config);
  logger.SetAutogenerateCategories(true);
  Web::WebRequest::Send(logger, 4);
  EXPECT_TRUE(Recorded().empty());
  Web::WebRequest::Send(logger, 5);
  EXPECT_EQ(Recorded().size(), 1u);
}

TEST_F(LoggerTest, BuildsTextOnlyForOutputsThatAdmitIt) {
  Logger logger;
  TestConfig config;
  config.typeFilter =
      static_cast<std::int32_t>(Severity::Warning) | static_cast<std::int32_t>(Severity::Error);
  logger.AddConfig(&config);
  int built = 0;
  // Passing a callable defers the work of making the text. The counter stays at 0 for Info, which
  // the mask excludes, and becomes 1 for Warning.
  auto builder = [&] {
    ++built;
    return std::string("built");
  };
  logger.Log(builder, 0, Severity::Info, nullptr, CallSite());
  EXPECT_EQ(built, 0);
  logger.Log(builder, 0, Severity::Warning, nullptr, CallSite());
  EXPECT_EQ(built, 1);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"built"});
  EXPECT_TRUE(console.empty()) << "the built-in output is disabled";
}

TEST_F(LoggerTest, AddingAConfigTwiceWarnsAndRemovingItRestoresTheBuiltInOutput) {
  Logger logger;
  ASSERT_EQ(logger.Outputs().size(), 1u) << "the built-in engine console";
  TestConfig config;
  logger.AddConfig(&config);
  // The count is still one because the configured output has taken the place of the built-in one,
  // not because nothing was added.
  EXPECT_EQ(logger.Outputs().size(), 1u) << "it disabled the built-in output";
  EXPECT_EQ(logger.DefaultOutputConfiguration()->config, &config);
  logger.AddConfig(&config);
  // The warning about the second addition travels through the logger itself, so it appears in the
  // recording output and not on the console.
  EXPECT_EQ(Recorded(), std::vector<std::string>{"You are trying to load already loaded config."});
  logger.RemoveConfig(&config);
  ASSERT_EQ(logger.Outputs().size(), 1u);
  logger.Log("to the console", 0, Severity::Warning, nullptr, CallSite());
  EXPECT_EQ(console, std::vector<std::string>{"to the console"});
}

TEST_F(LoggerTest, DuplicateCategoriesWarnAndKeepTheFirst) {
  Logger logger;
  TestConfig config;
  config.hasCategories = true;
  config.categories = {{"Tarvello", AllSeverities, 1}, {"Tarvello.Web"}, {"Tarvello", 0}};
  // Keeping the built-in output gives two outputs, with the configured one last, and lets the
  // warning about duplicates reach the console.
  config.disableBuiltIn = false;
  logger.AddConfig(&config);
  ASSERT_EQ(logger.Outputs().size(), 2u);
  // Of three rules two remain. Placing deeper categories first lets a search from the front meet
  // the most specific match first. The minimum priority of 1 identifies the surviving "Tarvello"
  // as the first entry, since the dropped one did not set it.
  const auto& rules = logger.Outputs().back()->sortedCategories;
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].category, "Tarvello.Web") << "deepest first";
  EXPECT_EQ(rules[1].minimumPriority, 1u) << "the first of the duplicates stays";
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("contains duplicate categories:\nTarvello\nFirst found"),
            std::string::npos);
}

TEST_F(LoggerTest, FormatsOnlyForAcceptingOutputsAndKeepsABareFormat) {
  struct Counted {
    // A pointer lets the const `ToString` count its calls, and any copies made of the object share
    // the same counter.
    int* formatted;
    std::string ToString() const {
      ++*formatted;
      return "counted";
    }
  };
  int formatted = 0;
  const Counted counted{&formatted};
  Log::InfoFormat("{0} and {1}", 1, counted);
  // The leading 7u is not a format argument. With no arguments after the format, its braces are
  // left as they are.
  Log::WarningFormat(7u, "no {arguments} {0}");
  // Text and character are inserted without quotes, and a boolean is spelled "True", which gives
  // "ab2.5True".
  Log::ErrorFormat("{0}{1}{2}{3}", "a", 'b', 2.5, true);
  ASSERT_EQ(console.size(), 3u);
  EXPECT_EQ(console[0], "1 and counted");
  EXPECT_EQ(console[1], "no {arguments} {0}") << "without arguments the format stands as it is";
  EXPECT_EQ(console[2], "ab2.5True");
  EXPECT_EQ(formatted, 1);

  MessageArgs none{"{0}"};
  EXPECT_EQ(none.GetMessage(), "{0}");
}

TEST(CallSite, TurnsAFunctionNameIntoDottedCategories) {
  struct Case {
    const char* function;
    const char* name;
  };
  // The return type, specifiers, parameter list, template arguments and trailing "[with ...]" all
  // have to go. In the third case the spaces and double colons inside std::vector<int> and
  // std::map<int, int> must not be taken for part of the name, leaving Tarvello.Pool.Get.
  for (auto [function, name] : {
           Case{"void Tarvello::Web::WebRequest::Send(int)", "Tarvello.Web.WebRequest.Send"},
           Case{"static bool Game::Start()", "Game.Start"},
           Case{"std::vector<int> Tarvello::Pool<T>::Get(std::map<int, int>) [with T = int]",
                "Tarvello.Pool.Get"},
           Case{"main", "main"},
       })
    EXPECT_EQ(CallSite::QualifiedName(function), name) << function;
}

}  // namespace
}  // namespace Tarvello::FilteredLogger::Testing
