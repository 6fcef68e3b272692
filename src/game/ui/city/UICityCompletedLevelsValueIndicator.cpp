/*
 * Writes a city's completed level count into a label and rewrites it when a level is completed,
 * when another city is set or when the panel is refreshed.
 */
#include "game/ui/city/UICityCompletedLevelsValueIndicator.h"

#include "engine/ui/Label.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/ui/common/LayoutText.h"

namespace Simmerak::UI {

void UICityCompletedLevelsValueIndicator::Initialize() {
  // Drops earlier connections first, so initializing again does not update the label twice per
  // event.
  lifetime.Restart();
  Modules::IDataModule* data = Modules::Modules::Data();
  // The event's arguments are ignored: a level won in any restaurant causes a recount, even one
  // outside targetCity.
  if (data && data->SaveData())
    data->SaveData()->Restaurants().LevelCompleted.Connect(
        [this](const std::string&, int, int) { UpdateLabel(); }, lifetime);
}

void UICityCompletedLevelsValueIndicator::SetCity(const std::string& cityId) {
  targetCity = cityId;
  UpdateLabel();
}

void UICityCompletedLevelsValueIndicator::UpdateLabel() {
  if (!cityLevelsValueLabel) return;
  Data::Configuration* configuration = Data::Configuration::Current();
  auto city = configuration && configuration->Cities()
                  ? configuration->Cities()->GetCityData(targetCity)
                  : nullptr;
  if (!city) return;
  const int completed = city->GetCompletedLevelCount();
  // With 7 of 45 levels done the default formats give "7/45" or "7".
  cityLevelsValueLabel->SetText(
      includeAllLevelsValue
          ? LayoutFormat(includingAllLevelsValueLabelFormat, completed, city->GetLevelCount())
          : LayoutFormat(levelsValueLabelFormat, completed));
}

}  // namespace Simmerak::UI
