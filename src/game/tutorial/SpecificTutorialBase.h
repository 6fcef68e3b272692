#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "game/tutorial/TutorialEnvironment.h"
#include "game/tutorial/TutorialScreen.h"

namespace Simmerak::Data {
struct TutorialStepData;
}
namespace Simmerak::City {
class BuildingPresentation;
}
namespace Simmerak::Gameplay::Views {
class IClickableProcessorPresentation;
}
namespace Simmerak::Gameplay::Restaurants {
class IDishProcessor;
class Dish;
class Customer;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Tutorial {

class ITutorialModule;

/// Base of every tutorial script. A script counts its steps over the step records of its type,
/// announces each step through the module, and talks to the player through the overlay.
///
/// Whenever a script cannot go on (no record for its step, no overlay, no level, a device it
/// names is missing) it ends itself through `Abort`: the reason is logged, the overlay hidden,
/// the game unpaused, the input locks it raised released and the tutorial finished, so the
/// player is never left in front of a blocked screen.
class SpecificTutorialBase : public std::enable_shared_from_this<SpecificTutorialBase> {
 public:
  using TutorialType = Data::TutorialType;
  using Presentation = Gameplay::Views::IClickableProcessorPresentation;

  static void Describe(Base::TypeBuilder<SpecificTutorialBase> type);

  SpecificTutorialBase() = default;
  virtual ~SpecificTutorialBase() = default;
  SpecificTutorialBase(const SpecificTutorialBase&) = delete;
  SpecificTutorialBase& operator=(const SpecificTutorialBase&) = delete;

  /// Binds the script to its module and type and announces its first step.
  void Attach(ITutorialModule& module, ITutorialEnvironment& environment, TutorialType type);

  TutorialType GetTutorialType() const { return tutorialType; }
  int CurrentStep() const { return currentStep; }
  bool HasEnded() const { return ended; }
  /// The map building that a landmark or album tutorial points at; null for the others.
  virtual City::BuildingPresentation* BuildingPresentation() const { return nullptr; }

  // Hooks, called by the module.
  /// Runs once the script is bound and its first step announced.
  virtual void OnCreated() {}
  virtual void OnRestaurantInitialized() {}
  virtual void OnRestaurantStart() {}
  virtual void OnTutorialTapAnywhere() {}
  virtual void OnDishProcessorClicked(Presentation*, const std::string&) {}
  virtual void OnDishHolderClicked(Presentation*, const std::string&) {}
  virtual void OnDishTransition(const Gameplay::Restaurants::Dish&) {}
  virtual void OnDishTransfer(const Gameplay::Restaurants::Dish&) {}
  virtual void OnDishBurned(Gameplay::Restaurants::IDishProcessor&, int) {}
  virtual void OnDishHolderTrashedClicked(Presentation*, const std::string&) {}
  virtual void OnDishTrashed() {}
  virtual void OnOrderFailed(Gameplay::Restaurants::Customer&) {}
  virtual void OnLooseTimeUp() {}
  virtual void OnUIElementClicked(const std::string&) {}
  virtual void OnCityStart() {}
  virtual void OnCityBuildingFinished(City::BuildingPresentation*) {}
  virtual void OnCityBuildingFinishedAnimation() {}
  /// The level has ended, won or lost, while the script still shows: the result panel must take
  /// the taps, so the base hides the overlay, and the next level starts the lesson over.
  virtual void OnLevelEnded();
  /// The level the script was playing in has been left. The base hides the overlay, unpauses
  /// and gives back the input locks the script raised.
  virtual void OnLevelLeft();
  /// The city screen has been left: the overlay goes, the listeners on its controls are
  /// dropped and the map may be dragged again. A script still current starts over from its
  /// hooks when the city is entered again.
  virtual void OnCityLeft();

  /// Called before `OnRestaurantInitialized`: a script whose level was left halfway starts
  /// over from its first step, announced again, so that it never waits for a step the new
  /// level cannot give.
  void PrepareForLevel();

  /// Ends the script cleanly because it cannot go on; see the class comment.
  void Abort(const std::string& reason);

  /// Parses a dish string: ';' separates layers, ',' components, and a '+' suffix of a
  /// component is dropped. Component ids are the restaurant id, '.', and the item name.
  static DishDefinition DishCreatorFromString(const std::string& restaurantId,
                                              const std::string& dishDefinition);
  /// The first active device id that contains `part`; empty when none does.
  static std::string DishProcessorIDFromActive(const std::vector<std::string>& activeIds,
                                               const std::string& part);

 protected:
  void IncreaseCurrentStep();
  void FinishTutorial();
  void PauseRestaurantTimeIfNeeded();
  void UnpauseRestaurantTime();
  /// The record at `index`, or null past the end or without step data.
  const Data::TutorialStepData* Record(int index) const;
  const Data::TutorialStepData* CurrentRecord() const { return Record(currentStep); }
  /// Starts the script over at its first step, announced again.
  void RestartFromFirstStep();

  // The script vocabulary. Each returns false after it had to abort the script.
  bool Message();
  bool Highlight(const std::string& devicePart, int spot, ShowHand hand, float size, float ratio);
  /// The next step of a kitchen lesson: advance, pause when its record asks, highlight.
  bool AdvanceAndHighlight(const std::string& devicePart, int spot, ShowHand hand, float size,
                           float ratio);
  /// Hole 1 on a device spot with the hand, hole 2 on the customer wanting `dish` (the zero
  /// point when the device holds no dishes or nobody wants it). While the step shows, the ring
  /// on the customer is fitted again whenever another guest comes to wait beside her.
  bool HighlightWithCustomer(const std::string& devicePart, int spot, ShowHand hand, float size,
                             float ratio, const DishDefinition& dish, float customerSize = 2.4f);
  void Hide();
  /// The last step of a kitchen lesson: advance (which usually finishes), unpause, hide.
  void AdvanceUnpausedAndHide();
  void RaiseInputLock();
  void ReleaseInputLock();
  /// The dish named by additional data `key` of record `recordIndex`; aborts when missing.
  std::optional<DishDefinition> RecordDish(int recordIndex, const std::string& key);

  // Overlay calls at screen points, with the current record's text.
  bool ShowAt(glm::vec2 hole1, float size1, float ratio1, ShowHand hand, bool secondHole,
              glm::vec2 hole2, float size2, float ratio2);
  bool HighlightPoint(glm::vec2 point, ShowHand hand, float size, float ratio);
  bool PointOutPoint(glm::vec2 point, float size, float ratio);
  /// A drawn-only ring: where it stands, its size and its ratio.
  struct RingFit {
    glm::vec2 centre;
    float size;
    float ratio;
  };
  /// Points out a ring fitted to the screen (`RingRoundHud`): it is drawn as it stands.
  bool PointOutFitted(const RingFit& ring);
  /// A box on screen: its lowest and highest corner, in screen pixels.
  using ScreenBox = std::pair<glm::vec2, glm::vec2>;
  /// The least drawn-only ring whose bright line passes round the pieces of a control of the
  /// kitchen's top bar (a meter's flame and cells), each whole inside the line's inner edge, as
  /// tall as it may be without being moved down off them at the screen's top: a ring that passes
  /// round what it shows and leaves its neighbours in the bar outside it. Its bright line stays
  /// between the screen's sides and off each box of `keepOff` (the goal's star and count beside
  /// the combo meter): where the least ring round the pieces' centre would reach them, it stands
  /// off that centre, into the room between them. None without the overlay or the top bar.
  std::optional<RingFit> RingRoundTopBarBox(std::span<const ScreenBox> pieces,
                                            std::span<const ScreenBox> keepOff = {});
  /// The drawn-only ring round a control of the screen's HUD, taken whole with the `pieces`
  /// that stand with it (a bar's markers and their stars), that keeps off the controls of
  /// `keepOff` beside it and runs off the screen as little as its shape allows (an ellipse along
  /// the edge a control stands at). Pieces and controls not shown are passed over; none when
  /// no piece shows or the screen cannot tell its size.
  std::optional<RingFit> RingRoundHud(std::span<const UiRef> pieces,
                                      std::span<const UiRef> keepOff = {});
  /// The controls of the map's HUD that a ring round one of its counters or its progress bar
  /// passes by: the top bar's counters, the festival's button, the settings button and the
  /// starter pack's widget. Those standing within what is ringed count as pieces of it.
  static std::span<const UiRef> CityHudNeighbours();
  /// A point the script needs; aborts with `what` named when it is missing.
  std::optional<glm::vec2> Need(std::optional<glm::vec2> point, const std::string& what);
  std::optional<glm::vec2> UiPoint(const UiRef& target, PointKind kind);
  bool HighlightUi(const UiRef& target, PointKind kind, ShowHand hand, float size, float ratio);
  bool PointOutUi(const UiRef& target, PointKind kind, float size, float ratio);
  /// Spot `spot` of the device whose active id contains `devicePart`; aborts when missing.
  std::optional<glm::vec2> Spot(const std::string& devicePart, int spot);
  /// The screen, or an abort.
  ITutorialScreen* NeedScreen();
  /// The running level, or an abort.
  ITutorialKitchen* NeedKitchen();
  /// A restaurant the player is sent into from the map.
  struct RestaurantOnMap {
    const char* id;
    const char* name;  // in the log: "the café"
    bool activeOnly;   // only a building active in the hierarchy counts
    bool moveCamera;   // the map is moved to it first
    BuildingPoint point;
    float size;
  };
  /// Stops the map drag and points the hand at the restaurant's building, whose tap then runs
  /// `onTap` instead of opening it; aborts when the building is missing or takes no tap.
  bool LeadToRestaurant(const RestaurantOnMap& restaurant, std::function<void()> onTap);
  /// The restaurant of `LeadToRestaurant` was tapped: drag on, its action removed, the next
  /// step, the overlay hidden.
  void RestaurantTapped(const std::string& restaurantId);
  /// Saves the type as completed at once, without ending the script.
  void MarkCompletedInSave();
  /// Has the module save the type as completed and drop the script, leaving the overlay and
  /// the pause as they are.
  void EndEarly();

  /// A callback for a window event or a button that runs `method` while the script lives, and
  /// keeps it alive through the call.
  template <typename T>
  std::function<void()> Later(void (T::*method)()) {
    std::weak_ptr<SpecificTutorialBase> weak = weak_from_this();
    return [weak, method] {
      if (std::shared_ptr<SpecificTutorialBase> self = weak.lock())
        if (!self->ended || self->runsAfterEnd) (static_cast<T*>(self.get())->*method)();
    };
  }
  /// Button and window listeners of the script; restarted to remove them all.
  Base::Lifetime& Listeners() { return listeners; }
  /// Lets the script's listeners run after its type was saved and dropped early.
  void KeepListeningAfterEnd() { runsAfterEnd = true; }

  ITutorialKitchen* Kitchen() const;
  ITutorialOverlay* Overlay() const;
  ITutorialScreen* Screen() const;
  ITutorialProgress* Progress() const;
  ITutorialModule* Module() const { return module; }

 private:
  void InvokeTutorialStepStarted();
  /// The device's screen point at that spot, or an abort.
  std::optional<glm::vec2> SpotOrAbort(const std::string& devicePart, int spot,
                                       std::string* deviceId);
  bool ShowWithCustomer(const std::string& devicePart, int spot, ShowHand hand, float size,
                        float ratio, const DishDefinition& dish, float customerSize);

  ITutorialModule* module = nullptr;
  ITutorialEnvironment* environment = nullptr;
  TutorialType tutorialType{};
  std::shared_ptr<const Data::TutorialData> tutorialData;
  int currentStep = 0;
  int heldInputLocks = 0;
  bool ended = false;
  bool runsAfterEnd = false;
  bool leftLevelHalfway = false;
  Base::Lifetime guestRingRefit;  // the listener that fits a customer's ring again
  Base::Lifetime listeners;       // last member, so it ends first
};

}  // namespace Simmerak::Tutorial
