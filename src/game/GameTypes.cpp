/*
 * Gathers the type registration of the game's folders into one function that runs them in a fixed
 * order on the registry it is given.
 */
#include "game/GameTypes.h"

#include "base/reflection/Registry.h"
#include "game/addons/RegisterTypes.h"
#include "game/city/RegisterTypes.h"
#include "game/config/RegisterTypes.h"
#include "game/debug/RegisterTypes.h"
#include "game/flow/RegisterTypes.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "game/legacy/RegisterTypes.h"
#include "game/modules/RegisterTypes.h"
#include "game/save/RegisterTypes.h"
#include "game/store/RegisterTypes.h"
#include "game/tracking/RegisterTypes.h"
#include "game/tutorial/RegisterTypes.h"
#include "game/ui/RegisterTypes.h"
#include "game/ui/city/RegisterTypes.h"
#include "game/ui/events/RegisterTypes.h"
#include "game/ui/quests/RegisterTypes.h"
#include "game/ui/settings/RegisterTypes.h"
#include "game/ui/shop/RegisterTypes.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  // The module name is in place before the first folder registers its types.
  registry.SetModule("Simmerak");
  // One line per game folder, in this order.
  Data::RegisterTypes(registry);
  // A new folder needs both its include above and a call in this list; nothing here finds folders
  // by itself.
  Modules::RegisterModuleTypes(registry);
  Save::RegisterTypes(registry);
  Addons::RegisterTypes(registry);
  Flow::RegisterTypes(registry);
  City::RegisterTypes(registry);
  UI::RegisterTypes(registry);
  // The UI subfolders share the namespace UI, so their functions carry distinct names; this one is
  // separate from City::RegisterTypes above.
  UI::RegisterCityTypes(registry);
  UI::RegisterEventTypes(registry);
  UI::RegisterSettingsTypes(registry);
  UI::RegisterQuestTypes(registry);
  UI::RegisterShopTypes(registry);
  Legacy::RegisterTypes(registry);
  Gameplay::Views::RegisterTypes(registry);
  Tutorial::RegisterTypes(registry);
  Store::RegisterTypes(registry);
  Tracking::RegisterTypes(registry);
  Debug::RegisterTypes(registry);
}

}  // namespace Simmerak
