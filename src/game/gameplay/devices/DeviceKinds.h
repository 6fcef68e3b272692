#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Base {
class Registry;
}

namespace Simmerak::Data {
class IDishProcessorData;
namespace ConfigNodes {
class IDishProcessorsConfigNode;
}
}  // namespace Simmerak::Data

namespace Simmerak::Gameplay::Restaurants {

class IDishProcessor;

/// One kind of kitchen device: everything the game, its configuration and the kitchen bake need
/// to know of it, in one row. A new kind needs its record, node, device and view classes, its
/// content, and a row in `DeviceKinds()`; a test walks the rows and fails on a kind that any
/// part of the game does not know.
struct DeviceKind {
  /// The kind's name in the kitchen bake, e.g. "generators".
  std::string_view bakeKind;
  /// The registered name of the restaurant's configuration node that lists these devices.
  std::string_view nodeType;
  /// The node's field that holds the list of device containers.
  std::string_view listField;
  /// The device class that the kind's records name as their processor type.
  std::string_view deviceType;
  /// The registered name of the kind's presentation component, under "Simmerak.Gameplay.Views.".
  std::string_view viewClass;
  /// Whether the view holds dishes on spots of its own (its class is a holder presentation).
  bool holdsDishes = false;
  /// Registers the kind's container record, among the configuration's records.
  void (*registerRecord)(Base::Registry& registry) = nullptr;
  /// Registers the kind's configuration node, among the configuration's nodes.
  void (*registerNode)(Base::Registry& registry) = nullptr;
  /// The kind's nodes in the running configuration, in configuration order.
  std::vector<std::shared_ptr<Data::ConfigNodes::IDishProcessorsConfigNode>> (*findNodes)() =
      nullptr;
  /// The device over a record of this kind; none for a record of another kind.
  std::unique_ptr<IDishProcessor> (*make)(
      const std::shared_ptr<const Data::IDishProcessorData>& record) = nullptr;
};

/// Every kind, in the order a restaurant's devices are read.
std::span<const DeviceKind> DeviceKinds();

/// The kind whose devices have the class `deviceType`; none for an unknown class.
const DeviceKind* FindDeviceKind(std::string_view deviceType);

}  // namespace Simmerak::Gameplay::Restaurants
