#pragma once

#include <unordered_map>

#include "base/Handle.h"

namespace Engine {

/// Pairs each object and component of a cloned subtree with its copy, so that the copies can
/// point their handles at each other. A handle that leads outside the subtree is kept as it is.
class CloneMap {
 public:
  void Add(const Base::Trackable& original, Base::Trackable& copy) { copies[&original] = &copy; }
  /// The copy of `original`, or null when it is not part of the cloned subtree.
  Base::Trackable* CopyOf(const Base::Trackable* original) const {
    auto found = copies.find(original);
    return found == copies.end() ? nullptr : found->second;
  }

  template <typename T>
  Base::Handle<T> Remap(const Base::Handle<T>& handle) const {
    return Base::Handle<T>(Remap(handle.Get()));
  }
  template <typename T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    if (T* copy = dynamic_cast<T*>(CopyOf(original))) return copy;
    return original;
  }

 private:
  std::unordered_map<const Base::Trackable*, Base::Trackable*> copies;
};

}  // namespace Engine
