#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/kernel/SmartProperty.h"

namespace Tarvello::Audio {

/// Where the audio service's persisted levels and mutes live: the data service's default local
/// container in the running game. One key always yields the same shared property object.
class IAudioPropertyStore {
 public:
  virtual ~IAudioPropertyStore() = default;
  virtual std::shared_ptr<SmartProperty<float>> GetFloat(const std::string& key,
                                                         float defaultValue) = 0;
  virtual std::shared_ptr<SmartProperty<std::int32_t>> GetInt(const std::string& key,
                                                              std::int32_t defaultValue) = 0;
  virtual std::shared_ptr<SmartProperty<bool>> GetBool(const std::string& key,
                                                       bool defaultValue) = 0;
};

/// The audio service's store of observable values: persisted volumes, mutes and play positions
/// in the running data service's default local container (or an installed property store), and
/// process-wide temporary fade factors and running fade routines that outlive re-initializations
/// of the service. With neither a store nor a running data service each persistent fetch gives a
/// fresh, unsaved property holding the default. Every fetch is logged.
class AudioProperties {
 public:
  /// Installs a persistence in place of the data service; null for the data service. Not owned.
  static void SetPersistentStore(IAudioPropertyStore* store);
  static IAudioPropertyStore* PersistentStore();

  static std::shared_ptr<SmartProperty<float>> GetPersistentFloatProperty(const std::string& key,
                                                                          float defaultValue);
  static std::shared_ptr<SmartProperty<std::int32_t>> GetPersistentIntProperty(
      const std::string& key, std::int32_t defaultValue);
  static std::shared_ptr<SmartProperty<bool>> GetPersistentBoolProperty(const std::string& key,
                                                                        bool defaultValue);
  static std::shared_ptr<SmartProperty<float>> GetTemporaryFloatProperty(const std::string& key,
                                                                         float defaultValue);
  /// A slot for a running fade routine, holding its handle's id (0 for none).
  static std::shared_ptr<SmartProperty<std::uint64_t>> GetTemporaryIEnumeratorProperty(
      const std::string& key, std::uint64_t defaultValue = 0);

  /// Forgets every temporary property; for tests that need a fresh process.
  static void ResetTemporaryForTests();
};

}  // namespace Tarvello::Audio
