#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

/// Runs calls on behalf of one element, in real (unscaled) time, for as long as the element
/// lives: what it schedules ends with its object. A call runs first at the next frame's pass,
/// then each `interval` seconds after, while the object is active; `Cancel` ends one early.
class Scheduler : public Component {
 public:
  using Id = int;

  Scheduler() = default;
  /// A copy schedules nothing: calls belong to the element that made them.
  Scheduler(const Scheduler& other) : Component(other) {}

  /// The object's scheduler, added on first use.
  static Scheduler& Of(GameObject& object);

  Id Every(float intervalSeconds, std::function<void()> call);
  void Cancel(Id id);
  int Pending() const { return static_cast<int>(entries.size()); }

 protected:
  void Update() override;

 private:
  struct Entry {
    Id id = 0;
    float interval = 0;
    double due = 0;
    bool started = false;
    std::function<void()> call;
  };
  std::vector<Entry> entries;
  Id nextId = 1;
};

}  // namespace Engine
