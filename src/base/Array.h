#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace Base {

/// A sequence whose lengths are fixed when it is made, as stored data's arrays are: it can be
/// replaced by another array but never grows or shrinks. `Rank` is the number of dimensions;
/// elements are stored with the last index running fastest. Indexing is checked, because
/// indexes often come from data.
template <typename T, std::size_t Rank = 1>
class Array {
  static_assert(Rank >= 1);

 public:
  Array() = default;
  explicit Array(std::size_t length) requires(Rank == 1) : lengths{length}, items(length) {}
  Array(std::initializer_list<T> items) requires(Rank == 1) : lengths{items.size()}, items(items) {}
  explicit Array(std::vector<T> items) requires(Rank == 1)
      : lengths{items.size()}, items(std::move(items)) {}
  explicit Array(const std::array<std::size_t, Rank>& lengths) : lengths(lengths) {
    std::size_t count = 1;
    for (std::size_t length : lengths) count *= length;
    items.resize(count);
  }

  /// The number of elements in all dimensions.
  std::size_t Length() const { return items.size(); }
  std::size_t Length(std::size_t dimension) const {
    if (dimension >= Rank) throw std::out_of_range("Array: no such dimension");
    return lengths[dimension];
  }
  const std::array<std::size_t, Rank>& Lengths() const { return lengths; }
  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }

  /// The element at `index` in storage order.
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

  /// The element at one index per dimension.
  template <typename... I>
  requires(sizeof...(I) == Rank) T& operator()(I... indexes) {
    return items[Flat({static_cast<std::size_t>(indexes)...})];
  }
  template <typename... I>
  requires(sizeof...(I) == Rank) const T& operator()(I... indexes) const {
    return items[Flat({static_cast<std::size_t>(indexes)...})];
  }

  T* data() { return items.data(); }
  const T* data() const { return items.data(); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  friend bool operator==(const Array&, const Array&) = default;

 private:
  std::size_t Flat(const std::array<std::size_t, Rank>& indexes) const {
    std::size_t flat = 0;
    for (std::size_t dimension = 0; dimension < Rank; ++dimension) {
      if (indexes[dimension] >= lengths[dimension])
        throw std::out_of_range("Array: index out of range");
      flat = flat * lengths[dimension] + indexes[dimension];
    }
    return flat;
  }

  std::array<std::size_t, Rank> lengths{};
  std::vector<T> items;
};

}  // namespace Base
