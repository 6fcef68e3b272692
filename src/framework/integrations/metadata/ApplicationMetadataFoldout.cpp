/*
 * Fills a tester panel with the package identifier, the store identifier the metadata service
 * holds, and the one in the configuration section. A missing service or section shortens the panel
 * and is no error.
 */
#include "framework/integrations/metadata/ApplicationMetadataFoldout.h"

#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/tester/ApplicationInfo.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::TesterGUI {

namespace Ext = ElementFactoryExtensions;

void ApplicationMetadataFoldout::FillContent(IElementFactory& factory) {
  Ext::AddCopiableValue(factory, "App identifier", ApplicationInfo::Identifier());
  auto* metadata = Core::GetService<ApplicationMetadata::IApplicationMetadataService>();
  const std::string store = metadata ? metadata->StoreApplicationIdentifier() : std::string();
  if (!store.empty())
    Ext::AddCopiableValue(factory, "StoreApplicationIdentifier", store);
  else
    Ext::AddLabel(factory, "StoreApplicationIdentifier: No metadata service or value not set");
  // The service answers with the value it took when it was initialized, while this part reads the
  // configuration at the time of the call. Showing both lets a tester compare them; without the
  // section the second value is left out.
  Config* config = Core::GetConfig();
  if (!config ||
      !config->ContainsKey(ApplicationMetadata::ApplicationMetadataConfigNode::ConfigKey))
    return;
  if (auto node = config->GetConfigNode<ApplicationMetadata::ApplicationMetadataConfigNode>(
          ApplicationMetadata::ApplicationMetadataConfigNode::ConfigKey))
    Ext::AddCopiableValue(factory, "AppStore Id (meta)", node->appStoreId);
}

}  // namespace Tarvello::TesterGUI
