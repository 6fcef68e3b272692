#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/Status.h"

namespace Engine {

class AudioClip;

/// Decoded clips by the name of what they were decoded from, so every source that plays one sound
/// shares one clip and one device copy. Of the clips nobody holds, the cache keeps only the short
/// sounds asked for last, within `KeptBytes` of samples, since a kitchen plays the same few
/// of them over and over and decoding one takes milliseconds; any other clip is freed once no
/// source holds it, and the next request decodes it again. Main thread only.
class ClipCache {
 public:
  using Decoder = std::function<Result<std::shared_ptr<AudioClip>>()>;
  /// The samples of the short clips kept for reuse, at most.
  static constexpr std::size_t KeptBytes = 2u << 20;

  /// The clip kept under `key` while something still holds it, else what `decode` gives, which is
  /// kept under `key` when it succeeds.
  Result<std::shared_ptr<AudioClip>> Get(const std::string& key, const Decoder& decode);
  /// The clips held somewhere now.
  std::size_t Count() const;

 private:
  void Keep(const std::shared_ptr<AudioClip>& clip);

  std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
  std::deque<std::shared_ptr<AudioClip>> recent;  // the latest asked for last
};

}  // namespace Engine
