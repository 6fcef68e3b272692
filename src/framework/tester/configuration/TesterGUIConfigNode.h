#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Base {
template <typename T>
class TypeBuilder;
class Registry;
}  // namespace Base

namespace Tarvello::TesterGUI::Configuration {

/// When pages build their content.
enum class FillContentMoment : std::int32_t { OnFoldoutFirstExpanded = 0, OnTesterGUIOpened = 1 };

/// A corner of the screen, for the launcher's gesture.
enum class ScreenCorner : std::int32_t {
  TopLeft = 0,
  BottomLeft = 1,
  TopRight = 2,
  BottomRight = 3,
  None = 4
};

struct GeneralConfiguration {
  static void Describe(Base::TypeBuilder<GeneralConfiguration> type);
  bool showOnStartup = false;
  bool disableTesterGUI = false;
  bool rememberStateBetweenSessions = true;
  FillContentMoment fillContentMoment = FillContentMoment::OnFoldoutFirstExpanded;
};

/// The launcher's gesture. The corner sequence is an access code to the menu: it lives in the
/// configuration alone and ships empty, so a shipped build opens the menu only where a tester's
/// patch sets one.
struct LauncherConfiguration {
  static void Describe(Base::TypeBuilder<LauncherConfiguration> type);
  std::vector<ScreenCorner> sequence;
  float cornerSize = 0.2f;
};

struct DisplayConfiguration {
  static void Describe(Base::TypeBuilder<DisplayConfiguration> type);
  float sortingOrder = 100;
  std::string panelSettingsFileName = "TesterGUI_PanelSettings";
  std::string layoutFileName = "TesterGUI_Layout";
  bool showAutoScrollOnMain = true;
  float backgroundOpacity = 0.7f;
};

/// One substring colour rule of the console. `enabled` is no part of the stored configuration.
struct ColorFilterConfiguration {
  static void Describe(Base::TypeBuilder<ColorFilterConfiguration> type);
  std::string filterString = "ZelkitSelector";
  ::Engine::Color color{0, 1, 0, 1};
  bool enabled = true;
};

struct ConsoleConfiguration {
  static void Describe(Base::TypeBuilder<ConsoleConfiguration> type);
  ConsoleConfiguration();
  bool showConsole = true;
  std::int32_t bufferLength = 3000;
  std::int32_t bufferRemoveChunk = 100;
  std::int32_t maxMessageLen = 300;
  std::vector<ColorFilterConfiguration> colorFilters;
  std::vector<std::string> predefinedFilters{"ZelkitSelector", "Advertisements", "CrossPromotion",
                                             "Engine", "error"};
};

/// A rectangle as fractions of the screen: x, y from the top left, width and height.
struct NormalizedRect {
  static void Describe(Base::TypeBuilder<NormalizedRect> type);
  float x = 0, y = 0, width = 0, height = 0;
};

struct FPSCounterSettings {
  static void Describe(Base::TypeBuilder<FPSCounterSettings> type);
  bool captureInTheBackground = true;
  std::int32_t sampleCount = 240;
  std::int32_t textureHeight = 40;
  ::Engine::Color plotColor{0, 1, 0, 1};
  ::Engine::Color guidesColor{0.2f, 0.7f, 0.7f, 0.5f};
  ::Engine::Color bgColor{0.12f, 0.4f, 0.3f, 0.6f};
  ::Engine::Color bgColorAlt{0.4f, 0.5f, 0.5f, 0.6f};
  ::Engine::Color markerColor{0.9f, 0.2f, 0.2f, 1};
  NormalizedRect initialRectNormalized{0.01f, 0.01f, 0.98f, 0.2f};
  std::int32_t fontSize = 20;
  float opacity = 0.6f;
  float textureRefreshInterval = 0.1f;
};

struct FoldoutVisibilityPreference {
  static void Describe(Base::TypeBuilder<FoldoutVisibilityPreference> type);
  std::string foldoutType;
  std::string foldoutName;
  bool enabled = false;
  bool enabledByDefault = false;
};

struct FoldoutVisibility {
  static void Describe(Base::TypeBuilder<FoldoutVisibility> type);
  std::vector<FoldoutVisibilityPreference> foldoutStatus;
};

/// The configuration node "TesterGUIConfigNode" of the tester menu.
struct TesterGUIConfigNode {
  static void Describe(Base::TypeBuilder<TesterGUIConfigNode> type);
  static constexpr const char* ConfigKey = "TesterGUIConfigNode";
  static constexpr const char* VisibilityPrefsKey = "TesterGUIVisibilityKey";
  static constexpr const char* DefaultNodeFileName = "Tester GUI Config Node";
  std::string Key() const { return ConfigKey; }

  GeneralConfiguration generalConfiguration;
  LauncherConfiguration launcherConfiguration;
  DisplayConfiguration displayConfiguration;
  ConsoleConfiguration console;
  FPSCounterSettings fpsCounterSettings;
  FoldoutVisibility enabledStatusConfiguration;

  DisplayConfiguration& GetDisplayConfiguration() { return displayConfiguration; }
  FPSCounterSettings& GetFPSCounterSettings() { return fpsCounterSettings; }
  GeneralConfiguration& GetGeneralConfiguration() { return generalConfiguration; }
  LauncherConfiguration& GetLauncherConfiguration() { return launcherConfiguration; }
  ConsoleConfiguration& GetConsoleConfiguration() { return console; }
  FoldoutVisibility& GetEnabledStatusConfiguration() { return enabledStatusConfiguration; }

  /// Whether the menu opens as soon as the core has started: never when disabled; always with
  /// `showOnStartup`; otherwise when it was open when last left and remembering is on.
  bool ShouldShowOnStart() const;
};

void RegisterConfigurationTypes(Base::Registry& registry);

}  // namespace Tarvello::TesterGUI::Configuration
