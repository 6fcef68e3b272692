#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/services/FacadeRoles.h"
#include "framework/states/StateWindows.h"
#include "framework/ui/canvas/SafeArea.h"
#include "framework/ui/canvas/UIConfigNode.h"
#include "framework/ui/service/IUIService.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Engine {
class EventSystem;
class GameObject;
class SceneManager;
class Scene;
}  // namespace Engine

namespace Tarvello::UI {

class ActivityWindowBridge;
class Hierarchy;
class Hierarchy;
struct CreatedCanvas;
class PredefinedWindows;

/// The framework's window service. It builds the persistent UI root ("Core UI") with its canvas
/// from the node "UI", owns the window hierarchy and the window pools, loads the predefined
/// windows, registers the windows of loaded scenes, turns the back key into a back request and
/// reports tracked button clicks. It also serves the state machine's loading window.
class UIService : public AsyncCoreService,
                  public IUIService,
                  public IWindowsFacadeRole,
                  public IButtonWasClickedMethodHandler {
 public:
  static void Describe(Base::TypeBuilder<UIService> type);

  UIService();
  ~UIService() override;

  /// The node "UI"; set before initializing (the defaults otherwise).
  UIConfigNode configNode;
  /// The screen the canvas is fitted to; the engine's screen size when left at zero.
  ScreenInfo screen{{0, 0}, {0, 0}, {0, 0}, {}};

  ::Engine::Camera* Camera() const override { return camera.Get(); }
  int Layer() const override { return layer; }
  bool IsShrankToSafeArea() const override { return isShrankToSafeArea; }
  bool IsHistoryInTransition() const override;
  bool IsFocusInTransition() const override;
  IPredefinedWindows* PredefinedWindows() override;
  UI::WindowsPools* WindowsPools() override { return pools.get(); }
  Hierarchy* GetHierarchy() const;
  ::Engine::GameObject* SceneObject() const { return sceneObject.Get(); }

  Base::Signal<Window*>& WindowHidden() override;
  Base::Signal<Window*>& WindowShown() override;
  Base::Signal<Window*>& WindowDisabled() override;
  Base::Signal<Window*>& WindowEnabled() override;
  Base::Signal<Window*>& WindowWillShow() override;
  Base::Signal<Window*>& WindowWillHide() override;
  Base::Signal<FocusableWindow*>& WindowFocused() override;
  Base::Signal<FocusableWindow*>& WindowUnfocused() override;
  Base::Signal<StandardWindow*, StandardWindow*>& HistoryTransitionWillStart() override;
  Base::Signal<StandardWindow*, StandardWindow*>& HistoryTransitionEnded() override;
  Base::Signal<const std::string&>& ButtonClicked() override { return buttonClicked; }

  void RegisterWindow(Window* window) override;
  void UnregisterWindow(Window* window) override;
  Window* LoadAndRegisterWindow(const std::string& resourcesPath,
                                const std::string& overrideKey = {}) override;
  void UnloadAndUnregisterWindow(Window* window) override;
  void UnloadAndUnregisterWindow(const std::string& windowKey) override;
  FocusableWindow* GetCurrentFocusedWindow() const override;
  StandardWindow* GetTopHistoryWindow() const override;
  std::vector<StandardWindow*> GetWindowsHistory() const override;
  Window* HideCurrentFocusedWindow() override;
  void DropWindowsFromGroup(const std::string& groupKey) override;
  void PushWindowToHistory(const std::string& windowKey) override;
  void RemoveWindowFromHistory(StandardWindow* window) override;
  Window* GetWindow(const std::string& key) const override;
  std::vector<Window*> GetWindows() const override;
  using IUIService::GetWindow;
  using IUIService::GetWindows;
  Window* ShowWindow(const std::string& key) override;
  Window* HideWindow(const std::string& key) override;
  void CleanUpCanvases() override {}
  void LookForNewWindows() override;
  void ButtonWasClicked(const std::string& trackingId) override { buttonClicked(trackingId); }

  /// Gives a back request to the focused window when it takes them, else to the state machine,
  /// else hides the focused window.
  void RequestBack();
  /// `Core::RequestBack`'s part: the focused window takes the request when it handles back
  /// requests (true), otherwise nothing happens here (false).
  bool ProcessFocusedWindowBackRequest() override;
  void HideFocusedWindow() override { HideCurrentFocusedWindow(); }
  /// Listens to the keys no control took: the configured back key becomes a back request.
  void ListenForBackKey(::Engine::EventSystem& events);

  // What the state machine asks of the window service.
  std::string LoadingWindowKey();
  void ShowLoadingWindow(bool withTransition, std::function<void()> shown);
  void HideLoadingWindow();

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "Tarvello.UI.UIService"; }

 private:
  /// The template by resources path: a builder the build registered, else a scene file.
  ::Engine::GameObject* LoadPrototype(const std::string& resourcesPath);
  void CreateUI(::Engine::SceneManager& scenes);
  CreatedCanvas MakeCanvas(::Engine::SceneManager& scenes,
                           const CanvasConfiguration& configuration);
  void RegisterWindowInternal(Window& window);
  void SubscribeSearchTrigger();
  void OnSceneLoaded(::Engine::Scene& scene);
  void OnSceneUnloaded(::Engine::Scene& scene);
  void OnKeyPressed(int key);

  int layer = 5;
  bool isShrankToSafeArea = false;
  Base::Handle<::Engine::GameObject> sceneObject;
  Base::Handle<::Engine::GameObject> canvasRoot;
  Base::Handle<::Engine::GameObject> prototypes;
  Base::Handle<::Engine::Camera> camera;
  std::unique_ptr<Hierarchy> hierarchy;
  std::vector<Base::Handle<::Engine::GameObject>> madeCanvases;
  std::unique_ptr<UI::WindowsPools> pools;
  std::unique_ptr<UI::PredefinedWindows> predefined;
  std::map<std::string, Base::Handle<::Engine::GameObject>> loadedTemplates;
  std::unique_ptr<States::IStateWindows> stateWindows;
  std::unique_ptr<ActivityWindowBridge> activityWindow;
  Base::Signal<const std::string&> buttonClicked;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::UI
