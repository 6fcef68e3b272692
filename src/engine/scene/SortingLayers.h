#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The named sorting layers of world renderers, back to front: a renderer on a later layer draws
/// above every order of an earlier one seen by the same camera. "Default" is always one of them;
/// a renderer naming no layer, or a layer not in the list, is on it.
class SortingLayers {
 public:
  static constexpr int maxLayers = 16;
  static constexpr const char* DefaultName = "Default";

  /// Sets the layers, back to front; "Default" is added last when missing, and names past
  /// `maxLayers` are dropped.
  static void SetNames(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  /// The position of a layer from the back; the default layer's for an unknown or empty name.
  static int Index(std::string_view name);
};

}  // namespace Engine
