#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak::UI {

/// The game's UI module (`Modules::UI()`), started eighth.
class IUIModule : public IAsyncInit {};

}  // namespace Simmerak::UI
