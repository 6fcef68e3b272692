/*
 * Describes the records of the "states" configuration to reflection and answers lookups on them.
 * An extension node can append its sub-states to the main node, which ConfigReader then takes over
 * and searches by key, by type name or by launch scene. The searches are linear and the first
 * match wins, so the order of entries decides between duplicates. A lookup that finds nothing logs
 * it and returns an empty result instead of throwing.
 */
#include "framework/states/StatesConfig.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"

namespace Tarvello::States {

namespace {
constexpr const char* kModule = "Tarvello.Core";
constexpr const char* kSceneExtension = ".unity";
}  // namespace

// The field string is the name that reflection uses. It is separate from the C++ member name, so
// renaming the member alone leaves it unchanged.
void PreloadedSubstateInfo::Describe(Base::TypeBuilder<PreloadedSubstateInfo> type) {
  type.Named("Tarvello.States.PreloadedSubstateInfo")
      .Module(kModule)
      .Struct()
      .Field("key", &PreloadedSubstateInfo::key);
}

void StateData::Describe(Base::TypeBuilder<StateData> type) {
  type.Named("Tarvello.States.StateData")
      .Module(kModule)
      .Struct()
      .Field("type", &StateData::type)
      .Field("identifier", &StateData::identifier)
      .Field("scenes", &StateData::scenes)
      .Field("defaultForEditorScene", &StateData::defaultForEditorScene)
      .Field("substatesConfig", &StateData::substatesConfig)
      .Field("showLoadingWindow", &StateData::showLoadingWindow)
      .Field("activeSceneIndex", &StateData::activeSceneIndex)
      .Field("automaticallyHideLoadingWindow", &StateData::automaticallyHideLoadingWindow)
      .Field("clearMemoryImmediately", &StateData::clearMemoryImmediately)
      .Field("releaseScenesBeforeLoadingNewState", &StateData::releaseScenesBeforeLoadingNewState)
      .Field("reuseInstanceObject", &StateData::reuseInstanceObject)
      .Field("disableFreeMemoryOnUnload", &StateData::disableFreeMemoryOnUnload);
}

bool StateData::KeepsSubstate(const std::string& key) const {
  return std::any_of(substatesConfig.begin(), substatesConfig.end(),
                     [&](const PreloadedSubstateInfo& info) { return info.key == key; });
}

void SubStateData::Describe(Base::TypeBuilder<SubStateData> type) {
  type.Named("Tarvello.States.SubStateData")
      .Module(kModule)
      .Struct()
      .Field("type", &SubStateData::type)
      .Field("key", &SubStateData::key)
      .Field("scenes", &SubStateData::scenes)
      .Field("showLoadingWindow", &SubStateData::showLoadingWindow)
      .Field("preloadOnApplicationStart", &SubStateData::preloadOnApplicationStart);
}

void StatesConfigNode::Describe(Base::TypeBuilder<StatesConfigNode> type) {
  type.Named("Tarvello.States.StatesConfigNode")
      .Module(kModule)
      .Field("initialState", &StatesConfigNode::initialState)
      .Field("showLoadingWindowOnShutdown", &StatesConfigNode::showLoadingWindowOnShutdown)
      .Field("states", &StatesConfigNode::states)
      .Field("subStates", &StatesConfigNode::subStates);
}

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialization, and the returned reference stays valid afterwards.
const std::vector<std::string>& StatesConfigNode::CoreInternalStateKeys() {
  static const std::vector<std::string> keys{"CoreInit", "CoreIdle", "CoreTransition"};
  return keys;
}

void StatesConfigNode::ScenePathChanged(const std::string& oldPath, const std::string& newPath) {
  for (StateData& state : states)
    for (std::string& path : state.defaultForEditorScene)
      if (path == oldPath) {
        path = newPath;
        // Leaves both loops: if two states list the same old path, just the first is rewritten.
        return;
      }
}

void StatesConfigNodeExtension::Describe(Base::TypeBuilder<StatesConfigNodeExtension> type) {
  type.Named("Tarvello.States.StatesConfigNodeExtension")
      .Module(kModule)
      .Field("subStates", &StatesConfigNodeExtension::subStates);
}

// Appends without checking for duplicates. As lookups stop at the first match, an entry already in
// `node` wins over an extension entry with the same key.
void StatesConfigNodeExtension::MergeTo(StatesConfigNode& node) const {
  node.subStates.insert(node.subStates.end(), subStates.begin(), subStates.end());
}

ConfigReader::ConfigReader(StatesConfigNode node) : node(std::move(node)) {
  // The parameter hides the member and has been moved from, so `this->` is needed to reach the
  // node that the reader keeps.
  this->node.IsDefaultConfig = false;
}

std::optional<StateData> ConfigReader::GetStateData(const std::string& key) const {
  const auto& internal = StatesConfigNode::CoreInternalStateKeys();
  // Internal states need no config entry. "CoreIdle" yields a default record with an empty
  // identifier and no scenes, and a configured state under the same key would not be reached.
  if (std::find(internal.begin(), internal.end(), key) != internal.end()) return StateData{};
  // The result is a copy, so changing it doesn't alter the node.
  for (const StateData& state : node.states)
    if (state.identifier == key) return state;
  Log::Error(fmt::format("Can't find state with key in StateConfig ('{}')", key));
  return std::nullopt;
}

std::optional<SubStateData> ConfigReader::GetSubstateData(const std::string& key) const {
  for (const SubStateData& substate : node.subStates)
    if (substate.key == key) return substate;
  Log::Error(fmt::format("Can't find substate with key in StateConfig ('{}')", key));
  return std::nullopt;
}

// When several entries share a class, the key of the first one is returned, so the others can be
// reached by key but not by type.
std::string ConfigReader::GetStateKeyForType(const std::string& typeName, bool isSubstate) const {
  if (isSubstate) {
    for (const SubStateData& substate : node.subStates)
      if (substate.type == typeName) return substate.key;
  } else {
    for (const StateData& state : node.states)
      if (state.type == typeName) return state.identifier;
  }
  Log::Error(fmt::format("Can't find state key corresponding type ('{}')", typeName));
  return "";
}

// Works in two passes. A full path listed in `defaultForEditorScene` wins over everything; after
// that the bare file name is compared with each state's active scene. "Assets/Scenes/Main.unity"
// is cut to "Main.unity", then to "Main", and matches a state whose active scene is "Main".
std::string ConfigReader::GetStateKeyForLaunchScene(const std::string& scenePath) const {
  for (const StateData& state : node.states)
    for (const std::string& path : state.defaultForEditorScene)
      if (path == scenePath) return state.identifier;
  std::string fileName = scenePath.substr(scenePath.rfind('/') + 1);
  const std::string extension = kSceneExtension;
  // The size test comes first because the subtraction is unsigned: for a name shorter than the
  // extension it would wrap, and compare would throw for a position past the end.
  if (fileName.size() >= extension.size() &&
      fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0)
    fileName.resize(fileName.size() - extension.size());
  for (const StateData& state : node.states) {
    const int index = state.activeSceneIndex;
    // Also skips states without scenes, whose default index 0 is already out of range.
    if (index < 0 || index >= static_cast<int>(state.scenes.size())) continue;
    if (state.scenes[static_cast<std::size_t>(index)] == fileName) return state.identifier;
  }
  Log::Warning(fmt::format("Can't find scene in StateConfig ('{}')", scenePath));
  return "";
}

}  // namespace Tarvello::States
