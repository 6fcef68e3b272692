#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Tarvello {

/// Small generic operations on sequences, lists and scene objects that the framework and the
/// game share. Random picks and shuffles draw from the engine's generator unless given one.
class ExtensionMethods {
 public:
  template <typename T>
  static std::vector<T> Yield(T item) {
    return {std::move(item)};
  }

  /// A uniformly chosen element; the default value for an empty list, without drawing.
  template <typename List>
  static auto PickRandom(const List& list, Base::Random& random = Base::Random::Default()) {
    using T = std::decay_t<decltype(list[0])>;
    if (list.empty()) return T{};
    return T(list[random.Index(list.size())]);
  }

  /// The elements whose key has not occurred before, in input order.
  template <typename T, typename KeyOf>
  static std::vector<T> DistinctBy(const std::vector<T>& source, KeyOf keyOf) {
    using Key = std::decay_t<decltype(keyOf(source.front()))>;
    std::vector<Key> seen;
    std::vector<T> distinct;
    for (const T& item : source) {
      Key key = keyOf(item);
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(std::move(key));
      distinct.push_back(item);
    }
    return distinct;
  }

  /// The last element, or the default value for a missing or empty list.
  template <typename T>
  static T Last(const std::vector<T>* list) {
    return list && !list->empty() ? list->back() : T{};
  }
  template <typename T>
  static T Last(const std::vector<T>& list) {
    return Last(&list);
  }

  /// Indexes out of range are an error.
  template <typename List>
  static void Swap(List& list, std::size_t a, std::size_t b) {
    using std::swap;
    swap(list.at(a), list.at(b));
  }

  /// Fisher-Yates from the end: no draw for fewer than two elements.
  template <typename List>
  static void Shuffle(List& list, Base::Random& random = Base::Random::Default()) {
    using std::swap;
    for (std::size_t n = std::size(list); n > 1;) {
      const std::size_t k = random.Index(n);
      --n;
      swap(list[k], list[n]);
    }
  }

  /// Every item after its dependencies, depth first in input order. A cycle is an error naming
  /// the item met again when `throwOnCycle`, otherwise it is cut there.
  template <typename T>
  static std::vector<T> TopologicalSort(const std::vector<T>& source,
                                        const std::function<std::vector<T>(const T&)>& dependencies,
                                        bool throwOnCycle) {
    std::vector<T> sorted;
    std::vector<T> visited;
    for (const T& item : source) Visit(item, dependencies, throwOnCycle, sorted, visited);
    return sorted;
  }

  /// The nearest components of type `C` below `component`'s object: a child that has one gives
  /// it and is not searched further.
  template <typename C>
  static std::vector<C*> GetFirstComponents(const ::Engine::Component& component) {
    std::vector<C*> found;
    CollectFirst<C>(component.Object(), found);
    return found;
  }

 private:
  template <typename T>
  static void Visit(const T& item, const std::function<std::vector<T>(const T&)>& dependencies,
                    bool throwOnCycle, std::vector<T>& sorted, std::vector<T>& visited) {
    if (std::find(visited.begin(), visited.end(), item) != visited.end()) {
      if (throwOnCycle && std::find(sorted.begin(), sorted.end(), item) == sorted.end())
        throw std::runtime_error("Cyclic dependency found on item '" + TextOf(item) + "'");
      return;
    }
    visited.push_back(item);
    for (const T& dependency : dependencies(item))
      Visit(dependency, dependencies, throwOnCycle, sorted, visited);
    sorted.push_back(item);
  }

  template <typename T>
  static std::string TextOf(const T& item) {
    if constexpr (fmt::is_formattable<T>::value)
      return fmt::format("{}", item);
    else
      return fmt::format("{}", static_cast<const void*>(&item));
  }

  template <typename C>
  static void CollectFirst(const ::Engine::GameObject& object, std::vector<C*>& found) {
    for (::Engine::GameObject* child : object.Children()) {
      if (C* component = child->GetComponent<C>())
        found.push_back(component);
      else
        CollectFirst<C>(*child, found);
    }
  }
};

}  // namespace Tarvello
