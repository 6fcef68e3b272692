/*
 * Looks a clip up by key through weak references and decodes only when none is alive. Each hit or
 * successful decode passes through `Keep`, whose strong references hold the latest short clips; a
 * clip dropped there still serves its key while something else holds it.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

Result<std::shared_ptr<AudioClip>> ClipCache::Get(const std::string& key, const Decoder& decode) {
  if (auto found = clips.find(key); found != clips.end()) {
    if (std::shared_ptr<AudioClip> held = found->second.lock()) {
      Keep(held);
      return held;
    }
  }
  Result<std::shared_ptr<AudioClip>> decoded = decode();
  if (decoded) {
    // Expired entries are swept only here, so dead keys cannot pile up across decodes.
    std::erase_if(clips, [](const auto& entry) { return entry.second.expired(); });
    clips[key] = *decoded;
    Keep(*decoded);
  }
  return decoded;
}

void ClipCache::Keep(const std::shared_ptr<AudioClip>& clip) {
  auto bytes = [](const AudioClip& kept) {
    return static_cast<std::size_t>(kept.Samples()) * static_cast<std::size_t>(kept.Channels()) *
           sizeof(std::int16_t);
  };
  if (!clip || clip->Streamed() || bytes(*clip) > KeptBytes) return;
  std::erase(recent, clip);
  recent.push_back(clip);
  std::size_t total = 0;
  for (const auto& kept : recent) total += bytes(*kept);
  // The newest clip fits the limit by itself, so the loop ends before reaching it.
  while (total > KeptBytes) {
    total -= bytes(*recent.front());
    recent.pop_front();
  }
}

std::size_t ClipCache::Count() const {
  std::size_t count = 0;
  for (const auto& entry : clips) count += entry.second.expired() ? 0 : 1;
  return count;
}

}  // namespace Engine
