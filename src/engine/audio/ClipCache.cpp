#include "engine/audio/ClipCache.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

Result<std::shared_ptr<AudioClip>> ClipCache::Get(const std::string& key, const Decoder& decode) {
  if (auto found = clips.find(key); found != clips.end()) {
    if (std::shared_ptr<AudioClip> held = found->second.lock()) return held;
  }
  Result<std::shared_ptr<AudioClip>> decoded = decode();
  if (decoded) {
    std::erase_if(clips, [](const auto& entry) { return entry.second.expired(); });
    clips[key] = *decoded;
  }
  return decoded;
}

std::size_t ClipCache::Count() const {
  std::size_t count = 0;
  for (const auto& entry : clips) count += entry.second.expired() ? 0 : 1;
  return count;
}

}  // namespace Engine
