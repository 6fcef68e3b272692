#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Format.h"
#include "base/FormatError.h"

namespace Engine {
class Label;
}

namespace Simmerak::UI {

/// Logs a format of a window's layout that its values do not fit.
void ReportBadLayoutFormat(std::string_view format, const char* what);

/// A layout's composite format with its values, in the current culture. A malformed format
/// is reported and shown as it stands, so one bad layout value never ends the window's step.
template <typename... Args>
std::string LayoutFormat(std::string_view format, const Args&... args) {
  try {
    return Base::Format(format, args...);
  } catch (const Base::FormatError& error) {
    ReportBadLayoutFormat(format, error.what());
    return std::string(format);
  }
}

/// Sets a label's text when the label is there.
void SetLabel(::Engine::Label* label, std::string text);

/// The localized format of a key with its values; the key itself when no localization runs.
std::string LocalizedFormat(const std::string& key, const std::vector<std::string>& values);
std::string Localized(const std::string& key);

/// The minutes and seconds components of a duration in whole seconds: hours are not shown.
int MinutesComponent(long long totalSeconds);
int SecondsComponent(long long totalSeconds);

}  // namespace Simmerak::UI
