#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::States {

/// One sub-state that a full state preloads and keeps while it is current.
struct PreloadedSubstateInfo {
  static void Describe(Base::TypeBuilder<PreloadedSubstateInfo> type);
  std::string key;
};

/// One full state of the "states" node: the class to create, its key, the scenes it needs in
/// loading order and its switch options.
struct StateData {
  static void Describe(Base::TypeBuilder<StateData> type);
  std::string type;
  std::string identifier;
  std::vector<std::string> scenes;
  std::vector<std::string> defaultForEditorScene;
  std::vector<PreloadedSubstateInfo> substatesConfig;
  bool showLoadingWindow = true;
  int activeSceneIndex = 0;
  bool automaticallyHideLoadingWindow = true;
  bool clearMemoryImmediately = false;
  bool releaseScenesBeforeLoadingNewState = false;
  bool reuseInstanceObject = false;
  bool disableFreeMemoryOnUnload = false;

  bool KeepsSubstate(const std::string& key) const;
};

/// One sub-state of the "states" node.
struct SubStateData {
  static void Describe(Base::TypeBuilder<SubStateData> type);
  std::string type;
  std::string key;
  std::vector<std::string> scenes;
  bool showLoadingWindow = false;
  bool preloadOnApplicationStart = false;
};

/// The "states" configuration node: every full state and sub-state the machine may enter.
struct StatesConfigNode {
  static void Describe(Base::TypeBuilder<StatesConfigNode> type);
  static constexpr const char* ConfigKey = "states";
  static constexpr const char* DefaultNodeFileName = "States Config Node";
  static const std::vector<std::string>& CoreInternalStateKeys();

  std::string initialState;
  bool showLoadingWindowOnShutdown = false;
  std::vector<StateData> states;
  std::vector<SubStateData> subStates;
  /// Not stored: while set, switching by identifier is refused.
  bool IsDefaultConfig = false;

  /// The editing tools moved a scene: the first launch-scene entry naming the old path follows.
  void ScenePathChanged(const std::string& oldPath, const std::string& newPath);
};

/// Extra sub-states kept in a node of their own and appended to the "states" node.
struct StatesConfigNodeExtension {
  static void Describe(Base::TypeBuilder<StatesConfigNodeExtension> type);
  static constexpr const char* DefaultNodeFileName = "States Extension Config Node";
  std::vector<SubStateData> subStates;
  void MergeTo(StatesConfigNode& node) const;
};

/// Resolves entries of the "states" node by key, by type and by launch scene, logging lookups
/// that find nothing. Results point into the node the reader holds.
class ConfigReader {
 public:
  explicit ConfigReader(StatesConfigNode node);

  const StatesConfigNode& ConfigNode() const { return node; }
  StatesConfigNode& ConfigNode() { return node; }
  /// Internal keys give a fresh record with every default.
  std::optional<StateData> GetStateData(const std::string& key) const;
  std::optional<SubStateData> GetSubstateData(const std::string& key) const;
  /// `typeName` is the registered full name of a state class; "" when no entry has it.
  std::string GetStateKeyForType(const std::string& typeName, bool isSubstate) const;
  std::string GetStateKeyForLaunchScene(const std::string& scenePath) const;

 private:
  StatesConfigNode node;
};

}  // namespace Tarvello::States
