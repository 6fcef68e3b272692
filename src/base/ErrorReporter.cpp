/*
 * Sends exceptions to one process-wide reporter held behind a mutex, and falls back to the console
 * when none is installed or the reporter itself throws.
 */
#include "base/ErrorReporter.h"

#include <mutex>

#include "base/Console.h"

namespace Base {
namespace {

std::mutex& ReporterLock() {
  static std::mutex lock;
  return lock;
}

ExceptionReporter& Installed() {
  static ExceptionReporter reporter;
  return reporter;
}

void WriteToConsole(std::string_view context, const std::exception_ptr& error) {
  Console::Error(std::string(context) + ": " + DescribeException(error));
}

}  // namespace

void SetExceptionReporter(ExceptionReporter reporter) {
  std::lock_guard lock(ReporterLock());
  Installed() = std::move(reporter);
}

void ReportException(std::string_view context, std::exception_ptr error) {
  ExceptionReporter reporter;
  {
    // The copy is taken under the lock but called after its release. The mutex is not recursive,
    // so a reporter that reports again or installs another one would otherwise lock it twice on
    // the same thread.
    std::lock_guard lock(ReporterLock());
    reporter = Installed();
  }
  if (!reporter) {
    WriteToConsole(context, error);
    return;
  }
  try {
    reporter(context, error);
  } catch (...) {
    // A reporter that fails must not take its caller down with it.
    WriteToConsole(context, error);
  }
}

std::string DescribeException(const std::exception_ptr& error) {
  if (!error) return "no exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace Base
