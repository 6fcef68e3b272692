#pragma once

#include <memory>

namespace Base {

/// The life of an owner, as seen by whatever runs later on its behalf. A handler, delayed call,
/// routine, tween or reply is bound to a `Lifetime` and is dropped once that lifetime ends, so
/// nothing calls into an owner that is gone. Declare it as the owner's last member, so it ends
/// first and stops every callback before the other members are destroyed.
///
/// Main thread only: a worker hands its result to the main thread, where the token is checked.
class Lifetime {
 public:
  class Token;

  Lifetime();
  ~Lifetime();
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  /// Drops everything bound so far; later bindings belong to a fresh life.
  void Restart();
  /// A weak view that reports whether this life is still running.
  Token GetToken() const;

 private:
  struct State {};
  std::shared_ptr<State> state;
};

/// A cheap, copyable observer of one `Lifetime`; copying it allocates nothing.
class Lifetime::Token {
 public:
  /// A token that never ends: for callables that capture nothing they could outlive.
  static Token Forever();
  Token() = default;

  bool Alive() const { return forever || !state.expired(); }
  /// Whether this token watches the current life of `owner`.
  bool BelongsTo(const Lifetime& owner) const {
    return !forever && !state.owner_before(owner.state) && !owner.state.owner_before(state);
  }

 private:
  friend class Lifetime;
  explicit Token(std::weak_ptr<State> state) : state(std::move(state)) {}
  std::weak_ptr<State> state;
  bool forever = false;
};

using LifetimeToken = Lifetime::Token;

}  // namespace Base
