#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Base {

template <typename Signature>
class Delegate;

/// A callable with identity. Made of (object, method) it compares equal to any other delegate of
/// the same object and method, so a handler can be removed or a delayed call cancelled by naming
/// it again. Made of a free function it compares by the function. Made of any other callable
/// (a lambda) it is unique, and only its copies compare equal to it.
///
/// Copying never allocates, so a signal can copy a handler before calling it.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <typename T>
  Delegate(T* object, R (T::*method)(Args...)) : object(object), invoke(&CallMethod<T>) {
    StoreMethod(method);
  }

  template <typename T>
  Delegate(const T* object, R (T::*method)(Args...) const)
      : object(const_cast<T*>(object)), invoke(&CallConstMethod<T>) {
    StoreMethod(method);
  }

  Delegate(R (*function)(Args...)) : object(reinterpret_cast<void*>(function)) {
    if (function) invoke = &CallFunction;
  }

  /// A lambda that captures nothing is kept as its function; any other callable is kept whole.
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                        !std::is_pointer_v<std::decay_t<F>> &&
                                        std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  Delegate(F&& callable) {
    if constexpr (std::is_convertible_v<F, R (*)(Args...)>) {
      object = reinterpret_cast<void*>(static_cast<R (*)(Args...)>(callable));
      invoke = &CallFunction;
    } else {
      this->callable = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
      object = this->callable.get();
      invoke = &CallCallable<std::decay_t<F>>;
    }
  }

  R operator()(Args... args) const { return invoke(*this, std::forward<Args>(args)...); }

  explicit operator bool() const { return invoke != nullptr; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.invoke == b.invoke && a.object == b.object &&
           std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
  }

 private:
  using Invoker = R (*)(const Delegate&, Args&&...);
  struct Probe {
    virtual void Method();
  };
  static constexpr std::size_t methodSize = sizeof(void(Probe::*)());

  template <typename M>
  void StoreMethod(M method) {
    static_assert(sizeof(M) <= methodSize, "member function pointer does not fit");
    std::memcpy(this->method, &method, sizeof(M));
  }

  template <typename M>
  M LoadMethod() const {
    M method;
    std::memcpy(&method, this->method, sizeof(M));
    return method;
  }

  template <typename T>
  static R CallMethod(const Delegate& self, Args&&... args) {
    auto method = self.LoadMethod<R (T::*)(Args...)>();
    return (static_cast<T*>(self.object)->*method)(std::forward<Args>(args)...);
  }

  template <typename T>
  static R CallConstMethod(const Delegate& self, Args&&... args) {
    auto method = self.LoadMethod<R (T::*)(Args...) const>();
    return (static_cast<const T*>(self.object)->*method)(std::forward<Args>(args)...);
  }

  static R CallFunction(const Delegate& self, Args&&... args) {
    return reinterpret_cast<R (*)(Args...)>(self.object)(std::forward<Args>(args)...);
  }

  template <typename F>
  static R CallCallable(const Delegate& self, Args&&... args) {
    // Hold the callable while it runs: it may remove the last other copy of itself.
    std::shared_ptr<void> keep = self.callable;
    return (*static_cast<F*>(keep.get()))(std::forward<Args>(args)...);
  }

  std::shared_ptr<void> callable;
  void* object = nullptr;
  Invoker invoke = nullptr;
  unsigned char method[methodSize] = {};
};

}  // namespace Base
