#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Tarvello::TesterGUI {

class TesterGUIService;

/// Connects the tester document to the service at each opening: header, background, close
/// button, the split and scale sliders, the console area and one section per page, each filled
/// when first expanded or at once, as configured.
class DocumentBinding {
 public:
  static constexpr const char* LayoutScaleKey = "TESTERGUI_LAYOUT";
  static constexpr const char* DPIKey = "TESTERGUI_DPI";
  static constexpr float DefaultDPI = 160;
  static constexpr float DefaultLayout = 34;
  static constexpr float LayoutScaleMin = 20, LayoutScaleMax = 80;
  static constexpr float DPIScaleMin = 60, DPIScaleMax = 300;

  DocumentBinding(::Engine::GameObject& document, TesterGUIService& service);
};

}  // namespace Tarvello::TesterGUI
