#pragma once

#include <cstddef>
#include <memory>

namespace Base {

/// Something that `Handle`s may point at. Once it is invalidated (destroyed, or marked so by its
/// owner before it is freed) every handle to it reads as null.
class Trackable {
 public:
  Trackable() : control(std::make_shared<Trackable*>(this)) {}
  // A copy is a new object with an identity of its own.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { Invalidate(); }

  bool Invalidated() const { return *control == nullptr; }

 protected:
  /// From now on every handle to this object reads as null.
  void Invalidate() { *control = nullptr; }

 private:
  template <typename T>
  friend class Handle;
  std::shared_ptr<Trackable*> control;
};

/// A non-owning reference to a `Trackable` that reads as null once its object is gone.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object(object) {
    if (object) control = static_cast<const Trackable*>(object)->control;
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : control(other.control), object(other.object) {}

  T* Get() const { return control && *control ? object : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    control.reset();
    object = nullptr;
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  template <typename U>
  friend class Handle;
  template <typename U, typename V>
  friend Handle<U> HandleCast(const Handle<V>& handle);

  std::shared_ptr<Trackable*> control;
  T* object = nullptr;
};

/// A handle of a derived type, or null when the object is not of that type or is gone.
template <typename U, typename V>
Handle<U> HandleCast(const Handle<V>& handle) {
  Handle<U> result;
  if (U* cast = dynamic_cast<U*>(handle.Get())) {
    result.control = handle.control;
    result.object = cast;
  }
  return result;
}

}  // namespace Base
