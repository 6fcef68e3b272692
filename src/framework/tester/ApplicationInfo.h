#pragma once

#include <string>

namespace Tarvello::TesterGUI {

/// What the program says about itself.
struct ApplicationValues {
  std::string productName = "Ember Banquet";
  std::string version = "0";
  std::string identifier = "simmerak";
  std::string companyName = "Simmerak";
  std::string installerName;  // empty: not installed by a store
  std::string consoleLogPath;
};

/// What the program says about itself, for the tester menu's header and information page. The
/// program sets it once at start-up.
class ApplicationInfo {
 public:
  using Values = ApplicationValues;
  static void Set(Values values) { current = std::move(values); }
  static const std::string& ProductName() { return current.productName; }
  static const std::string& Version() { return current.version; }
  static const std::string& Identifier() { return current.identifier; }
  static const std::string& CompanyName() { return current.companyName; }
  static const std::string& InstallerName() { return current.installerName; }
  static const std::string& ConsoleLogPath() { return current.consoleLogPath; }

 private:
  static inline Values current;
};

}  // namespace Tarvello::TesterGUI
