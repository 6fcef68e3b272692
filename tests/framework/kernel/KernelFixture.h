#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/config/ConfigStorage.h"

namespace Tarvello::Testing {

/// Resources, files and preferences held in memory, with a switch that makes writes fail.
class MemoryConfigStorage : public IConfigStorage {
 public:
  std::map<std::string, std::string, std::less<>> resources;
  std::map<std::string, std::string, std::less<>> files;
  std::map<std::string, std::string, std::less<>> preferences;
  bool failWrites = false;

  std::optional<std::string> ReadResource(std::string_view path) override;
  std::optional<std::string> ReadShippedFile(std::string_view) override { return std::nullopt; }
  bool FileExists(std::string_view name) const override { return files.contains(name); }
  std::optional<std::string> ReadFile(std::string_view name) override;
  ::Engine::Status WriteFile(std::string_view name, std::string_view text) override;
  void DeleteFile(std::string_view name) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  ::Engine::Status Flush() override { return {}; }
};

/// A test's own type registry with the kernel's types, its own configuration storage, and the
/// console lines written meanwhile. It leaves the framework stopped and its caches empty.
class KernelTest : public ::testing::Test {
 protected:
  KernelTest();
  ~KernelTest() override;

  /// Installs `json` as the shipped configuration and drops any cached document.
  void ShipConfig(const std::string& json);
  /// Whether some console line contains `text`.
  bool Logged(const std::string& text) const;
  std::size_t CountLogged(const std::string& text) const;

  Base::Registry registry;
  MemoryConfigStorage storage;
  std::vector<std::string> console;

 private:
  Base::Console::Sink previous;
};

}  // namespace Tarvello::Testing
