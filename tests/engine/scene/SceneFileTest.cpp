/*
 * Checks how the JSON text of a scene becomes live objects and how its faults are reported. Text
 * is parsed into a scene file and then built into a scene, where type names are looked up in the
 * global registry; tests that build components therefore register the engine's types first. The
 * later tests go through files on disk and the scene manager, where a fault ends as a failed
 * operation and a logged line instead of an exception.
 */
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Registers into the one global registry and returns it. Several tests call this in the same
// process, so registering again has to leave the registry usable.
const Base::Registry& Types() {
  RegisterTypes(Base::Registry::Global());
  return Base::Registry::Global();
}

/// A scene file of `objects`, the JSON text of its list of objects.
std::string SceneJson(const std::string& objects) {
  // The "source" given here is the place a fault falls back on when nothing nearer carries an
  // "at"; the last case of the fault test expects it without a line number.
  return R"({"format": 1, "name": "test", "source": "scenes/test.yaml", "objects": )" + objects +
         "}";
}

// Walks the registry instead of a written list, so a newly registered component type is covered
// without touching this test.
TEST(EngineTypes, EveryConcreteComponentIsAddedToTheObjectItIsMadeFor) {
  const Base::Registry& registry = Types();
  const auto types = registry.InheritingTypes(*registry.Of<Component>());
  // Without a lower bound an empty registry would pass, since the loop below would check nothing.
  ASSERT_GT(types.size(), 25u);
  SceneManager manager;
  Scene& scene = manager.CreateScene("parts");
  for (const Base::Type* type : types) {
    // A UI object's transform is its rect transform, so the plain transform needs a plain object.
    const bool plain = type == registry.Of<Transform>();
    GameObject& object = plain ? scene.CreateObject("Plain") : scene.CreateUiObject(type->Name());
    std::shared_ptr<Component> made = registry.Create<Component>(*type, &object);
    ASSERT_NE(made, nullptr) << type->FullName();
    // The component is created and held through its base class, so the registry is asked for the
    // object's real type.
    EXPECT_EQ(registry.TypeOfObject(*made), type) << type->FullName();
    EXPECT_EQ(&made->Object(), &object) << type->FullName();
    const auto all = object.Components();
    // Creating through the registry must also attach: the very pointer handed back has to be among
    // the object's components, not a second instance of the type.
    EXPECT_NE(std::find(all.begin(), all.end(), made.get()), all.end()) << type->FullName();
  }
}

// The reference is written as an object's path but read as a component: "Eye" must end up as the
// Camera on that object, because worldCamera refers to a camera.
TEST(SceneFile, SetsFieldsAndPropertiesAndResolvesReferencesOnceEverythingExists) {
  Types();
  SceneManager manager;
  Scene& scene = manager.CreateScene("test");
  // The canvas names a camera that comes later in the file.
  SceneFile::Parse(SceneJson(R"([
      {"name": "Canvas", "ui": true, "children": [
        {"name": "Panel", "ui": true, "components": [{"type": "Engine.RectTransform",
         "fields": [{"name": "sizeDelta", "value": {"x": 30}}]}]}], "components": [
        {"type": "Engine.Canvas", "fields": [
          {"name": "renderMode", "value": "ScreenSpaceCamera"},
          {"name": "worldCamera", "value": {"ref": "Eye"}}]}]},
      {"name": "Eye", "components": [
        {"type": "Engine.Camera", "fields": [{"name": "orthographicSize", "value": 1}]}]}])"),
                   "test")
      .Build(scene, {});
  auto* canvas = manager.Find("Canvas")->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera.Get(), manager.Find("Eye")->GetComponent<Camera>());
  auto* panel = manager.Find("Canvas/Panel")->GetComponent<RectTransform>();
  ASSERT_NE(panel, nullptr);
  // The file gives x alone, so x becomes 30 and y stays at 100. A vector is changed part by part,
  // not replaced with zeros in the parts left out.
  EXPECT_EQ(panel->SizeDelta(), glm::vec2(30, 100));  // y kept its default
}

// The first case fails at its second object, after "A" was already described, and so shows that a
// half-built scene is taken back.
TEST(SceneFile, AFaultNamesItsPlaceAndLeavesNothingBehind) {
  Types();
  struct Case {
    const char* objects;
    const char* message;
  };
  for (auto [objects, message] : {
           Case{R"([{"name": "A"}, {"name": "B", "at": "scenes/test.yaml:9", "components": [
                  {"type": "Engine.Nothing"}]}])",
                "scenes/test.yaml:9: unknown component \"Engine.Nothing\""},
           Case{R"([{"name": "A", "components": [{"type": "Engine.Camera", "at": "x.yaml:3",
                  "fields": [{"name": "depth", "at": "x.yaml:4", "value": "deep"}]}]}])",
                "x.yaml:4: \"depth\" wants a number"},
           Case{R"([{"name": "A", "components": [{"type": "Engine.Camera", "fields": [
                  {"name": "cullingMask", "value": -1}]}]}])",
                "\"cullingMask\": -1 is out of range"},
           Case{R"([{"name": "A", "layer": 40}])", "layer 40 is not a whole number from 0 to 31"},
           Case{R"([{"name": ""}])", "an object has no name"},
           Case{R"([{"name": "A", "components": [{"type": "Engine.Image", "fields": [
                  {"name": "sprite", "value": "ui/none"}]}]}])",
                "no sprite \"ui/none\""},
           Case{R"([{"name": "A", "components": [{"type": "Engine.Button", "fields": [
                  {"name": "targetGraphic", "value": "A"}]}]}])",
                "wants a reference {ref: PATH}"},
           Case{R"([{"name": "A", "components": [{"type": "Engine.Image", "fields": [
                  {"name": "color", "value": "#12345"}]}]}])",
                "is not a colour"},
           Case{R"([{"name": "A", "components": "none"}])", "scenes/test.yaml: "},
       }) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("test");
    // An object that was there before the build must survive the failure, so cleaning up may not
    // simply empty the scene.
    scene.CreateObject("Kept");
    try {
      // Parsing and building share one try block because a case may fail in either step.
      SceneFile::Parse(SceneJson(objects), "test").Build(scene, {});
      ADD_FAILURE() << "built: " << objects;
    } catch (const SceneFileError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << error.what() << "\nwanted: " << message;
    }
    // No frame is ended before this look, so whatever the build added must be gone from the roots
    // as soon as the exception arrives.
    const auto roots = scene.RootObjects();
    ASSERT_EQ(roots.size(), 1u) << objects;
    EXPECT_EQ(roots[0]->Name(), "Kept");
  }
}

TEST(SceneFile, ADamagedFileIsAnErrorNamingIt) {
  // In turn: text that breaks off, a list where an object belongs, a format number other than 1,
  // and a file without its list of objects.
  for (const char* text : {"{", "[]", R"({"format": 2, "objects": []})", R"({"format": 1})"}) {
    try {
      SceneFile::Parse(text, "scenes/broken.scene.json");
      ADD_FAILURE() << "parsed: " << text;
    } catch (const SceneFileError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("scenes/broken.scene.json: "))
          << error.what();
    }
  }
}

// A scene is registered under its path below the folder, with forward slashes and without
// ".scene.json", so menus/main.scene.json loads as "menus/main".
TEST(SceneFile, RegisteredFilesLoadThroughTheSceneManagerAndFailThereWithTheirMessage) {
  Types();
  Testing::ScratchFolder folder;
  // An output stream does not create folders, so "menus" has to exist before the file in it is
  // written.
  std::filesystem::create_directories(folder / "menus");
  std::ofstream(folder / "menus/main.scene.json") << SceneJson(R"([{"name": "Main", "ui": true}])");
  std::ofstream(folder / "broken.scene.json")
      << SceneJson(R"([{"name": "B", "at": "b.yaml:2", "components": [{"type": "Engine.X"}]}])");
  std::ofstream(folder / "notes.txt") << "not a scene";
  std::vector<std::string> logged;
  // Console lines are collected here because the place of a failed load is looked for in the log.
  auto previous = Base::Console::SetSink(
      [&](Base::Console::Level, std::string_view line) { logged.emplace_back(line); });
  SceneManager manager;
  // The two scene files count and notes.txt does not. The broken one counts as well: its unknown
  // component comes to light when it is loaded, not when it is registered.
  EXPECT_EQ(RegisterSceneFiles(manager, folder.Path(), {}), 2);
  EXPECT_TRUE(manager.IsRegistered("menus/main"));

  auto good = manager.LoadSceneAsync("menus/main");
  auto bad = manager.LoadSceneAsync("broken");
  // Loads advance in StepLoading, so the frames are stepped by hand; five leave room for both
  // operations to finish.
  for (int frame = 0; frame < 5; ++frame) {
    manager.StepLoading();
    manager.EndOfFrame();
  }
  ASSERT_TRUE(good->IsDone());
  EXPECT_FALSE(good->Failed()) << good->Error();
  ASSERT_NE(manager.Find("Main"), nullptr);
  EXPECT_NE(manager.Find("Main")->GetComponent<RectTransform>(), nullptr);
  Base::Console::SetSink(previous);
  EXPECT_TRUE(bad->Failed());
  // The object that carried the unknown component must not be left in the scene manager.
  EXPECT_EQ(manager.Find("B"), nullptr);
  const bool named = std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
    return line.find("b.yaml:2: unknown component \"Engine.X\"") != std::string::npos;
  });
  EXPECT_TRUE(named) << "the failure was not logged with its place";
}

}  // namespace
}  // namespace Engine
