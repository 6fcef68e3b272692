#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"

namespace Simmerak::Legacy {

/// Dresses the figure on its own object, in the world or on a UI canvas, in one skeleton from
/// an asset bundle when the object starts, and starts one clip on it a frame later. The load
/// runs on the engine's host so that it finishes even while this object's own routines are
/// paused, and ends quietly when the object is gone by then.
class SimpleSkelarSkeletonLoader : public Engine::Component {
 public:
  std::string assetBundleName = "skelar_0";
  std::string skeletonName;
  /// Empty: the skeleton is loaded and nothing plays.
  std::string animationToSet;
  bool animationToSetLoop = false;

 protected:
  void Start() override;

 private:
  static Base::Routine LoadSkeleton(Base::Handle<SimpleSkelarSkeletonLoader> self);
};

}  // namespace Simmerak::Legacy
