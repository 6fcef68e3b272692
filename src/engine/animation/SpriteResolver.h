#pragma once

#include <functional>
#include <string_view>

namespace Engine {

struct Sprite;

/// Finds a sprite by name (in an atlas); an empty sprite when there is none.
using SpriteResolver = std::function<Sprite(std::string_view name)>;

}  // namespace Engine
