#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Base {

#if defined(__cpp_lib_source_location)
/// The place in the code a call comes from; captured as a default argument.
using SourceLocation = std::source_location;
#else
/// Where the standard library cannot capture the calling place (older clang with this
/// library), only the bare function name is known.
struct SourceLocation {
  static constexpr SourceLocation current(const char* function = __builtin_FUNCTION()) noexcept {
    SourceLocation location;
    location.function = function;
    return location;
  }
  constexpr const char* function_name() const noexcept { return function; }
  const char* function = "";
};
#endif

}  // namespace Base
