/*
 * Hands out audio properties by key, either persistent or kept in memory for the run. Persistent
 * ones come from the installed store if there is one, otherwise from the data service; temporary
 * ones live in maps here and are shared by everyone who asks for the same key. Each fetch is
 * logged.
 */
#include "framework/audio/AudioProperties.h"

#include <fmt/format.h>

#include <map>

#include "framework/data/IDataService.h"
#include "framework/data/properties/Properties.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Audio {

namespace {

// Not owned: whoever installs a store must keep it alive until it is replaced. Null selects the
// data service.
IAudioPropertyStore* store = nullptr;

std::map<std::string, std::shared_ptr<SmartProperty<float>>>& TemporaryFloats() {
  static std::map<std::string, std::shared_ptr<SmartProperty<float>>> map;
  return map;
}

std::map<std::string, std::shared_ptr<SmartProperty<std::uint64_t>>>& TemporaryRoutines() {
  static std::map<std::string, std::shared_ptr<SmartProperty<std::uint64_t>>> map;
  return map;
}

template <typename P>
void LogFetch(const char* kind, const std::string& key, const P& property) {
  // The value is turned into text before the builder is created, so the message shows it as it was
  // at the fetch, even if the text is formatted later.
  Log::Info(Log::Builder([kind, key, value = property->ToString()] {
    return fmt::format("Audio Properties got {} property with a key: '{}' and a value: '{}'.", kind,
                       key, value);
  }));
}

/// The running data service's persisted property in its default local container; a fresh,
/// unsaved property holding the default while no data service runs.
template <typename T>
std::shared_ptr<SmartProperty<T>> FromDataService(const std::string& key, T defaultValue) {
  Data::IDataService* data = Core::Data();
  if (data && data->IsInitialized()) {
    if (auto property = data->GetProperty<T>(key, defaultValue, data->DefaultLocalContainerKey()))
      return property;
  }
  // Nothing remembers this property, so two calls with one key give two independent objects.
  return std::make_shared<SmartProperty<T>>(defaultValue);
}

}  // namespace

void AudioProperties::SetPersistentStore(IAudioPropertyStore* value) { store = value; }
IAudioPropertyStore* AudioProperties::PersistentStore() { return store; }

std::shared_ptr<SmartProperty<float>> AudioProperties::GetPersistentFloatProperty(
    const std::string& key, float defaultValue) {
  // The store must return a property, since the logging below dereferences it.
  auto property =
      store ? store->GetFloat(key, defaultValue) : FromDataService<float>(key, defaultValue);
  LogFetch("persistent float", key, property);
  return property;
}

std::shared_ptr<SmartProperty<std::int32_t>> AudioProperties::GetPersistentIntProperty(
    const std::string& key, std::int32_t defaultValue) {
  auto property =
      store ? store->GetInt(key, defaultValue) : FromDataService<std::int32_t>(key, defaultValue);
  LogFetch("persistent int", key, property);
  return property;
}

std::shared_ptr<SmartProperty<bool>> AudioProperties::GetPersistentBoolProperty(
    const std::string& key, bool defaultValue) {
  auto property =
      store ? store->GetBool(key, defaultValue) : FromDataService<bool>(key, defaultValue);
  LogFetch("persistent bool", key, property);
  return property;
}

std::shared_ptr<SmartProperty<float>> AudioProperties::GetTemporaryFloatProperty(
    const std::string& key, float defaultValue) {
  // Indexing adds an empty slot for a new key, which the next line fills. The default counts only
  // then: asking with 0.5 and later with 1.0 returns the same property, still created from 0.5.
  auto& slot = TemporaryFloats()[key];
  if (!slot) slot = std::make_shared<SmartProperty<float>>(defaultValue);
  LogFetch("temporary float", key, slot);
  return slot;
}

std::shared_ptr<SmartProperty<std::uint64_t>> AudioProperties::GetTemporaryIEnumeratorProperty(
    const std::string& key, std::uint64_t defaultValue) {
  auto& slot = TemporaryRoutines()[key];
  if (!slot) slot = std::make_shared<SmartProperty<std::uint64_t>>(defaultValue);
  LogFetch("temporary iEnumerator", key, slot);
  return slot;
}

// Callers that hold a property keep it, but the next request for its key creates a new one.
void AudioProperties::ResetTemporaryForTests() {
  TemporaryFloats().clear();
  TemporaryRoutines().clear();
}

}  // namespace Tarvello::Audio
