#pragma once

#include <cstdint>

namespace Simmerak::Addons {

/// How a requested rewarded video ended, as the requester hears it.
enum class VideoPlaybackResult : std::int32_t { Finished = 0, Failed = 1, Canceled = 2 };

}  // namespace Simmerak::Addons
