#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"

namespace Tarvello::Data {

/// Stored keys to stored texts, in insertion order.
using StringMap = Base::OrderedMap<std::string, std::string>;

/// Marks formatter types.
class IFormatter {
 public:
  virtual ~IFormatter() = default;
};

/// The provider's side of a formatter: the in-memory copy of what the provider stores, and the
/// keys it must delete at its next full save.
class IDictionaryProviderFormatter : public IFormatter {
 public:
  virtual std::vector<std::string>& KeysToRemove() = 0;
  /// Replaces the cache; keys that it loses are queued for removal.
  virtual void SetAllData(StringMap data) = 0;
  virtual void SetSelectedData(const StringMap& data) = 0;
  virtual void SetData(const std::string& key, const std::string& value) = 0;
  virtual const StringMap& GetAllData() const = 0;
  virtual std::optional<std::string> GetData(const std::string& key) const = 0;
  /// Forgets everything, queued removals included: the provider has just deleted it all.
  virtual void Clear() = 0;
};

/// A container's side of a formatter with one stored entry per property.
class IDictionaryContainerFormatter {
 public:
  virtual ~IDictionaryContainerFormatter() = default;
  virtual void PushAllData(StringMap data) = 0;
  virtual void PushSelectedData(const StringMap& data) = 0;
  virtual void PushData(const std::string& key, const std::string& value) = 0;
  virtual const StringMap& PullAllData() const = 0;
  virtual std::optional<std::string> PullData(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

/// A container's side of a formatter that stores each tag group's text in numbered chunks.
class IStringContainerFormatter {
 public:
  virtual ~IStringContainerFormatter() = default;
  /// Tag to serialized text; an empty text stores nothing.
  virtual void PushData(const std::map<std::string, std::string>& dataGroups,
                        const std::string& dataIdentifier) = 0;
  /// Tag to the text joined from its chunks.
  virtual std::map<std::string, std::string> PullData() const = 0;
};

/// The provider-side formatter: the cache of stored keys and texts.
class DictionaryProviderFormatter : public IDictionaryProviderFormatter {
 public:
  static void Describe(Base::TypeBuilder<DictionaryProviderFormatter> type);

  std::vector<std::string>& KeysToRemove() override { return keysToRemove; }
  void SetAllData(StringMap data) override;
  void SetSelectedData(const StringMap& data) override;
  void SetData(const std::string& key, const std::string& value) override;
  const StringMap& GetAllData() const override { return cache; }
  std::optional<std::string> GetData(const std::string& key) const override;
  void Clear() override;

 protected:
  StringMap cache;
  std::vector<std::string> keysToRemove;
};

/// Keeps one stored entry per property.
class DictionaryContainerFormatter : public DictionaryProviderFormatter,
                                     public IDictionaryContainerFormatter {
 public:
  static void Describe(Base::TypeBuilder<DictionaryContainerFormatter> type);

  void PushAllData(StringMap data) override { SetAllData(std::move(data)); }
  void PushSelectedData(const StringMap& data) override { SetSelectedData(data); }
  void PushData(const std::string& key, const std::string& value) override { SetData(key, value); }
  const StringMap& PullAllData() const override { return cache; }
  std::optional<std::string> PullData(const std::string& key) const override {
    return GetData(key);
  }
  void DeleteKey(const std::string& key) override;
};

/// Spreads each tag group's text over keys "chunk_{id}_{n}" (or "chunk_{id}_{n}__{tag}") of at
/// most `MaxStringLength` UTF-16 units each, and joins them back in index order.
class StringContainerToDictionaryProviderFormatter : public DictionaryProviderFormatter,
                                                     public IStringContainerFormatter {
 public:
  static constexpr std::size_t MaxStringLength = 262139;
  static constexpr const char* DataKeyTagSeparator = "__";

  static void Describe(Base::TypeBuilder<StringContainerToDictionaryProviderFormatter> type);

  void PushData(const std::map<std::string, std::string>& dataGroups,
                const std::string& dataIdentifier) override;
  std::map<std::string, std::string> PullData() const override;

  /// Pieces of at most `length` UTF-16 units; an empty text gives none.
  static std::vector<std::string> ChunksUpto(const std::string& text, std::size_t length);
  static std::string ExtractTagFromKey(const std::string& key);
  static std::string ChunkKey(const std::string& dataIdentifier, std::size_t index,
                              const std::string& tag);
};

}  // namespace Tarvello::Data
