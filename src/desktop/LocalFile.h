#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Desktop {

/// A small owner-only file of text settings in the player's data folder, replaced atomically on
/// every write. A missing file reads as empty; one that cannot be read is moved aside whole, with
/// an error naming both places, and the game goes on as with a missing one.
class LocalFile {
 public:
  LocalFile() = default;
  explicit LocalFile(std::filesystem::path path);

  std::string Get(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);
  bool Has(const std::string& key) const { return values.contains(key); }
  const std::map<std::string, std::string>& All() const { return values; }

 private:
  void Save() const;
  void SetAside(const std::string& reason);
  std::filesystem::path path;
  bool writable = true;
  std::map<std::string, std::string> values;
};

}  // namespace Desktop
