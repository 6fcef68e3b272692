/*
 * Drives one playback from the scene's update: a stream exists from `Play` until `Stop`, a pause
 * merely clears `playing`, and an update advances the stream and turns its result into signals, a
 * new round or a stop.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/media/RenderTexture.h"
#include "engine/media/VideoStream.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
  if (playing) return;
  if (stream) {  // after a pause
    playing = true;
    return;
  }
  const std::filesystem::path file = LocalVideoPath(url);
  if (file.empty()) return Fail("\"" + url + "\" is not a local video file");
  if (!targetTexture) return Fail("no texture to play \"" + url + "\" into");
  stream = std::make_unique<VideoStream>(file, targetTexture);
  playing = true;
}

void VideoPlayer::Stop() {
  playing = false;
  stream.reset();
}

double VideoPlayer::Time() const { return stream ? stream->Time() : 0; }
std::uint64_t VideoPlayer::FramesShown() const { return stream ? stream->FramesShown() : 0; }

// `why` is taken by value: `Stop` destroys the stream, and with it the text that `Error()` refers
// to.
void VideoPlayer::Fail(std::string why) {
  Stop();
  ErrorReceived.Raise(why);
}

void VideoPlayer::Update() {
  if (!playing || !stream) return;
  switch (stream->Advance(Manager().Time().unscaledDeltaTime)) {
    case VideoStream::Step::Playing:
      return;
    case VideoStream::Step::Failed:
      return Fail(stream->Error());
    case VideoStream::Step::Ended:
      LoopPointReached.Raise();
      if (!stream || !playing) return;  // a handler stopped it
      // Read after the handlers have run, so one of them can still switch looping on or off.
      if (isLooping)
        stream->Rewind();
      else
        Stop();
      return;
  }
}

}  // namespace Engine
