/*
 * Runs each entry's call on the pass after it is added and then at its interval, measured on the
 * unscaled clock.
 */
#include "engine/ui/Scheduler.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

Scheduler& Scheduler::Of(GameObject& object) {
  if (Scheduler* found = object.GetComponent<Scheduler>()) return *found;
  return object.AddComponent<Scheduler>();
}

Scheduler::Id Scheduler::Every(float intervalSeconds, std::function<void()> call) {
  const Id id = nextId++;
  entries.push_back(Entry{id, std::max(0.0f, intervalSeconds), 0, false, std::move(call)});
  return id;
}

void Scheduler::Cancel(Id id) {
  std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

void Scheduler::Update() {
  const double now = Manager().Time().unscaledTime;
  // A call may schedule or cancel others: run over the ids as they stand now.
  std::vector<Id> due;
  for (Entry& entry : entries)
    if (!entry.started || now >= entry.due) due.push_back(entry.id);
  for (Id id : due) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [id](const Entry& entry) { return entry.id == id; });
    if (found == entries.end()) continue;
    found->started = true;
    // Counted from now, not from the old due time, so a late frame causes no burst: due at 5.0,
    // run at 5.3, interval 1 gives 6.3.
    found->due = now + found->interval;
    // A copy, since the call may cancel its own entry or add others, and either can move or
    // destroy the stored function while it runs.
    std::function<void()> call = found->call;
    if (call) call();
    if (Destroyed()) return;
  }
}

}  // namespace Engine
