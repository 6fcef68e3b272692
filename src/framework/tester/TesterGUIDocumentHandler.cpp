/*
 * Hosts the tester menu's document on one persistent scene object and switches it on and off.
 * Showing builds the document on first use, activates it, takes key ownership, applies the scale
 * and finally hands the document to the service for binding. Hiding only deactivates it, so the
 * built tree is reused at the next showing. The reference dpi is the state shared with the scale
 * slider: panel settings supply the first value, SetReferenceDpi replaces it, and ApplyScale turns
 * it into the canvas factor.
 */
#include "framework/tester/TesterGUIDocumentHandler.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"

namespace Tarvello::TesterGUI {

using Configuration::TesterGUIConfigNode;

namespace {

// Never returns null: without a configuration or a tester node in it, callers get a fresh node
// with default values, which is not stored anywhere.
std::shared_ptr<TesterGUIConfigNode> Node() {
  Config* config = Core::GetConfig();
  auto node =
      config ? config->GetConfigNode<TesterGUIConfigNode>(TesterGUIConfigNode::ConfigKey) : nullptr;
  return node ? node : std::make_shared<TesterGUIConfigNode>();
}

/// The reference height the menu is laid out at, as the game's own windows are.
constexpr float ReferenceHeight = 1080;

}  // namespace

// Tries the remembered handler first, then one already present in the scenes, and creates a
// persistent object only if both fail. Since ShowStatic and HideStatic go through here, they too
// may create the host, or throw when there is no scene manager.
TesterGUIDocumentHandler& TesterGUIDocumentHandler::Instance() {
  if (TesterGUIDocumentHandler* known = instance.Get()) return *known;
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  if (!scenes) throw std::logic_error("The tester menu has no scene manager to live in.");
  if (auto* found = scenes->FindComponent<TesterGUIDocumentHandler>(true)) {
    instance = found;
    return *found;
  }
  ::Engine::GameObject& object =
      Engine::EngineContext::CreatePersistentObject(*scenes, TesterGUISceneObjectName);
  object.AddComponent<::Engine::RectTransform>();
  auto& host = object.AddComponent<TesterGUIDocumentHandler>();
  instance = &host;
  return host;
}

void TesterGUIDocumentHandler::ShowStatic() {
  if (!Instance().ShowUIDocument()) Log::Error("[TesterGUI] Could not show UI Document.");
}

void TesterGUIDocumentHandler::HideStatic() { Instance().HideUIDocument(); }

void TesterGUIDocumentHandler::Start() {
  // A handler placed in a scene may start before anyone asks for Instance, so the first to start
  // claims the role. A later duplicate destroys its own object and returns before showOnStart can
  // open a second menu.
  if (!instance) instance = this;
  if (instance.Get() != this) {
    Object().Destroy();
    return;
  }
  if (showOnStart) ShowUIDocument();
}

// Gives up the keys only if this object still owns them, so another owner that took over in the
// meantime keeps them.
void TesterGUIDocumentHandler::OnDestroy() {
  if (::Engine::EventSystem* events = Engine::EngineContext::GetEventSystem();
      events && events->KeyOwner() == &Object())
    events->SetKeyOwner(nullptr);
}

// Prepares canvas, document and panel settings, in that order. wasChecked is set only once all
// three are in place, so after a failure a further call runs the body again; the null checks on
// canvas and doc keep it from adding either twice.
bool TesterGUIDocumentHandler::CheckDocument() {
  if (wasChecked) return isDocumentValid;
  ::Engine::GameObject& host = Object();
  if (!canvas) {
    canvas = host.GetComponent<::Engine::Canvas>();
    if (!canvas) canvas = &host.AddComponent<::Engine::Canvas>();
    scaler = host.GetComponent<::Engine::CanvasScaler>();
    if (!scaler) scaler = &host.AddComponent<::Engine::CanvasScaler>();
    scaler->scaleMode = ::Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  }
  std::shared_ptr<TesterGUIConfigNode> node = Node();
  const auto& display = node->displayConfiguration;
  if (!doc) {
    ::Engine::GameObject& root = host.AddChild("Document");
    auto& rect = static_cast<::Engine::RectTransform&>(root.Transform());
    // Anchors at the corners with no size delta make the document fill its host at any size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    bool built = false;
    try {
      // Loading can fail in three ways: an exception, a false result, or a root left without
      // children. All end the same way, with the root destroyed and doc still unset.
      built = host.Manager().BuildUnder(SceneFolder + display.layoutFileName, root);
    } catch (const std::exception& error) {
      Log::Error(std::string("[TesterGUIDocumentHandler:CheckDocument] ") + error.what());
    }
    if (!built || root.ChildCount() == 0) {
      root.Destroy();
      Log::ErrorFormat("[{0}:{1}] Failed to load Layout.", "TesterGUIDocumentHandler",
                       "CheckDocument");
      return false;
    }
    // Kept inactive until ShowUIDocument, so building alone puts nothing on screen.
    root.SetActive(false);
    doc = &root;
  }
  ::Engine::GameObject& probe = host.AddChild("PanelSettings");
  bool loaded = false;
  try {
    loaded = host.Manager().BuildUnder(SceneFolder + display.panelSettingsFileName, probe);
  } catch (const std::exception&) {
    loaded = false;
  }
  // The settings belong to the temporary probe object, so their values must be copied out before
  // the probe is destroyed.
  PanelSettings* settings = loaded ? probe.GetComponentInChildren<PanelSettings>(true) : nullptr;
  if (!settings) {
    probe.Destroy();
    Log::InfoFormat("[{0}:{1}] Failed to load panel settings.", "TesterGUIDocumentHandler",
                    "CheckDocument");
    return false;
  }
  // The menu's own copy: the configured order inside the menu's band.
  referenceDpi = settings->referenceDpi;
  canvas->sortingOrder =
      SortingBand + static_cast<int>(display.sortingOrder) + settings->sortingOrder;
  probe.Destroy();
  wasChecked = true;
  isDocumentValid = true;
  return true;
}

// Returns true if the menu is already showing, without binding it a second time. True means the
// document is visible; it does not promise that a service was there to bind it.
bool TesterGUIDocumentHandler::ShowUIDocument() {
  if (isShowing) return true;
  if (!doc) {
    isDocumentValid = CheckDocument();
    if (!isDocumentValid) return false;
  } else if (!isDocumentValid) {
    return false;
  }
  ::Engine::GameObject& document = *doc;
  document.SetActive(true);
  isShowing = true;
  if (::Engine::EventSystem* events = Engine::EngineContext::GetEventSystem())
    events->SetKeyOwner(&Object());
  ApplyScale();
  if (document.ChildCount() == 0) {
    Log::Error("[TesterGUI] Could not find root visual element, loading document failed?");
    // Undoes the steps above together: the active document, the showing flag and the key
    // ownership.
    HideUIDocument();
    return false;
  }
  // Binding comes last, so the service receives a document that is already active and scaled.
  if (auto* service = Core::GetService<ITesterGUIService>()) service->AttachToDocument(document);
  return true;
}

// Also works when no document was ever built; then only the flag and the key ownership are reset.
// It does not inform the service.
void TesterGUIDocumentHandler::HideUIDocument() {
  if (::Engine::GameObject* document = doc.Get()) document->SetActive(false);
  isShowing = false;
  if (::Engine::EventSystem* events = Engine::EngineContext::GetEventSystem();
      events && events->KeyOwner() == &Object())
    events->SetKeyOwner(nullptr);
}

void TesterGUIDocumentHandler::SetReferenceDpi(float dpi) {
  // The lower bound keeps the divisor in ApplyScale above zero. The slider's own range of 60 to
  // 300 lies well inside these limits.
  referenceDpi = std::clamp(dpi, 1.0f, 1000.0f);
  ApplyScale();
}

float TesterGUIDocumentHandler::ReferenceDpi() const { return referenceDpi; }

void TesterGUIDocumentHandler::ApplyScale() {
  ::Engine::CanvasScaler* scale = scaler.Get();
  if (!scale) return;
  // Laid out like the game's windows, at 1080 units high, then drawn denser or looser.
  const float height = static_cast<float>(Manager().Screen().height);
  // A higher reference dpi draws the menu smaller. A screen 2160 high at 160 gives 2160 / 1080 *
  // 160 / 160 = 2, and at 320 the factor drops to 1.
  scale->constantScaleFactor = height / ReferenceHeight * 160 / referenceDpi;
  if (::Engine::Canvas* drawn = canvas.Get()) drawn->Place();
}

void TesterGUIDocumentHandler::Update() {
  // The window may be resized while the menu is open.
  if (isShowing) ApplyScale();
}

// Escape closes the menu through the service when that considers itself visible, because hiding
// the document alone would leave the service unaware. The direct way remains for a document shown
// without a service. The result is true on every path, whether or not the key was used.
bool TesterGUIDocumentHandler::OnKeyDown(int key) {
  if (key != ::Engine::Keys::Escape || !isShowing) return true;
  auto* service = Core::GetService<TesterGUIService>();
  if (service && service->IsVisible())
    service->Hide();
  else
    HideUIDocument();
  return true;
}

}  // namespace Tarvello::TesterGUI
