/*
 * Routes messages to outputs and maintains the list of those outputs. Loaders created in the
 * constructor supply configurations; ProcessConfig pairs each with an output object and sorts its
 * rules, and a change announced by a loader goes through RemoveConfig and AddConfig. The logging
 * calls share Dispatch, which asks Admits about an output before any text is made for it. The
 * built-in configuration is also held apart from the list, so it can leave while another
 * configuration disables it and return later. Changes to the list must end in UpdateDefault,
 * because defaultOutput is a raw pointer.
 */
#include "framework/kernel/log/Logger.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/Console.h"

namespace Tarvello::FilteredLogger {

namespace {

// A function-local static is built on first use, so types can be registered from other files'
// static initialisers whatever their order.
std::map<std::string, Logger::OutputFactory>& OutputTypes() {
  static std::map<std::string, Logger::OutputFactory> types = {
      {EngineOutput::TypeName, [] { return std::make_shared<EngineOutput>(); }},
      {ConsoleOutput::TypeName, [] { return std::make_shared<ConsoleOutput>(); }},
  };
  return types;
}

std::vector<Logger::LoaderFactory>& LoaderTypes() {
  static std::vector<Logger::LoaderFactory> types = {
      [] { return std::make_unique<BuiltInOutputConfigLoader>(); },
  };
  return types;
}

// Number of name parts: "Tarvello.Web" has one dot and so depth 2.
std::size_t Depth(const std::string& category) {
  return static_cast<std::size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

}  // namespace

// Registering a name again replaces its factory; outputs already created stay as they are.
void Logger::RegisterOutputType(const std::string& name, OutputFactory factory) {
  OutputTypes()[name] = std::move(factory);
}

// The constructor walks this list once, so a loader registered later reaches only loggers built
// after that.
void Logger::RegisterLoaderType(LoaderFactory factory) {
  LoaderTypes().push_back(std::move(factory));
}

Logger::Logger() {
  const auto& types = LoaderTypes();
  if (types.empty()) {
    autogenerateCategories = true;
    return;
  }
  bool autogenerate = false;
  for (const LoaderFactory& factory : types) {
    auto loader = factory();
    loader->LoggerOutputConfigChangedFrom.Connect(this, &Logger::OnLoaderConfigChanged, lifetime);
    // Load comes before AutogenerateCategories because a loader may answer the latter from the
    // configuration it has just loaded. A null configuration adds no output, but the loader is
    // still kept for its change signal.
    if (ILoggerOutputConfig* config = loader->Load()) AddConfig(config);
    autogenerate = autogenerate || loader->AutogenerateCategories();
    // Outputs hold raw configuration pointers, and the built-in configuration is a member of its
    // loader, so the loader must live as long as the logger.
    loaders.push_back(std::move(loader));
  }
  autogenerateCategories = autogenerate;
  // During the loop above builtInOutputConfiguration is still null, so AddConfig cannot remove the
  // built-in output. It is found here by type, and the disabling flags are then applied once for
  // all configurations.
  for (const auto& output : outputs) {
    if (dynamic_cast<BuiltInOutputConfig*>(output->config)) {
      builtInOutputConfiguration = output;
      break;
    }
  }
  const bool disabled = std::any_of(outputs.begin(), outputs.end(), [](const auto& output) {
    return output->config->DisableBuiltInOutput();
  });
  if (disabled) RemoveBuiltInOutput();
  UpdateDefault();
}

Logger::~Logger() = default;

template <typename Write>
void Logger::Dispatch(std::uint32_t priority, Severity severity, const CallSite& site,
                      Write write) {
  for (const auto& output : outputs)
    if (Admits(output.get(), priority, severity, site)) write(*output->output);
}

void Logger::Log(std::string_view message, std::uint32_t priority, Severity severity,
                 const void* context, const CallSite& site) {
  Dispatch(priority, severity, site,
           [&](ILoggerOutput& output) { output.Log(message, priority, severity, context); });
}

// The builder runs once for each admitting output: twice if two admit the message, not at all if
// none does. It should therefore be repeatable and free of side effects.
void Logger::Log(const TextBuilder& builder, std::uint32_t priority, Severity severity,
                 const void* context, const CallSite& site) {
  Dispatch(priority, severity, site, [&](ILoggerOutput& output) {
    const std::string text = builder();
    output.Log(text, priority, severity, context);
  });
}

void Logger::LogFormat(const MessageArgs& message, std::uint32_t priority, Severity severity,
                       const void* context, const CallSite& site) {
  Dispatch(priority, severity, site, [&](ILoggerOutput& output) {
    const std::string text = message.GetMessage();
    output.Log(text, priority, severity, context);
  });
}

bool Logger::CanDisplayLog(std::uint32_t priority, Severity severity, const CallSite& site) const {
  return Admits(defaultOutput, priority, severity, site);
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig* config, std::uint32_t priority,
                           Severity severity, const CallSite& site) const {
  for (const auto& output : outputs)
    if (output->config == config) return Admits(output.get(), priority, severity, site);
  return true;
}

// Severity is tested first, then the category rules. With rules for "Tarvello" and "Tarvello.Web",
// a call from Tarvello.Web.WebRequest.Send is decided by "Tarvello.Web" alone, because deeper
// rules come first and the first match returns.
bool Logger::Admits(const OutputConfiguration* output, std::uint32_t priority, Severity severity,
                    const CallSite& site) const {
  if (!output) return true;
  // The namespace must be spelled out, since the member Admits hides the free function of that
  // name.
  if (!FilteredLogger::Admits(output->config->TypeFilter(), severity)) return false;
  if (output->sortedCategories.empty()) return true;
  // With autogeneration off, a site whose categories have not been derived yet passes on severity
  // alone, which spares parsing its function name.
  if (!autogenerateCategories && !site.Derived()) return true;
  const std::vector<std::string>& categories = site.Categories();
  if (categories.empty()) return true;
  for (const CategoryConfig& rule : output->sortedCategories) {
    if (std::find(categories.begin(), categories.end(), rule.category) == categories.end())
      continue;
    if (!FilteredLogger::Admits(rule.logTypeFilter, severity)) return false;
    // The minimum is inclusive: a rule with 2 admits priority 2 and above.
    return rule.minimumPriority <= priority;
  }
  // Code that no rule covers is admitted.
  return true;
}

// Returns null for a configuration already in the list. The result is not yet in the list, so
// warnings logged here go to the outputs already active.
std::shared_ptr<Logger::OutputConfiguration> Logger::ProcessConfig(ILoggerOutputConfig* config) {
  for (const auto& output : outputs) {
    if (output->config == config) {
      Log("You are trying to load already loaded config.", DefaultPriority, Severity::Warning,
          nullptr, CallSite());
      return nullptr;
    }
  }
  auto result = std::make_shared<OutputConfiguration>();
  result->config = config;
  const std::string type = config->OutputProviderType();
  // Configurations naming the same output type share one output object instead of each creating
  // their own.
  for (const auto& output : outputs) {
    if (output->config->OutputProviderType() == type && output->output) {
      result->output = output->output;
      break;
    }
  }
  if (!result->output) {
    auto factory = OutputTypes().find(type);
    if (factory == OutputTypes().end()) {
      Base::Console::Error("Unknown logger output type '" + type + "'; using the engine console.");
      result->output = std::make_shared<EngineOutput>();
    } else {
      result->output = factory->second();
    }
  }
  if (const auto* categories = config->Categories()) {
    result->sortedCategories = *categories;
    // Stability matters: rules of equal depth keep the configuration's order, so among duplicates
    // the one listed first is the one kept below.
    std::stable_sort(result->sortedCategories.begin(), result->sortedCategories.end(),
                     [](const CategoryConfig& a, const CategoryConfig& b) {
                       return Depth(a.category) > Depth(b.category);
                     });
    std::vector<std::string> duplicates;
    std::vector<CategoryConfig> unique;
    for (const CategoryConfig& rule : result->sortedCategories) {
      const bool seen = std::any_of(unique.begin(), unique.end(), [&](const CategoryConfig& kept) {
        return kept.category == rule.category;
      });
      if (!seen) {
        unique.push_back(rule);
      } else if (std::find(duplicates.begin(), duplicates.end(), rule.category) ==
                 duplicates.end()) {
        duplicates.push_back(rule.category);
      }
    }
    if (!duplicates.empty()) {
      Log(
          [&] {
            std::string text =
                "Output config '" + config->TypeName() + "' contains duplicate categories:\n";
            for (const std::string& category : duplicates) text += category + "\n";
            return text +
                   "First found category will be used and duplicates will be removed. Remove "
                   "duplicates from config to get rid of this warning.";
          },
          DefaultPriority, Severity::Warning, nullptr, CallSite());
      result->sortedCategories = std::move(unique);
    }
  }
  return result;
}

// ProcessConfig runs before the built-in output is removed, so the new configuration can still
// share its output object and warnings can still reach it.
void Logger::AddConfig(ILoggerOutputConfig* config) {
  if (!config) return;
  auto output = ProcessConfig(config);
  if (!output) return;
  if (config->DisableBuiltInOutput()) RemoveBuiltInOutput();
  outputs.push_back(std::move(output));
  UpdateDefault();
}

// The configuration is read again after its output is erased, so it must stay alive until this
// call returns.
void Logger::RemoveConfig(ILoggerOutputConfig* config) {
  auto found = std::find_if(outputs.begin(), outputs.end(),
                            [&](const auto& output) { return output->config == config; });
  if (found == outputs.end()) return;
  outputs.erase(found);
  if (config->DisableBuiltInOutput() && builtInOutputConfiguration) {
    const bool stillDisabled = std::any_of(outputs.begin(), outputs.end(), [](const auto& output) {
      return output->config->DisableBuiltInOutput();
    });
    // The built-in output returns only when no remaining configuration disables it, and the search
    // keeps it from being listed twice.
    const bool listed =
        std::find(outputs.begin(), outputs.end(), builtInOutputConfiguration) != outputs.end();
    if (!stillDisabled && !listed) outputs.push_back(builtInOutputConfiguration);
  }
  UpdateDefault();
}

void Logger::RemoveBuiltInOutput() {
  if (!builtInOutputConfiguration) return;
  std::erase(outputs, builtInOutputConfiguration);
}

// The first output that disables the built-in one becomes the default; otherwise the built-in one
// is. Call this after every change to outputs, or the pointer may refer to a freed entry.
void Logger::UpdateDefault() {
  defaultOutput = builtInOutputConfiguration.get();
  for (const auto& output : outputs) {
    if (output->config->DisableBuiltInOutput()) {
      defaultOutput = output.get();
      break;
    }
  }
}

// Overwrites a value set through SetAutogenerateCategories whenever a loader announces a change.
void Logger::UpdateAutogenerate() {
  autogenerateCategories = std::any_of(loaders.begin(), loaders.end(), [](const auto& loader) {
    return loader->AutogenerateCategories();
  });
}

// Removal comes first because both arguments may be the same configuration, changed in place;
// adding it while still listed would be refused as already loaded.
void Logger::OnLoaderConfigChanged(ILoggerOutputConfig* current, ILoggerOutputConfig* previous) {
  if (previous) RemoveConfig(previous);
  if (current) AddConfig(current);
  UpdateAutogenerate();
}

// Severity values are flags, but only single ones match here: None, All or another combination
// writes nothing.
void EngineOutput::Log(std::string_view message, std::uint32_t, Severity severity, const void*) {
  switch (severity) {
    case Severity::Info:
      Base::Console::Log(message);
      break;
    case Severity::Warning:
      Base::Console::Warning(message);
      break;
    case Severity::Error:
      Base::Console::Error(message);
      break;
    default:
      break;
  }
}

void ConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity, const void*) {
  if (severity != Severity::Info && severity != Severity::Warning && severity != Severity::Error)
    return;
  // Message and newline are joined so that the line leaves in a single write.
  std::string line(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace Tarvello::FilteredLogger
