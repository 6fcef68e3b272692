#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

/// Where exceptions that escape component hooks and scene sources end up. By default they are
/// written to standard error; the application points this at the engine log, tests at a list.
using HookErrorSink = std::function<void(std::string_view message)>;

/// Replaces the sink; an empty one restores standard error. Returns the previous sink.
HookErrorSink SetHookErrorSink(HookErrorSink sink);
/// Reports the exception being handled (or `error`) as escaping `where`.
void ReportHookError(std::string_view where, std::exception_ptr error);

}  // namespace Engine
