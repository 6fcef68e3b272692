#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace Engine {

/// One decoded picture of a video, scaled to the decoder's output size, and when it is due.
struct VideoFrame {
  Bitmap image;
  double seconds = 0;  // presentation time from the start of the video
};

/// Reads the pictures of a local video file (MP4 and its relatives; the sound is ignored), one
/// after the other, scaled to a fixed output size. Only local files are opened: the demuxer may
/// follow no reference to another file or to the network. Not thread-safe; one thread at a time
/// may use it, any one.
class VideoDecoder {
 public:
  /// Opens the file and its first video stream; the output is `width` x `height` pixels, or the
  /// video's own size where a side is 0. Throws `std::runtime_error` naming the file when it
  /// cannot be opened, has no video stream, or its sides pass the engine's image limits.
  VideoDecoder(const std::filesystem::path& file, int width = 0, int height = 0);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int Width() const;
  int Height() const;
  /// The length the file gives, in seconds; 0 when it gives none.
  double Duration() const;
  /// The next picture; none at the end of the video. Throws `std::runtime_error` naming the file
  /// when the stream is damaged.
  std::optional<VideoFrame> Next();
  /// Starts again from the first picture.
  void Rewind();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Engine
