#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
}
namespace Tarvello::Audio {
class ICoreAudioSource;
}

namespace Simmerak::Legacy {

class UpgradeObject;

/// Keeps its object across scene loads: a backdrop made for the widest screens.
class Background_AR_20_9 : public Engine::Component {
 protected:
  void Awake() override;
};

/// Keeps its object across scene loads.
class DoNotUnload : public Engine::Component {
 protected:
  void Awake() override;
};

/// Marks the point of a dish that an order frame centres on; it does nothing itself.
class CenterHelper : public Engine::Component {};

/// Places the scrollable content of a map-like canvas: centred on a named object or an item,
/// and zoomed.
class ContentPositionHelper : public Engine::Component {
 public:
  static inline Base::Handle<ContentPositionHelper> Instance;

  Base::Handle<Engine::Canvas> canvas;
  float currentZoomLevel = 1;

  static Engine::Canvas* FindMyCanvas(Engine::GameObject& object);
  static Engine::GameObject* FindSceneObjectRecursive(const std::string& objectName,
                                                      Engine::GameObject& go);
  static UpgradeObject* FindUpgradeObjectRecursive(const std::string& id, int level,
                                                   Engine::GameObject& go);
  void CenterOn(const std::string& objectName, float centeringPointX, float centeringPointY);
  void CenterOnById(const std::string& id, int level, float centeringPointX, float centeringPointY);
  void SetZoom(float zoom);
  void NewCenterOn(Engine::GameObject& o);

 protected:
  void Awake() override;
};

/// The music of a scene; a later one stops the music of the one before.
class CurrentBackgroundMusic : public Engine::Component {
 public:
  static inline Base::Handle<CurrentBackgroundMusic> Instance;

  std::string backgroundMusic;
  std::shared_ptr<Tarvello::Audio::ICoreAudioSource> audioSource;

  /// Plays the music again when it stopped, and makes this the current music.
  void Resume();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
};

/// A dictionary of dictionaries: reading a missing first key makes an empty entry for it.
template <typename K1, typename K2, typename V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
 public:
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto inner = this->find(key1);
    return inner != this->end() && inner->second.contains(key2);
  }
};

}  // namespace Simmerak::Legacy
