/*
 * Registers the metadata types for reflection and keeps the configured store identifier for the
 * service to answer with. OnInitialize copies it out of the configuration section, so later calls
 * read the service's own string and not the configuration. The locale functions hold no state and
 * pass on the system culture.
 */
#include "framework/integrations/metadata/ApplicationMetadata.h"

#include "base/Culture.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::ApplicationMetadata {

void ApplicationMetadataConfigNode::Describe(
    Base::TypeBuilder<ApplicationMetadataConfigNode> type) {
  type.Named("Tarvello.ApplicationMetadata.ApplicationMetadataConfigNode")
      .Inherits<ConfigNode>()
      .Field("appStoreId", &ApplicationMetadataConfigNode::appStoreId);
}

void ApplicationMetadataService::Describe(Base::TypeBuilder<ApplicationMetadataService> type) {
  type.Named("Tarvello.ApplicationMetadata.ApplicationMetadataService")
      .Inherits<CoreService>()
      .Implements<IApplicationMetadataService>();
}

void ApplicationMetadataService::OnInitialize() {
  Config* config = Core::GetConfig();
  auto node = config ? config->GetConfigNode<ApplicationMetadataConfigNode>(
                           ApplicationMetadataConfigNode::ConfigKey)
                     : nullptr;
  // Without a configuration or without the section the identifier becomes empty, which callers
  // read as not configured; initialization goes on either way.
  storeApplicationIdentifier = node ? node->appStoreId : std::string();
}

}  // namespace Tarvello::ApplicationMetadata

namespace Tarvello {

RegionInfo SystemLocaleProvider::Region() { return {Base::Culture::System().Region()}; }

const Base::Culture& SystemLocaleProvider::CultureInfo() { return Base::Culture::System(); }

}  // namespace Tarvello
