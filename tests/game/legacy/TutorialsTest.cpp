/*
 * Drives the tutorial manager through planning, triggering, stepping and finishing lessons. The
 * fixture gives the manager a table of states, one entry per kind and variant, and each test adds
 * the lesson components it needs. A lesson's progress is seen through the steps it records, and
 * the manager's through the state table, the current lesson and the flag for a controlled phase.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/tutorials/KitchenTutorials.h"
#include "game/legacy/tutorials/TutorialManager.h"

namespace Simmerak::Legacy {
namespace {

/// A lesson of a given number of steps that records which steps began.
class StepsLesson : public TutorialBase {
 public:
  // Records the index each time a step begins, so a repeated or skipped step shows in the list.
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override {
    begun.push_back(currentIndex);
    return true;
  }
  std::vector<int> begun;
};

class TutorialsTest : public Testing::LegacyTest {
 protected:
  // The state table is filled while the manager is dormant, and every entry starts at None. The
  // special customer's entry is keyed by its variant as well, so asking for it needs both parts.
  TutorialsTest() {
    Engine::GameObject& object = Dormant("Lessons");
    manager = &object.AddComponent<TutorialManager>();
    for (auto [kind, variant] : std::initializer_list<std::pair<TutorialKind, const char*>>{
             {TutorialKind::ComboTutorial, ""},
             {TutorialKind::SpecialCustomerTutorial, "surfer"},
             {TutorialKind::SecondRestaurantTutorial, ""},
             {TutorialKind::UpgradeTutorial, ""}})
      manager->tutorialStateContainer.TutorialStates.push_back(
          {kind, TutorialState::None, variant});
    object.SetActive(true);
  }

  // Kind and step count are set before activation, so the lesson is complete when it starts. The
  // steps themselves are default ones; a test chooses only how many there are.
  template <typename T>
  T& Lesson(TutorialKind kind, int steps) {
    Engine::GameObject& object = Dormant(std::string(NameOf(kind)));
    T& lesson = object.AddComponent<T>();
    lesson.Kind = kind;
    lesson.steps.resize(static_cast<std::size_t>(steps));
    object.SetActive(true);
    return lesson;
  }

  TutorialState State(TutorialKind kind, const std::string& variant = "") const {
    return manager->tutorialStateContainer.GetTutorialState(kind, variant);
  }

  TutorialManager* manager = nullptr;
};

TEST_F(TutorialsTest, ALessonRunsItsStepsAndFinishesItsOwnVariant) {
  auto& lesson = Lesson<StepsLesson>(TutorialKind::SpecialCustomerTutorial, 2);
  manager->CheckTutorial(TutorialKind::SpecialCustomerTutorial, "surfer", nullptr);
  EXPECT_EQ(lesson.Variant, "surfer") << "the variant is handed on";
  EXPECT_TRUE(manager->HeavyControlledPhaseIsOn);
  // The first step begins within CheckTutorial, with no frame stepped in between.
  EXPECT_EQ(lesson.begun, std::vector<int>{0});
  // Two extra clicks are demanded, so the first two presses only use those up, the third moves
  // from step 0 to step 1, and the fourth passes the last of the two steps and finishes the
  // lesson.
  manager->AddOneNecessaryClick();
  manager->AddOneNecessaryClick();
  manager->TryToProceedToNextStepWithButton();
  manager->TryToProceedToNextStepWithButton();
  EXPECT_EQ(lesson.begun, std::vector<int>{0}) << "two presses are swallowed";
  manager->TryToProceedToNextStepWithButton();
  EXPECT_EQ(lesson.begun, (std::vector<int>{0, 1}));
  manager->TryToProceedToNextStepWithButton();
  EXPECT_EQ(State(TutorialKind::SpecialCustomerTutorial, "surfer"), TutorialState::Finished);
  EXPECT_FALSE(manager->HeavyControlledPhaseIsOn);
  EXPECT_FALSE(manager->CurrentTutorial);
}

TEST_F(TutorialsTest, StatesMoveOnlyForwardAndAMissingLessonIsReported) {
  manager->PlanTutorial(TutorialKind::UpgradeTutorial, "");
  EXPECT_EQ(State(TutorialKind::UpgradeTutorial), TutorialState::Planned);
  EXPECT_TRUE(manager->AreThereAnyTutorialsPlanned());
  // No lesson of this kind was added. The state still moves from Planned to Triggered, and the
  // console gets the report.
  manager->CheckPlannedTutorial(TutorialKind::UpgradeTutorial, "");
  EXPECT_EQ(State(TutorialKind::UpgradeTutorial), TutorialState::Triggered);
  EXPECT_TRUE(console.Has("Unexpected tutorial kind: UpgradeTutorial"));
  // Planning again must not take a triggered tutorial back to Planned.
  manager->PlanTutorial(TutorialKind::UpgradeTutorial, "");
  EXPECT_EQ(State(TutorialKind::UpgradeTutorial), TutorialState::Triggered);
  EXPECT_EQ(manager->TryToProceedToNextStep(nullptr), false) << "no lesson leads";
}

TEST_F(TutorialsTest, RemovingALessonThatNeverRanLeavesEveryStateAlone) {
  auto& running = Lesson<StepsLesson>(TutorialKind::ComboTutorial, 3);
  auto& idle = Lesson<SecondRestaurantTutorial>(TutorialKind::SecondRestaurantTutorial, 2);
  manager->CheckTutorial(TutorialKind::ComboTutorial, "", nullptr);
  // The idle lesson goes while another one leads, so its removal must neither mark its own kind as
  // finished nor end the running lesson's controlled phase.
  idle.Object().Destroy();
  Step(0.02);
  EXPECT_EQ(State(TutorialKind::SecondRestaurantTutorial), TutorialState::None);
  EXPECT_EQ(manager->CurrentTutorial.Get(), &running);
  EXPECT_TRUE(manager->HeavyControlledPhaseIsOn);
}

TEST_F(TutorialsTest, StepTextsAreKeyedByTheLessonWithoutItsSuffix) {
  // Deriving a local type gives the test a public way to the lesson's own key function.
  struct KeyProbe : StepsLesson {
    std::string Key(int step) const { return StepTextKey(step); }
  };
  auto& combo = Lesson<KeyProbe>(TutorialKind::ComboTutorial, 1);
  // The kind's name loses its Tutorial ending, which goes in front: ComboTutorial at step 3 gives
  // TutorialCombo3.
  EXPECT_EQ(combo.Key(3), "TutorialCombo3");
  auto& special = Lesson<SpecialCustomerTutorialSecondPhase>(
      TutorialKind::SpecialCustomerTutorialSecondPhase, 1);
  special.Variant = "surfer";
  // The variant takes the place of SpecialCustomer at the front of the kind's name, and the rest
  // is kept.
  EXPECT_EQ(special.GetTutorialStepIdentifier(), "surferTutorialSecondPhase");
}

}  // namespace
}  // namespace Simmerak::Legacy
