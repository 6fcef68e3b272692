#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace Engine {
namespace Detail {

/// Which concrete component types convert to one target type, as a small direct-mapped table
/// keyed by the concrete type. A failed `dynamic_cast` walks the whole class tree and compares
/// type names as strings, and component look-ups fail far more often than they succeed.
struct CastMemo {
  static constexpr int SlotBits = 6;
  const std::type_info* type[1 << SlotBits] = {};
  bool converts[1 << SlotBits] = {};

  static int SlotOf(const std::type_info* concrete) {
    // Fibonacci hashing of the address: type infos lie a few words apart.
    const auto bits = reinterpret_cast<std::uintptr_t>(concrete) * 0x9E3779B97F4A7C15ull;
    return static_cast<int>(bits >> (64 - SlotBits));
  }
};

}  // namespace Detail

/// `dynamic_cast<T*>(component)`, answered from memory once the component's concrete type has
/// been seen. The memo is per thread and per target type.
template <typename T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  static thread_local Detail::CastMemo memo;
  const std::type_info* concrete = &typeid(*component);
  const int slot = Detail::CastMemo::SlotOf(concrete);
  if (memo.type[slot] != concrete) {
    memo.converts[slot] = dynamic_cast<T*>(component) != nullptr;
    memo.type[slot] = concrete;
  }
  if (!memo.converts[slot]) return nullptr;
  // A component known to be a T is reached by a plain downcast; an interface beside the
  // component base needs the cross cast.
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);
}

template <typename T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace Engine
