#pragma once

#include <string>

namespace Tarvello::Engine {

/// The engine's folder paths and batch-mode flag, copied once at start-up into plain values so
/// that path resolution never asks the engine again. Later changes through the setters are seen
/// by every later resolution.
class Application {
 public:
  /// What the engine reports at start-up.
  struct RuntimeValues {
    std::string dataPath;  // on the phone build, the path of the application package
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    bool isBatchMode = false;
  };

  static constexpr bool ApplicationIsPlaying = true;
  static constexpr bool IsDevelopmentBuild = false;

  static void CacheRuntimeValues(const RuntimeValues& values);

  static bool IsBatchMode() { return isBatchMode; }
  static void SetIsBatchMode(bool value) { isBatchMode = value; }
  static const std::string& DataPath() { return dataPath; }
  static void SetDataPath(std::string value) { dataPath = std::move(value); }
  static const std::string& PersistentDataPath() { return persistentDataPath; }
  static void SetPersistentDataPath(std::string value) { persistentDataPath = std::move(value); }
  static const std::string& TemporaryCachePath() { return temporaryCachePath; }
  static void SetTemporaryCachePath(std::string value) { temporaryCachePath = std::move(value); }
  static const std::string& StreamingAssetsPath() { return streamingAssetsPath; }
  static void SetStreamingAssetsPath(std::string value) { streamingAssetsPath = std::move(value); }

 private:
  static inline bool isBatchMode = false;
  static inline std::string dataPath;
  static inline std::string persistentDataPath;
  static inline std::string temporaryCachePath;
  static inline std::string streamingAssetsPath;
};

}  // namespace Tarvello::Engine
