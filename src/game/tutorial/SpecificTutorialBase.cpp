/*
 * Runs the shared part of a tutorial script: it counts steps over the step records, pauses and
 * locks the kitchen, and places the overlay's rings, hand and text. Attach binds a script and
 * announces its first step; the module's hooks then drive it, and IncreaseCurrentStep either
 * announces the next step or finishes the tutorial once the records run out. The drawing methods
 * read the current step's record, so a script has to advance before it draws. When something a
 * step needs is missing they go through Abort, which gives back the screen and the level, and they
 * report false or an empty value so that the caller stops.
 */
#include "game/tutorial/SpecificTutorialBase.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include <glm/common.hpp>

#include "base/Text.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/TutorialsConfig.h"
#include "game/tutorial/BubblePlacement.h"
#include "game/tutorial/GuestRing.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/tutorial/TutorialScreen.h"
#include "game/tutorial/UITutorialForceClickHUD.h"

namespace Simmerak::Tutorial {

namespace {

/// A ring on a customer's point is taller than wide.
constexpr float CustomerRingRatio = 0.8f;
/// The kitchen's top bar, which spans the screen.
constexpr const char* KitchenTopBar = "LevelHud/TopBar";
/// Screen pixels kept between what a ring takes in and the inner edge of its line.
constexpr float RingMargin = 3;
/// The most of its inner edge's height a box may take where its ring is short of room.
constexpr float RingMostHeightShare = 0.9f;

}  // namespace

void SpecificTutorialBase::Describe(Base::TypeBuilder<SpecificTutorialBase> type) {
  type.Named("Simmerak.Tutorial.SpecificTutorialBase").Abstract();
}

// The module, environment and type are stored first because the announcement uses them, and
// OnCreated runs last so that a script can use everything here. Without a progress object the step
// data stays null: the first step is still announced, but it has no record, and the first advance
// finishes the tutorial.
void SpecificTutorialBase::Attach(ITutorialModule& owner, ITutorialEnvironment& env,
                                  TutorialType type) {
  module = &owner;
  environment = &env;
  tutorialType = type;
  if (ITutorialProgress* progress = environment->Progress())
    tutorialData = progress->GetTutorialData(type);
  InvokeTutorialStepStarted();
  OnCreated();
}

void SpecificTutorialBase::InvokeTutorialStepStarted() {
  // Steps count from 0 inside and from 1 outside, so currentStep 0 is announced with the suffix
  // "_1" and the number 1.
  int stepNumber = currentStep + 1;
  module->InvokeTutorialStepStarted(
      fmt::format("{}_{}", Data::TutorialTypeName(tutorialType), stepNumber), stepNumber);
}

// Being past the last record is a normal state after a finish, so the range is tested here and
// callers only have to test for null.
const Data::TutorialStepData* SpecificTutorialBase::Record(int index) const {
  if (!tutorialData || index < 0 || index >= int(tutorialData->stepsData.size())) return nullptr;
  return &tutorialData->stepsData[std::size_t(index)];
}

// With three records the steps are 0, 1 and 2; the third advance sets currentStep to 3 and
// finishes. It stays at 3, so CurrentRecord gives null from then on. Once the script has ended,
// further calls change nothing.
void SpecificTutorialBase::IncreaseCurrentStep() {
  if (ended) return;
  ++currentStep;
  if (tutorialData && currentStep < int(tutorialData->stepsData.size()))
    InvokeTutorialStepStarted();
  else
    FinishTutorial();
}

// The ended mark is set before the module is told, so an advance made during that call does
// nothing. The overlay, the pause and the input locks are left as they are; the caller gives those
// back.
void SpecificTutorialBase::FinishTutorial() {
  ended = true;
  if (!runsAfterEnd) listeners.Restart();
  if (module) module->OnTutorialTypeFinish(tutorialType);
}

// Only the step count goes back. A pause still in force is the caller's to lift, as
// PrepareForLevel does.
void SpecificTutorialBase::RestartFromFirstStep() {
  currentStep = 0;
  InvokeTutorialStepStarted();
}

// This and the three getters below give null before Attach has set the environment, and otherwise
// whatever the environment has at that moment, so the result is asked for afresh at each use.
ITutorialKitchen* SpecificTutorialBase::Kitchen() const {
  return environment ? environment->Kitchen() : nullptr;
}

ITutorialOverlay* SpecificTutorialBase::Overlay() const {
  return environment ? environment->Overlay() : nullptr;
}

ITutorialScreen* SpecificTutorialBase::Screen() const {
  return environment ? environment->Screen() : nullptr;
}

ITutorialProgress* SpecificTutorialBase::Progress() const {
  return environment ? environment->Progress() : nullptr;
}

// Abort has already run when this returns null, so the caller just returns.
ITutorialScreen* SpecificTutorialBase::NeedScreen() {
  ITutorialScreen* screen = Screen();
  if (!screen) Abort("the city screen is missing");
  return screen;
}

ITutorialKitchen* SpecificTutorialBase::NeedKitchen() {
  ITutorialKitchen* kitchen = Kitchen();
  if (!kitchen) Abort("no level is running");
  return kitchen;
}

void SpecificTutorialBase::MarkCompletedInSave() {
  if (ITutorialProgress* progress = Progress()) progress->SetTutorialTypeCompleted(tutorialType);
}

// Ends like FinishTutorial but tells the module through a different call. The ended mark keeps the
// two from both reporting the same script.
void SpecificTutorialBase::EndEarly() {
  if (ended) return;
  ended = true;
  if (!runsAfterEnd) listeners.Restart();
  if (module) module->ForceTutorialCompleteAndClearWithoutVisualPresentationClear();
}

// Reads the record of the current step, so it belongs after the advance to the step that may ask
// for the pause.
void SpecificTutorialBase::PauseRestaurantTimeIfNeeded() {
  const Data::TutorialStepData* record = CurrentRecord();
  ITutorialKitchen* kitchen = Kitchen();
  if (record && record->pauseTime && kitchen) kitchen->PauseGame();
}

void SpecificTutorialBase::UnpauseRestaurantTime() {
  if (ITutorialKitchen* kitchen = Kitchen()) kitchen->UnpauseGame();
}

// Only a lock that reached a level is counted, so each counted lock has one release to match it.
void SpecificTutorialBase::RaiseInputLock() {
  if (ITutorialKitchen* kitchen = Kitchen()) {
    kitchen->RaiseInputLock();
    ++heldInputLocks;
  }
}

void SpecificTutorialBase::ReleaseInputLock() {
  if (heldInputLocks == 0) return;
  // The count falls even when the level is gone, which is what lets the loops that release until
  // zero come to an end.
  --heldInputLocks;
  if (ITutorialKitchen* kitchen = Kitchen()) kitchen->ReleaseInputLock();
}

void SpecificTutorialBase::Hide() {
  if (ITutorialOverlay* overlay = Overlay()) overlay->HideOverlay();
}

void SpecificTutorialBase::PrepareForLevel() {
  // A script still on its first step has nothing to repeat, so it is left alone and not announced
  // twice. One left at step 2, for example, is unpaused and goes back to step 0.
  bool restart = leftLevelHalfway && !ended && currentStep != 0;
  leftLevelHalfway = false;
  if (!restart) return;
  UnpauseRestaurantTime();
  RestartFromFirstStep();
}

// Unlike OnLevelLeft, this keeps the pause and the input locks; they are given back when the level
// is left.
void SpecificTutorialBase::OnLevelEnded() {
  // A retry builds the next level before this one's state ends, so the mark is set here.
  leftLevelHalfway = true;
  Hide();
}

void SpecificTutorialBase::OnLevelLeft() {
  leftLevelHalfway = true;
  Hide();
  UnpauseRestaurantTime();
  // Given back to the level while it is still there; otherwise they went with it.
  while (heldInputLocks > 0) ReleaseInputLock();
}

// The map drag and the city scroll are turned back on here because a script may have stopped them
// while it pointed at something on the map.
void SpecificTutorialBase::OnCityLeft() {
  Hide();
  if (!runsAfterEnd) listeners.Restart();
  if (ITutorialOverlay* overlay = Overlay()) overlay->SetButton(false, "", {});
  if (ITutorialScreen* screen = Screen()) {
    screen->SetMapDrag(true);
    screen->EnableCitySelectionScroll();
  }
}

// The log line comes first, while currentStep still names the step that failed.
void SpecificTutorialBase::Abort(const std::string& reason) {
  Tarvello::Log::Error(fmt::format("Tutorial {} stopped at step {}: {}",
                                   Data::TutorialTypeName(tutorialType), currentStep + 1, reason));
  // Also after a finish: a script that ran out of records still holds the screen.
  Hide();
  UnpauseRestaurantTime();
  while (heldInputLocks > 0) ReleaseInputLock();
  // Cleared so that callbacks made by Later stop running too, even for a script that had asked to
  // go on listening after its end.
  runsAfterEnd = false;
  listeners.Restart();
  if (ITutorialScreen* screen = Screen()) {
    screen->SetMapDrag(true);
    screen->EnableCitySelectionScroll();
  }
  if (ITutorialOverlay* overlay = Overlay()) overlay->SetButton(false, "", {});
  // The module is told last, when the screen and the level have been given back, and not a second
  // time for a script that had already ended.
  if (!ended) FinishTutorial();
}

// Shows the current step's text with no hole. The record is tested before the overlay because it
// supplies both the position and the text key.
bool SpecificTutorialBase::Message() {
  const Data::TutorialStepData* record = CurrentRecord();
  ITutorialOverlay* overlay = Overlay();
  if (!record) {
    Abort("no step record");
    return false;
  }
  if (!overlay) {
    Abort("the tutorial overlay window is missing");
    return false;
  }
  overlay->ShowNoHole(record->speakPosition, record->speakLocaleKey, true, false, true);
  return true;
}

// Looks the device up by part of its id among the active ones, then asks the level for the point.
// An unknown device and a device without a view end in the same abort. The id is written to
// deviceId only on success, and null may be passed when it is not wanted.
std::optional<glm::vec2> SpecificTutorialBase::SpotOrAbort(const std::string& devicePart, int spot,
                                                           std::string* deviceId) {
  ITutorialKitchen* kitchen = Kitchen();
  if (!kitchen) {
    Abort("no level is running");
    return std::nullopt;
  }
  std::string id = DishProcessorIDFromActive(kitchen->ActiveProcessorIds(), devicePart);
  std::optional<glm::vec2> point;
  if (!id.empty()) point = kitchen->SpotScreenPoint(id, spot);
  if (!point) {
    Abort(fmt::format("device \"{}\" or its view is missing", devicePart));
    return std::nullopt;
  }
  if (deviceId) *deviceId = id;
  return point;
}

bool SpecificTutorialBase::Highlight(const std::string& devicePart, int spot, ShowHand hand,
                                     float size, float ratio) {
  const Data::TutorialStepData* record = CurrentRecord();
  if (!record) {
    Abort("no step record");
    return false;
  }
  std::optional<glm::vec2> point = SpotOrAbort(devicePart, spot, nullptr);
  if (!point) return false;
  ITutorialOverlay* overlay = Overlay();
  if (!overlay) {
    Abort("the tutorial overlay window is missing");
    return false;
  }
  // SpotOrAbort gave a point, so a level is running and needs no second test. The size follows the
  // kitchen's scale, so a size of 2 at scale 1.5 is drawn as 3; the ratio is a proportion and
  // stays as it is.
  const float scale = Kitchen()->KitchenScale();
  overlay->Show(record->speakPosition, record->speakLocaleKey, true, {point->x, point->y, 0},
                size * scale, ratio, hand, false, {0, 0, 0}, 1, 1);
  return true;
}

// The unpause does not ask the new record, so the game runs on even if the step just reached has
// its pause mark set.
void SpecificTutorialBase::AdvanceUnpausedAndHide() {
  IncreaseCurrentStep();
  UnpauseRestaurantTime();
  Hide();
}

bool SpecificTutorialBase::AdvanceAndHighlight(const std::string& devicePart, int spot,
                                               ShowHand hand, float size, float ratio) {
  // The advance has to come first, since both the pause and the highlight read the current record.
  // If it went past the last record the tutorial is finished, and Highlight then aborts for want
  // of a record, which clears the screen.
  IncreaseCurrentStep();
  PauseRestaurantTimeIfNeeded();
  return Highlight(devicePart, spot, hand, size, ratio);
}

bool SpecificTutorialBase::HighlightWithCustomer(const std::string& devicePart, int spot,
                                                 ShowHand hand, float size, float ratio,
                                                 const DishDefinition& dish, float customerSize) {
  // Drops the listener of an earlier step before anything is drawn, so at most one refit is
  // waiting at a time.
  guestRingRefit.Restart();
  if (!ShowWithCustomer(devicePart, spot, hand, size, ratio, dish, customerSize)) return false;
  // A guest who comes to wait beside the one pointed out while the step shows would stand
  // under the ring's line.
  const int step = currentStep;
  // The arguments are captured by copy because the call comes long after this method has returned.
  // The listener is not removed when the step changes, so it compares the step it was made for
  // with the current one and also stays quiet after the end.
  Kitchen()->ListenToGuestsWaiting(
      [this, step, devicePart, spot, hand, size, ratio, dish, customerSize] {
        if (!ended && currentStep == step)
          ShowWithCustomer(devicePart, spot, hand, size, ratio, dish, customerSize);
      },
      guestRingRefit);
  return true;
}

// Draws hole 1 on the device and the second ring on the customer. It is used for the first drawing
// and for each refit, so it works out the points and the ring anew every time.
bool SpecificTutorialBase::ShowWithCustomer(const std::string& devicePart, int spot, ShowHand hand,
                                            float size, float ratio, const DishDefinition& dish,
                                            float customerSize) {
  const Data::TutorialStepData* record = CurrentRecord();
  if (!record) {
    Abort("no step record");
    return false;
  }
  std::string deviceId;
  std::optional<glm::vec2> point = SpotOrAbort(devicePart, spot, &deviceId);
  if (!point) return false;
  glm::vec3 customer{0, 0, 0};
  ITutorialKitchen* kitchen = Kitchen();
  // Only a device that holds dishes can point to a customer; for others the second point stays at
  // zero.
  const bool holder = kitchen->IsDishHolder(deviceId);
  if (holder)
    if (std::optional<glm::vec2> at = kitchen->ScreenPointOfCustomerWanting(dish, true))
      customer = {at->x, at->y, 0};
  ITutorialOverlay* overlay = Overlay();
  if (!overlay) {
    Abort("the tutorial overlay window is missing");
    return false;
  }
  const float scale = kitchen->KitchenScale();
  // These are the values used when no fitted ring can be had: the customer's size times the
  // kitchen's scale, at the fixed ratio for customers.
  float guestSize = customerSize * scale, guestRatio = CustomerRingRatio;
  // The ring passes round the guest's face and order bubble, as the kitchen draws them, and by
  // the other guests' and the HUD, fitted to the screen: a ring of the customer's size, taller
  // than wide about the point between them, would cross her face and the bubble it points out.
  bool fitted = false, rounded = false;
  if (const auto sights = holder ? kitchen->GuestRingSightsFor(dish, true) : std::nullopt) {
    // An overlay without a rounded ring gives a corner of 0 here, and a ring that comes back with
    // corner 0 is treated as a round one below.
    const RingMark ring =
        FitRingRoundGuest(sights->guest, sights->others, sights->keepOff, sights->screen,
                          RingMargin, overlay->RoundedRingCorner().value_or(0));
    rounded = ring.corner > 0;
    // A rounded ring's picture reaches past its bright line by as much as its corners' rounds
    // do; sized as a round ring's it is as large as that.
    const glm::vec2 picture =
        rounded ? ring.halfAxes + glm::vec2(ring.corner * (1 / RingBrightLine - 1)) : ring.halfAxes;
    // RingSizeFor takes the half axes of the bright line, so a rounded ring's picture is first
    // brought back to the line a round ring of that extent would have. Centre, size and ratio are
    // replaced together or not at all; without a size the plain ring above stays.
    if (const auto sized = overlay->RingSizeFor(rounded ? picture * RingBrightLine : picture)) {
      customer = {ring.centre.x, ring.centre.y, 0};
      std::tie(guestSize, guestRatio) = *sized;
      fitted = true;
    }
  }
  // Both marks are set just for this one Show and cleared right after it, so that the next step's
  // ring is not drawn as a fitted one.
  overlay->SetSecondRingFitted(fitted);
  overlay->SetSecondRingRounded(fitted && rounded);
  overlay->Show(record->speakPosition, record->speakLocaleKey, true, {point->x, point->y, 0},
                size * scale, ratio, hand, true, customer, guestSize, guestRatio);
  overlay->SetSecondRingFitted(false);
  overlay->SetSecondRingRounded(false);
  return true;
}

// Sizes go to the overlay as given. Unlike Highlight, nothing is multiplied by the kitchen's
// scale, so these calls also work on the map, where no level runs.
bool SpecificTutorialBase::ShowAt(glm::vec2 hole1, float size1, float ratio1, ShowHand hand,
                                  bool secondHole, glm::vec2 hole2, float size2, float ratio2) {
  const Data::TutorialStepData* record = CurrentRecord();
  if (!record) {
    Abort("no step record");
    return false;
  }
  ITutorialOverlay* overlay = Overlay();
  if (!overlay) {
    Abort("the tutorial overlay window is missing");
    return false;
  }
  overlay->Show(record->speakPosition, record->speakLocaleKey, true, {hole1.x, hole1.y, 0}, size1,
                ratio1, hand, secondHole, {hole2.x, hole2.y, 0}, size2, ratio2);
  return true;
}

bool SpecificTutorialBase::HighlightPoint(glm::vec2 point, ShowHand hand, float size, float ratio) {
  return ShowAt(point, size, ratio, hand, false, {0, 0}, 1, 1);
}

// Hole 1 gets size 0 and no hand, which leaves only the second ring to be seen.
bool SpecificTutorialBase::PointOutPoint(glm::vec2 point, float size, float ratio) {
  return ShowAt({0, 0}, 0, 1, ShowHand::None, true, point, size, ratio);
}

// The overlay may be null here, since PointOutPoint does the abort for that. The mark is cleared
// whether or not the ring was shown.
bool SpecificTutorialBase::PointOutFitted(const RingFit& ring) {
  ITutorialOverlay* overlay = Overlay();
  if (overlay) overlay->SetSecondRingFitted(true);
  const bool shown = PointOutPoint(ring.centre, ring.size, ring.ratio);
  if (overlay) overlay->SetSecondRingFitted(false);
  return shown;
}

// Works in three stages: it finds the least ellipse round the box of all pieces, keeps it at their
// centre if the bar has room, and otherwise searches along the bar for the nearest place where the
// pieces fit one by one.
std::optional<SpecificTutorialBase::RingFit> SpecificTutorialBase::RingRoundTopBarBox(
    std::span<const ScreenBox> pieces, std::span<const ScreenBox> keepOff) {
  ITutorialScreen* screen = Screen();
  ITutorialOverlay* overlay = Overlay();
  const auto bar = screen ? screen->ScreenBox(UiRef::Named(KitchenTopBar)) : std::nullopt;
  if (!overlay || !bar || pieces.empty()) return std::nullopt;
  ScreenBox box = pieces.front();
  for (const ScreenBox& piece : pieces)
    box = {glm::min(box.first, piece.first), glm::max(box.second, piece.second)};
  const glm::vec2 centre = (box.first + box.second) * 0.5f;
  const glm::vec2 half = (box.second - box.first) * 0.5f + glm::vec2(RingMargin);
  // A ring that only shows moves down off the screen's top when more of it than this would run
  // off: its line would then reach down across what it shows.
  const float reachY = (bar->second.y - centre.y) * RingBrightLine / RingShownShare;
  // The second term keeps the box at no more than 0.9 of the inner height, so the square root
  // below stays well above zero.
  const float innerY = std::max(reachY * RingBandInner, half.y / RingMostHeightShare);
  // The least width whose inner edge still passes round the box's corners.
  const float heightShare = half.y / innerY;
  // A corner lies on an ellipse when the squares of its width share and height share add up to 1.
  // With a height share of 0.6 the width share is 0.8, so a half-width of 40 needs an inner
  // half-width of 50.
  const float innerX = half.x / std::sqrt(1 - heightShare * heightShare);
  // The search reckons with the line's inner edge while RingSizeFor wants the bright line, hence
  // the division.
  auto fit = [&](glm::vec2 at, glm::vec2 inner) -> std::optional<RingFit> {
    const auto sized = overlay->RingSizeFor(inner / RingBandInner);
    if (!sized) return std::nullopt;
    return RingFit{at, sized->first, sized->second};
  };

  // The room along the bar: the screen's sides, and the boxes to keep off on either side.
  float left = bar->first.x + RingMargin, right = bar->second.x - RingMargin;
  // A box belongs to the side its own centre lies on, seen from the pieces' centre, and each one
  // can only narrow the room.
  for (const auto& [low, high] : keepOff) {
    if ((low.x + high.x) * 0.5f < centre.x)
      left = std::max(left, high.x + RingMargin);
    else
      right = std::min(right, low.x - RingMargin);
  }
  const float least = innerX / RingBandInner;
  if (centre.x - least >= left && centre.x + least <= right) return fit(centre, {innerX, innerY});

  // Otherwise the ring stands off the centre, into the room, as near the centre as the pieces'
  // corners allow: a tall piece (the flame) near the room's middle and a low one (the cells)
  // towards its side fit where their box would not.
  constexpr int Places = 200;
  std::optional<std::pair<float, float>> nearest;  // the centre's x and the inner half-width
  // Tries 201 evenly spaced centres, both ends included; a room of 400 pixels is searched in steps
  // of 2.
  for (int p = 0; p <= Places; ++p) {
    const float x = left + (right - left) * p / Places;
    // The nearer side limits the ring, and the factor turns that distance from the bright line to
    // the inner edge, to compare with the needed width.
    const float room = std::min(x - left, right - x) * RingBandInner;
    float needed = 0;
    // Each piece is measured from the tried centre to its farthest corner, margin included, and
    // the widest demand counts. A low piece has a small height share and so may stand farther out
    // than a tall one.
    for (const ScreenBox& piece : pieces) {
      const float up = std::max(piece.second.y - centre.y, centre.y - piece.first.y) + RingMargin;
      const float across = std::max(std::abs(piece.first.x - RingMargin - x),
                                    std::abs(piece.second.x + RingMargin - x));
      const float share = up / innerY;
      needed = std::max(needed, share < 1 ? across / std::sqrt(1 - share * share) : 1e9f);
    }
    // Where the boxes leave no room at all, the room is negative and no place passes.
    if (needed > room) continue;
    // The comparison is strict, so of two places equally far from the centre the left one, tried
    // first, stays.
    if (!nearest || std::abs(x - centre.x) < std::abs(nearest->first - centre.x))
      nearest = std::pair{x, needed};
  }
  if (nearest) return fit({nearest->first, centre.y}, {nearest->second, innerY});
  // With no place found the ring still goes round the pieces at their centre, even though it then
  // reaches a neighbour or a side.
  return fit(centre, {innerX, innerY});
}

// Joins the shown pieces into one box, collects the shown neighbours and has FitRingRound place
// the ring between them and the screen's edges.
std::optional<SpecificTutorialBase::RingFit> SpecificTutorialBase::RingRoundHud(
    std::span<const UiRef> pieces, std::span<const UiRef> keepOff) {
  ITutorialScreen* screen = Screen();
  ITutorialOverlay* overlay = Overlay();
  const std::optional<glm::vec2> pixels = screen ? screen->ScreenPixels() : std::nullopt;
  if (!overlay || !pixels) return std::nullopt;
  std::optional<::Engine::Rect> box;
  for (const UiRef& piece : pieces)
    if (const auto shown = screen->ScreenBox(piece)) {
      const ::Engine::Rect rect = ::Engine::Rect::FromCorners(shown->first, shown->second);
      box = box ? ::Engine::Rect::FromCorners(glm::min(box->Min(), rect.Min()),
                                              glm::max(box->Max(), rect.Max()))
                : rect;
    }
  if (!box) return std::nullopt;
  std::vector<::Engine::Rect> besides;
  for (const UiRef& beside : keepOff)
    if (const auto shown = screen->ScreenBox(beside)) {
      // A neighbour that stands within what is ringed (the lives' own icon) is a piece of it.
      const ::Engine::Rect rect = ::Engine::Rect::FromCorners(shown->first, shown->second);
      const ::Engine::Rect common = rect.Intersect(*box);
      // The measure is the neighbour's own area: of a 40 by 40 icon, an overlap of 30 by 40 is
      // 1200 of 1600 and makes it a piece, while 10 by 40 is only 400 and keeps it a neighbour to
      // avoid.
      if (common.width * common.height >= 0.5f * rect.width * rect.height) continue;
      besides.push_back(rect);
    }
  const RingMark ring = FitRingRound(*box, {0, 0, pixels->x, pixels->y}, RingMargin, besides);
  // The half axes are those of the bright line already, so no conversion is needed as in
  // RingRoundTopBarBox.
  const auto sized = overlay->RingSizeFor(ring.halfAxes);
  if (!sized) return std::nullopt;
  return RingFit{ring.centre, sized->first, sized->second};
}

std::span<const UiRef> SpecificTutorialBase::CityHudNeighbours() {
  // The list is static because the span returned only points at it; a local array would be gone by
  // the time the caller reads it.
  static const UiRef neighbours[] = {
      UiRef::Named("UICityHUD/TopBar/SoftCurrencyIndicator/Icon"),
      UiRef::Named("UICityHUD/TopBar/SoftCurrencyIndicator/Value"),
      UiRef::Named("UICityHUD/TopBar/SoftCurrencyIndicator/Plus"),
      UiRef::Named("UICityHUD/TopBar/Gems/Icon"),
      UiRef::Named("UICityHUD/TopBar/Gems/Value"),
      UiRef::Named("UICityHUD/TopBar/Gems/Plus"),
      UiRef::Named("UICityHUD/TopBar/Lives/Icon"),
      UiRef::Named("UICityHUD/TopBar/Lives/Value"),
      UiRef::Named("UICityHUD/TopBar/Lives/Plus"),
      UiRef::Named("UICityHUD/FoodFestival/Container/FFIndicatorButton"),
      UiRef::Named("UICityHUD/Buttons/Settings"),
      UiRef::Named("UICityHUD/Offers/StarterPack/Widget/Icon"),
      UiRef::Named("UICityHUD/Offers/StarterPack/Widget/Time"),
  };
  return neighbours;
}

// The point is handed back unchanged, so a call can be wrapped round any lookup and the result
// tested once.
std::optional<glm::vec2> SpecificTutorialBase::Need(std::optional<glm::vec2> point,
                                                    const std::string& what) {
  if (!point) Abort(fmt::format("{} is missing", what));
  return point;
}

namespace {

// Used for the log only; controls without a name appear as their enum number.
std::string NameOf(const UiRef& target) {
  if (target.object == UiObject::Named) return fmt::format("scene object \"{}\"", target.name);
  return fmt::format("screen control {}", int(target.object));
}

}  // namespace

std::optional<glm::vec2> SpecificTutorialBase::UiPoint(const UiRef& target, PointKind kind) {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return std::nullopt;
  return Need(screen->ScreenPoint(target, kind), NameOf(target));
}

bool SpecificTutorialBase::HighlightUi(const UiRef& target, PointKind kind, ShowHand hand,
                                       float size, float ratio) {
  std::optional<glm::vec2> point = UiPoint(target, kind);
  // The test of the point comes first, so nothing is drawn after UiPoint has aborted.
  return point && HighlightPoint(*point, hand, size, ratio);
}

bool SpecificTutorialBase::PointOutUi(const UiRef& target, PointKind kind, float size,
                                      float ratio) {
  std::optional<glm::vec2> point = UiPoint(target, kind);
  return point && PointOutPoint(*point, size, ratio);
}

std::optional<glm::vec2> SpecificTutorialBase::Spot(const std::string& devicePart, int spot) {
  return SpotOrAbort(devicePart, spot, nullptr);
}

// The record is chosen by index, so a step can ask for a dish named in another step's record. A
// running level is needed because the component ids start with its restaurant's id.
std::optional<DishDefinition> SpecificTutorialBase::RecordDish(int recordIndex,
                                                               const std::string& key) {
  const Data::TutorialStepData* record = Record(recordIndex);
  ITutorialKitchen* kitchen = Kitchen();
  if (!record || !kitchen) {
    Abort(record ? "no level is running" : "no step record for its dishes");
    return std::nullopt;
  }
  // The first entry with the key wins if it appears more than once.
  for (const auto& pair : record->additionalDatas)
    if (pair.Key == key) return DishCreatorFromString(kitchen->RestaurantId(), pair.Value);
  Abort(fmt::format("step record {} names no \"{}\"", recordIndex + 1, key));
  return std::nullopt;
}

// For restaurant "cafe", "bun,meat+2;salad" gives two layers: cafe.bun with cafe.meat, and
// cafe.salad.
DishDefinition SpecificTutorialBase::DishCreatorFromString(const std::string& restaurantId,
                                                           const std::string& dishDefinition) {
  DishDefinition dish;
  for (const std::string& layerText : Base::Split(dishDefinition, ';')) {
    std::vector<std::string> components;
    std::vector<std::string> parts = Base::Split(layerText, ',');
    // An empty layer is kept as a layer with no components; without this test it would get the
    // component "cafe.".
    if (!(parts.size() == 1 && parts[0].empty()))
      for (const std::string& part : parts)
        components.push_back(restaurantId + "." + part.substr(0, part.find('+')));
    dish.layers.push_back(std::move(components));
  }
  return dish;
}

// The order of the active ids decides between several matches, so the part should be long enough
// to single out one device. An empty part matches the first id.
std::string SpecificTutorialBase::DishProcessorIDFromActive(
    const std::vector<std::string>& activeIds, const std::string& part) {
  for (const std::string& id : activeIds)
    if (id.find(part) != std::string::npos) return id;
  return {};
}

bool SpecificTutorialBase::LeadToRestaurant(const RestaurantOnMap& restaurant,
                                            std::function<void()> onTap) {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return false;
  // The drag is stopped before the checks; each failure below goes through Abort, which turns it
  // on again.
  screen->SetMapDrag(false);
  const std::string name = restaurant.name;
  if (!screen->HasBuilding(restaurant.id, restaurant.activeOnly)) {
    Abort("no building of " + name);
    return false;
  }
  // Pointing at a building that is not built yet would leave a tap that nothing answers.
  if (!screen->BuildingTakesTaps(restaurant.id)) {
    Abort("the building of " + name + " takes no tap");
    return false;
  }
  // Windows are closed and the camera moved before the building's screen point is read further
  // down, because moving the camera changes that point.
  screen->CloseWindowsOverMap();
  if (restaurant.moveCamera) screen->MoveCameraTo(restaurant.id);
  if (!screen->AttachBuildingAction(restaurant.id, std::move(onTap))) {
    Abort("the building of " + name + " takes no tap");
    return false;
  }
  std::optional<glm::vec2> point =
      Need(screen->BuildingScreenPoint(restaurant.id, restaurant.point), "the building of " + name);
  return point && HighlightPoint(*point, ShowHand::Right, restaurant.size, 1);
}

// Undoes what LeadToRestaurant set up, the stopped drag and the building's action, before the step
// changes, so that the next tap on the building is no longer answered by this script.
void SpecificTutorialBase::RestaurantTapped(const std::string& restaurantId) {
  if (ITutorialScreen* screen = Screen()) {
    screen->SetMapDrag(true);
    screen->DetachBuildingAction(restaurantId);
  }
  IncreaseCurrentStep();
  Hide();
}

}  // namespace Simmerak::Tutorial
