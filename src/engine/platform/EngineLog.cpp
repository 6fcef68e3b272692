/*
 * Hands messages to the installed sink, or prints warnings and errors to standard error when there
 * is none.
 */
#include "engine/platform/EngineLog.h"

#include <fmt/format.h>

#include <cstdio>

namespace Engine {
namespace {

// Built on first use, so it is ready even during static initialisation.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

}  // namespace

// An empty sink restores standard error.
void SetEngineLogSink(LogSink sink) { Sink() = std::move(sink); }

void EngineLog(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  if (level == LogLevel::Info) return;
  fmt::print(stderr, "simmerak {}: {}\n", LevelName(level), message);
}

}  // namespace Engine
