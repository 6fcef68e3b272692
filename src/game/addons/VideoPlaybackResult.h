#pragma once

#include "framework/ads/adverts/VideoPlaybackResult.h"

namespace Simmerak::Addons {

/// How a requested rewarded video ended: the framework's one result type.
using VideoPlaybackResult = Tarvello::Advertisements::VideoPlaybackResult;

}  // namespace Simmerak::Addons
