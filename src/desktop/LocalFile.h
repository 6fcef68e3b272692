#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Desktop {

/// A small owner-only file of text settings in the player's data folder, replaced atomically on
/// every write. A missing or unreadable file reads as empty.
class LocalFile {
 public:
  LocalFile() = default;
  explicit LocalFile(std::filesystem::path path);

  std::string Get(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);
  bool Has(const std::string& key) const { return values.contains(key); }

 private:
  void Save() const;
  std::filesystem::path path;
  std::map<std::string, std::string> values;
};

}  // namespace Desktop
