#pragma once

#include <functional>
#include <string_view>

#include "base/Signal.h"

namespace Base {

/// The engine's console: where the lowest layers write what a developer should see, and where
/// the framework's engine output ends up. By default lines go to standard error; a program or a
/// test may install its own sink. Callable from any thread.
class Console {
 public:
  enum class Level { Log, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Write(Level level, std::string_view text);
  static void Log(std::string_view text) { Write(Level::Log, text); }
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  static void Error(std::string_view text) { Write(Level::Error, text); }

  /// Replaces the sink; an empty one restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);

  /// Raised, beside the sink, with each line written on the main thread, for tools that show
  /// the log inside the game. Connect and disconnect on the main thread only. A line written by
  /// one of its handlers reaches the sink but is not raised again.
  static Signal<Level, std::string_view>& MainThreadLine();
};

}  // namespace Base
