/*
 * Sends each line to the installed sink, or to standard error when there is none, and then raises
 * it as a signal if the caller is on the main thread. The mutex guards only the stored sink, not
 * the calls made through it.
 */
#include "base/Console.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "base/MainThread.h"

namespace Base {

namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Console::Sink& CurrentSink() {
  static Console::Sink sink;
  return sink;
}

void WriteToStandardError(Console::Level level, std::string_view text) {
  const char* prefix = level == Console::Level::Error     ? "error: "
                       : level == Console::Level::Warning ? "warning: "
                                                          : "";
  std::string line = prefix + std::string(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Console::Write(Level level, std::string_view text) {
  Sink sink;
  {
    // The sink is copied under the lock and called outside it, so a sink may itself write or call
    // `SetSink` without deadlock.
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, text);
  } else {
    WriteToStandardError(level, text);
  }
  static thread_local bool raising = false;
  if (raising || !MainThread::IsCurrent()) return;
  raising = true;
  // The destructor lowers the flag even if a handler throws; otherwise later lines would no longer
  // be raised.
  struct Lower {
    ~Lower() { raising = false; }
  } lower;
  MainThreadLine().Raise(level, text);
}

Signal<Console::Level, std::string_view>& Console::MainThreadLine() {
  static Signal<Level, std::string_view> line;
  return line;
}

Console::Sink Console::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace Base
