#include "framework/kernel/config/ConfigNode.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"

namespace Tarvello {

void GoogleSheetsCache::Describe(Base::TypeBuilder<GoogleSheetsCache> type) {
  type.Named("Tarvello.GoogleSheetsCache")
      .Struct()
      .Field("url", &GoogleSheetsCache::url)
      .Field("sheetsNames", &GoogleSheetsCache::sheetsNames)
      .Field("sheetsGuids", &GoogleSheetsCache::sheetsGuids)
      .Field("preferredSheet", &GoogleSheetsCache::preferredSheet);
}

std::string GoogleSheetsCache::PreferredSheetGuid() const {
  for (std::size_t i = 0; i < sheetsNames.size() && i < sheetsGuids.size(); ++i)
    if (sheetsNames[i] == preferredSheet) return sheetsGuids[i];
  return {};
}

void ConfigNode::Describe(Base::TypeBuilder<ConfigNode> type) {
  type.Named("Tarvello.ConfigNode")
      .Implements<IExternalUpdateController>()
      .Implements<IExternalUpdateNotifier>()
      .Field("useThisConfig", &ConfigNode::useThisConfig)
      .Field("isUpToDateWithConfig", &ConfigNode::isUpToDateWithConfig)
      .Field("googleSheetsCache", &ConfigNode::googleSheetsCache, DontSerializeToConfig{});
}

void ConfigNode::NotifyUpdatedExternally() {
  OnContentExternallyUpdated();
  UpdatedExternally.Raise();
}

void JsonConfigNode::Describe(Base::TypeBuilder<JsonConfigNode> type) {
  type.Named("Tarvello.JsonConfigNode")
      .Implements<IExternalUpdateController>()
      .Implements<IExternalUpdateNotifier>();
}

void JsonConfigNode::NotifyUpdatedExternally() {
  OnContentExternallyUpdated();
  UpdatedExternally.Raise();
}

std::string JsonConfigNode::GetConfigKey(const Base::Type& type) {
  return Base::Registry::StripVersionParts(type.QualifiedName());
}

}  // namespace Tarvello
