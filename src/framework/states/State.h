#pragma once

#include <memory>
#include <string>

#include "base/Routine.h"
#include "base/Signal.h"

namespace Tarvello::States {

class IStateService;
class State;

/// Switch options that a state could declare for itself. Nothing implements it: switch options
/// come from the state's configuration entry and the request's loading-window behaviour.
class ITransitionDefinition {
 public:
  virtual ~ITransitionDefinition() = default;
  virtual std::string Identifier() const = 0;
  virtual std::string OriginStateIdentifier() const = 0;
  virtual std::string TargetStateIdentifier() const = 0;
  virtual bool UnloadOriginState() const = 0;
  virtual bool ShowLoadingWindow() const = 0;
  virtual bool AutomaticallyHideLoadingWindow() const = 0;
  virtual bool ReleaseScenesBeforeLoadingNewState() const = 0;
};

/// What the rest of the program sees of an application state: its life-cycle events and its key.
/// Arguments that are not states are passed as null.
class IState {
 public:
  virtual ~IState() = default;

  Base::Signal<> Created;
  Base::Signal<> Destroyed;
  Base::Signal<> Loaded;
  Base::Signal<> Unloaded;
  Base::Signal<IState*> Entered;
  Base::Signal<IState*> Exited;
  Base::Signal<IState*> Activated;
  Base::Signal<IState*> Deactivated;

  virtual std::string Key() const = 0;
  virtual void SetKey(std::string value) = 0;
  virtual std::string Identifier() const = 0;
  virtual ITransitionDefinition* DefaultTransitionDefinitionAsOrigin() const = 0;
  virtual ITransitionDefinition* DefaultTransitionDefinitionAsTarget() const = 0;
};

/// Base of every application state. The state service creates a state from configuration, runs
/// its load and unload routines and calls its hooks in a fixed order through the wrappers at the
/// bottom (hook, hook, event); game states override the routines and hooks they need. Each base
/// hook only logs. The default back-key handling hides the focused window.
class State : public IState {
 public:
  std::string Key() const override { return identifier; }
  void SetKey(std::string value) override { identifier = std::move(value); }
  std::string Identifier() const override { return identifier; }
  void SetIdentifier(std::string value) { identifier = std::move(value); }
  ITransitionDefinition* DefaultTransitionDefinitionAsOrigin() const override { return nullptr; }
  ITransitionDefinition* DefaultTransitionDefinitionAsTarget() const override { return nullptr; }

  bool HasResourcesLoaded() const { return hasResourcesLoaded; }

  virtual void OnCreated();
  virtual void OnDestroyed();
  virtual Base::Routine ProcessLoad();
  virtual void OnLoaded();
  virtual Base::Routine ProcessUnload(std::shared_ptr<State> loadedState);
  virtual void OnUnloaded();
  virtual void OnEnter(State* previousState);
  virtual void OnEntered(State* previousState);
  virtual void OnExit(State* nextState);
  virtual void OnExited(State* nextState);
  virtual void BecameActive(State* previousActiveState);
  virtual void OnActivated(State* previousActiveState);
  virtual void BecameInactive(State* currentActiveState);
  virtual void OnDeactivated(State* currentActiveState);
  virtual void ProcessBackRequest();

  // The order in which the service drives a state.
  void RunCreated();
  void RunDestroyed();
  void RunLoaded();
  void RunUnloaded();
  void RunEntered(IState* previous);
  void RunExited(IState* next);
  void RunActivated(IState* previous);
  void RunDeactivated(IState* current);

 private:
  std::string identifier;
  bool hasResourcesLoaded = false;
};

/// The states the service creates for itself; their keys are reserved.
class CoreInitState : public State {
 public:
  CoreInitState() { SetIdentifier("CoreInit"); }
  void ProcessBackRequest() override {}
};

class CoreIdleState : public State {
 public:
  CoreIdleState() { SetIdentifier("CoreIdle"); }
};

class CoreTransitionState : public State {
 public:
  CoreTransitionState() { SetIdentifier("CoreTransition"); }
  void ProcessBackRequest() override {}
};

/// Only a state whose class is exactly `CoreInitState` counts as the init state.
bool IsInitState(const IState* state);

}  // namespace Tarvello::States
