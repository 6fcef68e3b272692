#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/LevelFixture.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Simmerak::Gameplay::Views::Testing {

/// The shipped kitchen and figure atlases on a headless 1920x1080 window, for tests that draw a
/// kitchen with its real art or measure it.
struct KitchenArt {
  KitchenArt();
  /// The sprite of that id in any of the atlases, or an empty one.
  Engine::Sprite Find(std::string_view id) const;

  Engine::Window window;
  Engine::Renderer renderer;
  std::vector<Engine::SpriteAtlas> atlases;
  /// The description file each atlas was read from, in the same order.
  std::vector<std::filesystem::path> files;
};

/// A level with a baked kitchen scene built over it. Each frame steps the level's host and the
/// scene's updates, routines and tweens together; the scene's pictures are 100 by 100 stubs
/// unless a test put real sprites into `sprites` first (`UseArt`).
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
  /// or `seconds` have passed; returns the taps made. With `art`, the customers who come to the
  /// counter wear the shipped figures drawn from it.
  int PlayBot(float secondsBetweenTaps, float seconds, const KitchenArt* art = nullptr);
  /// Runs frames without a tap until the level is won or lost or `seconds` have passed.
  void RunUntilTheLevelEnds(float seconds);

  /// The scene's pictures are the atlases' real sprites from now on (before `BuildScene`).
  void UseArt(const KitchenArt& art);
  /// Draws the world pass of the scene, as laid out for the screen size it was last stepped at,
  /// with `art`'s renderer and returns the top left `size` of the frame: a smaller screen is
  /// drawn into the top left of the 1920x1080 target, as the world is drawn in the screen's
  /// pixels. The timer rings are world-space canvases, drawn with the windows, so they are left
  /// out.
  Engine::Bitmap DrawWorld(KitchenArt& art, glm::ivec2 size);

  Engine::SceneManager manager;
  Engine::Scene& scene;
  std::map<std::string, Engine::Sprite> sprites;

 private:
  /// Puts the shipped figures on the customers at the counter who wear none yet (the test has
  /// no configuration to draw their looks from).
  void DressCustomers(const KitchenArt& art);
};

}  // namespace Simmerak::Gameplay::Views::Testing
