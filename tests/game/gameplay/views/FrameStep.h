#pragma once

namespace Engine {
class SceneManager;
}

namespace Simmerak::Gameplay::Restaurants::Testing {
class TestHost;
}

namespace Simmerak::Gameplay::Views::Testing {

/// One frame of `seconds` as the game's loop runs it: the level's host first, then the scene's
/// updates, its routines and the running tweens, then the end of the frame.
void StepFrame(Restaurants::Testing::TestHost& host, Engine::SceneManager& manager, float seconds);

}  // namespace Simmerak::Gameplay::Views::Testing
