/*
 * Starts and stops sounds by key and gives the kitchen the current restaurant's sound keys, with
 * the level music running from the manager's Start until it is disabled.
 */
#include "game/legacy/kitchen/RestaurantAudio.h"

#include <cctype>

#include "framework/audio/IAudioService.h"
#include "framework/kernel/Core.h"

namespace Simmerak::Legacy {

SoundSource PlaySound(const std::string& key) {
  Tarvello::Audio::IAudioService* audio = Tarvello::Core::Audio();
  if (key.empty() || !audio) return nullptr;
  return audio->Play(key);
}

std::string SpecialCustomerSfx(const std::string& appearanceName) {
  if (appearanceName.empty()) return {};
  std::string key = appearanceName + "Sfx";
  // The cast is needed because toupper is undefined for negative values other than EOF, which a
  // plain char can hold.
  key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

void StopSound(const SoundSource& source) {
  if (source && source->IsPlaying()) source->Stop();
}

const RestaurantAudio& RestaurantAudioManager::Current() {
  // Static, so the reference stays valid when there is no manager.
  static const Legacy::RestaurantAudio none;
  return Instance ? Instance->restaurantAudio : none;
}

void RestaurantAudioManager::Start() {
  if (!restaurantAudio.levelMusic.empty()) restaurantMusic = PlaySound(restaurantAudio.levelMusic);
}

void RestaurantAudioManager::OnDisable() {
  if (restaurantMusic) restaurantMusic->Stop();
}

}  // namespace Simmerak::Legacy
