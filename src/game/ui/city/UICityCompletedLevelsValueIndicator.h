#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Label;
}

namespace Simmerak::UI {

/// How many levels of one city are completed, alone ("7") or with the city's total ("7/45").
/// It follows every won stage while its window holds it.
class UICityCompletedLevelsValueIndicator : public UIPanelChild {
 public:
  std::string targetCity;
  bool includeAllLevelsValue = false;
  /// {0} completed levels.
  std::string levelsValueLabelFormat = "{0}";
  /// {0} completed levels, {1} all levels.
  std::string includingAllLevelsValueLabelFormat = "{0}/{1}";
  Base::Handle<::Engine::Label> cityLevelsValueLabel;

  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdateLabel(); }
  void SetCity(const std::string& cityId);
  /// A city the configuration does not know leaves the label as it is.
  void UpdateLabel();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
