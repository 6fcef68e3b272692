#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include "base/SourceLocation.h"

#include "framework/kernel/log/CallSite.h"
#include "framework/kernel/log/Logger.h"

namespace Tarvello {

/// The engine object a log message is about.
struct LogContext {
  const void* object = nullptr;
};

/// The framework's only logging path: every module writes its diagnostics here, and the one
/// process-wide `FilteredLogger::Logger` decides which outputs get them. A message carries a
/// severity, a priority (0 unless given; higher is more important) and, optionally, the engine
/// object it is about. Messages made by a builder are built only when an output admits them.
class Log {
 public:
  using Severity = FilteredLogger::Severity;

  using Context = LogContext;

  /// A message text with the place it was logged from.
  struct Message {
    template <typename Text>
    requires std::convertible_to<const Text&, std::string_view> Message(
        const Text& text, Base::SourceLocation location = Base::SourceLocation::current())
        : text(text), site(location) {}
    std::string_view text;
    FilteredLogger::CallSite site;
  };

  /// A function that makes the message text, with the place it was logged from.
  struct Builder {
    template <typename F>
    requires(std::is_invocable_r_v<std::string, F&> &&
             !std::convertible_to<const F&, std::string_view>)
        Builder(F build, Base::SourceLocation location = Base::SourceLocation::current())
        : build(std::move(build)), site(location) {}
    FilteredLogger::Logger::TextBuilder build;
    FilteredLogger::CallSite site;
  };

  /// A composite format with the place it was logged from.
  struct FormatText {
    template <typename Text>
    requires std::convertible_to<const Text&, std::string_view> FormatText(
        const Text& text, Base::SourceLocation location = Base::SourceLocation::current())
        : text(text), site(location) {}
    std::string_view text;
    FilteredLogger::CallSite site;
  };

#define TARVELLO_LOG_FORMAT_FAMILY(Name, Level)                                        \
  template <typename... A>                                                             \
  static void Name(FormatText format, const A&... arguments) {                         \
    WriteFormat(format, 0, Severity::Level, {}, arguments...);                         \
  }                                                                                    \
  template <typename... A>                                                             \
  static void Name(std::uint32_t priority, FormatText format, const A&... arguments) { \
    WriteFormat(format, priority, Severity::Level, {}, arguments...);                  \
  }                                                                                    \
  template <typename... A>                                                             \
  static void Name(Context context, FormatText format, const A&... arguments) {        \
    WriteFormat(format, 0, Severity::Level, context, arguments...);                    \
  }                                                                                    \
  template <typename... A>                                                             \
  static void Name(std::uint32_t priority, Context context, FormatText format,         \
                   const A&... arguments) {                                            \
    WriteFormat(format, priority, Severity::Level, context, arguments...);             \
  }
  TARVELLO_LOG_FORMAT_FAMILY(InfoFormat, Info)
  TARVELLO_LOG_FORMAT_FAMILY(WarningFormat, Warning)
  TARVELLO_LOG_FORMAT_FAMILY(ErrorFormat, Error)
#undef TARVELLO_LOG_FORMAT_FAMILY

  static void Info(Message message, std::uint32_t priority = 0, Context context = {}) {
    Write(message, priority, Severity::Info, context);
  }
  static void Info(Message message, Context context) { Info(message, 0, context); }
  static void Info(Builder builder, std::uint32_t priority = 0, Context context = {}) {
    Write(builder, priority, Severity::Info, context);
  }
  static void Info(Builder builder, Context context) { Info(std::move(builder), 0, context); }

  static void Warning(Message message, std::uint32_t priority = 0, Context context = {}) {
    Write(message, priority, Severity::Warning, context);
  }
  static void Warning(Message message, Context context) { Warning(message, 0, context); }
  static void Warning(Builder builder, std::uint32_t priority = 0, Context context = {}) {
    Write(builder, priority, Severity::Warning, context);
  }
  static void Warning(Builder builder, Context context) { Warning(std::move(builder), 0, context); }

  static void Error(Message message, std::uint32_t priority = 0, Context context = {}) {
    Write(message, priority, Severity::Error, context);
  }
  static void Error(Message message, Context context) { Error(message, 0, context); }
  static void Error(Builder builder, std::uint32_t priority = 0, Context context = {}) {
    Write(builder, priority, Severity::Error, context);
  }
  static void Error(Builder builder, Context context) { Error(std::move(builder), 0, context); }

  /// Whether the default output would show a message of this severity from the caller.
  static bool CanDisplayLog(Severity severity,
                            Base::SourceLocation location = Base::SourceLocation::current()) {
    return CanDisplayLog(0, severity, location);
  }
  static bool CanDisplayLog(std::uint32_t priority, Severity severity,
                            Base::SourceLocation location = Base::SourceLocation::current());
  static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config,
                            std::uint32_t priority, Severity severity,
                            Base::SourceLocation location = Base::SourceLocation::current());

  static void AddConfig(FilteredLogger::ILoggerOutputConfig* config);
  static void RemoveConfig(FilteredLogger::ILoggerOutputConfig* config);
  static bool AutogenerateCategories();
  static void SetAutogenerateCategories(bool value);
  /// False only while the logger is being built: code that runs during that (a configuration
  /// loader) writes straight to the engine console instead.
  static bool IsCreated();

  static FilteredLogger::Logger& Logger();

 private:
  template <typename... A>
  static void WriteFormat(const FormatText& format, std::uint32_t priority, Severity severity,
                          Context context, const A&... arguments) {
    FilteredLogger::MessageArgs message;
    message.format = format.text;
    const Base::FormatArgument all[] = {Base::MakeFormatArgument(arguments)...,
                                        Base::FormatArgument{}};
    constexpr auto count = sizeof...(A);
    if constexpr (count >= 1 && count <= 3) {
      message.arg1 = all[0];
      if constexpr (count >= 2) message.arg2 = all[1];
      if constexpr (count >= 3) message.arg3 = all[2];
      message.argsCount = static_cast<std::int16_t>(count);
    } else if constexpr (count > 3) {
      message.parameters = std::span(all, count);
      message.argsCount = FilteredLogger::MessageArgs::ParametersCount;
    }
    WriteFormatted(message, priority, severity, context, format.site);
  }
  static void WriteFormatted(const FilteredLogger::MessageArgs& message, std::uint32_t priority,
                             Severity severity, Context context,
                             const FilteredLogger::CallSite& site);
  static void Write(const Message& message, std::uint32_t priority, Severity severity,
                    Context context);
  static void Write(const Builder& builder, std::uint32_t priority, Severity severity,
                    Context context);
};

/// Logging for serialized event bindings, at priority 0.
class LogEvents {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
};

}  // namespace Tarvello
