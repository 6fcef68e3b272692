#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine::Testing {

/// A component that writes "tag:Hook" to a shared log for every hook it receives, and runs an
/// action given for a hook after logging it.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string tag) : log(&log), tag(std::move(tag)) {}

  std::map<std::string, std::function<void(Recorder&)>> actions;

 protected:
  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void Start() override { Hook("Start"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void OnDisable() override { Hook("OnDisable"); }
  void OnDestroy() override { Hook("OnDestroy"); }
  void OnRectTransformDimensionsChange() override { Hook("Resized"); }

 private:
  void Hook(const std::string& hook) {
    log->push_back(tag + ":" + hook);
    auto action = actions.find(hook);
    if (action != actions.end()) action->second(*this);
  }

  std::vector<std::string>* log;
  std::string tag;
};

}  // namespace Engine::Testing
