#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Base {

/// Hashes text keys so that a map keyed by `std::string` can be searched with a `string_view`
/// or a literal without building a string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <typename K>
struct OrderedMapHash {
  using Hash = std::hash<K>;
  using Equal = std::equal_to<K>;
};

template <>
struct OrderedMapHash<std::string> {
  using Hash = TextHash;
  using Equal = std::equal_to<>;
};

/// A map that enumerates its entries in insertion order. Lookup is one hash access; removing an
/// entry keeps the order of the others, and an entry can be put back at a chosen position, so a
/// container that replaces one entry by another of a different shape can keep its place. Entries
/// never move in memory, so references to them stay valid until their entry is removed.
template <typename K, typename V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) Insert(entry.first, entry.second);
  }
  OrderedMap(const OrderedMap& other) { CopyFrom(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  // Moving a std::list keeps its nodes, so the index stays valid.
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }

  std::size_t Size() const { return entries.size(); }
  bool Empty() const { return entries.empty(); }
  // The standard spellings, for generic code and range algorithms.
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }

  template <typename Key>
  iterator Find(const Key& key) {
    auto found = index.find(key);
    return found == index.end() ? entries.end() : found->second;
  }
  template <typename Key>
  const_iterator Find(const Key& key) const {
    auto found = index.find(key);
    return found == index.end() ? entries.end() : const_iterator(found->second);
  }
  template <typename Key>
  bool Contains(const Key& key) const {
    return index.find(key) != index.end();
  }

  /// The value of `key`, or null.
  template <typename Key>
  V* TryGet(const Key& key) {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second->second;
  }
  template <typename Key>
  const V* TryGet(const Key& key) const {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second->second;
  }

  /// The value of `key`; a missing key is an error.
  template <typename Key>
  V& At(const Key& key) {
    if (V* value = TryGet(key)) return *value;
    throw std::out_of_range("OrderedMap: no such key");
  }
  template <typename Key>
  const V& At(const Key& key) const {
    if (const V* value = TryGet(key)) return *value;
    throw std::out_of_range("OrderedMap: no such key");
  }

  /// The value of `key`, appended default-constructed when missing.
  V& operator[](const K& key) { return Emplace(end(), key).first->second; }

  /// Appends `key` unless present; the second result says whether it was added. A present
  /// entry keeps its value and place.
  std::pair<iterator, bool> Insert(const K& key, V value) {
    return Emplace(end(), key, std::move(value));
  }

  /// Sets the value of `key`: a present entry keeps its place, a new one is appended.
  iterator Set(const K& key, V value) {
    auto [entry, added] = Emplace(end(), key, std::move(value));
    if (!added) entry->second = std::move(value);
    return entry;
  }

  /// Puts `key` just before `position` unless present; a present entry stays where it is.
  std::pair<iterator, bool> InsertBefore(const_iterator position, const K& key, V value) {
    return Emplace(position, key, std::move(value));
  }

  /// Puts `key` at place `position` (0 is first; `Size()` appends) unless present.
  std::pair<iterator, bool> InsertAt(std::size_t position, const K& key, V value) {
    if (position > entries.size()) throw std::out_of_range("OrderedMap: position past the end");
    return Emplace(std::next(entries.cbegin(), static_cast<std::ptrdiff_t>(position)), key,
                   std::move(value));
  }

  /// The place of `key` in enumeration order, or `Size()` when absent. Linear in the place.
  template <typename Key>
  std::size_t IndexOf(const Key& key) const {
    auto found = Find(key);
    return static_cast<std::size_t>(std::distance(entries.begin(), found));
  }

  /// Removes `key`; false when it is absent.
  template <typename Key>
  bool Remove(const Key& key) {
    auto found = index.find(key);
    if (found == index.end()) return false;
    auto entry = found->second;
    index.erase(found);
    entries.erase(entry);
    return true;
  }

  /// Removes the entry at `position` and gives the one after it.
  iterator Erase(const_iterator position) {
    index.erase(position->first);
    return entries.erase(position);
  }

  void Clear() {
    index.clear();
    entries.clear();
  }

  /// Equal when both hold the same entries in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    return a.entries == b.entries;
  }

 private:
  using Hash = typename OrderedMapHash<K>::Hash;
  using Equal = typename OrderedMapHash<K>::Equal;

  template <typename... Value>
  std::pair<iterator, bool> Emplace(const_iterator position, const K& key, Value&&... value) {
    if (auto found = index.find(key); found != index.end()) return {found->second, false};
    iterator entry = entries.emplace(position, std::piecewise_construct, std::forward_as_tuple(key),
                                     std::forward_as_tuple(std::forward<Value>(value)...));
    try {
      index.emplace(key, entry);
    } catch (...) {
      entries.erase(entry);
      throw;
    }
    return {entry, true};
  }

  void CopyFrom(const OrderedMap& other) {
    for (const value_type& entry : other.entries) Insert(entry.first, entry.second);
  }

  std::list<value_type> entries;
  std::unordered_map<K, iterator, Hash, Equal> index;
};

}  // namespace Base
