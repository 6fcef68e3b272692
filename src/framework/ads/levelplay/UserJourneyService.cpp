/*
 * Keeps the player's user id and, in the Android class, hands it to the ad-quality SDK. The
 * Android methods call the base method first, which stores or settles the id, and then pass it
 * through the native bridge when there is one. An id changed before the start is just stored and
 * goes out with the start; a later change is forwarded at once.
 */
#include "framework/ads/levelplay/UserJourneyService.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/levelplay/LevelPlayAgent.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/attribution/IAttributionService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Advertisements::LevelPlay {

void LevelPlayUserJourneyService::Describe(Base::TypeBuilder<LevelPlayUserJourneyService> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayUserJourneyService")
      .Abstract()
      .Implements<IUserJourneyService>()
      .Implements<ICoreService>();
}

void LevelPlayUserJourneyService::ChangeUserId(const std::string& id) { userId = id; }

void LevelPlayUserJourneyService::StartUserJourney(const std::string&) {
  // An id set earlier through ChangeUserId wins; the device id fills in when none was given.
  if (userId.empty())
    if (auto* attribution = Core::GetService<Attribution::IAttributionService>())
      userId = attribution->UniqueDeviceId();
  levelPlayStarted = true;
}

void AndroidLevelPlayUserJourneyService::Describe(
    Base::TypeBuilder<AndroidLevelPlayUserJourneyService> type) {
  // Initialized after the attribution service when one is installed; the build need not have
  // one, and then the user id stays empty.
  type.Named("Tarvello.Advertisements.LevelPlay.AndroidLevelPlayUserJourneyService")
      .Inherits<LevelPlayUserJourneyService>()
      .Implements<IUserJourneyService>()
      .Marker(InitializeAfterServices{{"Tarvello.Attribution.IAttributionService"}});
}

void AndroidLevelPlayUserJourneyService::StartUserJourney(const std::string& appKey) {
  // Must come first: it fills in the id that UserId() hands to initialize below.
  LevelPlayUserJourneyService::StartUserJourney(appKey);
  if (auto* quality = Native::NativeBridge<IAdQuality>::Get())
    quality->initialize(appKey, UserId());
}

void AndroidLevelPlayUserJourneyService::ChangeUserId(const std::string& id) {
  LevelPlayUserJourneyService::ChangeUserId(id);
  // Before the start there is nothing to update, since initialize will receive the stored id.
  if (!LevelPlayStarted()) return;
  if (auto* quality = Native::NativeBridge<IAdQuality>::Get()) quality->changeUserId(id);
}

}  // namespace Tarvello::Advertisements::LevelPlay
