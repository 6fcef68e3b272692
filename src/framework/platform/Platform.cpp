/*
 * Turns the number in the platform text resource into a cached platform value, and platform values
 * into names. `Current` starts the read on demand, and `ReloadCurrentPlatformFile` repeats it.
 */
#include "framework/platform/Platform.h"

#include <charconv>

#include "base/Text.h"
#include "engine/bundles/Resources.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello {

const std::vector<std::int32_t>& Platform::AllPlatforms() {
  static const std::vector<std::int32_t> all{
      iOS,   tvOS,      Amazon, Android,         Windows, macOS, WindowsStandalone, Linux,
      WebGL, SamsungTV, Switch, DedicatedServer, PS4,     PS5,   XboxOne,           XboxSeries};
  return all;
}

std::int32_t Platform::Current() {
  // Both the initial -1 and the -2 for a missing resource are negative and lead to a read, while 0
  // for an unparsable text is kept.
  if (current < 0) ReloadCurrentPlatformFile();
  return current;
}

std::string Platform::GetPlatformName(std::int32_t platform) {
  switch (platform) {
    case iOS:
      return "iOS";
    case tvOS:
      return "tvOS";
    case Android:
      return "Android";
    case Amazon:
      return "Amazon";
    // `Windows` has the same value, 5, so it gets this name as well; a second case label for it
    // would not compile.
    case WSAPlayer:
      return "WSAPlayer";
    case macOS:
      return "macOS";
    case WindowsStandalone:
      return "WindowsStandalone";
    case Linux:
      return "Linux";
    case WebGL:
      return "WebGL";
    case SamsungTV:
      return "SamsungTV";
    case Switch:
      return "Nintendo Switch";
    case DedicatedServer:
      return "Dedicated Server";
    case PS4:
      return "PS4";
    case PS5:
      return "PS5";
    case XboxOne:
      return "XboxOne";
    case XboxSeries:
      return "XboxSeries";
    default:
      return "Unknown";
  }
}

std::int32_t Platform::ReadPlatformFile() {
  const ::Engine::Resources* resources = Engine::EngineContext::GetResources();
  if (!resources) return MissingPlatformFile;
  auto text = resources->ReadText(PlatformFileResourcePath);
  if (!text) return MissingPlatformFile;
  const std::string_view digits = Base::Trim(*text);
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole trimmed text must be one number that fits: "3" gives 3, but "3a" stops early and
  // gives 0, as do an empty text and an overflowing number.
  if (error != std::errc() || end != digits.data() + digits.size()) return Unknown;
  return value;
}

}  // namespace Tarvello
