/*
 * Describes the window service's configuration to reflection and repairs loaded nodes. The
 * Describe methods bind data names to members, with the nested structs described apart from the
 * node that holds them. UpgradeVersion and Validate change the node in place and return whether
 * they did, so a caller can tell if it differs from what was loaded.
 */
#include "framework/ui/canvas/UIConfigNode.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::UI {

namespace {
constexpr const char* kModule = "Tarvello.Core";
}

// The strings are the names under which data refers to the members. The type serves both the main
// canvas and each entry of alternativeCanvases, so a field added here becomes available to both.
void CanvasConfiguration::Describe(Base::TypeBuilder<CanvasConfiguration> type) {
  type.Named("Tarvello.UI.CanvasConfiguration")
      .Module(kModule)
      .Struct()
      .Field("name", &CanvasConfiguration::name)
      .Field("referenceResolutionWidth", &CanvasConfiguration::referenceResolutionWidth)
      .Field("referenceResolutionHeight", &CanvasConfiguration::referenceResolutionHeight)
      .Field("renderMode", &CanvasConfiguration::renderMode)
      .Field("screenMatchMode", &CanvasConfiguration::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasConfiguration::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasConfiguration::referencePixelsPerUnit)
      .Field("graphicRaycaster", &CanvasConfiguration::graphicRaycaster)
      .Field("planeDistance", &CanvasConfiguration::planeDistance)
      .Field("ignoreSafeArea", &CanvasConfiguration::ignoreSafeArea);
}

void PredefinedWindowConfiguration::Describe(
    Base::TypeBuilder<PredefinedWindowConfiguration> type) {
  type.Named("Tarvello.UI.PredefinedWindowConfiguration")
      .Module(kModule)
      .Struct()
      .Field("windowType", &PredefinedWindowConfiguration::windowType)
      .Field("windowPrototypePath", &PredefinedWindowConfiguration::windowPrototypePath);
}

// loadingWindow, activityWindow and messageDialogPrototypePath stay described although
// UpgradeVersion empties their paths: older data still has to be read into them before the paths
// can be moved.
void PredefinedWindowsConfiguration::Describe(
    Base::TypeBuilder<PredefinedWindowsConfiguration> type) {
  using C = PredefinedWindowsConfiguration;
  type.Named("Tarvello.UI.PredefinedWindowsConfiguration")
      .Module(kModule)
      .Struct()
      .Field("messageDialogPrototypePath", &C::messageDialogPrototypePath)
      .Field("messageDialogPoolSize", &C::messageDialogPoolSize)
      .Field("loadingWindow", &C::loadingWindow)
      .Field("activityWindow", &C::activityWindow)
      .Field("preloadedWindowsPrototypesPaths", &C::preloadedWindowsPrototypesPaths);
}

// Unlike the three types above, the node is not marked as a Struct.
void UIConfigNode::Describe(Base::TypeBuilder<UIConfigNode> type) {
  using N = UIConfigNode;
  type.Named("Tarvello.UI.UIConfigNode")
      .Module(kModule)
      .Field("alternativeCanvases", &N::alternativeCanvases)
      .Field("version", &N::version)
      .Field("cameraDepth", &N::cameraDepth)
      .Field("predefinedWindowsConfiguration", &N::predefinedWindowsConfiguration)
      .Field("disableInactiveCanvas", &N::disableInactiveCanvas)
      .Field("enableBack", &N::enableBack)
      .Field("enableBackWithSystemButton", &N::enableBackWithSystemButton)
      .Field("enableCameraMsaa", &N::enableCameraMsaa)
      .Field("forceHorizontalBottomOffsetInEditor", &N::forceHorizontalBottomOffsetInEditor)
      .Field("lookForNewWindowsEvent", &N::lookForNewWindowsEvent)
      .Field("mainCanvas", &N::mainCanvas)
      .Field("orderInLayerRelativeDistance", &N::orderInLayerRelativeDistance)
      .Field("resetWindowPositionAtInit", &N::resetWindowPositionAtInit)
      .Field("safeAreaHorizontalBottomOffset", &N::safeAreaHorizontalBottomOffset)
      .Field("safeAreaHorizontalBottomOffsetDevices", &N::safeAreaHorizontalBottomOffsetDevices)
      .Field("safeAreaMode", &N::safeAreaMode)
      .Field("maximumCanvasSafeAreaOffset", &N::maximumCanvasSafeAreaOffset)
      .Field("alwaysUseCanvasConfigurationModeInEditor",
             &N::alwaysUseCanvasConfigurationModeInEditor)
      .Field("safeAreaProportions", &N::safeAreaProportions)
      .Field("matchShorterDimensionForSafeArea", &N::matchShorterDimensionForSafeArea)
      .Field("safeAreaTriggerThreshold", &N::safeAreaTriggerThreshold)
      .Field("standaloneBackKeyCode", &N::standaloneBackKeyCode)
      .Field("inputSystemBackKeyCode", &N::inputSystemBackKeyCode)
      .Field("uiLayer", &N::uiLayer)
      .Field("useCanvasHierarchy", &N::useCanvasHierarchy);
}

// Runs at most once per node, since it sets version to 2 and later calls stop at the first test.
// The default version is 1, so a node whose data gives no version is upgraded too. It returns true
// even if no path was moved, because the version itself changed.
bool UIConfigNode::UpgradeVersion() {
  if (version > 1) return false;
  version = 2;
  auto& paths = predefinedWindowsConfiguration.preloadedWindowsPrototypesPaths;
  // The loop goes over pointers so that the members themselves are cleared. The order decides
  // where new paths land in the list: activity, loading, then dialog.
  for (std::string* old : {&predefinedWindowsConfiguration.activityWindow.windowPrototypePath,
                           &predefinedWindowsConfiguration.loadingWindow.windowPrototypePath,
                           &predefinedWindowsConfiguration.messageDialogPrototypePath}) {
    // Empty paths and paths already listed are not added. With activity "A", loading "A" and an
    // empty dialog path, "A" is appended once if the list lacks it, and all three members end up
    // empty.
    if (!old->empty() && std::find(paths.begin(), paths.end(), *old) == paths.end())
      paths.push_back(*old);
    old->clear();
  }
  return true;
}

// A second call returns false, as does a call on a default node, whose main canvas already has
// this name. Names in alternativeCanvases are not checked.
bool UIConfigNode::Validate() {
  if (mainCanvas.name == "main") return false;
  mainCanvas.name = "main";
  return true;
}

}  // namespace Tarvello::UI
