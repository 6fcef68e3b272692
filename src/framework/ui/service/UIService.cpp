/*
 * Runs the windows of the program: builds the canvases they live on, makes them from templates or
 * collects them from scenes, and passes requests on to the hierarchy that tracks them.
 * Initialization reads the configuration, creates the hierarchy, then the pools and the preloaded
 * windows, and at the end offers two adapters to the state machine and the activity service. A
 * window enters through `RegisterWindowInternal`, which ties it to the hierarchy, and is
 * initialized afterwards. Teardown goes the other way, and most queries answer with null, false or
 * an empty list while there is no hierarchy.
 */
#include "framework/ui/service/UIService.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/activity/ActivitySeams.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/states/IStateService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/WindowGroup.h"
#include "framework/ui/service/WindowTemplates.h"
#include "framework/ui/windows/CanvasHierarchy.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowsPools.h"

namespace Tarvello::UI {

namespace {

/// What the state machine asks of the window service, answered by it.
class StateWindowsAdapter : public States::IStateWindows {
 public:
  explicit StateWindowsAdapter(UIService& service) : service(service) {}
  std::string LoadingWindowKey() override { return service.LoadingWindowKey(); }
  void ShowLoadingWindow(bool withTransition, std::function<void()> shown) override {
    service.ShowLoadingWindow(withTransition, std::move(shown));
  }
  void HideLoadingWindow() override { service.HideLoadingWindow(); }
  void ShowLoadingProgress(float progress) override {
    // The window is looked up for every report, so no pointer outlives a window that was unloaded;
    // without a loading window the progress is dropped.
    if (ILoadingWindow* window = service.GetWindow<ILoadingWindow>())
      window->SetLoadingProgress(progress);
  }
  void HideCurrentFocusedWindow() override { service.HideCurrentFocusedWindow(); }
  void CleanUpCanvases() override { service.CleanUpCanvases(); }

 private:
  UIService& service;
};

::Engine::CanvasScaler::MatchMode MatchMode(int value) {
  // Maps the configured number; 0 and unknown values fall to matching width or height.
  switch (value) {
    case 1:
      return ::Engine::CanvasScaler::MatchMode::Expand;
    case 2:
      return ::Engine::CanvasScaler::MatchMode::Shrink;
    default:
      return ::Engine::CanvasScaler::MatchMode::MatchWidthOrHeight;
  }
}

::Engine::CanvasRenderMode RenderMode(int value) {
  // Value 1 must keep meaning the camera mode, because `CreateUI` tests for the same number when
  // it decides whether to make a camera of its own.
  switch (value) {
    case 1:
      return ::Engine::CanvasRenderMode::ScreenSpaceCamera;
    case 2:
      return ::Engine::CanvasRenderMode::WorldSpace;
    default:
      return ::Engine::CanvasRenderMode::ScreenSpaceOverlay;
  }
}

constexpr float kUiCameraSize = 5;
}  // namespace

void UIService::Describe(Base::TypeBuilder<UIService> type) {
  type.Named("Tarvello.UI.UIService")
      .Module("Tarvello.Core")
      .Inherits<AsyncCoreService>()
      .Implements<IUIService>()
      .Implements<IWindowsFacadeRole>();
}

/// The activity window as the activity service sees it: the predefined one, whichever copy
/// the window service holds at the time of the request. Without one, a request succeeds.
class ActivityWindowBridge : public Tarvello::IActivityWindow {
 public:
  explicit ActivityWindowBridge(UIService& service) : service(service) {}

  bool IsVisible() const override {
    const Window* window = Find();
    return window && window->IsVisible();
  }
  void Show(bool withTransition, std::function<void()> shown,
            std::function<void()> cancelled) override {
    Window* window = Find();
    // With no window to wait for, `shown` runs before this call returns and `cancelled` is not
    // used.
    if (!window) {
      if (shown) shown();
      return;
    }
    if (withTransition)
      window->Show(std::move(shown), std::move(cancelled));
    else
      window->ShowWithoutTransition(std::move(shown), std::move(cancelled));
  }
  void Hide(bool withTransition, std::function<void()> hidden,
            std::function<void()> cancelled) override {
    Window* window = Find();
    if (!window) {
      if (hidden) hidden();
      return;
    }
    if (withTransition)
      window->Hide(std::move(hidden), std::move(cancelled));
    else
      window->HideWithoutTransition(std::move(hidden), std::move(cancelled));
  }

 private:
  // Null before `OnInitialize` has made the predefined windows and after `OnDeinitialize` has
  // dropped them. Looking again on every request keeps the bridge from holding a window that is
  // gone.
  Window* Find() const {
    IPredefinedWindows* predefined = service.PredefinedWindows();
    return predefined ? predefined->ActivityWindow() : nullptr;
  }

  UIService& service;
};

UIService::UIService() = default;

UIService::~UIService() {
  // Unbinds only what is still this service's own, so an adapter bound later by someone else
  // stays. `activityWindow` is already null after `OnDeinitialize`, hence the extra test on it.
  if (States::StateWindows::Current() == stateWindows.get()) States::StateWindows::Bind(nullptr);
  if (activityWindow && ActivitySeams::Window() == activityWindow.get())
    ActivitySeams::SetWindow(nullptr);
}

// Each step relies on earlier ones: the canvases need the validated configuration, the pools need
// the hierarchy, and preloaded windows need both. `finished` gets false only when no scenes are
// bound, and then nothing has been created.
void UIService::OnInitialize(std::function<void(bool)> finished) {
  Log::Info("[ui] Starting Initialization of UI service...");
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  if (!scenes) {
    Log::Error("[ui] The window service needs the engine's scenes, and none are bound.");
    finished(false);
    return;
  }
  // Without a config or a node for this service, the members of `configNode` keep the values they
  // have.
  if (Config* config = Core::GetConfig())
    if (auto node = config->GetConfigNode<UIConfigNode>(UIConfigNode::ConfigKey))
      configNode = *node;
  configNode.UpgradeVersion();
  configNode.Validate();
  CreateUI(*scenes);
  // Copies made by the pools come back through `RegisterWindow`, so they are bound and initialized
  // like other windows.
  pools = std::make_unique<UI::WindowsPools>(*hierarchy,
                                             [this](Window& copy) { RegisterWindow(&copy); });
  pools->Initialize(*scenes);
  predefined = std::make_unique<UI::PredefinedWindows>(*this);
  // A path without a template logs a warning and the loop goes on to the next one.
  for (const std::string& path :
       configNode.predefinedWindowsConfiguration.preloadedWindowsPrototypesPaths)
    LoadAndRegisterWindow(path);
  SubscribeSearchTrigger();
  scenes->SceneUnloaded.Connect(this, &UIService::OnSceneUnloaded, lifetime);
  // The adapters are offered last, so a request that arrives through them finds the hierarchy and
  // the preloaded windows in place.
  activityWindow = std::make_unique<ActivityWindowBridge>(*this);
  ActivitySeams::SetWindow(activityWindow.get());
  stateWindows = std::make_unique<StateWindowsAdapter>(*this);
  States::StateWindows::Bind(stateWindows.get());
  finished(true);
}

// Makes the persistent "Core UI" object with the optional camera and the template holder below it,
// then the canvases and the hierarchy. The camera comes before the canvases because `MakeCanvas`
// hands it to them.
void UIService::CreateUI(::Engine::SceneManager& scenes) {
  layer = configNode.uiLayer;
  ::Engine::GameObject& root = Engine::EngineContext::CreatePersistentObject(scenes, "Core UI");
  root.SetLayer(layer);
  root.Transform().SetLocalPosition(configNode.instantiateAtPosition);
  root.Transform().SetLocalScale({1, 1, 1});
  sceneObject = &root;

  const CanvasConfiguration& main = configNode.mainCanvas;
  if (main.renderMode == 1) {
    ::Engine::GameObject& cameraObject = root.AddChild("Camera");
    cameraObject.SetLayer(layer);
    auto& uiCamera = cameraObject.AddComponent<::Engine::Camera>();
    uiCamera.orthographicSize = kUiCameraSize;
    uiCamera.depth = static_cast<float>(configNode.cameraDepth);
    // A mask with one bit set, so this camera draws the UI layer alone: layer 5 gives 1 << 5 = 32.
    uiCamera.cullingMask = 1u << layer;
    camera = &uiCamera;
  } else {
    // In the other render modes no camera is made, and the canvases get the main camera of the
    // scenes.
    camera = ::Engine::Camera::Main(scenes);
  }

  ::Engine::GameObject& holder = root.AddChild("Prototypes");
  // Templates are built below an inactive parent so that they stay inactive themselves; windows in
  // use are copies placed under the hierarchy root.
  holder.SetActive(false);
  prototypes = &holder;

  if (configNode.useCanvasHierarchy) {
    // The callback keeps a reference to `scenes`, so the scene manager has to outlive the
    // hierarchy, which asks for its canvases through it.
    auto canvasHierarchy = std::make_unique<CanvasHierarchy>(
        configNode, [this, &scenes](const CanvasConfiguration& configuration) {
          return MakeCanvas(scenes, configuration);
        });
    isShrankToSafeArea = canvasHierarchy->IsShrankToSafeArea;
    hierarchy = std::move(canvasHierarchy);
    return;
  }
  // Without the canvas hierarchy one main canvas holds the windows, and the measured paddings are
  // handed on to the transform hierarchy.
  const CreatedCanvas made = MakeCanvas(scenes, main);
  canvasRoot = &made.canvas->Object();
  auto transformHierarchy = std::make_unique<TransformHierarchy>(*made.windowsRoot, made.canvas);
  transformHierarchy->IsShrankToSafeArea = made.shrunk;
  transformHierarchy->horizontalPadding = made.horizontalPadding;
  transformHierarchy->verticalPadding = made.verticalPadding;
  isShrankToSafeArea = made.shrunk;
  hierarchy = std::move(transformHierarchy);
}

CreatedCanvas UIService::MakeCanvas(::Engine::SceneManager& scenes,
                                    const CanvasConfiguration& configuration) {
  // A `screen` with a positive width takes precedence; otherwise size and safe area are read
  // together from the engine, so that the two agree.
  ScreenInfo fitted = screen;
  if (fitted.size.x <= 0) {
    fitted.size = scenes.Screen().Size();
    fitted.safeAreaPosition = scenes.Screen().SafeMin();
    fitted.safeAreaSize = scenes.Screen().SafeSize();
  }
  const SafeAreaResult area = CalculateSafeArea(configuration, configNode, fitted);

  // The engine fits only a canvas at the top of its scene to the screen, so the canvas is a
  // persistent root of its own beside "Core UI", and goes with it.
  ::Engine::GameObject& canvasObject =
      Engine::EngineContext::CreatePersistentObject(scenes, "Canvas " + configuration.name);
  canvasObject.SetLayer(layer);
  canvasObject.AddComponent<::Engine::RectTransform>();
  // Remembered because this object is not a child of "Core UI" and must be destroyed separately in
  // `OnDeinitialize`.
  madeCanvases.emplace_back(&canvasObject);
  auto& canvas = canvasObject.AddComponent<::Engine::Canvas>();
  canvas.renderMode = RenderMode(configuration.renderMode);
  canvas.worldCamera = camera;
  canvas.planeDistance = configuration.planeDistance;
  auto& scaler = canvasObject.AddComponent<::Engine::CanvasScaler>();
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.screenMatchMode = MatchMode(configuration.screenMatchMode);
  scaler.referencePixelsPerUnit = configuration.referencePixelsPerUnit;
  scaler.matchWidthOrHeight = area.matchWidthOrHeight;
  // The padding enlarges the resolution the scaler works with: a reference of 1920 x 1080 with a
  // padding of 88 x 0 becomes 2008 x 1080.
  scaler.referenceResolution = area.referenceResolution + area.scalerPadding;
  if (area.shrunk) canvasObject.SetName(canvasObject.Name() + " (Shrank)");

  ::Engine::GameObject& safeArea = canvasObject.AddChild("SafeArea");
  safeArea.SetLayer(layer);
  auto& safeRect = static_cast<::Engine::RectTransform&>(safeArea.Transform());
  safeRect.SetLocalScale({1, 1, 1});
  // Stretched over the whole canvas, then pulled in by the paddings. Horizontal holds left and
  // right, vertical holds top and bottom: (44, 20) and (10, 30) give a minimum offset of (44, 30)
  // and a maximum of (-20, -10).
  safeRect.SetAnchors({0, 0}, {1, 1});
  safeRect.SetOffsetMax({-area.horizontalPadding.y, -area.verticalPadding.x});
  safeRect.SetOffsetMin({area.horizontalPadding.x, area.verticalPadding.y});
  // Runs after the scaler and the safe area are set up, since those are what it has to lay out.
  canvas.Place();
  return {&canvas, &safeArea, area.shrunk, area.horizontalPadding, area.verticalPadding};
}

// Chooses what makes the service search the scenes for windows. The connections are tied to
// `lifetime`, so `OnDeinitialize` ends them together.
void UIService::SubscribeSearchTrigger() {
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  States::IStateService* states = Core::States();
  auto look = [this] { LookForNewWindows(); };
  // Without a state service, the search runs once Core is initialized and again on every scene
  // load.
  if (!states) {
    Core::InitializationSucceeded().Connect(look, lifetime);
    scenes->SceneLoaded.Connect(this, &UIService::OnSceneLoaded, lifetime);
    return;
  }
  switch (configNode.lookForNewWindowsEvent) {
    case StateEvent::StateChange:
      states->ActiveStateChanged.Connect(
          [this](States::IState*, States::IState*) { LookForNewWindows(); }, lifetime);
      return;
    // Scene loads alone would miss windows that are there when the states start, so the start
    // triggers a search too.
    case StateEvent::SceneLoad:
      states->StartSucceeded.Connect(look, lifetime);
      scenes->SceneLoaded.Connect(this, &UIService::OnSceneLoaded, lifetime);
      return;
    case StateEvent::StateLoad:
      states->StateWasLoaded.Connect(look, lifetime);
      return;
  }
  // Reached only by a value outside the three cases; a new `StateEvent` needs its own case above.
  throw std::out_of_range("lookForNewWindowsEvent");
}

void UIService::OnSceneLoaded(::Engine::Scene&) { LookForNewWindows(); }

void UIService::OnDeinitialize(std::function<void()> finished) {
  // Comes first, so that no scene, state or key signal calls into the service while it is being
  // taken apart.
  lifetime.Restart();
  if (States::StateWindows::Current() == stateWindows.get()) States::StateWindows::Bind(nullptr);
  if (ActivitySeams::Window() == activityWindow.get()) ActivitySeams::SetWindow(nullptr);
  activityWindow.reset();
  if (hierarchy) {
    for (Window* window : hierarchy->GetWindows()) {
      // `UnloadAndUnregisterWindow` refuses a window that is bound to a scene, so the name is
      // cleared after the warning to let the unload go through.
      if (!window->SourceScene.empty()) {
        Log::Warning([&] {
          return fmt::format(
              "Unloading window '{}' while deinitializing '{}' which has a source scene: '{}'. "
              "Unload the scene before deinitializing Core.",
              window->key, ServiceTypeName(), window->SourceScene);
        });
        window->SourceScene.clear();
      }
      UnloadAndUnregisterWindow(window);
    }
  }
  // The pools go after the windows, because unloading a pooled window releases it through them.
  if (pools) pools->Deinitialize();
  hierarchy.reset();
  pools.reset();
  predefined.reset();
  loadedTemplates.clear();
  for (Base::Handle<::Engine::GameObject>& made : madeCanvases)
    if (made) made->Destroy();
  // The template holder is a child of "Core UI" and goes with it, which is why `loadedTemplates`
  // was emptied above.
  madeCanvases.clear();
  if (sceneObject) sceneObject->Destroy();
  canvasRoot.Reset();
  sceneObject.Reset();
  finished();
}

bool UIService::IsHistoryInTransition() const {
  return hierarchy && hierarchy->IsHistoryInTransition();
}
bool UIService::IsFocusInTransition() const {
  return hierarchy && hierarchy->IsFocusInTransition();
}
IPredefinedWindows* UIService::PredefinedWindows() { return predefined.get(); }
Hierarchy* UIService::GetHierarchy() const { return hierarchy.get(); }

// The signals belong to the hierarchy and are reached without a null test, so these accessors may
// be used only between `CreateUI` and `OnDeinitialize`.
Base::Signal<Window*>& UIService::WindowHidden() { return hierarchy->WindowHidden; }
Base::Signal<Window*>& UIService::WindowShown() { return hierarchy->WindowShown; }
Base::Signal<Window*>& UIService::WindowDisabled() { return hierarchy->WindowDisabled; }
Base::Signal<Window*>& UIService::WindowEnabled() { return hierarchy->WindowEnabled; }
Base::Signal<Window*>& UIService::WindowWillShow() { return hierarchy->WindowWillShow; }
Base::Signal<Window*>& UIService::WindowWillHide() { return hierarchy->WindowWillHide; }
Base::Signal<FocusableWindow*>& UIService::WindowFocused() { return hierarchy->WindowFocused; }
Base::Signal<FocusableWindow*>& UIService::WindowUnfocused() { return hierarchy->WindowUnfocused; }
Base::Signal<StandardWindow*, StandardWindow*>& UIService::HistoryTransitionWillStart() {
  return hierarchy->HistoryTransitionWillStart;
}
Base::Signal<StandardWindow*, StandardWindow*>& UIService::HistoryTransitionEnded() {
  return hierarchy->HistoryTransitionEnded;
}

// The shared entry for loaded, pooled, scene-found and hand-registered windows. A key that the
// hierarchy does not accept is skipped without a message, so callers that must report it check
// beforehand. Initialization is left to the caller, which lets `LookForNewWindows` register a
// whole batch first.
void UIService::RegisterWindowInternal(Window& window) {
  if (!hierarchy->IsValidWindowKey(window.key)) return;
  hierarchy->AddWindow(window);
  window.Pools = pools.get();
  window.BindToHierarchy(*hierarchy, layer, configNode.resetWindowPositionAtInit);
  Log::Info([&] { return fmt::format("[ui] Registered a window with key \"{}\"", window.key); });
}

// Takes an existing object as it is: nothing is cloned, and `SourceScene` keeps its value.
void UIService::RegisterWindow(Window* window) {
  if (!window || !hierarchy) return;
  RegisterWindowInternal(*window);
  window->TryInitialize();
}

// Leaves the object alive and accepts windows bound to a scene, unlike
// `UnloadAndUnregisterWindow`.
void UIService::UnregisterWindow(Window* window) {
  if (!window) {
    Log::Error("Window to unregister is null");
    return;
  }
  hierarchy->RemoveWindow(window->key);
  if (window->useWindowPool && pools) pools->ReleasePooledWindow(*window);
}

::Engine::GameObject* UIService::LoadPrototype(const std::string& resourcesPath) {
  // A builder registered in code wins over a scene file with the same name.
  if (const WindowTemplates::Builder* builder = WindowTemplates::Find(resourcesPath)) {
    ::Engine::GameObject& prototype = prototypes->AddChild(resourcesPath);
    prototype.AddComponent<::Engine::RectTransform>();
    (*builder)(prototype);
    return &prototype;
  }
  // Otherwise the template is a scene file of that name whose one root is the window.
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  if (!scenes || !scenes->IsRegistered(resourcesPath)) return nullptr;
  // `BuildUnder` adds the scene's roots to the holder, so the difference in child count tells how
  // many came. With 3 children before and 5 after, `made` is 2 and the template is rejected.
  const int before = prototypes->ChildCount();
  try {
    if (!scenes->BuildUnder(resourcesPath, *prototypes)) return nullptr;
  } catch (const std::exception& error) {
    Log::Error([&] { return fmt::format("[ui] {}", error.what()); });
    return nullptr;
  }
  const int made = prototypes->ChildCount() - before;
  if (made != 1) {
    Log::Error([&] {
      return fmt::format("[ui] The template \"{}\" holds {} objects; it must hold one window.",
                         resourcesPath, made);
    });
    // Goes from the last child down to `before`, so removing one does not shift those still to go;
    // templates loaded earlier are left alone.
    for (int i = prototypes->ChildCount() - 1; i >= before; --i) prototypes->Child(i).Destroy();
    return nullptr;
  }
  // New children are appended, so the old count is the index of the first one: with 3 before, it
  // is child 3.
  return &prototypes->Child(before);
}

// Loads the template once per path, then registers a fresh clone of it. An empty `overrideKey`
// keeps the template's own key; loading the same path twice at a time therefore needs different
// keys. Returns null when any step fails.
Window* UIService::LoadAndRegisterWindow(const std::string& resourcesPath,
                                         const std::string& overrideKey) {
  if (resourcesPath.empty() || !hierarchy) return nullptr;
  ::Engine::GameObject* prototype = loadedTemplates[resourcesPath].Get();
  // The handle is empty on first use and also when the template object has been destroyed since;
  // both lead to a new load.
  if (!prototype) {
    prototype = LoadPrototype(resourcesPath);
    if (!prototype) {
      // The lookup above inserted an empty entry for this path, which is taken out again.
      loadedTemplates.erase(resourcesPath);
      Log::Warning([&] {
        return fmt::format("[ui] Prototype loaded from path \"{}\" is null.", resourcesPath);
      });
      return nullptr;
    }
    loadedTemplates[resourcesPath] = prototype;
  }
  auto* templateWindow = prototype->GetComponent<Window>();
  if (!templateWindow) {
    Exceptions::Throw(ArgumentException(
        fmt::format("Prototype in the path \"{}\" does not have Window component", resourcesPath)));
    return nullptr;
  }
  const std::string key = overrideKey.empty() ? templateWindow->key : overrideKey;
  // Tested before cloning, so a refused key leaves no stray object under the hierarchy root.
  if (!hierarchy->IsValidWindowKey(key)) {
    Exceptions::Throw(ArgumentException(
        fmt::format("Window with key '{}' is already registered in the hierarchy", key)));
    return nullptr;
  }
  ::Engine::GameObject& copy = prototype->Manager().Clone(*prototype, hierarchy->Root(), false);
  auto* window = copy.GetComponent<Window>();
  if (!window) {
    Log::Error("[ui] Instantiated object does not have Window component.");
    copy.Destroy();
    return nullptr;
  }
  copy.SetName(prototype->Name());
  // Must precede registration, because the hierarchy finds windows by key.
  if (!overrideKey.empty()) window->SetKeyInternal(overrideKey);
  RegisterWindowInternal(*window);
  window->TryInitialize();
  // An empty name marks the window as not belonging to a scene: scene unloading passes it over,
  // and `UnloadAndUnregisterWindow` agrees to destroy it.
  window->SourceScene.clear();
  copy.Transform().SetLocalScale({1, 1, 1});
  return window;
}

void UIService::UnloadAndUnregisterWindow(Window* window) {
  if (!window) {
    Log::Error("Window to unregister is null");
    return;
  }
  // The object belongs to its scene and goes with it. Callers that really mean to unload clear
  // `SourceScene` first.
  if (!window->SourceScene.empty()) {
    Log::Error([&] {
      return fmt::format(
          "Can't unload window '{}' because it's bound to a scene. If you want to unregister "
          "window that manually register use 'UnregisterWindow'.",
          window->key);
    });
    return;
  }
  // The object is destroyed last, since the hierarchy and the pools still read the window before
  // that.
  hierarchy->RemoveWindow(window->key);
  if (window->useWindowPool && pools) pools->ReleasePooledWindow(*window);
  if (window->HasObject()) window->Object().Destroy();
}

void UIService::UnloadAndUnregisterWindow(const std::string& windowKey) {
  // An unknown key arrives as null, which is logged as an error.
  UnloadAndUnregisterWindow(GetWindow(windowKey));
}

// Unloads the windows that came from the scene, matched by name; clearing `SourceScene` first is
// what lets the unload pass its own check.
void UIService::OnSceneUnloaded(::Engine::Scene& scene) {
  if (!hierarchy) return;
  hierarchy->Validate();
  for (Window* window : hierarchy->GetWindows())
    if (window->SourceScene == scene.Name()) {
      window->SourceScene.clear();
      UnloadAndUnregisterWindow(window);
    }
}

FocusableWindow* UIService::GetCurrentFocusedWindow() const {
  return hierarchy ? hierarchy->CurrentFocusedWindow() : nullptr;
}
StandardWindow* UIService::GetTopHistoryWindow() const {
  return hierarchy ? hierarchy->TopHistoryWindow() : nullptr;
}
std::vector<StandardWindow*> UIService::GetWindowsHistory() const {
  return hierarchy ? hierarchy->WindowsHistory() : std::vector<StandardWindow*>{};
}
Window* UIService::HideCurrentFocusedWindow() {
  return hierarchy ? hierarchy->HideCurrentFocusedWindow() : nullptr;
}
void UIService::DropWindowsFromGroup(const std::string& groupKey) {
  if (hierarchy) hierarchy->DropWindowsFromGroup(groupKey);
}

void UIService::PushWindowToHistory(const std::string& windowKey) {
  Window* window = GetWindow(windowKey);
  if (!window) {
    Log::Error([&] {
      return fmt::format(
          "Can't push window '{}' to the history, because it can't be found in Core!", windowKey);
    });
    return;
  }
  // Only a `StandardWindow` can enter the history; other kinds are logged and left as they are.
  auto* trigger = dynamic_cast<StandardWindow*>(window);
  if (!trigger) {
    Log::Error([&] {
      return fmt::format(
          "Can't push window '{}' to the history, because it's not valid history trigger",
          windowKey);
    });
    return;
  }
  hierarchy->AddWindowToHistory(*trigger);
}

void UIService::RemoveWindowFromHistory(StandardWindow* window) {
  if (window && hierarchy) hierarchy->RemoveWindowFromHistory(*window);
}

Window* UIService::GetWindow(const std::string& key) const {
  return hierarchy ? hierarchy->GetWindow(key) : nullptr;
}

std::vector<Window*> UIService::GetWindows() const {
  return hierarchy ? hierarchy->GetWindows() : std::vector<Window*>{};
}

Window* UIService::ShowWindow(const std::string& key) {
  Window* window = GetWindow(key);
  if (window) window->Show();
  return window;
}

Window* UIService::HideWindow(const std::string& key) {
  Window* window = GetWindow(key);
  if (window) window->Hide();
  return window;
}

// Collects the windows listed by the window groups in the loaded scenes, registers them, and then
// initializes them. It can run repeatedly, as the groups it has handled are gone by the next
// search.
void UIService::LookForNewWindows() {
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  if (!scenes || !hierarchy) return;
  std::vector<Window*> found;
  for (WindowGroup* group : WindowGroup::FindAll(*scenes)) {
    // The list is copied out before the group component is destroyed.
    for (Window* window : group->GetWindows()) found.push_back(window);
    group->Object().DestroyComponent(*group);
  }
  for (Window* window : found) {
    // Keys are tested one by one during registration, so of two found windows with the same key
    // the first is taken and the second skipped.
    if (!hierarchy->IsValidWindowKey(window->key)) continue;
    RegisterWindowInternal(*window);
  }
  // A second pass, so that a window being initialized can already find the others of its batch by
  // key. The parent test leaves out windows that were refused above.
  for (Window* window : found)
    if (window->ParentHierarchy() == hierarchy.get()) window->TryInitialize();
  // Purged last, after the windows have been registered and initialized.
  for (PurgeableUIHierarchy* purgeable : PurgeableUIHierarchy::FindAll(*scenes)) purgeable->Purge();
}

bool UIService::ProcessFocusedWindowBackRequest() {
  // With no focused window the cast gives null too, and the request counts as not handled.
  auto* handler = dynamic_cast<IBackRequestHandler*>(GetCurrentFocusedWindow());
  if (!handler) return false;
  handler->ProcessBackRequest();
  return true;
}

// The back request goes to the first taker: the focused window if it handles back itself, then the
// state service, and with neither the focused window is hidden.
void UIService::RequestBack() {
  if (ProcessFocusedWindowBackRequest()) return;
  if (States::IStateService* states = Core::States()) {
    states->ProcessBackRequest();
    return;
  }
  HideCurrentFocusedWindow();
}

void UIService::ListenForBackKey(::Engine::EventSystem& events) {
  // Checked once, when listening starts; with back disabled the key is not connected at all.
  if (!configNode.enableBack) return;
  events.KeyPressed.Connect(this, &UIService::OnKeyPressed, lifetime);
}

void UIService::OnKeyPressed(int key) {
  if (key == configNode.standaloneBackKeyCode) RequestBack();
}

std::string UIService::LoadingWindowKey() {
  // `ILoadingWindow` does not derive from `Window`, so the key is reached by a cast across the
  // object. No loading window gives an empty key.
  auto* window = dynamic_cast<Window*>(GetWindow<ILoadingWindow>());
  return window ? window->key : std::string();
}

void UIService::ShowLoadingWindow(bool withTransition, std::function<void()> shown) {
  auto* window = dynamic_cast<Window*>(GetWindow<ILoadingWindow>());
  // Nothing to wait for in either case, so `shown` runs at once; a window already on screen keeps
  // its progress.
  if (!window || window->IsVisible()) {
    if (shown) shown();
    return;
  }
  // Each showing starts with an empty bar, which the state service then fills.
  GetWindow<ILoadingWindow>()->SetLoadingProgress(0);
  // The state machine goes on once the window is up, or once the show is refused.
  auto done = std::make_shared<std::function<void()>>(std::move(shown));
  // Both outcomes share one stored callback. The first to arrive takes it out before running it,
  // so a later call, even one made from inside the step, finds it empty and does nothing.
  auto once = [done] {
    if (auto step = std::exchange(*done, nullptr)) step();
  };
  if (withTransition)
    window->Show(once, once);
  else
    window->ShowWithoutTransition(once, once);
}

void UIService::HideLoadingWindow() {
  // Without a loading window there is nothing to hide, and the call has no effect.
  if (auto* window = dynamic_cast<Window*>(GetWindow<ILoadingWindow>())) window->Hide();
}

}  // namespace Tarvello::UI
