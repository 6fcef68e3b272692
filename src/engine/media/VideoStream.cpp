/*
 * Plays a video by splitting the work between a pool job, which decodes pictures into a short
 * queue, and the owner's `Advance`, which takes them out by time. Both sides hold the same
 * `Decoding` through a shared pointer, so either may let go first. One job at a time works on a
 * `Decoding`; it quits once the queue is full, and a later `Advance` submits another when there is
 * room. Errors and the end of the video travel back through that shared state.
 */
#include "engine/media/VideoStream.h"

#include <deque>
#include <exception>
#include <mutex>
#include <optional>

#include "base/MainThread.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/VideoDecoder.h"

namespace Engine {
namespace {

constexpr std::string_view FileScheme = "file://";

}  // namespace

std::filesystem::path LocalVideoPath(std::string_view url) {
  if (url.starts_with(FileScheme)) url.remove_prefix(FileScheme.size());
  if (url.empty() || url.find("://") != std::string_view::npos) return {};
  return std::filesystem::path(url);
}

/// What the owner and the job on the pool share. While `busy` the job alone uses `decoder` and
/// `rewind`; the rest is read and written under the lock.
struct VideoStream::Decoding {
  std::filesystem::path file;
  int width = 0;
  int height = 0;
  std::unique_ptr<VideoDecoder> decoder;
  bool rewind = false;

  std::mutex mutex;
  std::deque<VideoFrame> ready;
  bool busy = false;
  bool ended = false;
  bool cancelled = false;
  std::string error;

  /// Decodes until `FramesAhead` pictures wait, the video ends, or the owner lets go.
  void Run() {
    try {
      if (!decoder) decoder = std::make_unique<VideoDecoder>(file, width, height);
      if (rewind) {
        decoder->Rewind();
        rewind = false;
      }
      for (;;) {
        {
          std::lock_guard lock(mutex);
          if (cancelled || ready.size() >= FramesAhead) break;
        }
        // Decoding happens outside the lock; holding it here would stall `Advance` for as long as
        // a picture takes.
        std::optional<VideoFrame> frame = decoder->Next();
        std::lock_guard lock(mutex);
        if (!frame) {
          ended = true;
          break;
        }
        ready.push_back(std::move(*frame));
      }
    } catch (const std::exception& failure) {
      std::lock_guard lock(mutex);
      error = failure.what();
    }
    std::lock_guard lock(mutex);
    // Cleared last and under the lock: from here on the owner may set `rewind` or submit another
    // job.
    busy = false;
  }
};

VideoStream::VideoStream(std::filesystem::path file, std::shared_ptr<RenderTexture> target)
    : decoding(std::make_shared<Decoding>()), target(std::move(target)) {
  decoding->file = std::move(file);
  if (this->target) {
    decoding->width = this->target->Width();
    decoding->height = this->target->Height();
  }
  DecodeAhead();
}

VideoStream::~VideoStream() {
  std::lock_guard lock(decoding->mutex);
  decoding->cancelled = true;  // a job still running keeps its share until it ends
}

void VideoStream::DecodeAhead() {
  std::shared_ptr<Decoding> shared = decoding;
  {
    std::lock_guard lock(shared->mutex);
    if (shared->busy || shared->ended || !shared->error.empty() ||
        shared->ready.size() >= FramesAhead)
      return;
    shared->busy = true;
  }
  Base::ThreadPool::Submit([shared] { shared->Run(); });
}

VideoStream::Step VideoStream::Advance(double seconds) {
  if (!error.empty()) return Step::Failed;
  clock += seconds;
  std::optional<VideoFrame> due;
  bool finished = false;
  {
    std::lock_guard lock(decoding->mutex);
    error = decoding->error;
    // Late pictures are skipped, not queued up: with the clock at 0.10 and pictures at 0.04, 0.08
    // and 0.12, the first is dropped, the second is shown and the third waits.
    while (!decoding->ready.empty() && decoding->ready.front().seconds <= clock) {
      due = std::move(decoding->ready.front());
      decoding->ready.pop_front();
    }
    // Waiting for `busy` to clear as well lets a `Rewind` at the end keep the open decoder.
    finished = decoding->ended && decoding->ready.empty() && !decoding->busy;
  }
  if (!error.empty()) return Step::Failed;
  if (due && target) {
    target->Write(due->image);
    ++shown;
    roundShown = true;
  }
  if (finished) {
    if (!roundShown) {
      error = decoding->file.string() + ": the video has no picture to show";
      return Step::Failed;
    }
    return Step::Ended;
  }
  DecodeAhead();
  return Step::Playing;
}

void VideoStream::Rewind() {
  clock = 0;
  roundShown = false;
  {
    std::lock_guard lock(decoding->mutex);
    if (decoding->busy) {
      // Let the running job end on its own and start over with a decoder of our own.
      decoding->cancelled = true;
      auto fresh = std::make_shared<Decoding>();
      fresh->file = decoding->file;
      fresh->width = decoding->width;
      fresh->height = decoding->height;
      // The job still holds the old state and cannot finish while this lock is held, so the locked
      // mutex outlives the swap.
      decoding = std::move(fresh);
    } else {
      decoding->ready.clear();
      decoding->ended = false;
      // Only noted here and carried out by the next job. A decoder not made yet starts at the
      // first picture anyway.
      if (decoding->decoder) decoding->rewind = true;
    }
  }
  DecodeAhead();
}

}  // namespace Engine
