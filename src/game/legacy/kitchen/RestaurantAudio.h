#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Tarvello::Audio {
class ICoreAudioSource;
}

namespace Simmerak::Legacy {

using SoundSource = std::shared_ptr<Tarvello::Audio::ICoreAudioSource>;

/// Plays a sound key of the audio service; nothing for an empty key or without the service.
SoundSource PlaySound(const std::string& key);
/// The sound a special guest arrives with. The kitchen names it after the guest's appearance;
/// the game's sounds are keyed in its own form, "SurferSfx" for the surfer.
std::string SpecialCustomerSfx(const std::string& appearanceName);
/// Stops a source that still plays.
void StopSound(const SoundSource& source);

/// The sound keys of one restaurant.
struct RestaurantAudio {
  std::vector<std::string> comboSoundByComboLevel;
  std::string levelMusic;
  std::string orderPopUp;
  std::string customerCash;
  std::string trashSfx;
  std::string servingSfx;

  const std::vector<std::string>& ComboSoundByComboLevel() const { return comboSoundByComboLevel; }
};

/// Publishes the restaurant's sound keys to the kitchen and plays its music while on.
class RestaurantAudioManager : public Engine::Component {
 public:
  static inline Base::Handle<RestaurantAudioManager> Instance;

  Legacy::RestaurantAudio restaurantAudio;

  const Legacy::RestaurantAudio& RestaurantAudio() const { return restaurantAudio; }
  /// The keys of the live manager; empty keys without one.
  static const Legacy::RestaurantAudio& Current();

 protected:
  void Awake() override { Instance = this; }
  void Start() override;
  void OnDisable() override;

 private:
  SoundSource restaurantMusic;
};

}  // namespace Simmerak::Legacy
