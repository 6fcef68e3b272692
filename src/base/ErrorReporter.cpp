#include "base/ErrorReporter.h"

#include <cstdio>
#include <mutex>

namespace Base {
namespace {

std::mutex reporterLock;
ExceptionReporter& Installed() {
  static ExceptionReporter reporter;
  return reporter;
}

void WriteToStandardError(std::string_view context, const std::exception_ptr& error) {
  std::string text = DescribeException(error);
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(context.size()), context.data(),
               text.c_str());
}

}  // namespace

void SetExceptionReporter(ExceptionReporter reporter) {
  std::lock_guard lock(reporterLock);
  Installed() = std::move(reporter);
}

void ReportException(std::string_view context, std::exception_ptr error) {
  ExceptionReporter reporter;
  {
    std::lock_guard lock(reporterLock);
    reporter = Installed();
  }
  if (!reporter) {
    WriteToStandardError(context, error);
    return;
  }
  try {
    reporter(context, error);
  } catch (...) {
    // A reporter that fails must not take its caller down with it.
    WriteToStandardError(context, error);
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
