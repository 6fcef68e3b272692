/*
 * Makes the text of a deferred message on demand, in the culture current at that moment; argsCount
 * selects the single arguments, the array or the bare format.
 */
#include "framework/kernel/log/MessageArgs.h"

namespace Tarvello::FilteredLogger {

std::string MessageArgs::GetMessage() const {
  const Base::FormatArgument singles[] = {arg1, arg2, arg3};
  switch (argsCount) {
    case 1:
    case 2:
    case 3:
      return Base::FormatArguments(Base::Culture::Current(), format,
                                   std::span(singles, static_cast<std::size_t>(argsCount)));
    case ParametersCount:
      return Base::FormatArguments(Base::Culture::Current(), format, parameters);
    // Other counts land here too, and braces in the format stay as written.
    default:
      return std::string(format);
  }
}

}  // namespace Tarvello::FilteredLogger
