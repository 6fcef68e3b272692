/*
 * Checks where reported exceptions go: to the console as errors by default, to the installed
 * reporter otherwise, and back to the console when that reporter throws.
 */
#include "base/ErrorReporter.h"

#include <gtest/gtest.h>

#include "base/Console.h"

namespace Base {
namespace {

TEST(ErrorReporter, GoesToTheConsoleUntilAReporterIsInstalledAndSurvivesAFailingOne) {
  std::vector<std::string> lines;
  Console::Sink previous = Console::SetSink([&](Console::Level level, std::string_view text) {
    lines.push_back((level == Console::Level::Error ? "error " : "other ") + std::string(text));
  });
  ReportException("routine step", std::make_exception_ptr(std::runtime_error("broken")));
  // A thrown int carries no message, so a fixed text stands in for it.
  ReportException("worker job", std::make_exception_ptr(42));

  std::vector<std::string> reported;
  SetExceptionReporter([&](std::string_view context, std::exception_ptr error) {
    reported.push_back(std::string(context) + ": " + DescribeException(error));
    // The throw comes after the push, so "second" shows up in both lists, and the console gets the
    // original error "two".
    if (reported.size() == 2) throw std::runtime_error("reporter failed");
  });
  ReportException("first", std::make_exception_ptr(std::runtime_error("one")));
  ReportException("second", std::make_exception_ptr(std::runtime_error("two")));
  // An empty function uninstalls the reporter, whose lambda refers to local variables.
  SetExceptionReporter({});
  Console::SetSink(std::move(previous));

  EXPECT_EQ(lines,
            (std::vector<std::string>{"error routine step: broken",
                                      "error worker job: unknown exception", "error second: two"}));
  EXPECT_EQ(reported, (std::vector<std::string>{"first: one", "second: two"}));
}

}  // namespace
}  // namespace Base
