/*
 * Implements the in-memory configuration storage and the fixture that surrounds each kernel test.
 * The constructor points process-wide hooks (type registry, configuration storage, console sink)
 * at the fixture's own members. The destructor stops the framework first, then clears the cached
 * state and detaches those hooks before the members are destroyed.
 */
#include "framework/kernel/KernelFixture.h"

#include <algorithm>
#include <iostream>

#include "base/MainThread.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Testing {

std::optional<std::string> MemoryConfigStorage::ReadResource(std::string_view path) {
  auto found = resources.find(path);
  if (found == resources.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> MemoryConfigStorage::ReadFile(std::string_view name) {
  auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  return found->second;
}

::Engine::Status MemoryConfigStorage::WriteFile(std::string_view name, std::string_view text) {
  // The failure returns before the map is touched, so the file's earlier text survives a failed
  // write.
  if (failWrites) return ::Engine::Status::Failure("disk full", ::Engine::IoFault::DiskFull);
  files[std::string(name)] = std::string(text);
  return {};
}

void MemoryConfigStorage::DeleteFile(std::string_view name) {
  auto found = files.find(name);
  if (found != files.end()) files.erase(found);
}

std::string MemoryConfigStorage::GetString(std::string_view key) const {
  auto found = preferences.find(key);
  // An absent key reads as an empty string, so callers cannot tell it from a stored empty value.
  return found == preferences.end() ? std::string() : found->second;
}

void MemoryConfigStorage::SetString(std::string_view key, std::string_view value) {
  preferences[std::string(key)] = std::string(value);
}

KernelTest::KernelTest() {
  RegisterKernelTypes(registry);
  TypeRegistry::Use(registry);
  ConfigTools::SetStorage(&storage);
  ConfigTools::SetConfigHash("");
  ConfigTools::ResetConfigCache();
  previous = Base::Console::SetSink(
      [this](Base::Console::Level, std::string_view text) { console.emplace_back(text); });
}

KernelTest::~KernelTest() {
  // Captured lines are shown only for a failed test, and go to `std::cerr` because the console
  // sink still points into this fixture.
  if (HasFailure())
    for (const std::string& line : console) std::cerr << "  console: " << line << "\n";
  // The framework has to stop while the registry, storage and sink it may use are still in place.
  if (Core::IsInitialized()) Core::Deinitialize();
  // The exceptions policy is process-wide and a start binds it to the document: leave later
  // tests reporting errors, not raising them.
  PropertyTree reporting;
  reporting.AddProperty("throwExceptions", "false");
  Exceptions::Initialize(&reporting);
  Exceptions::Deinitialize();
  Core::Bootstrap().ResetConfig();
  Base::MainThread::Pump();
  Core::SetSlot("Tarvello.Config", nullptr);
  ConfigTools::ResetConfigCache();
  // From here on, the process-wide pointers into this object are withdrawn. Members die after the
  // destructor body, so a hook left behind would dangle in the next test.
  ConfigTools::SetStorage(nullptr);
  Base::Console::SetSink(previous);
  TypeRegistry::Use(Base::Registry::Global());
}

void KernelTest::ShipConfig(const std::string& json) {
  storage.resources["Core/config"] = json;
  // Without this, a document cached by an earlier load would be used instead of the new text.
  ConfigTools::ResetConfigCache();
}

bool KernelTest::Logged(const std::string& text) const { return CountLogged(text) > 0; }

std::size_t KernelTest::CountLogged(const std::string& text) const {
  // Counts lines, not occurrences: a line holding the text twice counts once, and an empty text
  // matches every line.
  return static_cast<std::size_t>(
      std::count_if(console.begin(), console.end(),
                    [&](const auto& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace Tarvello::Testing
