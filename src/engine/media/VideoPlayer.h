#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderTexture;
class VideoStream;

/// The scene's video player: plays a local video file's pictures into a render texture on the
/// scene's unscaled clock (the sound is not played; see `VideoStream`). At the end of the video
/// `LoopPointReached` is raised; with `isLooping` it then starts over, otherwise it stops. A file
/// that cannot be played raises `ErrorReceived` with the reason and stops.
class VideoPlayer : public Component {
 public:
  /// A local path, or a "file://" URI of one. Other addresses are refused.
  std::string url;
  std::shared_ptr<RenderTexture> targetTexture;
  bool isLooping = false;

  Base::Signal<> LoopPointReached;
  Base::Signal<const std::string&> ErrorReceived;

  VideoPlayer();
  ~VideoPlayer() override;

  /// Starts from the beginning, or goes on after `Pause`.
  void Play();
  void Pause() { playing = false; }
  /// Stops and lets go of the file; the texture keeps its last picture.
  void Stop();
  bool IsPlaying() const { return playing; }
  /// Seconds played since the start (of this round, when looping).
  double Time() const;
  /// Pictures written to the texture since the last `Play` from the start.
  std::uint64_t FramesShown() const;

 protected:
  void Update() override;
  void OnDestroy() override { Stop(); }

 private:
  void Fail(std::string why);

  std::unique_ptr<VideoStream> stream;
  bool playing = false;
};

}  // namespace Engine
