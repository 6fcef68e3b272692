/*
 * Runs three short tutorials as chains of screen callbacks: one sends the player back to an
 * earlier level, one leads through the shop to a free booster and the gems, and one points at the
 * daily quests button. Each handler does its part, points at the next thing and registers the
 * handler that carries on from there. The step counter records how far a script has come, and two
 * of the tap handlers act only at one step. A missing window or button mostly ends the script
 * through Abort with a message.
 */
#include "game/tutorial/GrindTutorial.h"

#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Tutorial {

namespace {

constexpr const char* FirstRestaurant = "sf.r1_pancakes_cafe";
constexpr const char* SecondRestaurant = "sf.r2_burger_truck";
/// While the burger truck has this many levels done or fewer, café levels are offered too.
constexpr int FewSecondRestaurantLevels = 14;

// Drops levels without a stage and stages whose noCanceledOrders is already set.
void AddCandidate(const std::optional<GrindStage>& stage, std::vector<GrindStage>& candidates) {
  if (stage && !stage->noCanceledOrders) candidates.push_back(*stage);
}

}  // namespace

void GrindTutorial::Describe(Base::TypeBuilder<GrindTutorial> type) {
  type.Named("Simmerak.Tutorial.GrindTutorial").Inherits<SpecificTutorialBase>();
}

bool GrindTutorial::GrindTutorialLevelPossible(const GrindFacts& facts, Base::Random& random,
                                               std::string& restaurantId, int& levelId) {
  // Reset first, so every false return leaves an empty id and -1.
  restaurantId.clear();
  levelId = -1;
  if (facts.latestRestaurantId.empty() || facts.currentCityId != "sf") return false;
  if (facts.latestRestaurantId != SecondRestaurant && facts.latestRestaurantId != FirstRestaurant)
    return false;
  std::vector<GrindStage> candidates;
  int count = facts.latestCompletedLevelCount;
  // Bounded by both numbers: with a count of 5 and 3 groups, only indices 0 to 2 are read.
  for (int i = 0; i < count && i < int(facts.latestGroups.size()); ++i)
    AddCandidate(facts.latestGroups[std::size_t(i)], candidates);
  // At 14 completed levels the café still joins in, at 15 it no longer does. The pick is made per
  // level, so 2 truck and 8 café candidates give the café 8 chances in 10.
  if (count <= FewSecondRestaurantLevels && facts.latestRestaurantId == SecondRestaurant)
    for (const std::optional<GrindStage>& stage : facts.firstRestaurantGroups)
      AddCandidate(stage, candidates);
  if (candidates.empty()) return false;
  const GrindStage& chosen = random.Pick(candidates);
  restaurantId = chosen.restaurantId;
  levelId = chosen.levelIndex;
  return true;
}

// Must run before the button is pressed: OnGoLevelsPressed reads both values, which otherwise are
// still empty and -1.
void GrindTutorial::SetLevelToShow(const std::string& pRestaurantId, int pLevelId) {
  restaurantId = pRestaurantId;
  levelId = pLevelId;
}

void GrindTutorial::OnCreated() {
  // Comes before the early returns, so the tutorial counts as completed even if nothing can be
  // shown.
  MarkCompletedInSave();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  if (!ShowAt({0, 0}, 0, 1, ShowHand::None, false, {0, 0}, 1, 1)) return;
  Overlay()->SetButton(true, screen->Localize(TakeMeThereKey),
                       Later(&GrindTutorial::OnGoLevelsPressed));
}

void GrindTutorial::OnGoLevelsPressed() {
  if (ITutorialOverlay* overlay = Overlay()) overlay->SetButton(false, "", {});
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  screen->HideUpgradesPanels();
  // The restaurant is presented before a level is selected in it, and the window is asked for
  // last, once both have succeeded.
  if (!screen->PresentRestaurant(restaurantId))
    return Abort("the level window or restaurant " + restaurantId + " is missing");
  if (!screen->SelectLevel(levelId))
    return Abort("level " + std::to_string(levelId) + " is missing");
  // Shown when it comes up, or at once over an open level window.
  screen->ShowRestaurantWindow(Later(&GrindTutorial::OnLevelPresentationPopupShown));
}

void GrindTutorial::OnLevelPresentationPopupShown() {
  // This runs as a deferred callback, so the tutorial may be gone by the time the window appears.
  if (!Module() || !Module()->GetCurrentTutorial()) return;
  IncreaseCurrentStep();
  Listeners().Restart();
  if (ITutorialScreen* screen = NeedScreen()) {
    screen->SnapLevelsList();
    PointOutUi({UiObject::LevelListSelection, "", 0}, PointKind::Position, 1.0f, 0.8f);
  }
}

void GrindTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  Hide();
  if (ITutorialOverlay* overlay = Overlay()) overlay->SetButton(false, "", {});
  EndEarly();
}

// ---- Boosters

void BoosterTutorial::Describe(Base::TypeBuilder<BoosterTutorial> type) {
  type.Named("Simmerak.Tutorial.BoosterTutorial").Inherits<SpecificTutorialBase>();
}

// The click listener is registered before the highlight, so the player is never pointed at a
// button that could not be hooked up.
void BoosterTutorial::OnCityStart() {
  if (HasEnded()) return;
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef shop{UiObject::CityShopButton, "", 0};
  Listeners().Restart();
  if (!screen->ListenToClick(shop, Later(&BoosterTutorial::OnShopClicked), Listeners()))
    return Abort("the city's shop button is missing");
  HighlightUi(shop, PointKind::Centre, ShowHand::Left, 0.8f, 1);
}

void BoosterTutorial::OnShopClicked() {
  Listeners().Restart();
  IncreaseCurrentStep();
  ITutorialScreen* screen = NeedScreen();
  if (!screen || HasEnded()) return;
  // Listening comes before opening, so a panel that shows at once is still noticed; if listening
  // fails, the shop is not opened.
  if (!screen->ListenToShown(TutorialWindow::ShopPanel,
                             Later(&BoosterTutorial::OnShopPanelBoostsShown), Listeners()) ||
      !screen->ShowShopBoosts())
    Abort("the shop window is missing");
}

void BoosterTutorial::OnShopPanelBoostsShown() {
  Listeners().Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef free = UiRef::Named(FreeButton);
  // The button has to be made active for this step; OnFreeClicked deactivates it again.
  if (!screen->SetActive(free, true) ||
      !screen->ListenToClick(free, Later(&BoosterTutorial::OnFreeClicked), Listeners()))
    return Abort("the shop's free booster button is missing");
  HighlightUi(free, PointKind::Position, ShowHand::Right, 1, 1);
}

void BoosterTutorial::OnFreeClicked() {
  IncreaseCurrentStep();
  Listeners().Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  screen->SetActive(UiRef::Named(FreeButton), false);
  if (!screen->GrantConsumable(GrantedBooster, 1)) return Abort("the store cannot grant a booster");
  screen->RefreshShopBooster(BoosterEntry);
  // Saved only after the booster is granted, yet before the gems part, so leaving during that part
  // does not undo the completion.
  MarkCompletedInSave();
  UiRef gems = UiRef::Named(GemsButton);
  if (!screen->ListenToClick(gems, Later(&BoosterTutorial::OnGemsClicked), Listeners()))
    return Abort("scene object \"ButtonGems\" is missing");
  HighlightUi(gems, PointKind::Position, ShowHand::Right, 1, 1.5f);
}

void BoosterTutorial::OnGemsClicked() {
  Listeners().Restart();
  IncreaseCurrentStep();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  // Three outcomes: no value means the advert is missing, true that it is locked, false that it
  // can be pointed out.
  std::optional<bool> locked = screen->IsVideoAdLocked(GemsAdvert);
  if (!locked) return Abort("the shop's free gems advert is missing");
  // With nothing to point at, the script moves past the step that waits for a tap and hides
  // itself.
  if (*locked) {
    IncreaseCurrentStep();
    Hide();
    return;
  }
  PointOutUi(UiRef::Named(GemsAdvert), PointKind::Position, 2, 2.3f);
}

void BoosterTutorial::OnTutorialTapAnywhere() {
  // The shop, free booster and gems clicks each add one step, so from 0 the count is 3 once the
  // advert is pointed out. Earlier taps are ignored, and a later one finds 4.
  if (HasEnded() || CurrentStep() != 3) return;
  IncreaseCurrentStep();
  Hide();
}

// ---- Daily missions

void DailyMissionsTutorial::Describe(Base::TypeBuilder<DailyMissionsTutorial> type) {
  type.Named("Simmerak.Tutorial.DailyMissionsTutorial").Inherits<SpecificTutorialBase>();
}

void DailyMissionsTutorial::OnCityStart() {
  if (HasEnded()) return;
  PointOutUi(UiRef::Named("DailyQuestsButton"), PointKind::Centre, 1.2f, 1);
}

void DailyMissionsTutorial::OnTutorialTapAnywhere() {
  // The first tap moves the step from 0 to 1, so further taps do nothing.
  if (HasEnded() || CurrentStep() != 0) return;
  IncreaseCurrentStep();
  Hide();
}

}  // namespace Simmerak::Tutorial
