#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class RenderTexture;

/// A local video file's pictures played into a render texture on a clock that the owner moves
/// on. The file is opened and decoded on the thread pool, a few pictures ahead of the clock; the
/// owner's thread only copies the picture that is due into the texture, so it never waits for
/// the decoder. Main thread only (the decoding job shares nothing else with it).
class VideoStream {
 public:
  /// Pictures decoded ahead of the one on screen.
  static constexpr std::size_t FramesAhead = 3;

  enum class Step {
    Playing,
    Ended,   // the last picture has been shown; `Rewind` starts over
    Failed,  // the file cannot be played: `Error` says why
  };

  /// Starts decoding `file` at the texture's size.
  VideoStream(std::filesystem::path file, std::shared_ptr<RenderTexture> target);
  ~VideoStream();
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  /// Moves the clock on by `seconds` and shows the latest picture that is due.
  Step Advance(double seconds);
  /// Back to the first picture and to time 0.
  void Rewind();
  const std::string& Error() const { return error; }
  /// Seconds since the start, or since the last rewind.
  double Time() const { return clock; }
  /// Pictures written to the texture.
  std::uint64_t FramesShown() const { return shown; }

 private:
  struct Decoding;
  /// Asks the pool for more pictures when there is room and none is being decoded.
  void DecodeAhead();

  std::shared_ptr<Decoding> decoding;
  std::shared_ptr<RenderTexture> target;
  std::string error;
  double clock = 0;
  std::uint64_t shown = 0;
  bool roundShown = false;  // a picture was shown since the start or the last rewind
};

/// The local file a video address names: a path, or a "file://" URI of one; empty for any other
/// address.
std::filesystem::path LocalVideoPath(std::string_view url);

}  // namespace Engine
