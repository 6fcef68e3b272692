#pragma once

namespace Engine {
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Desktop {

/// What a stand-in shows of its own (the consent dialog, the payment sheet, the adverts): a
/// persistent object named `objectName` with a canvas of its own at `sortingOrder`, scaled from
/// 1920x1080 by height, holding the scene `sceneName`. A missing or broken scene is logged, naming
/// `what`, and leaves the object empty.
::Engine::GameObject& BuildSceneCanvas(::Engine::SceneManager& scenes, const char* objectName,
                                       const char* sceneName, int sortingOrder, const char* what);

}  // namespace Desktop
