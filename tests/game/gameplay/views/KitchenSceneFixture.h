#pragma once

#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/LevelFixture.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Simmerak::Gameplay::Views::Testing {

/// A level with a baked kitchen scene built over it. Each frame steps the level's host and the
/// scene's updates, routines and tweens together; the scene's pictures are 100 by 100 stubs
/// unless a test put real sprites into `sprites` first.
class KitchenSceneTest : public Restaurants::Testing::LevelTest {
 public:
  /// A tap on `target`, as the pointer delivers it.
  static void Click(Engine::GameObject& target);

 protected:
  explicit KitchenSceneTest(const std::string& sceneName);
  ~KitchenSceneTest() override;

  /// Builds the baked scene file `fileName` (under the bundled scenes) over the running level,
  /// then runs one frame.
  void BuildScene(const std::string& fileName);
  void Frame(float seconds);
  void Run(float seconds);
  /// Destroys the scene's objects and ends the level; a second call does nothing.
  void TearDownKitchen();
  /// Lets the bot tap, at most once every `secondsBetweenTaps`, until the level is won or lost
  /// or `seconds` have passed; returns the taps made.
  int PlayBot(float secondsBetweenTaps, float seconds);
  /// Runs frames without a tap until the level is won or lost or `seconds` have passed.
  void RunUntilTheLevelEnds(float seconds);

  Engine::SceneManager manager;
  Engine::Scene& scene;
  std::map<std::string, Engine::Sprite> sprites;
};

}  // namespace Simmerak::Gameplay::Views::Testing
