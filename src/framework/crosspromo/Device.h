#pragma once

namespace Tarvello::CrossPromo::Device {

/// What the promotion server and the tracking macros learn of the device. The desktop build
/// has no handset to name.
inline constexpr const char* Model = "Desktop";
inline constexpr const char* OperatingSystem = "Linux";

}  // namespace Tarvello::CrossPromo::Device
