#pragma once

#include <string>

#include "base/reflection/Reflection.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Base {
class Culture;
}

namespace Tarvello::ApplicationMetadata {

/// The "core_applicationMetadata" section.
class ApplicationMetadataConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ApplicationMetadataConfigNode> type);
  static constexpr const char* ConfigKey = "core_applicationMetadata";
  std::string Key() const override { return ConfigKey; }

  /// This game's identifier in the application store.
  std::string appStoreId;
};

/// What the application knows of itself.
class IApplicationMetadataService : public virtual ICoreService {
 public:
  /// The store identifier of this game; empty when not configured.
  virtual std::string StoreApplicationIdentifier() const = 0;
};

/// Answers from "core_applicationMetadata".
class ApplicationMetadataService : public CoreService, public IApplicationMetadataService {
 public:
  static void Describe(Base::TypeBuilder<ApplicationMetadataService> type);
  std::string StoreApplicationIdentifier() const override { return storeApplicationIdentifier; }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override { storeApplicationIdentifier.clear(); }
  std::string ServiceTypeName() const override {
    return "Tarvello.ApplicationMetadata.ApplicationMetadataService";
  }

 private:
  std::string storeApplicationIdentifier;
};

}  // namespace Tarvello::ApplicationMetadata

namespace Tarvello {

/// The region of a locale.
struct RegionInfo {
  /// The ISO 3166 two-letter code, upper case; empty when the locale names no region.
  std::string TwoLetterISORegionName;
};

/// The device locale: the user's environment as the system reports it.
class SystemLocaleProvider {
 public:
  static RegionInfo Region();
  static const Base::Culture& CultureInfo();
};

}  // namespace Tarvello
