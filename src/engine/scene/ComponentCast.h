#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace Engine {
namespace Detail {

/// Which component layouts convert to one target type, and where the target lies within them.
/// A `dynamic_cast` walks the class tree and compares type names as strings; component look-ups
/// fail far more often than they succeed, and a cross cast to an interface beside the component
/// base (a layout provider, asked of every element many times a frame) costs as much when it
/// succeeds.
///
/// A layout is told apart by the virtual table the component base points at, not by the
/// concrete type alone: while a class with virtual bases is being built or torn down inside a
/// larger one, its objects use tables of their own, and its virtual bases lie elsewhere than in
/// an object of that class alone. One table always means one place for every base.
///
/// Each entry is one word, the table's address and the offset together, so threads share the
/// memo without locks: a reader sees a whole entry or none. A layout looks in a few places from
/// its own, so the few dozen types of a screen do not push each other out.
class CastMemo {
 public:
  /// The offset of a layout that does not convert.
  static constexpr std::int32_t NoCast = INT16_MIN;

  /// Whether `layout` is remembered, and if so its offset (or `NoCast`).
  bool Find(const void* layout, std::int32_t& offset) const {
    const std::uint64_t key = KeyOf(layout);
    if (key == 0) return false;
    for (int probe = 0, slot = SlotOf(key); probe < Probes; ++probe, slot = (slot + 1) & Mask) {
      const std::uint64_t entry = entries[slot].load(std::memory_order_relaxed);
      if (entry == 0) return false;
      if (entry >> OffsetBits == key) {
        offset = static_cast<std::int16_t>(static_cast<std::uint16_t>(entry & 0xFFFF));
        return true;
      }
    }
    return false;
  }

  /// Remembers `layout`'s offset, when it fits an entry.
  void Remember(const void* layout, std::ptrdiff_t offset) {
    const std::uint64_t key = KeyOf(layout);
    if (key == 0 || (offset != NoCast && (offset <= INT16_MIN || offset > INT16_MAX))) return;
    const std::uint64_t entry =
        key << OffsetBits | static_cast<std::uint16_t>(static_cast<std::int16_t>(offset));
    const int home = SlotOf(key);
    for (int probe = 0, slot = home; probe < Probes; ++probe, slot = (slot + 1) & Mask) {
      const std::uint64_t held = entries[slot].load(std::memory_order_relaxed);
      if (held == 0 || held >> OffsetBits == key) {
        entries[slot].store(entry, std::memory_order_relaxed);
        return;
      }
    }
    entries[home].store(entry, std::memory_order_relaxed);
  }

 private:
  static constexpr int SlotBits = 6;
  static constexpr int Mask = (1 << SlotBits) - 1;
  static constexpr int Probes = 8;
  static constexpr int OffsetBits = 16;

  /// The address as a key; 0 for one too high to share a word with an offset.
  static std::uint64_t KeyOf(const void* layout) {
    const auto address = reinterpret_cast<std::uintptr_t>(layout);
    return address >> (64 - OffsetBits) == 0 ? address : 0;
  }
  static int SlotOf(std::uint64_t key) {
    // Fibonacci hashing of the address: tables lie a few words apart.
    return static_cast<int>((key * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits));
  }

  std::atomic<std::uint64_t> entries[1 << SlotBits] = {};
};

static_assert(std::is_polymorphic_v<Component>);

/// The virtual table the component base points at. Every compiler the game is built with places
/// that pointer first in a class with virtual functions; where that is not known, the concrete
/// type stands in and an interface is reached by `dynamic_cast` each time.
inline const void* LayoutOf(const Component* component) {
#if defined(__GXX_ABI_VERSION)
  const void* table;
  std::memcpy(&table, static_cast<const void*>(component), sizeof table);
  return table;
#else
  return &typeid(*component);
#endif
}

}  // namespace Detail

/// `dynamic_cast<T*>(component)`, answered from memory once a component of the same layout has
/// been seen. The memo is per target type and shared by all threads.
template <typename T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  static Detail::CastMemo memo;
  const void* layout = Detail::LayoutOf(component);
  std::int32_t offset = 0;
  if (!memo.Find(layout, offset)) {
    T* cast = dynamic_cast<T*>(component);
    memo.Remember(layout, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)
                               : Detail::CastMemo::NoCast);
    return cast;
  }
  if (offset == Detail::CastMemo::NoCast) return nullptr;
  // A component known to be a T is reached by a plain downcast; an interface beside the
  // component base lies where the first cross cast of that layout found it.
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(component);
  } else {
#if defined(__GXX_ABI_VERSION)
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
#else
    return dynamic_cast<T*>(component);
#endif
  }
}

template <typename T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace Engine
