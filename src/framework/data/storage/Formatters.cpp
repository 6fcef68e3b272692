/*
 * Keeps the provider's cache of stored keys and texts, with a queue of keys to delete that fills
 * when entries drop out of the cache. Containers use it in two ways: one entry per property, or
 * one long text per tag, cut into numbered chunks on push and joined in index order on pull. These
 * classes touch only memory; a provider moves the entries to and from its store.
 */
#include "framework/data/storage/Formatters.h"

#include <algorithm>
#include <charconv>

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::Data {

void DictionaryProviderFormatter::Describe(Base::TypeBuilder<DictionaryProviderFormatter> type) {
  type.Named("Tarvello.Data.DictionaryProviderFormatter")
      .Implements<IDictionaryProviderFormatter>();
}

void DictionaryProviderFormatter::SetAllData(StringMap data) {
  // Runs before the cache is replaced, as the comparison needs the old keys. The search keeps a
  // key from being queued twice.
  for (const auto& [key, value] : cache)
    if (!data.Contains(key) &&
        std::find(keysToRemove.begin(), keysToRemove.end(), key) == keysToRemove.end())
      keysToRemove.push_back(key);
  cache = std::move(data);
}

void DictionaryProviderFormatter::SetSelectedData(const StringMap& data) {
  for (const auto& [key, value] : data) SetData(key, value);
}

void DictionaryProviderFormatter::SetData(const std::string& key, const std::string& value) {
  cache.Set(key, value);
  // A key set again before the next full save must leave the queue, or that save would delete the
  // value it just wrote.
  std::erase(keysToRemove, key);
}

std::optional<std::string> DictionaryProviderFormatter::GetData(const std::string& key) const {
  const std::string* value = cache.TryGet(key);
  if (!value) return std::nullopt;
  return *value;
}

void DictionaryProviderFormatter::Clear() {
  cache.Clear();
  keysToRemove.clear();
}

void DictionaryContainerFormatter::Describe(Base::TypeBuilder<DictionaryContainerFormatter> type) {
  type.Named("Tarvello.Data.DictionaryContainerFormatter")
      .Inherits<DictionaryProviderFormatter>()
      .Implements<IDictionaryContainerFormatter>();
}

void DictionaryContainerFormatter::DeleteKey(const std::string& key) {
  if (!cache.Remove(key)) return;
  if (std::find(keysToRemove.begin(), keysToRemove.end(), key) == keysToRemove.end())
    keysToRemove.push_back(key);
}

void StringContainerToDictionaryProviderFormatter::Describe(
    Base::TypeBuilder<StringContainerToDictionaryProviderFormatter> type) {
  type.Named("Tarvello.Data.StringContainerToDictionaryProviderFormatter")
      .Inherits<DictionaryProviderFormatter>()
      .Implements<IStringContainerFormatter>();
}

namespace {

/// Bytes and UTF-16 units of the UTF-8 sequence that starts with `lead`.
std::pair<std::size_t, std::size_t> SequenceSize(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xE2 starts three bytes and one unit, 0xF0
  // four bytes and a surrogate pair. A continuation or invalid byte counts as one of each, so the
  // caller still moves forward.
  if (lead < 0x80) return {1, 1};
  if ((lead & 0xE0) == 0xC0) return {2, 1};
  if ((lead & 0xF0) == 0xE0) return {3, 1};
  if ((lead & 0xF8) == 0xF0) return {4, 2};
  return {1, 1};
}

}  // namespace

std::vector<std::string> StringContainerToDictionaryProviderFormatter::ChunksUpto(
    const std::string& text, std::size_t length) {
  std::vector<std::string> pieces;
  // A text of no more bytes than the limit has no more UTF-16 units either.
  if (text.size() <= length) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  std::size_t start = 0;
  std::size_t units = 0;
  std::size_t position = 0;
  // With a limit of 3, take "ab", a four-byte character and "c": after "ab" the count is 2, and 2
  // + 2 passes 3, so "ab" is cut off; the rest counts 2 + 1 and forms the second piece. The limit
  // must be at least 2, or a two-unit character fits no piece.
  while (position < text.size()) {
    auto [bytes, width] = SequenceSize(static_cast<unsigned char>(text[position]));
    bytes = std::min(bytes, text.size() - position);
    // A character of two units that would straddle the boundary starts the next piece, so each
    // piece stays valid text; joining the pieces gives the same text either way.
    if (units + width > length) {
      pieces.push_back(text.substr(start, position - start));
      start = position;
      units = 0;
    }
    units += width;
    position += bytes;
  }
  if (position > start) pieces.push_back(text.substr(start));
  return pieces;
}

// Gives "chunk_save_0" without a tag and "chunk_save_0__eu" with the tag "eu". PullData takes the
// key apart again, so neither the identifier nor the tag may bring in another "__".
std::string StringContainerToDictionaryProviderFormatter::ChunkKey(
    const std::string& dataIdentifier, std::size_t index, const std::string& tag) {
  std::string key = "chunk_" + dataIdentifier + "_" + std::to_string(index);
  if (!tag.empty()) key += DataKeyTagSeparator + tag;
  return key;
}

std::string StringContainerToDictionaryProviderFormatter::ExtractTagFromKey(
    const std::string& key) {
  std::size_t separator = key.rfind(DataKeyTagSeparator);
  if (separator == std::string::npos) return "";
  return key.substr(separator + 2);
}

void StringContainerToDictionaryProviderFormatter::PushData(
    const std::map<std::string, std::string>& dataGroups, const std::string& dataIdentifier) {
  StringMap chunks;
  for (const auto& [tag, text] : dataGroups) {
    std::vector<std::string> pieces = ChunksUpto(text, MaxStringLength);
    for (std::size_t index = 0; index < pieces.size(); ++index)
      chunks.Set(ChunkKey(dataIdentifier, index, tag), std::move(pieces[index]));
  }
  // The groups go in together, because SetAllData drops whatever its argument lacks: one call per
  // group would discard the others. It also queues surplus chunks, such as index 2 when a text
  // shrinks from three pieces to two.
  SetAllData(std::move(chunks));
}

namespace {

/// The chunk index in "chunk_{id}_{n}" or "chunk_{id}_{n}__{tag}": the digits after the last '_'
/// before the tag.
std::size_t ChunkIndex(const std::string& key) {
  std::string_view rest = key;
  // The search skips the six characters of "chunk_". For "chunk_save_12__eu" the tag is cut off,
  // the last '_' stands before "12", and the result is 12.
  std::size_t separator = rest.find("__", 6);
  if (separator != std::string_view::npos) rest = rest.substr(0, separator);
  std::size_t underscore = rest.rfind('_');
  std::size_t index = 0;
  if (underscore == std::string_view::npos) return index;
  std::string_view digits = rest.substr(underscore + 1);
  std::from_chars(digits.data(), digits.data() + digits.size(), index);
  return index;
}

}  // namespace

std::map<std::string, std::string> StringContainerToDictionaryProviderFormatter::PullData() const {
  std::map<std::string, std::map<std::size_t, const std::string*>> groups;
  // Numeric indexes put chunk 10 after chunk 9, where sorting by key text would put it after chunk
  // 1. The pointers stay valid because the cache does not change during the call.
  for (const auto& [key, value] : cache) groups[ExtractTagFromKey(key)][ChunkIndex(key)] = &value;
  std::map<std::string, std::string> joined;
  for (const auto& [tag, pieces] : groups) {
    std::string& text = joined[tag];
    for (const auto& [index, piece] : pieces) text += *piece;
  }
  return joined;
}

}  // namespace Tarvello::Data
