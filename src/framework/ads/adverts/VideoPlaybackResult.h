#pragma once

#include <cstdint>

namespace Tarvello::Advertisements {

/// How a requested rewarded video ended, as the requester hears it.
enum class VideoPlaybackResult : std::int32_t { Finished = 0, Failed = 1, Canceled = 2 };

}  // namespace Tarvello::Advertisements
