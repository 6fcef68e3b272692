#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace Base {

/// A sequence whose length is fixed when it is made, as stored data's arrays are: it can be
/// replaced by another array but never grows or shrinks. Indexing is checked, because indexes
/// often come from data.
template <typename T>
class Array {
 public:
  Array() = default;
  explicit Array(std::size_t length) : items(length) {}
  Array(std::initializer_list<T> items) : items(items) {}
  explicit Array(std::vector<T> items) : items(std::move(items)) {}

  std::size_t Length() const { return items.size(); }
  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }

  T& operator[](std::size_t index) { return At(index); }
  const T& operator[](std::size_t index) const { return At(index); }
  T& At(std::size_t index) {
    if (index >= items.size()) throw std::out_of_range("Array: index out of range");
    return items[index];
  }
  const T& At(std::size_t index) const {
    if (index >= items.size()) throw std::out_of_range("Array: index out of range");
    return items[index];
  }

  T* data() { return items.data(); }
  const T* data() const { return items.data(); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  friend bool operator==(const Array&, const Array&) = default;

 private:
  std::vector<T> items;
};

}  // namespace Base
