#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace Engine {
class Preferences;
class Resources;
}  // namespace Engine

namespace Tarvello {

/// Where the configuration tools find the shipped document and keep the stored patch: build
/// resources, the build's plain shipped files, files in the persistent data folder, and string
/// preferences.
class IConfigStorage {
 public:
  virtual ~IConfigStorage() = default;
  /// A build resource by path without extension, as bytes; none when missing.
  virtual std::optional<std::string> ReadResource(std::string_view path) = 0;
  /// A file the build ships as a plain file, by relative path; none when missing.
  virtual std::optional<std::string> ReadShippedFile(std::string_view relativePath) = 0;
  virtual bool FileExists(std::string_view name) const = 0;
  virtual std::optional<std::string> ReadFile(std::string_view name) = 0;
  /// Replaces the file as a whole or not at all.
  virtual ::Engine::Status WriteFile(std::string_view name, std::string_view text) = 0;
  virtual void DeleteFile(std::string_view name) = 0;
  /// A missing key reads as the empty string.
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  /// Makes the preference changes durable.
  virtual ::Engine::Status Flush() = 0;
};

/// The storage of the running game: the engine's resources, the persistent data folder
/// (written by atomic rename) and the preference store.
class EngineConfigStorage : public IConfigStorage {
 public:
  /// Any of the three may be absent: its reads find nothing and its writes fail.
  EngineConfigStorage(const ::Engine::Resources* resources, std::filesystem::path persistentFolder,
                      ::Engine::Preferences* preferences,
                      std::filesystem::path shippedFilesFolder = {});

  std::optional<std::string> ReadResource(std::string_view path) override;
  std::optional<std::string> ReadShippedFile(std::string_view relativePath) override;
  bool FileExists(std::string_view name) const override;
  std::optional<std::string> ReadFile(std::string_view name) override;
  ::Engine::Status WriteFile(std::string_view name, std::string_view text) override;
  void DeleteFile(std::string_view name) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  ::Engine::Status Flush() override;

 private:
  std::optional<std::filesystem::path> PathOf(const std::filesystem::path& folder,
                                              std::string_view name) const;

  const ::Engine::Resources* resources;
  std::filesystem::path persistentFolder;
  ::Engine::Preferences* preferences;
  std::filesystem::path shippedFilesFolder;
};

}  // namespace Tarvello
