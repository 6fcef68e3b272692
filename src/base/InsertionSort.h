#pragma once

#include <iterator>
#include <utility>

namespace Base {

/// Sorts stably in place without allocating, unlike `std::stable_sort`: for the short lists
/// sorted every frame, where a few dozen elements at most are mostly in order already.
template <typename Iterator, typename Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator next = std::next(first); next != last; ++next) {
    auto value = std::move(*next);
    Iterator hole = next;
    for (Iterator before = std::prev(hole); less(value, *before); --before) {
      *hole = std::move(*before);
      hole = before;
      if (before == first) break;
    }
    *hole = std::move(value);
  }
}

}  // namespace Base
