#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Simmerak::Addons {

/// Reuses objects that can be made without arguments: `Get` hands out the element released
/// last, or a new one. Releasing an element that is already free is logged and ignored, so no
/// element is ever handed to two users.
template <typename T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : actionOnGet(std::move(actionOnGet)), actionOnRelease(std::move(actionOnRelease)) {}

  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (!stack.empty()) {
      element = std::move(stack.back());
      stack.pop_back();
    } else {
      element = std::make_shared<T>();
      ++countAll;
    }
    if (actionOnGet) actionOnGet(*element);
    return element;
  }
  void Release(std::shared_ptr<T> element) {
    if (!element) return;
    for (const auto& free : stack) {
      if (free == element) {
        ReportDoubleRelease();
        return;
      }
    }
    if (actionOnRelease) actionOnRelease(*element);
    stack.push_back(std::move(element));
  }

  int CountAll() const { return countAll; }
  int CountActive() const { return countAll - CountInactive(); }
  int CountInactive() const { return static_cast<int>(stack.size()); }

 private:
  static void ReportDoubleRelease();

  std::vector<std::shared_ptr<T>> stack;
  Action actionOnGet;
  Action actionOnRelease;
  int countAll = 0;
};

/// Logs the pool's misuse error; one place for every element type.
void ReportPoolDoubleRelease();

template <typename T>
void ObjectPool<T>::ReportDoubleRelease() {
  ReportPoolDoubleRelease();
}

/// One process-wide pool of emptied lists per element type.
template <typename T>
class ListPool {
 public:
  static std::shared_ptr<std::vector<T>> Get() { return Pool().Get(); }
  static void Release(std::shared_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }
  static int CountActive() { return Pool().CountActive(); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

}  // namespace Simmerak::Addons
