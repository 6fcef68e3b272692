/*
 * Caches the version and the source revision in static strings shared by all callers.
 */
#include "game/legacy/VersionCheck.h"

#include "engine/bundles/Resources.h"
#include "framework/engine/EngineContext.h"
#include "framework/tester/ApplicationInfo.h"

namespace Simmerak::Legacy {

namespace {
constexpr const char* RepositoryVersionResource = "repositoryVersion";
}

// An empty string counts as not yet read, so a revision that could not be found is looked for
// again on the next call.
void VersionCheck::GetVersions() {
  if (version.empty()) version = Tarvello::TesterGUI::ApplicationInfo::Version();
  if (!repositoryVersion.empty()) return;
  if (Engine::Resources* resources = Tarvello::Engine::EngineContext::GetResources())
    if (auto text = resources->ReadText(RepositoryVersionResource)) repositoryVersion = *text;
}

std::string VersionCheck::VersionShort() {
  GetVersions();
  return version;
}

// With version "1.2" and no revision this gives "1.2 ", trailing space included.
std::string VersionCheck::VersionFull() {
  GetVersions();
  return version + " " + repositoryVersion;
}

void VersionCheck::Flush() {
  version.clear();
  repositoryVersion.clear();
}

}  // namespace Simmerak::Legacy
