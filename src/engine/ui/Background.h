#pragma once

#include "engine/render/Texture.h"

namespace Engine {

class GameObject;

/// A picture as a control's background: a texture drawn stretched over the element's rectangle,
/// beneath its children. It is held by the element's raw image, added on first use; an empty
/// texture clears it, and then nothing is drawn.
void SetBackgroundImage(GameObject& element, Texture picture);
/// The element's background picture; empty when it has none.
Texture BackgroundImage(const GameObject& element);

}  // namespace Engine
