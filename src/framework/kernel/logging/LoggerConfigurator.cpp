/*
 * Supplies the logger with a configuration read from a config node. The loader fetches the node,
 * keeps it in a static slot that the service also reads, and passes its external updates on to the
 * logger. The node chooses filter settings by build kind and joins its category lists into one.
 * Two steps must come before a logger is built: LoggerConfiguratorOutputLoader::Register, because
 * loaders are created in the logger's constructor, and SetBuildKind, because Load consults it.
 */
#include "framework/kernel/logging/LoggerConfigurator.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/log/Logger.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::FilteredLoggerConfigurator {

namespace {

// Release applies until SetBuildKind is called.
BuildKind& Kind() {
  static BuildKind kind = BuildKind::Release;
  return kind;
}

// One slot for the whole process: null until the first load, and replaced by each later one. It
// shares ownership of the node, while the logger keeps only a raw pointer to it.
std::shared_ptr<LoggerOutputConfig>& LoadedNode() {
  static std::shared_ptr<LoggerOutputConfig> node;
  return node;
}

}  // namespace

BuildKind CurrentBuildKind() { return Kind(); }
void SetBuildKind(BuildKind kind) { Kind() = kind; }

void BuildFilterSettings::Describe(Base::TypeBuilder<BuildFilterSettings> type) {
  type.Named("Tarvello.FilteredLoggerConfigurator.BuildFilterSettings")
      .Struct()
      .Field("outputType", &BuildFilterSettings::outputType)
      .Field("typeFilter", &BuildFilterSettings::typeFilter)
      .Field("autogenerateCategories", &BuildFilterSettings::autogenerateCategories);
}

// The logger looks up its output factories by this name. When the stored text resolves to no type
// it is passed on unchanged; if the logger does not know it either, the logger reports that and
// uses the engine console.
std::string BuildFilterSettings::OutputProviderType() const {
  const Base::Type* type = TypeRegistry::Current().Resolve(outputType);
  return type ? type->FullName() : outputType;
}

void BuildFilterSettings::SetOutputProviderType(const Base::Type& type) {
  outputType = type.FullName();
}

void CategoryGroup::Describe(Base::TypeBuilder<CategoryGroup> type) {
  type.Named("Tarvello.FilteredLoggerConfigurator.CategoryGroup")
      .Struct()
      .Field("disableNameChanges", &CategoryGroup::disableNameChanges)
      .Field("disableCategoriesChanges", &CategoryGroup::disableCategoriesChanges)
      .Field("name", &CategoryGroup::name)
      .Field("categories", &CategoryGroup::categories);
}

// The joined list allCategories is not described, since Categories derives it from the lists named
// here.
void LoggerConfiguratorConfigNode::Describe(Base::TypeBuilder<LoggerConfiguratorConfigNode> type) {
  type.Named("Tarvello.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode")
      .Module("LoggerConfigurator")
      .Inherits<JsonConfigNode>()
      .Field("releaseBuildFilterSettings",
             &LoggerConfiguratorConfigNode::releaseBuildFilterSettings)
      .Field("devBuildFilterSettings", &LoggerConfiguratorConfigNode::devBuildFilterSettings)
      .Field("editorFilterSettings", &LoggerConfiguratorConfigNode::editorFilterSettings)
      .Field("predefinedCategories", &LoggerConfiguratorConfigNode::predefinedCategories)
      .Field("customCategories", &LoggerConfiguratorConfigNode::customCategories)
      .Field("groupedCategories", &LoggerConfiguratorConfigNode::groupedCategories);
}

// Joined on first use and kept. The order decides between duplicates, because the logger keeps the
// first rule for a category: a predefined "Tarvello.Web" wins over a custom one, and a custom one
// over a grouped one. The result is never null; with no rules at all the vector is empty, and the
// logger then filters by severity alone.
const std::vector<FilteredLogger::CategoryConfig>* LoggerConfiguratorConfigNode::Categories()
    const {
  if (!allCategories) {
    std::vector<FilteredLogger::CategoryConfig> all = predefinedCategories.categories;
    all.insert(all.end(), customCategories.begin(), customCategories.end());
    for (const CategoryGroup& group : groupedCategories)
      all.insert(all.end(), group.categories.begin(), group.categories.end());
    allCategories = std::move(all);
  }
  return &*allCategories;
}

// The logger puts this name in its warning about duplicate categories, so there is a fixed
// fallback for an object whose type is not found.
std::string LoggerConfiguratorConfigNode::TypeName() const {
  const Base::Type* type = TypeRegistry::Current().TypeOfObject(*this);
  return type ? type->FullName() : "Tarvello.FilteredLoggerConfigurator.LoggerOutputConfig";
}

const BuildFilterSettings& LoggerConfiguratorConfigNode::CurrentBuildFilterSettings() const {
  switch (CurrentBuildKind()) {
    case BuildKind::Development:
      return devBuildFilterSettings;
    case BuildKind::Editor:
      return editorFilterSettings;
    // Any kind other than Development and Editor gets the release settings.
    default:
      return releaseBuildFilterSettings;
  }
}

void LoggerOutputConfig::Describe(Base::TypeBuilder<LoggerOutputConfig> type) {
  type.Named("Tarvello.FilteredLoggerConfigurator.LoggerOutputConfig")
      .Module("LoggerConfigurator")
      .Inherits<LoggerConfiguratorConfigNode>();
}

void LoggerConfiguratorOutputLoader::Register() {
  FilteredLogger::Logger::RegisterLoaderType(
      [] { return std::make_unique<LoggerConfiguratorOutputLoader>(); });
}

const std::shared_ptr<LoggerOutputConfig>& LoggerConfiguratorOutputLoader::ConfigNode() {
  return LoadedNode();
}

// False while no node is loaded. The logger asks only after calling Load, so the answer reflects
// the node just loaded.
bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
  return LoadedNode() && LoadedNode()->releaseBuildFilterSettings.autogenerateCategories;
}

// Returns null in the editor, which makes the logger add no configuration from this loader. In
// other build kinds the result is never null.
FilteredLogger::ILoggerOutputConfig* LoggerConfiguratorOutputLoader::Load() {
  if (CurrentBuildKind() == BuildKind::Editor) return nullptr;
  // Restarted before the new connection below is tied to it, so that a repeated load does not
  // leave this loader connected twice.
  lifetime.Restart();
  std::shared_ptr<Config> config = ConfigTools::LoadConfig();
  LoadedNode() = config ? config->GetConfigNode<LoggerOutputConfig>() : nullptr;
  // Without a config, or without this node in it, a default-constructed node takes its place, so
  // the service and the logger still have one to read.
  if (!LoadedNode()) LoadedNode() = std::make_shared<LoggerOutputConfig>();
  LoadedNode()->UpdatedExternally.Connect(this, &LoggerConfiguratorOutputLoader::OnNodeUpdated,
                                          lifetime);
  return LoadedNode().get();
}

// The node is updated in place, so it is both the new and the previous configuration. Naming it as
// previous makes the logger remove its entry first and then rebuild it, with the rules sorted
// afresh; without that the logger would refuse it as already loaded.
void LoggerConfiguratorOutputLoader::OnNodeUpdated() {
  LoggerOutputConfigChangedFrom.Raise(LoadedNode().get(), LoadedNode().get());
}

void LoggerConfiguratorService::Describe(Base::TypeBuilder<LoggerConfiguratorService> type) {
  type.Named("Tarvello.FilteredLoggerConfigurator.LoggerConfiguratorService")
      .Module("LoggerConfigurator")
      .Inherits<AsyncCoreService>()
      .Implements<ILoggerConfiguratorService>();
}

// Null until the loader has run. The caller gets no ownership, and the pointer may go stale once a
// later load replaces the node.
FilteredLogger::ILoggerOutputConfig* LoggerConfiguratorService::LoggerOutputConfig() const {
  return LoggerConfiguratorOutputLoader::ConfigNode().get();
}

// Types with a Describe function of their own are added without a callback; the logger's types and
// the service interface are described in place. In those generic lambdas the parameter's type is
// dependent, so calls with explicit template arguments need the template keyword.
void RegisterLoggerConfiguratorTypes(Base::Registry& registry) {
  registry.Add<FilteredLogger::CategoryConfig>([](auto type) {
    type.Named("Tarvello.FilteredLogger.CategoryConfig")
        .Struct()
        .Field("category", &FilteredLogger::CategoryConfig::category)
        .Field("logTypeFilter", &FilteredLogger::CategoryConfig::logTypeFilter)
        .Field("minimumPriority", &FilteredLogger::CategoryConfig::minimumPriority)
        .Field("readOnlyCategory", &FilteredLogger::CategoryConfig::readOnlyCategory);
  });
  registry.Add<FilteredLogger::ILoggerOutput>(
      [](auto type) { type.Named("Tarvello.FilteredLogger.ILoggerOutput").Interface(); });
  // BuildFilterSettings hands the logger the full name of the resolved type, so this name must
  // match the one given to RegisterOutputType below. It differs from EngineOutput::TypeName, which
  // the logger registers itself. Both names work, but outputs are shared by name, so
  // configurations using different ones get separate output objects.
  registry.Add<FilteredLogger::EngineOutput>([](auto type) {
    type.Named("Tarvello.FilteredLogger.Output.EngineOutput")
        .template Implements<FilteredLogger::ILoggerOutput>();
  });
  registry.Add<FilteredLogger::ConsoleOutput>([](auto type) {
    type.Named("Tarvello.FilteredLogger.Output.ConsoleOutput")
        .template Implements<FilteredLogger::ILoggerOutput>();
  });
  // The logger creates outputs by the names configurations give them.
  FilteredLogger::Logger::RegisterOutputType("Tarvello.FilteredLogger.Output.EngineOutput", [] {
    return std::make_shared<FilteredLogger::EngineOutput>();
  });
  FilteredLogger::Logger::RegisterOutputType("Tarvello.FilteredLogger.Output.ConsoleOutput", [] {
    return std::make_shared<FilteredLogger::ConsoleOutput>();
  });
  registry.Add<BuildFilterSettings>();
  registry.Add<CategoryGroup>();
  registry.Add<LoggerConfiguratorConfigNode>();
  registry.Add<LoggerOutputConfig>();
  // The class named in the ServiceTypeKey marker is the name LoggerConfiguratorService::Describe
  // gives itself; change the two together.
  registry.Add<ILoggerConfiguratorService>([](auto type) {
    type.Named("Tarvello.FilteredLoggerConfigurator.ILoggerConfiguratorService")
        .Module("LoggerConfigurator")
        .Interface()
        .template Implements<ICoreService>()
        .Marker(ServiceTypeKey{"servicesFacade/servicesConfig/loggerConfiguratorServiceType",
                               "Tarvello.FilteredLoggerConfigurator.LoggerConfiguratorService"})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{true});
  });
  registry.Add<LoggerConfiguratorService>();
}

}  // namespace Tarvello::FilteredLoggerConfigurator
