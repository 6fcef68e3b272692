#pragma once

#include <string>

#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// Two processors that fill an assembler, the assembler started by a tap, then the plates the
/// dish travels to: the first level of the dim sum kitchen and of the tropical stand. Each
/// names its devices and how the hand points at them.
class AssemblerTutorialBase : public SpecificTutorialBase {
 public:
  void OnTutorialTapAnywhere() override;
  void OnDishProcessorClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishHolderClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishTransfer(const Gameplay::Restaurants::Dish& dish) override;

 protected:
  struct Pointing {
    const char* device;
    ShowHand hand;
    float size;
    float ratio;
  };
  /// The two processors and the assembler, in tap order.
  virtual Pointing FirstSource() const = 0;
  virtual Pointing SecondSource() const = 0;
  virtual Pointing Assembler() const = 0;
  /// Shown while the assembler works, the input locked; false when the script had to abort.
  virtual bool ShowAssemblerWorking() = 0;
  /// Shown once the dish has travelled to the plates.
  virtual void ShowPlates() = 0;

 private:
  bool AdvanceAndHighlight(const Pointing& pointing);
};

}  // namespace Simmerak::Tutorial
