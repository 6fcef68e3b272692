/*
 * Serves configuration reads and writes from the engine's resources, two folders on disk and the
 * preference store. Every file name goes through one path check that joins it to its folder, and a
 * name refused there is treated like a missing file. The two raw pointers are borrowed: nothing
 * here deletes them, so they must stay valid for as long as this object is used.
 */
#include "framework/kernel/config/ConfigStorage.h"

#include <system_error>

#include "engine/bundles/Resources.h"
#include "engine/platform/TextFile.h"
#include "engine/storage/Preferences.h"

namespace Tarvello {

EngineConfigStorage::EngineConfigStorage(const ::Engine::Resources* resources,
                                         std::filesystem::path persistentFolder,
                                         ::Engine::Preferences* preferences,
                                         std::filesystem::path shippedFilesFolder)
    : resources(resources),
      persistentFolder(std::move(persistentFolder)),
      preferences(preferences),
      shippedFilesFolder(std::move(shippedFilesFolder)) {}

std::optional<std::filesystem::path> EngineConfigStorage::PathOf(
    const std::filesystem::path& folder, std::string_view name) const {
  // Joining a name to an empty folder would give a path relative to the working directory.
  if (folder.empty()) return std::nullopt;
  const std::filesystem::path relative(name);
  // Only names inside the folder: the names are ours, but a path must never leave it.
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return folder / relative;
}

std::optional<std::string> EngineConfigStorage::ReadResource(std::string_view path) {
  if (!resources) return std::nullopt;
  auto bytes = resources->ReadBytes(path);
  if (!bytes) return std::nullopt;
  // Copies by range, so zero bytes survive, which the compressed document needs.
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> EngineConfigStorage::ReadShippedFile(std::string_view relativePath) {
  auto path = PathOf(shippedFilesFolder, relativePath);
  if (!path) return std::nullopt;
  auto text = ::Engine::ReadTextFile(*path);
  if (!text) return std::nullopt;
  return text.Take();
}

bool EngineConfigStorage::FileExists(std::string_view name) const {
  auto path = PathOf(persistentFolder, name);
  std::error_code error;
  // With the error_code overload a failed lookup reads as false instead of throwing; a directory
  // of that name does not count either.
  return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::string> EngineConfigStorage::ReadFile(std::string_view name) {
  auto path = PathOf(persistentFolder, name);
  if (!path) return std::nullopt;
  auto text = ::Engine::ReadTextFile(*path);
  if (!text) return std::nullopt;
  return text.Take();
}

Engine::Status EngineConfigStorage::WriteFile(std::string_view name, std::string_view text) {
  auto path = PathOf(persistentFolder, name);
  if (!path) return ::Engine::Status::Failure("no persistent folder for " + std::string(name));
  return ::Engine::WriteTextFile(*path, text);
}

void EngineConfigStorage::DeleteFile(std::string_view name) {
  auto path = PathOf(persistentFolder, name);
  std::error_code error;
  if (path) std::filesystem::remove(*path, error);
}

std::string EngineConfigStorage::GetString(std::string_view key) const {
  return preferences ? preferences->GetString(key) : std::string();
}

void EngineConfigStorage::SetString(std::string_view key, std::string_view value) {
  // Without a store the value is dropped silently; the caller learns of it from Flush, which then
  // fails.
  if (preferences) preferences->SetString(key, value);
}

Engine::Status EngineConfigStorage::Flush() {
  if (!preferences) return ::Engine::Status::Failure("no preference store");
  return preferences->Flush();
}

}  // namespace Tarvello
