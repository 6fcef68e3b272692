/*
 * Moves a test's host and scene on by one frame, with scaled and unscaled time kept equal.
 */
#include "game/gameplay/views/FrameStep.h"

#include "engine/animation/Tween.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/LevelFixture.h"

namespace Simmerak::Gameplay::Views::Testing {

void StepFrame(Restaurants::Testing::TestHost& host, Engine::SceneManager& manager, float seconds) {
  host.Frame(seconds);
  // Set before Update, so that code reading the clock there sees this frame's length.
  manager.Time().unscaledDeltaTime = seconds;
  manager.Time().deltaTime = seconds;
  manager.Routines().BeginFrame(seconds, seconds);
  manager.Update();
  manager.Routines().Update();
  Engine::TweenRunner::Shared().Update(seconds, seconds);
  manager.EndOfFrame();
}

}  // namespace Simmerak::Gameplay::Views::Testing
