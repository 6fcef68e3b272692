/*
 * Checks the arithmetic of nested progress and the lookups of the state configuration. A progress
 * can hand a share of itself to one sub-progress at a time, and the tracker stacks operations on
 * that basis, so that listeners see a single value. The config reader test resolves state entries
 * by key, by type and by the scene the program was launched from.
 */
#include "framework/states/Progress.h"

#include <gtest/gtest.h>

#include "framework/states/StatesConfig.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::States {
namespace {

TEST(CumulativeProgress, ClampsWritesAndCompletesAtOne) {
  Tarvello::Testing::ConsoleCapture console;
  Base::Lifetime owner;
  CumulativeProgress progress;
  int completed = 0;
  std::vector<float> reported;
  progress.Completed.Connect([&] { ++completed; }, owner);
  progress.ChangedTo.Connect([&](float p) { reported.push_back(p); }, owner);
  progress.SetProgress(1.5f);
  EXPECT_TRUE(
      console.Has("Progress cannot be less than 0.0 or more than 1.0. Passed progress: 1.5"));
  // The write of 1.5 is warned about but still counts as 1.0, so it completes the progress and
  // reports a single change.
  EXPECT_EQ(progress.Progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(reported, (std::vector<float>{1.0f}));
}

TEST(CumulativeProgress, FinishingASubprogressCreditsItsWholeShare) {
  Tarvello::Testing::ConsoleCapture console;
  CumulativeProgress progress;
  progress.SetProgress(0.1f);
  CumulativeProgress& sub = progress.StartSubprogress(0.4f);
  sub.SetProgress(0.5f);
  // The child's half is scaled by its share and added to the start: 0.1 + 0.4 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(progress.Progress(), 0.1f + 0.2f);
  progress.SetProgress(0.9f);  // refused while the sub-progress runs
  EXPECT_TRUE(console.Has("Cannot increase progress while subprogress is active."));
  progress.FinishSubprogress();
  // The child stopped at half, yet the parent receives the full share: 0.1 + 0.4 = 0.5.
  EXPECT_FLOAT_EQ(progress.Progress(), 0.5f);
  EXPECT_EQ(progress.Subprogress(), nullptr);
}

TEST(OperationsProgressTracker, NestsOperationsIntoOneRootThatCompletes) {
  Tarvello::Testing::ConsoleCapture console;
  std::vector<float> changes;
  int completed = 0;
  OperationsProgressTracker tracker([&](float p) { changes.push_back(p); }, [&] { ++completed; });
  CumulativeProgress& root = tracker.RegisterOperation();
  root.AddProgress(0.3f);
  // Has to be set before the nested operation is registered, which uses it up as its share of the
  // root.
  tracker.SetNextSuboperationMagnitude(0.4f);
  CumulativeProgress& pass = tracker.RegisterOperation();
  pass.SetProgress(0.5f);
  // The root's own 0.3 plus half of the nested 0.4 gives 0.5.
  EXPECT_FLOAT_EQ(tracker.Progress(), 0.5f);
  tracker.UnregisterOperation(pass);
  // Ending the nested operation brought the root to 0.7, so this step reaches 1.0 and completes
  // it, before the root is unregistered.
  root.AddProgress(0.3f);
  EXPECT_EQ(completed, 1);
  tracker.UnregisterOperation(root);
  EXPECT_EQ(tracker.Progress(), 0);
  EXPECT_FALSE(tracker.IsRunning());

  // Misuse is warned about, not fatal.
  tracker.SetNextSuboperationMagnitude(0.2f);
  tracker.SetNextSuboperationMagnitude(0.2f);
  EXPECT_TRUE(console.Has("Previous value of \"NextSuboperationMagnitude\" was not consumed!"));
  tracker.NextSuboperationMagnitude();
  // The first read takes the stored value, so this one finds nothing and warns.
  tracker.NextSuboperationMagnitude();
  EXPECT_TRUE(console.Has("Next suboperation magnitude was not set!"));
}

TEST(ConfigReader, ResolvesEntriesByKeyTypeAndLaunchScene) {
  Tarvello::Testing::ConsoleCapture console;
  StatesConfigNode node;
  StateData menu;
  menu.identifier = "Menu";
  menu.type = "Game.MenuState";
  menu.scenes = {"Lobby", "MenuScene"};
  menu.activeSceneIndex = 1;
  StateData broken;
  broken.identifier = "Broken";
  broken.scenes = {"X"};
  // Points past the single scene "X". The entry therefore has no active scene, which is why
  // launching from "X.unity" finds no state.
  broken.activeSceneIndex = 3;
  StateData editor;
  editor.identifier = "Editor";
  editor.defaultForEditorScene = {"Assets/Scenes/Tools.unity"};
  node.states = {broken, menu, editor};
  ConfigReader reader(node);

  // "CoreIdle" is not among the node's entries; the reader supplies it itself, without scenes.
  EXPECT_EQ(reader.GetStateData("CoreIdle")->scenes.size(), 0u);
  EXPECT_TRUE(reader.GetStateData("CoreIdle")->showLoadingWindow);
  EXPECT_FALSE(reader.GetStateData("Nope"));
  EXPECT_TRUE(console.Has("Can't find state with key in StateConfig ('Nope')"));
  EXPECT_EQ(reader.GetStateKeyForType("Game.MenuState", false), "Menu");
  struct Case {
    const char* path;
    const char* key;
  };
  // "MenuScene.unity" is matched by its bare file name to the scene at Menu's active index, 1.
  // "Tools.unity" is matched by its full path in the editor list.
  for (auto [path, key] : {Case{"Assets/Scenes/MenuScene.unity", "Menu"},
                           Case{"Assets/Scenes/Tools.unity", "Editor"}, Case{"X.unity", ""}})
    EXPECT_EQ(reader.GetStateKeyForLaunchScene(path), key) << path;
}

}  // namespace
}  // namespace Tarvello::States
