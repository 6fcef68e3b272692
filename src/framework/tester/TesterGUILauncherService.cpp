/*
 * Opens the tester menu when one held drag passes through the configured screen corners in order.
 * The gesture is read from the configuration once the core is initialized; from then on the engine
 * host's update signal drives the pointer reading, each sample is turned into a corner zone, and
 * the sequence moves on, waits or starts over. Showing and hiding go through the menu service,
 * looked up at each call, so without that service the calls do nothing. The button component at
 * the end takes the same route without a gesture.
 */
#include "framework/tester/TesterGUILauncherService.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/engine/PointerDrag.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIDocumentHandler.h"

namespace Tarvello::TesterGUI {

using Configuration::TesterGUIConfigNode;

void TesterGUILauncherService::Describe(Base::TypeBuilder<TesterGUILauncherService> type) {
  type.Named("Tarvello.TesterGUI.TesterGUILauncherService")
      .Module("Tarvello.TesterGUI")
      .Inherits<CoreService>()
      .Marker(InitializeAfterServices{
          {"Tarvello.Engine.IEngineBehaviourHostService", "Tarvello.TesterGUI.ITesterGUIService"}});
}

void TesterGUILauncherService::OnInitialize() {
  // A service that starts after the core is ready configures itself at once; otherwise it waits
  // for the signal.
  if (Core::IsInitialized())
    OnCoreInitialized();
  else
    Core::InitializationSucceeded().Connect(this, &TesterGUILauncherService::OnCoreInitialized,
                                            lifetime);
}

void TesterGUILauncherService::OnDeinitialize() {
  // Both connections, to the core's signal and to the host's update, were made with this lifetime,
  // so restarting it ends them together.
  lifetime.Restart();
  listening = false;
}

void TesterGUILauncherService::OnCoreInitialized() {
  Core::InitializationSucceeded().Disconnect(this, &TesterGUILauncherService::OnCoreInitialized);
  std::shared_ptr<TesterGUIConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<TesterGUIConfigNode>(TesterGUIConfigNode::ConfigKey);
  // With no configuration to read, a default node stands in, so the code below need not test for
  // null.
  if (!node) node = std::make_shared<TesterGUIConfigNode>();
  configuration = node->launcherConfiguration;
  // Returning here leaves the update signal unconnected and `listening` false: two corners, for
  // example, cost nothing per frame.
  if (configuration.sequence.size() < 3) {
    Log::InfoFormat("[{0}] Not starting, sequence too short", "TesterGUILauncherService");
    return;
  }
  if (!node->generalConfiguration.disableTesterGUI)
    if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost()) {
      host->Update().Connect(this, &TesterGUILauncherService::OnUpdate, lifetime);
      listening = true;
    }
  ResetTracking();
}

TesterGUILauncherService::ScreenCorner TesterGUILauncherService::ZoneOf(glm::vec2 p, glm::vec2 size,
                                                                        float s) {
  // `s` is the share of each side a zone takes. On a 1000 by 500 screen with 0.1, the left zones
  // end at x = 100, the right ones begin at 900, the bottom ones end at y = 50 and the top ones
  // begin at 450. From 0.5 upwards zones meet or overlap, and the first test below that matches
  // wins.
  const glm::vec2 topLeft{s * size.x, (1 - s) * size.y}, bottomLeft{s * size.x, s * size.y};
  const glm::vec2 topRight{(1 - s) * size.x, (1 - s) * size.y};
  const glm::vec2 bottomRight{(1 - s) * size.x, s * size.y};
  if (p.x <= topLeft.x && p.y >= topLeft.y) return ScreenCorner::TopLeft;
  if (p.x <= bottomLeft.x && p.y <= bottomLeft.y) return ScreenCorner::BottomLeft;
  if (p.x >= topRight.x && p.y >= topRight.y) return ScreenCorner::TopRight;
  if (p.x >= bottomRight.x && p.y <= bottomRight.y) return ScreenCorner::BottomRight;
  return ScreenCorner::None;
}

void TesterGUILauncherService::ResetTracking() {
  currentSequenceIndex = 0;
  nextCorner = configuration.sequence.empty() ? ScreenCorner::None : configuration.sequence.front();
  lastCorner = ScreenCorner::None;
}

bool TesterGUILauncherService::Track(glm::vec2 point, glm::vec2 screen) {
  const ScreenCorner zone = ZoneOf(point, screen, configuration.cornerSize);
  const auto length = static_cast<int>(configuration.sequence.size());
  // Only a change of zone counts, so a pointer resting in a corner for many frames advances the
  // sequence once.
  if (length == 0 || currentSequenceIndex >= length || zone == lastCorner) return false;
  lastCorner = zone;
  // With TopLeft, TopRight, BottomRight the index goes 0, 1, 2 and reaches 3, the length, in the
  // last corner, which opens the menu.
  if (zone == nextCorner) {
    ++currentSequenceIndex;
    if (currentSequenceIndex < length) {
      nextCorner = configuration.sequence[static_cast<std::size_t>(currentSequenceIndex)];
      return false;
    }
    ResetTracking();
    ShowTesterGUI();
    return true;
  }
  // Crossing the middle of the screen keeps the progress. `lastCorner` is None by now, so a
  // sequence may name the same corner twice in a row.
  if (zone == ScreenCorner::None) return false;
  // A wrong corner drops all progress and also clears `lastCorner`, so the next sample in that
  // same corner is judged again as a possible first step.
  ResetTracking();
  return false;
}

void TesterGUILauncherService::OnUpdate() {
  const std::optional<Engine::PointerDrag> pointer = Engine::ReadPointerDrag();
  if (!pointer) return;
  // A new press starts over; only a held pointer moves the sequence on.
  if (pointer->pressed) {
    ResetTracking();
    return;
  }
  Track(pointer->point, pointer->screen);
}

void TesterGUILauncherService::ShowTesterGUI() {
  if (auto* service = Core::GetService<ITesterGUIService>()) service->Show();
}

void TesterGUILauncherService::HideTesterGUI() {
  if (auto* service = Core::GetService<ITesterGUIService>()) service->Hide();
}

void TesterGUILauncherService::ToggleTesterGUI() {
  // Whether the menu is open is asked of the document host, and `Existing` is used so that asking
  // does not create one.
  TesterGUIDocumentHandler* host = TesterGUIDocumentHandler::Existing();
  if (host && host->IsShowing())
    HideTesterGUI();
  else
    ShowTesterGUI();
}

void OpenTesterGUIButton::Start() {
  auto* button = Object().GetComponent<::Engine::Button>();
  if (!button) return;
  auto open = [] {
    if (auto* service = Core::GetService<ITesterGUIService>()) service->Show();
  };
  button->Clicked.Connect(open, Life());
  // Reached only when the object has a Button; without one `openOnStart` has no effect.
  if (openOnStart) open();
}

}  // namespace Tarvello::TesterGUI
