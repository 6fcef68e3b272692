#pragma once

#include <memory>

namespace Base {
class Registry;
}
namespace Tarvello {
class Config;
}

namespace Tarvello::Data {

class DataConfigNode;

/// Registers the "data" node and its records, so the configuration document makes the node
/// itself and live patches reach the object the data service holds.
void RegisterDataConfigTypes(Base::Registry& registry);

/// The document's shared "data" node object; the defaults when the document has none. Default
/// container keys the document leaves out name its first container.
std::shared_ptr<DataConfigNode> ReadConfiguredDataNode(Config& config);

}  // namespace Tarvello::Data
