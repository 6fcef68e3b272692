#pragma once

#include <string>
#include <string_view>

namespace Tarvello::Native {

/// The system's way of opening an address in the browser.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  /// Opens an address already checked to be http or https; false when the system could not.
  virtual bool OpenURL(const std::string& url) = 0;
};

/// Opens web addresses in the system browser. Only http and https addresses without blanks or
/// control characters pass; anything else is refused and logged, so that configuration or
/// downloaded data cannot make the system open files or run programs.
class UrlOpener {
 public:
  static bool IsWebAddress(std::string_view url);
  /// False when refused or when no opener is installed.
  static bool OpenURL(const std::string& url);
};

}  // namespace Tarvello::Native
