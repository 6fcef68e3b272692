/*
 * Looks up the label once, in Start, so code that reads VersionLabel must run later.
 */
#include "game/ui/common/UIGameVersionIndicator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace Simmerak::UI {

void UIGameVersionIndicator::Start() { VersionLabel = Object().GetComponent<::Engine::Label>(); }

}  // namespace Simmerak::UI
