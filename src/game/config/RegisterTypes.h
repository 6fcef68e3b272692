#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Data {

/// Registers the configuration nodes and content records.
void RegisterTypes(Base::Registry& registry);
/// Registers a level's goal, restriction and fail conditions alone, for scenes that name them;
/// does nothing when they are registered.
void RegisterLevelEnums(Base::Registry& registry);

}  // namespace Simmerak::Data
