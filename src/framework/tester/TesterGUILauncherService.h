#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "framework/kernel/CoreService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::TesterGUI {

/// Opens the tester menu when one held drag passes through the screen's corners in the
/// configured order. The order is a setting alone: with fewer than three corners (as shipped)
/// the launcher stays off. Corner zones follow the screen's size.
class TesterGUILauncherService : public CoreService {
 public:
  using ScreenCorner = Configuration::ScreenCorner;
  static void Describe(Base::TypeBuilder<TesterGUILauncherService> type);

  void ShowTesterGUI();
  void HideTesterGUI();
  void ToggleTesterGUI();

  /// The zone of a point (pixels from the bottom left) on a screen of `size`.
  static ScreenCorner ZoneOf(glm::vec2 point, glm::vec2 size, float cornerSize);
  /// The gesture to follow (read from the configuration when the core has started).
  void Configure(Configuration::LauncherConfiguration value) {
    configuration = std::move(value);
    ResetTracking();
  }
  /// Follows the pointer at `point` during a drag; true when the sequence completed.
  bool Track(glm::vec2 point, glm::vec2 screen);
  void ResetTracking();
  int CurrentSequenceIndex() const { return currentSequenceIndex; }
  bool IsListening() const { return listening; }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.TesterGUI.TesterGUILauncherService";
  }

 private:
  void OnCoreInitialized();
  void OnUpdate();

  ScreenCorner lastCorner = ScreenCorner::None;
  Configuration::LauncherConfiguration configuration;
  int currentSequenceIndex = 0;
  ScreenCorner nextCorner = ScreenCorner::None;
  bool listening = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A plain button that opens the tester menu, for test scenes; no shipped scene has one.
class OpenTesterGUIButton : public ::Engine::Component {
 public:
  bool openOnStart = false;

 protected:
  void Start() override;
};

}  // namespace Tarvello::TesterGUI
