#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/engine/EngineTypes.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/ServiceTypes.h"
#include "framework/states/StateService.h"
#include "framework/states/StateTypes.h"
#include "framework/states/StateWindows.h"
#include "framework/support/EngineFixture.h"
#include "framework/support/RegisteredTypes.h"

namespace Tarvello::States::Testing {

/// Every hook and load step of the recording states, in order: "Menu.entered", ...
inline std::vector<std::string>& Journal() {
  // A static inside an inline function is one object for the whole program, so every source file
  // that includes this header writes to the same journal.
  static std::vector<std::string> journal;
  return journal;
}

/// A state that writes each hook to the journal; its load takes two frames.
class RecordingState : public State {
 public:
  void OnCreated() override { Note("created"); }
  void OnDestroyed() override { Note("destroyed"); }
  Base::Routine ProcessLoad() override {
    Note("load");
    // The two waits make a switch last several frames, which lets tests call the service while one
    // is in progress.
    co_await Base::NextFrame{};
    co_await Base::NextFrame{};
  }
  void OnLoaded() override {
    // The base runs first, so its own handling of the load is kept and the note is written after
    // it.
    State::OnLoaded();
    Note("loaded");
  }
  Base::Routine ProcessUnload(std::shared_ptr<State>) override {
    // Unloading waits for no frame; the co_return is what makes this body a coroutine.
    Note("unload");
    co_return;
  }
  void OnUnloaded() override {
    State::OnUnloaded();
    Note("unloaded");
  }
  void OnEntered(State*) override { Note("entered"); }
  void OnExited(State*) override { Note("exited"); }
  void OnActivated(State*) override { Note("activated"); }
  void OnDeactivated(State*) override { Note("deactivated"); }
  void ProcessBackRequest() override { Note("back"); }

 protected:
  void Note(const std::string& what) { Journal().push_back(Identifier() + "." + what); }
};

// These two add no behaviour. They exist as separate classes so that a lookup by type can tell the
// states apart.
class MenuState : public RecordingState {};
class GameState : public RecordingState {};

// Does not derive from RecordingState, so only the four hooks below are written down for a
// sub-state.
class DialogSubState : public SubState {
 public:
  void OnLoaded() override {
    State::OnLoaded();
    Journal().push_back(Identifier() + ".loaded");
  }
  void Aborted() override { Journal().push_back(Identifier() + ".aborted"); }
  void OnExited(State*) override { Journal().push_back(Identifier() + ".exited"); }
  void OnDeactivated(State*) override { Journal().push_back(Identifier() + ".deactivated"); }
};

// Runs its body once per process, because the registry outlives each test. The registered names
// have to match the type strings in DefaultNode, and Inherits links each class to its base, down
// to State or SubState.
inline void RegisterTestTypes() {
  static const bool registered = [] {
    Base::Registry& registry = Tarvello::Testing::RegisteredTypes();
    registry.Add<RecordingState>([](Base::TypeBuilder<RecordingState> type) {
      type.Named("Tests.RecordingState").Module("Tests").Inherits<State>();
    });
    registry.Add<MenuState>([](Base::TypeBuilder<MenuState> type) {
      type.Named("Tests.MenuState").Module("Tests").Inherits<RecordingState>();
    });
    registry.Add<GameState>([](Base::TypeBuilder<GameState> type) {
      type.Named("Tests.GameState").Module("Tests").Inherits<RecordingState>();
    });
    registry.Add<DialogSubState>([](Base::TypeBuilder<DialogSubState> type) {
      type.Named("Tests.DialogSubState").Module("Tests").Inherits<SubState>();
    });
    return true;
  }();
  (void)registered;
}

/// A loading window that shows in one frame.
class FakeWindows : public IStateWindows {
 public:
  std::string LoadingWindowKey() override { return "LoadingWindow"; }
  void ShowLoadingWindow(bool, std::function<void()> shown) override {
    ++shows;
    // Called before this method returns, so whatever the service does once the window is visible
    // runs inside this call. An empty callback would throw.
    shown();
  }
  void HideLoadingWindow() override { ++hides; }
  void ShowLoadingProgress(float value) override { progress.push_back(value); }
  void HideCurrentFocusedWindow() override { ++focusedHides; }
  void CleanUpCanvases() override { ++cleanUps; }
  int shows = 0, hides = 0, focusedHides = 0, cleanUps = 0;
  std::vector<float> progress;
};

/// The state service over a scene manager on a virtual clock, with scenes "A", "B", "Shared" and
/// "Popup", and the states "Menu" (A, Shared), "Game" (B, Shared) and the sub-state "Dialog"
/// (Popup).
class StateFixture : public Tarvello::Testing::EngineFixture {
 protected:
  StateFixture() {
    RegisterTestTypes();
    Journal().clear();
    // Each scene gets one object named after it. The lambda copies only the pointer, which stays
    // valid because it points to a string literal.
    for (const char* name : {"A", "B", "Shared", "Popup"})
      scenes.RegisterScene(name, [name](::Engine::Scene& scene) { scene.CreateObject(name); });
    // Loads are written as "+A" and unloads as "-A" into one list, so a test can compare their
    // order directly.
    scenes.SceneLoaded.Connect(
        [this](::Engine::Scene& s) { sceneEvents.push_back("+" + s.Name()); }, owner);
    scenes.SceneUnloaded.Connect(
        [this](::Engine::Scene& s) { sceneEvents.push_back("-" + s.Name()); }, owner);
    Step(0);
    host.Initialize();
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                  static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
    StateWindows::Bind(&windows);
  }
  // The window binding and the slot hold bare pointers to members of this fixture. They are
  // cleared in the body because members are destroyed only after it has run.
  ~StateFixture() override {
    StateWindows::Bind(nullptr);
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
  }

  static StatesConfigNode DefaultNode() {
    StatesConfigNode node;
    node.initialState = "Menu";
    StateData menu;
    menu.type = "Tests.MenuState";
    menu.identifier = "Menu";
    // "Shared" is listed in both states, so a switch between them shows whether a common scene is
    // kept or loaded again.
    menu.scenes = {"A", "Shared"};
    StateData game;
    game.type = "Tests.GameState";
    game.identifier = "Game";
    game.scenes = {"B", "Shared"};
    node.states = {menu, game};
    SubStateData dialog;
    dialog.type = "Tests.DialogSubState";
    dialog.key = "Dialog";
    dialog.scenes = {"Popup"};
    node.subStates = {dialog};
    return node;
  }

  // The configuration has to be set before Initialize, and Initialize has to come before StartUp.
  // A test that wants to see events of the start connects its handlers before calling this.
  void StartWith(StatesConfigNode node) {
    service.SetConfigNode(std::move(node));
    service.Initialize();
    service.StartUp();
    Settle();
  }

  /// Steps frames until no switch runs (bounded).
  void Settle() {
    // The limit of 200 steps makes a switch that never ends fail the checks that follow instead of
    // hanging the run.
    for (int i = 0; i < 200 && (service.IsSwitchingState() || service.IsShuttingDown()); ++i)
      Step(0.1);
    // One more frame is stepped in every case, even when nothing was running.
    Step(0.1);
  }

  // Names come in the scene manager's own order, and tests compare that order as well.
  std::vector<std::string> Loaded() const {
    std::vector<std::string> names;
    for (::Engine::Scene* scene : scenes.Scenes()) names.push_back(scene->Name());
    return names;
  }

  Base::Lifetime owner;
  Tarvello::Engine::EngineBehaviourHostService host;
  FakeWindows windows;
  StateService service;
  std::vector<std::string> sceneEvents;
};

}  // namespace Tarvello::States::Testing
