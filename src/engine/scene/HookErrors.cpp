/*
 * Turns an exception of any type into one console error line, rethrowing it inside a local try
 * block to recover its message; a null pointer reads "no exception".
 */
#include "engine/scene/HookErrors.h"

#include <string>

#include <fmt/format.h>

#include "base/Console.h"

namespace Engine {
namespace {

std::string Describe(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
  return "no exception";
}

}  // namespace

void ReportHookError(std::string_view where, std::exception_ptr error) {
  Base::Console::Error(fmt::format("Exception in {}: {}", where, Describe(error)));
}

}  // namespace Engine
