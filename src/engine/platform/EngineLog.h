#pragma once

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's raw log, beside the framework's own. Engine services write here when something in
/// the outside world goes wrong without being anyone's direct answer (no sound device, a failed
/// clean-up). Without a sink, warnings and errors go to standard error and info is dropped.
/// Main thread only.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void SetEngineLogSink(LogSink sink);
void EngineLog(LogLevel level, std::string_view message);

}  // namespace Engine
