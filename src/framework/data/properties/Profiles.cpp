/*
 * Keeps the profile list and searches it from front to back, so the first of several equal keys or
 * identifiers wins.
 */
#include "framework/data/properties/Profiles.h"

namespace Tarvello::Data {

// Replaces the whole list, so pointers that GetProfile returned earlier are no longer valid.
void Profiles::Initialize(const std::vector<ProfileDefinition>& configuredProfiles) {
  profilesDefinitions = configuredProfiles;
  if (profilesDefinitions.empty())
    profilesDefinitions.push_back({DefaultProfileKey, FirstProfileUniqueId});
}

std::vector<std::string> Profiles::GetProfilesKeys() const {
  std::vector<std::string> keys;
  for (const auto& profile : profilesDefinitions) keys.push_back(profile.key);
  return keys;
}

// The result points into the list; it is null when no key matches.
const ProfileDefinition* Profiles::GetProfile(const std::string& profileKey) const {
  for (const auto& profile : profilesDefinitions)
    if (profile.key == profileKey) return &profile;
  return nullptr;
}

const ProfileDefinition* Profiles::GetProfileByIdentifier(
    const std::string& profileIdentifier) const {
  for (const auto& profile : profilesDefinitions)
    if (profile.uniqueIdentifier == profileIdentifier) return &profile;
  return nullptr;
}

}  // namespace Tarvello::Data
