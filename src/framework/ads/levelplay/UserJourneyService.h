#pragma once

#include <string>

#include "base/reflection/Reflection.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Advertisements {

/// Keeps the user id under which the mediation vendor's SDKs see the player.
class IUserJourneyService : public virtual ICoreService {
 public:
  virtual const std::string& UserId() const = 0;
  virtual void ChangeUserId(const std::string& userId) = 0;
  /// Starts the ad-quality SDK with the application key; called just before the mediation SDK
  /// starts.
  virtual void StartUserJourney(const std::string& appKey) = 0;
};

namespace LevelPlay {

class LevelPlayUserJourneyService : public CoreService, public IUserJourneyService {
 public:
  static void Describe(Base::TypeBuilder<LevelPlayUserJourneyService> type);
  const std::string& UserId() const override { return userId; }
  void ChangeUserId(const std::string& userId) override;
  void StartUserJourney(const std::string& appKey) override;

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
  bool LevelPlayStarted() const { return levelPlayStarted; }

 private:
  std::string userId;
  bool levelPlayStarted = false;
};

/// Passes the user id on to the ad-quality SDK through its bridge.
class AndroidLevelPlayUserJourneyService : public LevelPlayUserJourneyService {
 public:
  static void Describe(Base::TypeBuilder<AndroidLevelPlayUserJourneyService> type);
  void ChangeUserId(const std::string& userId) override;
  void StartUserJourney(const std::string& appKey) override;

 protected:
  std::string ServiceTypeName() const override {
    return "Tarvello.Advertisements.LevelPlay.AndroidLevelPlayUserJourneyService";
  }
};

}  // namespace LevelPlay

}  // namespace Tarvello::Advertisements
