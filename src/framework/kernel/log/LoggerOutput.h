#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/log/Severity.h"

namespace Tarvello::FilteredLogger {

/// Where messages go: the engine console, standard output, a file. Must accept calls from any
/// thread. `context` is the engine object the message is about, or null.
class ILoggerOutput {
 public:
  virtual ~ILoggerOutput() = default;
  virtual void Log(std::string_view message, std::uint32_t priority, Severity severity,
                   const void* context) = 0;
  void Log(std::string_view message, std::uint32_t priority, Severity severity) {
    Log(message, priority, severity, nullptr);
  }
};

/// One output's configuration: what it admits and which kind of output it feeds.
class ILoggerOutputConfig {
 public:
  virtual ~ILoggerOutputConfig() = default;
  /// The category rules; null for none.
  virtual const std::vector<CategoryConfig>* Categories() const = 0;
  virtual std::int32_t TypeFilter() const = 0;
  /// The registered name of the output kind to create (see `Logger::RegisterOutputType`).
  virtual std::string OutputProviderType() const = 0;
  virtual bool DisableBuiltInOutput() const = 0;
  /// The configuration's own type name, for messages about it.
  virtual std::string TypeName() const = 0;
};

/// Supplies an output configuration and announces when it is replaced.
class ILoggerOutputConfigLoader {
 public:
  virtual ~ILoggerOutputConfigLoader() = default;
  /// Raised with the new and the previous configuration.
  Base::Signal<ILoggerOutputConfig*, ILoggerOutputConfig*> LoggerOutputConfigChangedFrom;
  virtual bool AutogenerateCategories() const = 0;
  virtual ILoggerOutputConfig* Load() = 0;
};

/// Writes to the engine console: info as a log line, warnings and errors as such.
class EngineOutput : public ILoggerOutput {
 public:
  static constexpr const char* TypeName = "Tarvello.FilteredLogger.EngineOutput";
  using ILoggerOutput::Log;
  void Log(std::string_view message, std::uint32_t priority, Severity severity,
           const void* context) override;
};

/// Writes each info, warning and error message as a line on standard output.
class ConsoleOutput : public ILoggerOutput {
 public:
  static constexpr const char* TypeName = "Tarvello.FilteredLogger.ConsoleOutput";
  using ILoggerOutput::Log;
  void Log(std::string_view message, std::uint32_t priority, Severity severity,
           const void* context) override;
};

/// The configuration that is always there: the engine console, admitting everything.
class BuiltInOutputConfig : public ILoggerOutputConfig {
 public:
  const std::vector<CategoryConfig>* Categories() const override { return nullptr; }
  std::int32_t TypeFilter() const override { return AllSeverities; }
  std::string OutputProviderType() const override { return EngineOutput::TypeName; }
  bool DisableBuiltInOutput() const override { return false; }
  std::string TypeName() const override { return "Tarvello.FilteredLogger.BuiltInOutputConfig"; }
};

/// Yields the one built-in configuration from every load; it never changes.
class BuiltInOutputConfigLoader : public ILoggerOutputConfigLoader {
 public:
  bool AutogenerateCategories() const override { return config.Categories() != nullptr; }
  ILoggerOutputConfig* Load() override { return &config; }

 private:
  BuiltInOutputConfig config;
};

}  // namespace Tarvello::FilteredLogger
