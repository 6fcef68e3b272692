#pragma once

#include <memory>
#include <string>

namespace Base {
class Routine;
}
namespace Engine {
class SceneOperation;
}
namespace Simmerak::Data::AssetBundles {
class IAssets;
}
namespace Tarvello::States {
class IState;
}

namespace Simmerak::Flow {

/// The game's asset-bundle module, or null.
Data::AssetBundles::IAssets* Assets();
/// Loads the bundle and waits frame by frame until it is loaded; false (after the error popup
/// with "errAssets") when its load failed, so that no state waits for ever.
Base::Routine LoadBundle(std::string name, std::shared_ptr<bool> failed);
/// Waits frame by frame until the operation is done; none is done at once.
Base::Routine WaitFor(std::shared_ptr<Engine::SceneOperation> operation);
/// Shows the start-up error popup with the localized text of `messageKey` and a retry that
/// re-initializes the whole game.
void ShowErrorPopup(const std::string& messageKey);
/// Whether a tutorial runs.
bool IsTutorialRunning();
/// Whether `state` is the city state or a registered state derived from it; false for null.
bool IsCityState(Tarvello::States::IState* state);
/// Whether the state machine shows the city state (or a state derived from it).
bool IsCityStateCurrent();

}  // namespace Simmerak::Flow
