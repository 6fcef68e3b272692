/*
 * Sends log calls to one logger that is built on first use, and to the engine console while that
 * building is under way. Each write checks the shared `constructing` flag first: while it is set,
 * the text is made at once and printed; otherwise the message, builder or format goes on to the
 * logger with its priority, severity, object and call site. The display queries and configuration
 * calls go straight to the same logger.
 */
#include "framework/kernel/Log.h"

#include <atomic>

#include "base/Console.h"

namespace Tarvello {

namespace {

// Set only around the logger's constructor. Code run by that constructor may log, and calling
// `Logger()` from there would re-enter the initialization of its own static, which C++ leaves
// undefined.
std::atomic<bool> constructing{false};

}  // namespace

FilteredLogger::Logger& Log::Logger() {
  static FilteredLogger::Logger* logger = [] {
    constructing = true;
    auto* built = new FilteredLogger::Logger();  // lives to the end of the process
    constructing = false;
    return built;
  }();
  return *logger;
}

// Also true before the first use, when no logger exists yet: the next call to `Logger()` builds
// it.
bool Log::IsCreated() { return !constructing; }

void Log::Write(const Message& message, std::uint32_t priority, Severity severity,
                Context context) {
  if (constructing) {
    // Only the text and severity reach the console; priority, object and call site are dropped.
    Base::Console::Write(severity == Severity::Error     ? Base::Console::Level::Error
                         : severity == Severity::Warning ? Base::Console::Level::Warning
                                                         : Base::Console::Level::Log,
                         message.text);
    return;
  }
  Logger().Log(message.text, priority, severity, context.object, message.site);
}

void Log::Write(const Builder& builder, std::uint32_t priority, Severity severity,
                Context context) {
  if (constructing) {
    // The console needs finished text, so the builder runs here unconditionally. Its string lives
    // until this nested call returns, which matters because `Message` holds only a view of it.
    Write(Message(builder.build()), priority, severity, context);
    return;
  }
  Logger().Log(builder.build, priority, severity, context.object, builder.site);
}

void Log::WriteFormatted(const FilteredLogger::MessageArgs& message, std::uint32_t priority,
                         Severity severity, Context context, const FilteredLogger::CallSite& site) {
  if (constructing) {
    Write(Message(message.GetMessage()), priority, severity, context);
    return;
  }
  Logger().LogFormat(message, priority, severity, context.object, site);
}

bool Log::CanDisplayLog(std::uint32_t priority, Severity severity, Base::SourceLocation location) {
  return Logger().CanDisplayLog(priority, severity, FilteredLogger::CallSite(location));
}

bool Log::CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, std::uint32_t priority,
                        Severity severity, Base::SourceLocation location) {
  return Logger().CanDisplayLog(config, priority, severity, FilteredLogger::CallSite(location));
}

void Log::AddConfig(FilteredLogger::ILoggerOutputConfig* config) { Logger().AddConfig(config); }
void Log::RemoveConfig(FilteredLogger::ILoggerOutputConfig* config) {
  Logger().RemoveConfig(config);
}
bool Log::AutogenerateCategories() { return Logger().AutogenerateCategories(); }
void Log::SetAutogenerateCategories(bool value) { Logger().SetAutogenerateCategories(value); }

void LogEvents::Info(const std::string& text) { Log::Info(text); }
void LogEvents::Warning(const std::string& text) { Log::Warning(text); }
void LogEvents::Error(const std::string& text) { Log::Error(text); }

}  // namespace Tarvello
