#pragma once

#include "base/Lifetime.h"
#include "framework/data/storage/DictionaryDataProvider.h"

namespace Engine {
class Preferences;
}

namespace Tarvello::Data {

/// The provider over the engine's preference store: the device's own save. Every persist call
/// flushes the store in one transaction and reports a failed write, which leaves the file as it
/// was. The store is opened by the application and handed over with `SetStore` before the data
/// service starts; without one, saving fails and nothing is read.
class KeyValueStoreDataProvider : public KeysStoringDictionaryDataProvider {
 public:
  static void Describe(Base::TypeBuilder<KeyValueStoreDataProvider> type);
  static void SetStore(::Engine::Preferences* store);
  static ::Engine::Preferences* Store();

  bool IsAvailable() const override { return true; }
  void CanSave(ResultCallback callback) override;
  std::string GetString(const std::string& key) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void PersistAll(ResultCallback callback) override;
  void PersistSelectedKeys(const std::vector<std::string>& keys, ResultCallback callback) override;
  void PersistKey(const std::string& key, ResultCallback callback) override;
  void SetPersistInBackground(bool value) override { persistInBackground = value; }

 private:
  bool persistInBackground = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
