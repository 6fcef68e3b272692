#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"
#include "engine/platform/TextFile.h"

struct zip;

namespace Engine {

/// A bundle of game data: a zip archive of files, opened from a path or from bytes in memory.
/// Its name is the archive's comment when it has one, else the file's name without extension
/// (the name given for bytes). A damaged or truncated archive, or an entry that fails its check
/// sum, is a failure naming the bundle and the entry, never a crash. Main thread only.
///
/// A bundle opened from a path holds only the archive's directory: its entries are read from the
/// file when asked for. The file stays open, so a newer copy put in its place (files are replaced
/// by renaming) or its removal leaves the opened bundle as it was.
class Bundle {
 public:
  /// An entry may not unpack to more than this, so a hostile archive cannot exhaust memory.
  static constexpr std::size_t kLargestEntry = std::size_t{256} << 20;

  static Result<std::unique_ptr<Bundle>> OpenFile(const std::filesystem::path& path);
  static Result<std::unique_ptr<Bundle>> OpenBytes(Bytes bytes, std::string name);
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  const std::string& Name() const { return name; }
  /// Tells apart every bundle opened in this run, also two of the same name one after the other.
  std::uint64_t Serial() const { return serial; }
  /// The archive's bytes held in memory: none for a bundle opened from a path.
  std::size_t HeldBytes() const { return bytes.capacity(); }
  /// The files in the bundle (folders left out), in the archive's order.
  const std::vector<std::string>& Entries() const { return entries; }
  bool Contains(std::string_view entry) const;
  Result<Bytes> Read(std::string_view entry) const;
  /// The entry as UTF-8, its encoding picked by a byte-order mark as for text files.
  Result<std::string> ReadText(std::string_view entry) const;

 private:
  Bundle(zip* archive, std::string shown, Bytes bytes);
  static Result<std::unique_ptr<Bundle>> Open(Bytes bytes, std::string shown,
                                              std::string fallbackName);
  static Result<std::unique_ptr<Bundle>> Adopt(zip* archive, std::string shown, Bytes bytes,
                                               std::string fallbackName);

  zip* archive;
  std::string shown;  // the path, or the name given, for messages
  Bytes bytes;        // the archive itself when opened from memory
  std::string name;
  std::vector<std::string> entries;
  std::uint64_t serial;
};

}  // namespace Engine
