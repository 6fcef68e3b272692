/*
 * Walks the player through a fixed sequence of steps, where each handler acts only at its own step
 * and ignores other taps. A tap anywhere leads to the first source, processor taps to the second
 * and the assembler, and a holder tap starts the assembling.
 */
#include "game/tutorial/AssemblerTutorialBase.h"

namespace Simmerak::Tutorial {

bool AssemblerTutorialBase::AdvanceAndHighlight(const Pointing& pointing) {
  return SpecificTutorialBase::AdvanceAndHighlight(pointing.device, 0, pointing.hand, pointing.size,
                                                   pointing.ratio);
}

void AssemblerTutorialBase::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceAndHighlight(FirstSource());
}

void AssemblerTutorialBase::OnDishProcessorClicked(Presentation*, const std::string&) {
  if (HasEnded()) return;
  if (CurrentStep() == 1)
    AdvanceAndHighlight(SecondSource());
  else if (CurrentStep() == 2)
    AdvanceAndHighlight(Assembler());
}

void AssemblerTutorialBase::OnDishHolderClicked(Presentation*, const std::string&) {
  if (HasEnded()) return;
  if (CurrentStep() == 3) {
    // The step moves on before time resumes, so that `OnDishTransfer` finds step 4 and releases
    // the lock.
    IncreaseCurrentStep();
    UnpauseRestaurantTime();
    if (ShowAssemblerWorking()) RaiseInputLock();
  } else if (CurrentStep() == 5) {
    AdvanceUnpausedAndHide();
  }
}

void AssemblerTutorialBase::OnDishTransfer(const Gameplay::Restaurants::Dish&) {
  if (HasEnded() || CurrentStep() != 4) return;
  IncreaseCurrentStep();
  PauseRestaurantTimeIfNeeded();
  ShowPlates();
  ReleaseInputLock();
}

}  // namespace Simmerak::Tutorial
