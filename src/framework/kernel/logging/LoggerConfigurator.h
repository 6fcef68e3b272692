#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/log/LoggerOutput.h"

namespace Base {
class Registry;
}

namespace Tarvello::FilteredLoggerConfigurator {

/// Which of the logger node's three sets of settings applies.
enum class BuildKind { Release, Development, Editor };

/// The kind of the running build; a release build unless the program says otherwise before
/// the logger is first used.
BuildKind CurrentBuildKind();
void SetBuildKind(BuildKind kind);

/// One set of output settings: the output to create, the severities that pass, and whether
/// categories are derived from the calling code.
struct BuildFilterSettings {
  static void Describe(Base::TypeBuilder<BuildFilterSettings> type);
  static constexpr const char* DefaultOutputType = "Tarvello.FilteredLogger.Output.EngineOutput";

  BuildFilterSettings() = default;
  BuildFilterSettings(std::int32_t typeFilter, bool autogenerateCategories)
      : typeFilter(typeFilter), autogenerateCategories(autogenerateCategories) {}

  std::string outputType = DefaultOutputType;
  std::int32_t typeFilter = FilteredLogger::AllSeverities;
  bool autogenerateCategories = true;

  /// `outputType` resolved through the type registry (former names too), as its current full
  /// name; the text itself when no type has that name.
  std::string OutputProviderType() const;
  void SetOutputProviderType(const Base::Type& type);
};

/// A named list of category rules. The locks are for configuration editors only.
struct CategoryGroup {
  static void Describe(Base::TypeBuilder<CategoryGroup> type);

  CategoryGroup() = default;
  explicit CategoryGroup(std::string name) : disableNameChanges(true), name(std::move(name)) {}
  CategoryGroup(std::string name, bool lockCategories)
      : disableNameChanges(true), disableCategoriesChanges(lockCategories), name(std::move(name)) {}

  bool disableNameChanges = false;
  bool disableCategoriesChanges = false;
  std::string name = "New Group";
  std::vector<FilteredLogger::CategoryConfig> categories;
};

/// The logger's configuration section: three sets of output settings (release, development,
/// editor) and the category rules. As an output configuration it always drops the logger's
/// built-in output, and follows live patches: its rules are gathered again after each one.
class LoggerConfiguratorConfigNode : public JsonConfigNode,
                                     public FilteredLogger::ILoggerOutputConfig {
 public:
  static void Describe(Base::TypeBuilder<LoggerConfiguratorConfigNode> type);
  static constexpr const char* DefaultNodeFileName = "Logger Config Node";

  BuildFilterSettings releaseBuildFilterSettings{static_cast<std::int32_t>(6), false};
  BuildFilterSettings devBuildFilterSettings;
  BuildFilterSettings editorFilterSettings;
  CategoryGroup predefinedCategories{"Predefined Categories", true};
  std::vector<FilteredLogger::CategoryConfig> customCategories;
  std::vector<CategoryGroup> groupedCategories;

  const std::vector<FilteredLogger::CategoryConfig>* Categories() const override;
  std::int32_t TypeFilter() const override { return CurrentBuildFilterSettings().typeFilter; }
  std::string OutputProviderType() const override {
    return CurrentBuildFilterSettings().OutputProviderType();
  }
  bool DisableBuiltInOutput() const override { return true; }
  std::string TypeName() const override;
  const BuildFilterSettings& CurrentBuildFilterSettings() const;
  void OnContentExternallyUpdated() override { allCategories.reset(); }

 private:
  mutable std::optional<std::vector<FilteredLogger::CategoryConfig>> allCategories;
};

/// The node type the document holds, under the key "Tarvello.FilteredLoggerConfigurator.
/// LoggerOutputConfig, LoggerConfigurator".
class LoggerOutputConfig : public LoggerConfiguratorConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LoggerOutputConfig> type);
};

/// Gives the logger its configured output while the logger is being built, before the
/// framework starts: it loads the configuration document itself and reads the logger node (the
/// defaults when the document has none). When a patch changes the node, it announces the node
/// as replaced by itself, so the logger applies the new settings.
class LoggerConfiguratorOutputLoader : public FilteredLogger::ILoggerOutputConfigLoader {
 public:
  /// Makes the logger build one of these. Call before the logger is first used, after the
  /// kernel's types are registered.
  static void Register();

  bool AutogenerateCategories() const override;
  FilteredLogger::ILoggerOutputConfig* Load() override;

  /// The loaded node, shared by every loader and the service.
  static const std::shared_ptr<LoggerOutputConfig>& ConfigNode();

 private:
  void OnNodeUpdated();
  Base::Lifetime lifetime;  // last
};

/// The logger configuration service in `Core::LoggerConfigurator`: it offers the node the
/// loader read.
class ILoggerConfiguratorService : public virtual ICoreService {
 public:
  virtual FilteredLogger::ILoggerOutputConfig* LoggerOutputConfig() const = 0;
};

class LoggerConfiguratorService : public AsyncCoreService, public ILoggerConfiguratorService {
 public:
  static void Describe(Base::TypeBuilder<LoggerConfiguratorService> type);
  FilteredLogger::ILoggerOutputConfig* LoggerOutputConfig() const override;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override { finished(true); }
  void OnDeinitialize(std::function<void()> finished) override { finished(); }
};

/// Registers the logger configuration's types, its outputs and its service contract, and makes
/// the outputs creatable by the logger under their registered names.
void RegisterLoggerConfiguratorTypes(Base::Registry& registry);

}  // namespace Tarvello::FilteredLoggerConfigurator
