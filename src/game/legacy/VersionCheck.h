#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Simmerak::Legacy {

/// The program's version and the source revision shipped with the build, read once when first
/// asked for and kept until `Flush`.
class VersionCheck {
 public:
  static inline std::string version;
  static inline std::string repositoryVersion;

  static void GetVersions();
  static std::string VersionShort();
  /// The version, one space, and the revision (empty when the build ships none).
  static std::string VersionFull();
  static void Flush();
};

/// The kitchen's privacy-notice hook: the game asks for consent elsewhere, so showing it here
/// does nothing.
class GDPRHandler : public Engine::Component {
 public:
  void ShowGDPR() {}
};

}  // namespace Simmerak::Legacy
