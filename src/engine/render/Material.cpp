/*
 * Keeps named materials in one map whose nodes stay put, so a returned pointer holds until the
 * library is cleared.
 */
#include "engine/render/Material.h"

namespace Engine {

MaterialLibrary& MaterialLibrary::Shared() {
  static MaterialLibrary library;
  return library;
}

Material* MaterialLibrary::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  // The map's transparent comparator searches with the view, without building a string.
  auto found = materials.find(name);
  if (found == materials.end())
    found = materials.emplace(std::string(name), Material{std::string(name)}).first;
  return &found->second;
}

const Material* MaterialLibrary::Find(std::string_view name) const {
  auto found = materials.find(name);
  return found == materials.end() ? nullptr : &found->second;
}

}  // namespace Engine
