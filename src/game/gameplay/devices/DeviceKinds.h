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

/// How the kitchen bake draws a device of a kind beyond its body and its spots.
struct DeviceLook {
  /// How many timer rings the device shows, and where.
  enum class Rings {
    None,
    /// One over the body.
    OneOnBody,
    /// One over the body when the record has a time.
    OneOnBodyWhenTimed,
    /// One over the first spot when the record has a time.
    OneOnSpotWhenTimed,
    /// One over each spot.
    PerSpot,
    /// A producer's: none at time 0, else one per spot when it produces in parallel and one
    /// otherwise; over its spots, or over the body when it has none.
    Production,
  };
  /// What the bake adds from the layout's own keys for the kind.
  enum class Dressing {
    None,
    /// Working and idle looks, or the places of the empty versions ("working", "idle",
    /// "emptySpots").
    GeneratorLooks,
    /// A button with its ring per variant ("variants").
    Variants,
    /// A look per fill amount ("fills", "fillsAll").
    Fills,
    /// The burned sound, cooking and burning effects ("effects"), and the fuel gauge and looks
    /// when the record runs on fuel.
    CookerParts,
  };

  Rings rings = Rings::None;
  /// The view's field that holds the rings: a list, or "timerPresentation" for the one ring;
  /// empty when the view shows none.
  std::string_view ringField;
  /// The view's field for the layout's "inProgress" sound; empty when it plays none.
  std::string_view inProgressSound;
  Dressing dressing = Dressing::None;
  /// The spots every device of the kind has; 0 when its record's capacity says.
  int spots = 0;
  /// Whether a holding device whose record requires input is tapped on its body, behind its spots.
  bool tappedBodyOnInput = false;
  /// The view class, under "Simmerak.Gameplay.Views.", for a device laid out with `travel: false`;
  /// empty when the kind has no such view.
  std::string_view noTravelViewClass;
};

/// One kind of kitchen device: everything the game, its configuration and the kitchen bake need
/// to know of it, in one row. A new kind needs its record, node, device and view classes, its
/// content, and a row in `DeviceKinds()`; a test walks the rows and fails on a kind that any
/// part of the game does not know. Everything else, the kitchen bot included, reads a device
/// through `IDishProcessor` and the interfaces beside it.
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
  /// How the kitchen bake draws it.
  DeviceLook look;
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
