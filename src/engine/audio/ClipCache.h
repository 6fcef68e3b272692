#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/Status.h"

namespace Engine {

class AudioClip;

/// Decoded clips by the name of what they were decoded from, so every source that plays one sound
/// shares one clip and one device copy. The cache does not keep a clip alive: once no source holds
/// it, it is freed, and the next request decodes it again. Main thread only.
class ClipCache {
 public:
  using Decoder = std::function<Result<std::shared_ptr<AudioClip>>()>;

  /// The clip kept under `key` while something still holds it, else what `decode` gives, which is
  /// kept under `key` when it succeeds.
  Result<std::shared_ptr<AudioClip>> Get(const std::string& key, const Decoder& decode);
  /// The clips held somewhere now.
  std::size_t Count() const;

 private:
  std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
};

}  // namespace Engine
