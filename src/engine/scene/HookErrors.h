#pragma once

#include <exception>
#include <string_view>

namespace Engine {

/// Logs an exception that escaped `where` (a component hook, a scene source) to the console as
/// an error; the caller carries on with the next callback.
void ReportHookError(std::string_view where, std::exception_ptr error);

}  // namespace Engine
