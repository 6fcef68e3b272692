#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvello {

/// Which build platform the running build was made for, as the build tooling wrote it into a
/// text resource. The framework reads that number rather than asking the engine, so a build
/// behaves as the platform it was configured for; this desktop build is written as Android (3),
/// so the phone paths run over their desktop bridges.
class Platform {
 public:
  static constexpr std::int32_t Unknown = 0;
  static constexpr std::int32_t iOS = 1;
  static constexpr std::int32_t tvOS = 2;
  static constexpr std::int32_t Android = 3;
  static constexpr std::int32_t Amazon = 4;
  static constexpr std::int32_t Windows = 5;
  static constexpr std::int32_t WSAPlayer = 5;
  static constexpr std::int32_t macOS = 7;
  static constexpr std::int32_t WindowsStandalone = 8;
  static constexpr std::int32_t Linux = 9;
  static constexpr std::int32_t WebGL = 10;
  static constexpr std::int32_t SamsungTV = 11;
  static constexpr std::int32_t Switch = 12;
  static constexpr std::int32_t DedicatedServer = 13;
  static constexpr std::int32_t PS4 = 14;
  static constexpr std::int32_t PS5 = 15;
  static constexpr std::int32_t XboxOne = 16;
  static constexpr std::int32_t XboxSeries = 17;
  static constexpr std::int32_t MissingPlatformFile = -2;

  static constexpr std::string_view CoreResourcesPath = "Assets/Core/Resources/";
  static constexpr std::string_view PlatformFileResourcePath = "Core/BuildDefines/platformInfo";

  static const std::vector<std::int32_t>& AllPlatforms();

  /// Read once when the resource exists; without it every read tries again and gives -2.
  static std::int32_t Current();
  static std::string CurrentPlatformName() { return GetPlatformName(Current()); }
  static std::string GetPlatformName(std::int32_t platform);
  /// The number in the resource; -2 without the resource, 0 for a text that is no number.
  static std::int32_t ReadPlatformFile();
  static void ReloadCurrentPlatformFile() { current = ReadPlatformFile(); }

 private:
  static inline std::int32_t current = -1;
};

}  // namespace Tarvello
