#pragma once

#include <string>
#include <vector>

#include "framework/data/configuration/DataConfigNode.h"

namespace Tarvello::Data {

/// The state of one profile's data: whether any container holds data for it.
class IProfileState {
 public:
  virtual ~IProfileState() = default;
  virtual const std::string& Key() const = 0;
  virtual bool IsEmpty() const = 0;
};

class ProfileState : public IProfileState {
 public:
  ProfileState() = default;
  ProfileState(std::string key, bool isEmpty) : key(std::move(key)), isEmpty(isEmpty) {}

  const std::string& Key() const override { return key; }
  bool IsEmpty() const override { return isEmpty; }

 private:
  std::string key;
  bool isEmpty = false;
};

/// The configured data profiles. Each profile's unique identifier prefixes the storage keys of
/// containers with profile support; without configured profiles there is one, "DefaultProfile",
/// whose identifier is empty, so its keys carry no prefix.
class Profiles {
 public:
  static constexpr const char* FirstProfileUniqueId = "";
  static constexpr const char* DefaultProfileKey = "DefaultProfile";

  void Initialize(const std::vector<ProfileDefinition>& configuredProfiles);

  std::vector<std::string> GetProfilesKeys() const;
  const std::vector<ProfileDefinition>& GetProfiles() const { return profilesDefinitions; }
  const ProfileDefinition* GetProfile(const std::string& profileKey) const;
  const ProfileDefinition* GetProfileByIdentifier(const std::string& profileIdentifier) const;
  bool ProfileExists(const std::string& profileKey) const { return GetProfile(profileKey); }
  bool ProfileExistsByIdentifier(const std::string& profileIdentifier) const {
    return GetProfileByIdentifier(profileIdentifier);
  }

 private:
  std::vector<ProfileDefinition> profilesDefinitions;
};

}  // namespace Tarvello::Data
