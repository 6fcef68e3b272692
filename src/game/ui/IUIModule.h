#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak::UI {

/// The game's UI module (`Modules::UI()`), started eighth.
class IUIModule : public Modules::IAsyncInit {};

}  // namespace Simmerak::UI
