/*
 * Loads two sets of build facts on first request and keeps them in function-local statics: the
 * module tables from a JSON text resource, and the build section from the configuration document.
 * The version table is derived from the module table, so both rest on one read of the resource.
 * Callers get references into these statics, which an unload invalidates. A module read that fails
 * is logged and leaves what was read so far, and it is not repeated until the tables are unloaded.
 */
#include "framework/kernel/build/ModuleInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <exception>

#include "base/Culture.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/TreeReader.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello {

namespace {

// Shared by the writer and the first attempt of the reader, so the two must change together. Month
// comes first and hours run to 23: 9 March 2024, 5 pm is "03/09/2024 17:00:00".
constexpr const char* InvariantGeneralForm = "MM/dd/yyyy HH:mm:ss";

// An unset optional means "not loaded yet", which differs from a loaded table that turned out
// empty.
struct ModuleTables {
  std::optional<Base::OrderedMap<std::string, CoreModuleData>> modules;
  std::optional<Base::OrderedMap<std::string, std::string>> versions;
};

ModuleTables& Tables() {
  static ModuleTables tables;
  return tables;
}

// A strong reference: Config caches section objects weakly, so this is what keeps the build
// section alive between reads.
std::shared_ptr<BuildInfoConfigNode>& BuildNode() {
  static std::shared_ptr<BuildInfoConfigNode> node;
  return node;
}

void ReadModules(Base::OrderedMap<std::string, CoreModuleData>& modules) {
  IConfigStorage* storage = ConfigTools::Storage();
  std::optional<std::string> text =
      storage ? storage->ReadResource(CoreModuleInfo::ResourceLoadPath) : std::nullopt;
  if (!text) {
    Log::Error(fmt::format("[{}] Could not load resource {}", "CoreModuleInfo",
                           CoreModuleInfo::ResourceLoadPath));
    return;
  }
  // An empty resource counts as an empty list and is not logged.
  if (text->empty()) return;
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* type = registry.Of<CoreModuleData>();
  if (!type) return;
  try {
    auto tree = Json::GetPropertyTreeFromJson(*text);
    if (!tree) return;
    TreeReader reader(registry);
    // The array's elements are looked up as subtrees named "0", "1", "2" and so on; the first
    // index without a subtree ends the list.
    for (std::size_t index = 0;; ++index) {
      auto entry = tree->PropertyTrees().Find(std::to_string(index));
      if (!entry) break;
      CoreModuleData record;
      reader.FillFields(*type, &record, **entry);
      // The check comes after the fill because the id is known only then.
      if (modules.Contains(record.id)) {
        Log::Warning(
            fmt::format("[CoreModuleInfo] Module {} is listed twice; the first entry "
                        "is kept.",
                        record.id));
        continue;
      }
      modules.Insert(record.id, record);
    }
  } catch (const std::exception& error) {
    // Records inserted before the exception stay: if the third one fails, the first two are still
    // listed.
    Log::Error(fmt::format("[CoreModuleInfo] {}", error.what()));
  }
}

}  // namespace

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  // Major and minor start at 0 but are both overwritten in any accepted text; -1 marks an optional
  // part that was not given.
  std::int32_t parts[4] = {0, 0, -1, -1};
  std::size_t count = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // Rejects a fifth part as well as empty ones, so "1..2", "1.2." and the empty text all fail
    // here.
    if (count == 4 || part.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be consumed, which rules out "3b"; a number too large for 32 bits sets
    // the error, and the sign test refuses "-1".
    if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    parts[count++] = value;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  // A lone number such as "7" is not a version.
  if (count < 2) return std::nullopt;
  return VersionNumber{parts[0], parts[1], parts[2], parts[3]};
}

// Omits parts that are -1, so "1.4" parses to {1, 4, -1, -1} and prints as "1.4" again, not
// "1.4.0".
std::string VersionNumber::ToString() const {
  std::string text = fmt::format("{}.{}", major, minor);
  if (build >= 0) text += fmt::format(".{}", build);
  if (revision >= 0) text += fmt::format(".{}", revision);
  return text;
}

void CoreModuleData::Describe(Base::TypeBuilder<CoreModuleData> type) {
  type.Named("Tarvello.CoreModuleData")
      .Struct()
      .Field("id", &CoreModuleData::id)
      .Field("version", &CoreModuleData::version)
      .Field("displayName", &CoreModuleData::displayName);
}

VersionNumber CoreModuleData::Version() const {
  // Without a slash, find gives npos and the view covers the whole text. "2.3.1/beta" is cut to
  // "2.3.1".
  const std::string_view number = std::string_view(version).substr(0, version.find('/'));
  return VersionNumber::Parse(number).value_or(VersionNumber{0, 0, 0, -1});
}

// For "2.3.1/beta/7" the slashes are at 5 and 10, so 10 - 5 - 1 = 4 characters give "beta".
// "2.3.1/" gives an empty string, which is not the same as none.
std::optional<std::string> CoreModuleData::Stream() const {
  const std::size_t slash = version.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::size_t next = version.find('/', slash + 1);
  return version.substr(slash + 1,
                        next == std::string::npos ? std::string::npos : next - slash - 1);
}

const Base::OrderedMap<std::string, CoreModuleData>& CoreModuleInfo::Modules() {
  auto& tables = Tables();
  if (!tables.modules) {
    // Set before reading, so that a failed read still counts as loaded and is not tried, or
    // logged, on each call.
    tables.modules.emplace();
    ReadModules(*tables.modules);
  }
  return *tables.modules;
}

const Base::OrderedMap<std::string, std::string>& CoreModuleInfo::Versions() {
  auto& tables = Tables();
  if (!tables.versions) {
    tables.versions.emplace();
    // Goes through Modules(), which loads the resource if needed; the texts are copied into this
    // table.
    for (const auto& [id, record] : Modules()) tables.versions->Insert(id, record.version);
  }
  return *tables.versions;
}

bool CoreModuleInfo::HasKey(const std::string& moduleId) { return Versions().Contains(moduleId); }

std::vector<CoreModuleData> CoreModuleInfo::ModulesSorted() {
  std::vector<CoreModuleData> sorted;
  for (const auto& [id, record] : Modules()) sorted.push_back(record);
  // Compares the names byte by byte, so capitals sort ahead of small letters: "Zeta" comes before
  // "alpha".
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.displayName < b.displayName; });
  return sorted;
}

std::filesystem::path CoreModuleInfo::FullFilePath(const std::filesystem::path& dataFolder) {
  return dataFolder / RelativeFilePath;
}

// Drops both tables together, so versions cannot outlast the modules they came from. References
// returned earlier must not be used afterwards.
void CoreModuleInfo::Unload() { Tables() = {}; }

// DateTime is not registered as a field, so reading the section does not fill it; Init has to
// derive it.
void BuildInfoConfigNode::Describe(Base::TypeBuilder<BuildInfoConfigNode> type) {
  type.Named("Tarvello.BuildInfoConfigNode")
      .Inherits<ConfigNode>()
      .Field("infoString", &BuildInfoConfigNode::infoString)
      .Field("version", &BuildInfoConfigNode::version)
      .Field("build", &BuildInfoConfigNode::build)
      .Field("dateTimeText", &BuildInfoConfigNode::dateTimeText);
}

void BuildInfoConfigNode::Init() {
  // Reset first, so a missing or unreadable text leaves the minimum date and not an earlier
  // result.
  DateTime = Base::DateTime::MinValue();
  if (!dateTimeText) return;
  Base::DateTime parsed;
  // The exact form is tried first because it settles the order of month and day; the looser parse
  // is only for texts in another form.
  if (Base::DateTime::TryParseExact(*dateTimeText, InvariantGeneralForm, parsed) ||
      Base::DateTime::TryParse(*dateTimeText, parsed))
    DateTime = parsed;
}

// `buildDate` goes only into the readable line, while `buildDateTime` becomes the stored text.
// Product "Demo", version "1.2.0", number 57 and date "9 March" give "Demo (1.2.0 build:57 (9
// March))".
void BuildInfoConfigNode::UpdateBuildInfo(const std::string& productName,
                                          const std::string& buildVersion, std::int32_t buildNumber,
                                          const std::string& buildDate,
                                          Base::DateTime buildDateTime) {
  version = buildVersion;
  build = buildNumber;
  dateTimeText = buildDateTime.ToString(InvariantGeneralForm, Base::Culture::Invariant());
  infoString =
      fmt::format("{} ({} build:{} ({}))", productName, buildVersion, buildNumber, buildDate);
}

const std::shared_ptr<BuildInfoConfigNode>& BuildInfo::ConfigNode() {
  auto& node = BuildNode();
  if (node) return node;
  Config* config = Core::GetConfig();
  // Declared outside the branch so that a document loaded just for this call outlives the lookup
  // below. The node may outlast that document, since it is shared and held by the static.
  std::shared_ptr<Config> loaded;
  if (!config) {
    loaded = ConfigTools::LoadConfig();
    config = loaded.get();
  }
  node = config->GetConfigNode<BuildInfoConfigNode>(BuildInfoConfigNode::ConfigKey);
  // Reached when the node type is not registered; the members' initial values then serve as the
  // build facts.
  if (!node) node = std::make_shared<BuildInfoConfigNode>();
  node->Init();
  return node;
}

void BuildInfo::Unload() { BuildNode() = nullptr; }

}  // namespace Tarvello
