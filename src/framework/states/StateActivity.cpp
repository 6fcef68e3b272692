/*
 * Translates between the state machine's `IState` objects and the `IActivityState` adapters that
 * the activity service works with. State changes go out as signals carrying an adapter, and an
 * adapter handed back to `ExitState` is looked up to find its state again. Adapters are made on
 * first activation and reused from then on.
 */
#include "framework/states/StateActivity.h"

#include "framework/states/IStateService.h"
#include "framework/states/State.h"

namespace Tarvello::States {

/// One state of the machine under the activity service's eyes. It stays as long as the
/// bridge: a state object may be destroyed and then entered again.
class StateActivityBridge::Adapted : public IActivityState {
 public:
  explicit Adapted(IState& state) : state(&state), identifier(state.Identifier()) {}
  const std::string& Identifier() const override { return identifier; }
  IState* state;

 private:
  std::string identifier;
};

StateActivityBridge::StateActivityBridge(IStateService& states) : states(states) {
  states.ActiveStateChanged.Connect(this, &StateActivityBridge::OnActiveStateChanged, lifetime);
  states.StartSucceeded.Connect([this] { StartSucceeded.Raise(); }, lifetime);
}

// Defined here, where `Adapted` is complete, because destroying the map's `unique_ptr` entries
// needs the full type.
StateActivityBridge::~StateActivityBridge() = default;

bool StateActivityBridge::IsStarted() const { return states.IsStarted(); }
bool StateActivityBridge::IsShuttingDown() const { return states.IsShuttingDown(); }
bool StateActivityBridge::IsSwitchingState() const { return states.IsSwitchingState(); }

void StateActivityBridge::EnterStateOnTop(const std::string& key) { states.EnterSubstate(key); }

// An adapter that is not in the map is ignored.
void StateActivityBridge::ExitState(IActivityState& state) {
  for (auto& [source, entry] : adapted)
    if (entry.get() == &state) {
      states.ExitState(source);
      return;
    }
}

StateActivityBridge::Adapted& StateActivityBridge::Adapt(IState& state) {
  auto found = adapted.find(&state);
  if (found != adapted.end()) return *found->second;
  auto& entry = adapted[&state] = std::make_unique<Adapted>(state);
  Adapted* raw = entry.get();
  // Connected once, when the adapter is made, so repeated activations do not multiply the event.
  // The raw pointer stays valid as the map grows, since the adapter lives on the heap.
  state.Exited.Connect([raw](IState*) { raw->Exited.Raise(); }, lifetime);
  return *raw;
}

void StateActivityBridge::OnActiveStateChanged(IState* previous, IState* current) {
  if (!current) return;
  ActiveStateChanged.Raise(Adapt(*current), previous ? previous->Identifier() : std::string());
}

}  // namespace Tarvello::States
