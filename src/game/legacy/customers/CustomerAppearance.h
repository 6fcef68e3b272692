#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace Simmerak::Legacy {

/// One look of a guest: its skeleton and skin, its photo, where it stands and how it walks.
struct CustomerAppearance {
  std::string Name;
  std::string AssetBundleName = "skelar_0";
  std::string SkeletonName;
  std::string PhotoName;
  glm::vec3 Offset{0, 0, 0};
  bool SetFixedEntrance = false;
  float FixedEntranceX = 0;
  bool HasWalkingAnimation = false;
  std::string SkinToSet;
  bool WalkInWithoutLoopAndWithDishAtAnimationEnd = false;
  float WalkInAnimationEndingTime = 0;
  bool WalkOutWithoutWalkingAnimation = false;
};

}  // namespace Simmerak::Legacy
