/*
 * Builds a modal window from scene text and checks that its show and hide drive two transition
 * effects together: the alpha on the dialog and the scale on its child frame. The fixture parses
 * the scene, looks up the parts by name and type, and registers the window with the hierarchy. The
 * test then samples both values partway through each motion and again once everything has settled.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/support/RegisteredTypes.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowFixture.h"

namespace Tarvello::UI {
namespace {

/// A modal window as a scene file gives it: it fades in while its frame grows to its size.
constexpr const char* kMovingWindow = R"({"format": 1, "name": "test", "source": "test.yaml",
  "objects": [{"name": "Dialog", "ui": true, "components": [
    {"type": "Engine.CanvasGroup", "fields": []},
    {"type": "Tarvello.UI.ModalWindow", "fields": [{"name": "key", "value": "Dialog"}]},
    {"type": "Tarvello.Effects.Effect", "fields": [
      {"name": "controlMode", "value": "Transition"},
      {"name": "data", "value": {"effectorData": [
        {"instanceTypeClass": "AlphaEffectorData", "floatValues": [0, 1]}]}}]}],
    "children": [{"name": "Frame", "ui": true, "components": [
      {"type": "Tarvello.Effects.Effect", "fields": [
        {"name": "controlMode", "value": "Transition"},
        {"name": "data", "value": {"effectorData": [{"instanceTypeClass": "ScaleEffectorData",
          "intValues": [1, 0], "floatValues": [0.5, 1]}]}}]}]}]}]})";

class WindowMotionTest : public Testing::WindowFixture {
 protected:
  WindowMotionTest() {
    Tarvello::Testing::RegisteredTypes();
    ::Engine::SceneFile::Parse(kMovingWindow, "test.yaml").Build(scene, {});
    for (::Engine::GameObject* root : scene.RootObjects())
      if (root->Name() == "Dialog") dialog = root;
    window = dialog->GetComponent<ModalWindow>();
    group = dialog->GetComponent<::Engine::CanvasGroup>();
    frame = dialog->FindChild("Frame");
    hierarchy->AddWindow(*window);
    window->BindToHierarchy(*hierarchy, 5, true);
    window->TryInitialize();
    window->showTransitionTime = window->hideTransitionTime = 0.5f;
  }
  float Scale() const { return frame->Transform().LocalScale().x; }
  // Time advances in fixed steps of 0.05 s, so a count of 6 covers 0.3 s, or 60% of a 0.5 s
  // transition.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step(0.05);
  }

  ::Engine::GameObject* dialog = nullptr;
  ::Engine::GameObject* frame = nullptr;
  ModalWindow* window = nullptr;
  ::Engine::CanvasGroup* group = nullptr;
};

TEST_F(WindowMotionTest, AWindowFromASceneFileShowsAndHidesWithItsMotion) {
  ASSERT_TRUE(window && group && frame);
  window->Show();
  Frames(6);  // 0.3 s of the half-second show
  EXPECT_TRUE(window->IsShowing());
  // Linear motion would give alpha 0.6 and scale 0.8 here. The wide ranges ask only that both
  // values are under way, not that they follow a particular curve.
  EXPECT_GT(group->alpha, 0.02f);
  EXPECT_LT(group->alpha, 0.9f);
  EXPECT_GT(Scale(), 0.5f);
  EXPECT_LT(Scale(), 0.95f);
  Settle();
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(Scale(), 1);

  window->Hide();
  Frames(6);
  EXPECT_TRUE(window->IsHiding());
  EXPECT_LT(group->alpha, 0.98f);
  EXPECT_LT(Scale(), 0.99f);
  EXPECT_GT(Scale(), 0.5f);
  Settle();
  EXPECT_TRUE(window->IsHidden());
  // Hiding runs the frame back to 0.5, the first of the scale effect's floatValues, instead of
  // leaving it at full size.
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

}  // namespace
}  // namespace Tarvello::UI
