/*
 * Looks up the data service and the tracking module afresh on each call, so a section can work
 * before either exists; Save() then writes nothing.
 */
#include "game/save/SaveSection.h"

#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "game/modules/Modules.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Save {

void SaveSection::Save() const {
  if (auto* data = Tarvello::Core::Data()) data->SaveProperty(key);
}

Base::DateTime SaveSection::ServerNow() {
  if (auto* tracking = Modules::Modules::Tracking()) return tracking->ServerTime().ServerDate();
  return Base::DateTime::UtcNow();
}

}  // namespace Simmerak::Save
