#pragma once

#include <cstdint>
#include <vector>

#include "base/Delegate.h"
#include "base/Lifetime.h"

namespace Base {

/// Names one subscription, for removing exactly that one.
struct Connection {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// A synchronous multicast event. Handlers run in subscription order; each is bound to the
/// lifetime of its owner and is skipped once that ends. Raising is re-entrant and allocates
/// nothing: a handler added during a raise waits for the next one, a handler removed during a
/// raise is not called again, and a handler may destroy the signal itself (the raise then stops
/// without touching it). An exception from a handler ends the raise and reaches the raiser.
///
/// The handlers of ended owners are dropped at the next raise, and also before the handlers'
/// storage would grow, so a signal that is rarely raised (a service's start or end) while
/// short-lived owners come and go holds no more of them than it has held alive at once.
template <typename... Args>
class Signal {
 public:
  using Handler = Delegate<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (RaiseFrame* frame = raising; frame; frame = frame->outer) frame->signalGone = true;
  }

  Connection Connect(Handler handler, const Lifetime& owner) {
    return Connect(std::move(handler), owner.GetToken());
  }

  Connection Connect(Handler handler, LifetimeToken owner) {
    if (!handler) return {};
    if (!raising && slots.size() == slots.capacity()) Compact();
    slots.push_back(Slot{std::move(handler), std::move(owner), nextId, false});
    return Connection{nextId++};
  }

  template <typename T>
  Connection Connect(T* object, void (T::*method)(Args...), const Lifetime& owner) {
    return Connect(Handler(object, method), owner);
  }

  /// A free function outlives every owner.
  Connection Connect(void (*function)(Args...)) {
    return Connect(Handler(function), LifetimeToken::Forever());
  }

  /// Removes the most recently added subscription equal to `handler`; false if there is none.
  bool Disconnect(const Handler& handler) {
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
      if (!slot->removed && slot->handler == handler) {
        Remove(*slot);
        return true;
      }
    }
    return false;
  }

  template <typename T>
  bool Disconnect(T* object, void (T::*method)(Args...)) {
    return Disconnect(Handler(object, method));
  }

  bool Disconnect(Connection connection) {
    for (Slot& slot : slots) {
      if (!slot.removed && slot.id == connection.id) {
        Remove(slot);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (Slot& slot : slots) Remove(slot);
  }

  /// The number of subscriptions whose owners are still alive.
  std::size_t Count() const {
    std::size_t count = 0;
    for (const Slot& slot : slots) count += !slot.removed && slot.owner.Alive();
    return count;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) {
    RaiseFrame frame{raising};
    raising = &frame;
    RaiseGuard guard{this, &frame};
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count && i < slots.size(); ++i) {
      Slot& slot = slots[i];
      if (slot.removed) continue;
      if (!slot.owner.Alive()) {
        Remove(slot);
        continue;
      }
      Handler handler = slot.handler;  // the slot may move while the handler runs
      handler(args...);
      if (frame.signalGone) return;
    }
  }

  void operator()(Args... args) { Raise(args...); }

 private:
  struct Slot {
    Handler handler;
    LifetimeToken owner;
    std::uint64_t id;
    bool removed;
  };

  struct RaiseFrame {
    RaiseFrame* outer;
    bool signalGone = false;
  };

  struct RaiseGuard {
    Signal* signal;
    RaiseFrame* frame;
    ~RaiseGuard() {
      if (frame->signalGone) return;
      signal->raising = frame->outer;
      if (!signal->raising) signal->Compact();
    }
  };

  void Remove(Slot& slot) {
    slot.removed = true;
    slot.handler = Handler();
    if (!raising) Compact();
  }

  void Compact() {
    std::erase_if(slots, [](const Slot& slot) { return slot.removed || !slot.owner.Alive(); });
  }

  std::vector<Slot> slots;
  RaiseFrame* raising = nullptr;
  std::uint64_t nextId = 1;
};

}  // namespace Base
