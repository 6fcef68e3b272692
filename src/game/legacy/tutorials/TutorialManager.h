#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Handle.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class BoxCollider2D;
class Image;
class RectTransform;
}  // namespace Engine
namespace Simmerak::Data {
class LevelData;
}

namespace Simmerak::Legacy {

class TutorialBase;
class Transformer;

enum class TutorialKind : std::int32_t {
  None = 0,
  FirstTutorial = 1,
  BurnedFoodTutorial = 2,
  ComboTutorial = 3,
  LifeLosingTutorial = 4,
  UpgradeTutorial = 5,
  TimerTutorial = 6,
  MapTutorial = 7,
  PauseTutorial = 8,
  SecondChanceTutorial = 9,
  UnlockingRestaurantMapTutorial = 10,
  LandmarkTutorial = 11,
  SpecialCustomerAlbumTutorial = 12,
  SecondRestaurantMapTutorial = 13,
  SpecialCustomerTutorial = 14,
  SpecialCustomerTutorialSecondPhase = 15,
  DontBurnTutorial = 16,
  DontTrashTutorial = 17,
  NoLosingCustomersTutorial = 18,
  SecondRestaurantTutorial = 19,
  LosingDishGoalTutorial = 20,
  BurgerAdditionTutorial = 21,
  LikeMechanicTutorial = 22,
  DailyMissionsTutorial = 23,
  BoosterTutorial = 24,
  FoodFestivalButtonTutorial = 25,
  FoodFestivalWindowTutorial = 26,
  FoodFestivalGameTutorial = 27,
  DishAdditionTutorial = 28,
  WorldMapTutorial = 29,
};
inline constexpr int TutorialKindCount = 30;

std::string_view NameOf(TutorialKind kind);
std::optional<TutorialKind> ParseTutorialKind(std::string_view name);

enum class TutorialState : std::int32_t { None = 0, Planned = 1, Triggered = 2, Finished = 3 };

struct TutorialStateData {
  Legacy::TutorialKind TutorialKind = Legacy::TutorialKind::None;
  Legacy::TutorialState TutorialState = Legacy::TutorialState::None;
  std::string Variant;
};

/// The states of the lessons a scene uses, one entry per kind and variant; entries are never
/// added or removed at run time.
struct TutorialStateContainer {
  std::vector<TutorialStateData> TutorialStates;

  TutorialState GetTutorialState(TutorialKind kind, const std::string& variant) const;
  void SetTutorialState(TutorialKind kind, TutorialState state, const std::string& variant);
};

/// The kitchen's lesson controller: it keeps every lesson's state, starts a lesson when it is
/// due, runs one at a time, and owns the overlay that guides the player (a shade that blocks
/// input, two highlight masks and a canvas above the shade for the one button let through).
/// Taps in the kitchen ask it whether they may act while a lesson leads.
class TutorialManager : public Engine::Component {
 public:
  static inline Base::Handle<TutorialManager> Instance;
  static inline bool TimeIsStoppedByTutorial = false;

  Base::Handle<Engine::GameObject> resetTutorialsButton;
  Base::Handle<Engine::Image> shadeScreenBlocker;
  Base::Handle<Engine::RectTransform> mask1;
  Base::Handle<Engine::RectTransform> mask2;
  Base::Handle<Engine::RectTransform> NonBlockedCanvas;
  Engine::Color shadeColor{0, 0, 0, 155};
  TutorialStateContainer tutorialStateContainer;

  bool HeavyControlledPhaseIsOn = false;
  Base::Handle<TutorialBase> CurrentTutorial;
  int necessaryAdditionalClicks = 0;

  /// Whether no lesson leads, or the tap on `collider` is the one the lesson waits for; a
  /// kitchen object acts on a tap only then. Null managers let every tap through.
  static bool AllowsTap(const Engine::BoxCollider2D* collider);
  static bool LessonLeads() { return Instance && Instance->HeavyControlledPhaseIsOn; }

  void CheckTutorial(TutorialKind kind, const std::string& variant, Transformer* transformer);
  void PlanTutorial(TutorialKind kind, const std::string& variant);
  void CheckPlannedTutorial(TutorialKind kind, const std::string& variant);
  bool AreThereAnyTutorialsPlanned() const;
  void CheckRestaurantInitialTutorials(const Data::LevelData& currentLevel);
  void CheckTutorialsAfterUnloadingScene();
  void SceneLoaderOnRestaurantSceneUnloaded(const std::string& restaurantId, bool upgrade);
  void CheckAfterUpgradeTutorials(const std::string& buildingId);
  void PlanSpecialCustomerTutorial(const std::string& buildingId);
  void CheckTutorialsAfterExecutingCustomerSkill(int specialCustomerType);
  void CheckSpecialCustomersTutorials();
  bool IsSpecialCustomerCurrentlySelected(const std::string&) const { return false; }
  void CheckFirstTutorial();
  void LaunchFirstTutorial() {}
  void StartFirstTutorial(const std::string&, bool) {}
  void LoadTutorialCity(const std::string&) {}
  void ResetSanFrancisco01Upgrades() {}
  int GetMaxUnlockedLevelInRestaurant(const std::string&) const { return 0; }

  bool TryToProceedToNextStep(const Engine::BoxCollider2D* collider);
  void TryToProceedToNextStepWithButton();
  void AddOneNecessaryClick() { ++necessaryAdditionalClicks; }
  void TutorialFinish(TutorialKind kind, const std::string& variant);

  void SetShadeActivity(bool shouldItBeActive, bool blockOnly);
  void SetMaskRectTransform(Engine::RectTransform* outline);
  void SetAdditionalMaskPosition(Engine::RectTransform* outline);
  void SetMaskVisibility(bool shouldItBeActive);
  void SetTimeStop(bool shouldTimeBeStopped);

  void ResetTutorials();
  void ResetSpecificTutorial(const std::string& tutorialKind);

 protected:
  void Awake() override;

 private:
  void UnplanPlannedTutorials();
  TutorialBase* FindTutorial(TutorialKind kind) const;
  void FitMask(Engine::RectTransform* mask, Engine::RectTransform* outline);
};

}  // namespace Simmerak::Legacy
