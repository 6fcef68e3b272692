#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Base {

/// Where an exception goes when no caller is left to receive it: one that escaped a routine
/// step, a task nobody awaits, or a main-thread callback. The framework's logger installs itself
/// here at start-up; until then, and after `SetExceptionReporter({})`, reports go to the
/// engine console as errors.
/// `context` names what failed ("routine step"). Callable from any thread; a reporter may itself
/// report.
using ExceptionReporter = std::function<void(std::string_view context, std::exception_ptr error)>;

void SetExceptionReporter(ExceptionReporter reporter);
void ReportException(std::string_view context, std::exception_ptr error);

/// The message of a standard exception, or a fixed text for anything else.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace Base
