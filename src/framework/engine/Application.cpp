#include "framework/engine/Application.h"

namespace Tarvello::Engine {

void Application::CacheRuntimeValues(const RuntimeValues& values) {
  dataPath = values.dataPath;
  persistentDataPath = values.persistentDataPath;
  temporaryCachePath = values.temporaryCachePath;
  streamingAssetsPath = values.streamingAssetsPath;
  isBatchMode = values.isBatchMode;
}

}  // namespace Tarvello::Engine
