#pragma once

#include <iterator>

namespace Tarvello::Worker {

/// Simplifies a queue of work items before the next one starts. First every pair of adjacent
/// items whose second `WouldCancel` the first is dropped, starting over from the head after each
/// drop; then every item followed by another and then by one that `IsTheSameAs` it gives way to
/// that later equivalent (the first two are dropped), again starting over after each drop.
/// `dropped` is told of every item removed, in queue order. `Queue` holds pointers to items.
template <typename Queue, typename Dropped>
void SimplifyQueue(Queue& tasks, Dropped&& dropped) {
  for (auto item = tasks.begin(); item != tasks.end();) {
    auto successor = std::next(item);
    if (successor != tasks.end() && (*successor)->WouldCancel(**item)) {
      auto first = *item;
      auto second = *successor;
      tasks.erase(item, std::next(successor));
      dropped(first);
      dropped(second);
      item = tasks.begin();
    } else {
      ++item;
    }
  }
  for (auto item = tasks.begin(); item != tasks.end();) {
    auto between = std::next(item);
    auto later = between == tasks.end() ? tasks.end() : std::next(between);
    if (later != tasks.end() && (*later)->IsTheSameAs(**item)) {
      auto first = *item;
      auto second = *between;
      tasks.erase(item, later);
      dropped(first);
      dropped(second);
      item = tasks.begin();
    } else {
      ++item;
    }
  }
}

}  // namespace Tarvello::Worker
