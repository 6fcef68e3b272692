#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Format.h"

namespace Tarvello::FilteredLogger {

/// A composite-format message whose text is made only when an output shows it: the format and
/// up to three arguments, or an argument array. The arguments refer to the caller's values, so
/// a `MessageArgs` lives no longer than the logging call.
struct MessageArgs {
  static constexpr std::int16_t ParametersCount = 0x7FFF;

  std::string_view format;
  Base::FormatArgument arg1{};
  Base::FormatArgument arg2{};
  Base::FormatArgument arg3{};
  /// 0: no arguments, 1 to 3: that many single arguments, `ParametersCount`: `parameters`.
  std::int16_t argsCount = 0;
  std::span<const Base::FormatArgument> parameters;

  /// The formatted text; the format unchanged when there are no arguments.
  std::string GetMessage() const;
};

}  // namespace Tarvello::FilteredLogger
