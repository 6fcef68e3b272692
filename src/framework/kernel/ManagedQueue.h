#pragma once

#include <cstddef>
#include <list>

#include "framework/kernel/Errors.h"

namespace Tarvello {

/// A first-in-first-out queue that also allows removal from the middle.
template <typename T>
class ManagedQueue {
 public:
  void Enqueue(T value) { list.push_back(std::move(value)); }

  /// The first element, removed; an error on an empty queue (check `Count` first).
  T Dequeue() {
    RequireElements();
    T first = std::move(list.front());
    list.pop_front();
    return first;
  }
  const T& Peek() const {
    RequireElements();
    return list.front();
  }

  /// Removes the first element equal to `value`; true if one was removed.
  bool Remove(const T& value) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == value) {
        list.erase(it);
        return true;
      }
    }
    return false;
  }

  template <typename Predicate>
  void RemoveAllMatching(Predicate predicate) {
    list.remove_if(predicate);
  }

  bool Contains(const T& value) const {
    for (const T& element : list)
      if (element == value) return true;
    return false;
  }
  void Clear() { list.clear(); }
  std::size_t Count() const { return list.size(); }

  const std::list<T>& List() const { return list; }
  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }

 private:
  void RequireElements() const {
    if (list.empty()) throw InvalidOperationException("Queue empty.");
  }

  std::list<T> list;
};

}  // namespace Tarvello
