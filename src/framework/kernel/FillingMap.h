#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tarvello {

/// A map from text keys that enumerates in insertion order, where an entry added after a removal
/// takes the most recently freed place: the order the property tree has always shown, which
/// stored documents and patches rely on.
template <typename V>
class FillingMap {
 public:
  V* Find(std::string_view key) {
    auto found = index.find(std::string(key));
    return found == index.end() ? nullptr : &slots[found->second]->second;
  }
  const V* Find(std::string_view key) const { return const_cast<FillingMap*>(this)->Find(key); }
  bool Contains(std::string_view key) const { return index.contains(std::string(key)); }

  /// Adds an entry under a key that is not yet present.
  void Add(std::string key, V value) {
    std::size_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = slots.size();
      slots.emplace_back();
    }
    index.emplace(key, slot);
    slots[slot].emplace(std::move(key), std::move(value));
  }

  bool Remove(std::string_view key) {
    auto found = index.find(std::string(key));
    if (found == index.end()) return false;
    slots[found->second].reset();
    freeSlots.push_back(found->second);
    index.erase(found);
    return true;
  }

  std::size_t Count() const { return index.size(); }

  /// The entries in enumeration order, as a copy that stays valid while the map changes.
  std::vector<std::pair<std::string, V>> Entries() const {
    std::vector<std::pair<std::string, V>> entries;
    entries.reserve(index.size());
    for (const auto& slot : slots)
      if (slot) entries.push_back(*slot);
    return entries;
  }

  template <typename F>
  void ForEach(F visit) const {
    for (const auto& slot : slots)
      if (slot) visit(slot->first, slot->second);
  }

 private:
  std::vector<std::optional<std::pair<std::string, V>>> slots;
  std::vector<std::size_t> freeSlots;
  std::unordered_map<std::string, std::size_t> index;
};

}  // namespace Tarvello
