#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"
#include "framework/kernel/log/CallSite.h"
#include "framework/kernel/log/LoggerOutput.h"
#include "framework/kernel/log/MessageArgs.h"

namespace Tarvello::FilteredLogger {

/// The process-wide logger behind `Tarvello::Log`. It keeps a list of outputs, each with its
/// configuration, and hands a message to every output whose filter admits it: by severity, by
/// priority, and by the categories of the calling code, the most specific rule deciding. Text is
/// produced only for outputs that admit the message. Configurations come from loaders: the
/// built-in one (the engine console, admitting everything) first, then those registered.
class Logger {
 public:
  static constexpr std::uint32_t DefaultPriority = 0;
  using OutputFactory = std::function<std::shared_ptr<ILoggerOutput>()>;
  using LoaderFactory = std::function<std::unique_ptr<ILoggerOutputConfigLoader>()>;
  using TextBuilder = std::function<std::string()>;

  /// Makes an output kind creatable by the name a configuration gives.
  static void RegisterOutputType(const std::string& name, OutputFactory factory);
  /// Adds a loader kind, created when the logger is built (after the built-in loader).
  static void RegisterLoaderType(LoaderFactory factory);

  struct OutputConfiguration {
    ILoggerOutputConfig* config = nullptr;
    std::shared_ptr<ILoggerOutput> output;
    std::vector<CategoryConfig> sortedCategories;
  };

  Logger();
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void Log(std::string_view message, std::uint32_t priority, Severity severity, const void* context,
           const CallSite& site);
  void Log(const TextBuilder& builder, std::uint32_t priority, Severity severity,
           const void* context, const CallSite& site);
  void LogFormat(const MessageArgs& message, std::uint32_t priority, Severity severity,
                 const void* context, const CallSite& site);

  /// Whether the default output would show such a message from `site`.
  bool CanDisplayLog(std::uint32_t priority, Severity severity, const CallSite& site) const;
  /// Whether the active output configured by `config` would; true when `config` is not active.
  bool CanDisplayLog(const ILoggerOutputConfig* config, std::uint32_t priority, Severity severity,
                     const CallSite& site) const;

  void AddConfig(ILoggerOutputConfig* config);
  void RemoveConfig(ILoggerOutputConfig* config);

  const OutputConfiguration* DefaultOutputConfiguration() const { return defaultOutput; }
  const std::vector<std::shared_ptr<OutputConfiguration>>& Outputs() const { return outputs; }
  bool AutogenerateCategories() const { return autogenerateCategories; }
  void SetAutogenerateCategories(bool value) { autogenerateCategories = value; }

 private:
  template <typename Write>
  void Dispatch(std::uint32_t priority, Severity severity, const CallSite& site, Write write);
  bool Admits(const OutputConfiguration* output, std::uint32_t priority, Severity severity,
              const CallSite& site) const;
  std::shared_ptr<OutputConfiguration> ProcessConfig(ILoggerOutputConfig* config);
  void OnLoaderConfigChanged(ILoggerOutputConfig* current, ILoggerOutputConfig* previous);
  void RemoveBuiltInOutput();
  void UpdateDefault();
  void UpdateAutogenerate();

  std::vector<std::unique_ptr<ILoggerOutputConfigLoader>> loaders;
  std::vector<std::shared_ptr<OutputConfiguration>> outputs;
  std::shared_ptr<OutputConfiguration> builtInOutputConfiguration;
  const OutputConfiguration* defaultOutput = nullptr;
  bool autogenerateCategories = false;
  Base::Lifetime lifetime;
};

}  // namespace Tarvello::FilteredLogger
