#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::UI {

enum class SafeAreaMode { CanvasConfiguration = 0, ScreenSafeArea = 1, Disabled = 2, Hybrid = 3 };
enum class StateEvent { StateChange = 0, SceneLoad = 1, StateLoad = 2 };

/// One canvas of the window service: its scaling, render mode and whether it takes the pointer.
struct CanvasConfiguration {
  std::string name;
  float referenceResolutionWidth = 1920;
  float referenceResolutionHeight = 1080;
  int renderMode = 1;
  int screenMatchMode = 0;
  float matchWidthOrHeight = 1;
  float referencePixelsPerUnit = 100;
  bool graphicRaycaster = true;
  float planeDistance = 0;
  bool ignoreSafeArea = false;

  static void Describe(Base::TypeBuilder<CanvasConfiguration> type);
};

struct PredefinedWindowConfiguration {
  std::string windowType;
  std::string windowPrototypePath;

  static void Describe(Base::TypeBuilder<PredefinedWindowConfiguration> type);
};

/// The paths of the window templates the window service loads at start.
struct PredefinedWindowsConfiguration {
  std::string messageDialogPrototypePath;
  int messageDialogPoolSize = 0;
  PredefinedWindowConfiguration loadingWindow;
  PredefinedWindowConfiguration activityWindow;
  std::vector<std::string> preloadedWindowsPrototypesPaths{"UI/PredefinedWindows/ActivityWindow",
                                                           "UI/PredefinedWindows/LoadingWindow",
                                                           "UI/PredefinedWindows/MessageDialog"};

  static void Describe(Base::TypeBuilder<PredefinedWindowsConfiguration> type);
};

/// The configuration node "UI" of the window service.
struct UIConfigNode {
  static constexpr const char* ConfigKey = "UI";

  std::vector<CanvasConfiguration> alternativeCanvases;
  int version = 1;
  int cameraDepth = 10;
  PredefinedWindowsConfiguration predefinedWindowsConfiguration;
  bool disableInactiveCanvas = false;
  bool enableBack = true;
  bool enableBackWithSystemButton = true;
  bool enableCameraMsaa = false;
  bool forceHorizontalBottomOffsetInEditor = false;
  glm::vec3 instantiateAtPosition{0, 0, 0};
  StateEvent lookForNewWindowsEvent = StateEvent::StateChange;
  CanvasConfiguration mainCanvas{.name = "main"};
  int orderInLayerRelativeDistance = 10;
  bool resetWindowPositionAtInit = true;
  float safeAreaHorizontalBottomOffset = 134;
  std::vector<std::string> safeAreaHorizontalBottomOffsetDevices{
      "iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8"};
  SafeAreaMode safeAreaMode = SafeAreaMode::CanvasConfiguration;
  int maximumCanvasSafeAreaOffset = 0;
  bool alwaysUseCanvasConfigurationModeInEditor = false;
  float safeAreaProportions = 0.5f;
  bool matchShorterDimensionForSafeArea = false;
  float safeAreaTriggerThreshold = 0.001f;
  int standaloneBackKeyCode = 27;
  int inputSystemBackKeyCode = 60;
  int uiLayer = 5;
  bool useCanvasHierarchy = false;

  /// Moves the older predefined-window paths into the preload list; true when it changed.
  bool UpgradeVersion();
  /// The main canvas is always named "main"; true when it had to be renamed.
  bool Validate();

  static void Describe(Base::TypeBuilder<UIConfigNode> type);
};

}  // namespace Tarvello::UI
