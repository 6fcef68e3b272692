/*
 * Keeps one list of layer names, shared by the whole program and never without the default, so
 * that a name can be turned into a position for sorting.
 */
#include "engine/scene/SortingLayers.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> names{SortingLayers::DefaultName};
  return names;
}

}  // namespace

void SortingLayers::SetNames(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), DefaultName) == names.end())
    names.emplace_back(DefaultName);
  if (names.size() > static_cast<std::size_t>(maxLayers)) names.resize(maxLayers);
  // The cut can drop the default: 20 names without it grow to 21, lose the last five, and the
  // default then replaces the sixteenth.
  if (std::find(names.begin(), names.end(), DefaultName) == names.end()) names.back() = DefaultName;
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::Index(std::string_view name) {
  const auto& names = Layers();
  if (name.empty()) name = DefaultName;
  auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) found = std::find(names.begin(), names.end(), DefaultName);
  return static_cast<int>(found - names.begin());
}

}  // namespace Engine
