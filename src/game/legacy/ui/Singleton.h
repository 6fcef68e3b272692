#pragma once

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Simmerak::Legacy {

/// A scene component of which one lives at a time, kept across scene loads. A later one hands
/// over to the first (`ReInit`) and removes its own object at once. `Instance` reads as null
/// once the live one is destroyed.
template <typename T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() { return instance.Get(); }

 protected:
  virtual void Init() {}
  virtual void ReInit() {}
  virtual void SingletonClose() {}

  void Awake() override {
    if (T* existing = instance.Get(); existing && existing != this) {
      existing->ReInit();
      Object().Destroy();
      return;
    }
    instance = static_cast<T*>(this);
    owner = true;
    Engine::GameObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    Manager().KeepAcrossLoads(*root);
    Init();
  }
  void OnDestroy() override {
    if (owner) SingletonClose();
  }

 private:
  static inline Base::Handle<T> instance;
  bool owner = false;
};

}  // namespace Simmerak::Legacy
