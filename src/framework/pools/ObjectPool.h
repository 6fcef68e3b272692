#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Tarvello {

/// What every pool offers: elements made once and handed out again after they are released.
template <typename E>
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  virtual std::int32_t Count() const = 0;
  virtual std::int32_t Active() const = 0;
  virtual std::int32_t Inactive() const = 0;
  virtual std::int32_t MaximumInactiveElements() const = 0;
  virtual void SetMaximumInactiveElements(std::int32_t value) = 0;
  virtual E Get() = 0;
  virtual void Release(const E& element) = 0;
  virtual void Clear() = 0;
  virtual void Populate(std::int32_t size) = 0;
};

/// The bookkeeping of a pool of elements of type `E` (a shared pointer, or a handle that reads as
/// null once its scene object is destroyed). Released elements wait on a stack, last released on
/// top, up to `MaximumInactiveElements` (0: no limit); an element that no longer exists is
/// dropped instead of handed out again. Releasing an element that is not in use does nothing.
/// Main thread only.
template <typename E>
class BaseObjectPool : public IObjectPool<E> {
 public:
  std::int32_t Count() const override { return count; }
  std::int32_t Active() const override { return count - Inactive(); }
  std::int32_t Inactive() const override { return static_cast<std::int32_t>(stack.size()); }
  std::int32_t MaximumInactiveElements() const override { return maximumInactiveElements; }
  void SetMaximumInactiveElements(std::int32_t value) override { maximumInactiveElements = value; }

  E Get() override {
    E element{};
    while (!stack.empty()) {
      element = std::move(stack.back());
      stack.pop_back();
      if (Exists(element)) break;
      --count;  // destroyed by someone else while it waited
      element = E{};
    }
    if (!Exists(element)) {
      element = CreateElement();
      ++count;
    }
    objectsInUse.push_back(element);
    OnObjectTaken(element);
    return element;
  }

  void Release(const E& element) override {
    auto inUse = std::find(objectsInUse.begin(), objectsInUse.end(), element);
    if (inUse == objectsInUse.end()) return;
    objectsInUse.erase(inUse);
    const bool full = maximumInactiveElements > 0 && Inactive() >= maximumInactiveElements;
    if (full || !Exists(element)) {
      OnObjectReturned(element);
      DestroyElement(element);
      --count;
      return;
    }
    stack.push_back(element);
    OnObjectReturned(element);
  }

  void Clear() override {
    while (!stack.empty()) {
      E element = std::move(stack.back());
      stack.pop_back();
      DestroyElement(element);
      --count;
    }
  }

  void Populate(std::int32_t size) override {
    while (count < size) {
      stack.push_back(CreateElement());
      ++count;
    }
  }

 protected:
  virtual E CreateElement() = 0;
  virtual void DestroyElement(const E& element) = 0;
  virtual void OnObjectTaken(const E&) {}
  virtual void OnObjectReturned(const E&) {}

 private:
  static bool Exists(const E& element) { return static_cast<bool>(element); }

  std::vector<E> stack;
  std::vector<E> objectsInUse;
  std::int32_t count = 0;
  std::int32_t maximumInactiveElements = 0;
};

/// A pool of plain objects made, disposed of and reset by optional delegates. Without a creator
/// an element of a shared pointer type is made with its parameterless constructor.
template <typename E>
class ObjectPool : public BaseObjectPool<E> {
 public:
  using Creator = std::function<E()>;
  using Destructor = std::function<void(const E&)>;
  using Resetter = std::function<void(const E&)>;

  ObjectPool() = default;
  ObjectPool(Creator creator, Destructor destructor, Resetter resetter = {})
      : elementCreator(std::move(creator)),
        elementDestructor(std::move(destructor)),
        elementResetter(std::move(resetter)) {}
  ObjectPool(Creator creator, Destructor destructor, std::int32_t initialSize)
      : ObjectPool(std::move(creator), std::move(destructor)) {
    this->Populate(initialSize);
  }
  ObjectPool(Creator creator, Destructor destructor, Resetter resetter, std::int32_t initialSize)
      : ObjectPool(std::move(creator), std::move(destructor), std::move(resetter)) {
    this->Populate(initialSize);
  }

 protected:
  E CreateElement() override {
    if (elementCreator) return elementCreator();
    if constexpr (requires { typename E::element_type; })
      return std::make_shared<typename E::element_type>();
    else
      return E{};
  }
  void DestroyElement(const E& element) override {
    if (elementDestructor) elementDestructor(element);
  }
  void OnObjectReturned(const E& element) override {
    if (elementResetter) elementResetter(element);
  }

 private:
  Creator elementCreator;
  Destructor elementDestructor;
  Resetter elementResetter;
};

}  // namespace Tarvello
