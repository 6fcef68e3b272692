#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

#include "base/MainThread.h"
#include "engine/render/Texture.h"

namespace Engine::Testing {

/// The creatives the game promotes, as the repository keeps them.
inline std::filesystem::path Creatives() {
  return std::filesystem::path(SIMMERAK_SOURCE) / "content" / "promo";
}

/// Keeps every texture's pixels, so a test can see what was drawn into it.
class PixelTextures : public TextureStore {
 public:
  Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool) override {
    const Texture texture{++last, width, height};
    pixels[texture.id].assign(rgba.begin(), rgba.end());
    ++created;
    return texture;
  }
  void UpdateTexture(Texture texture, int, int, int, int,
                     std::span<const std::uint8_t> rgba) override {
    pixels[texture.id].assign(rgba.begin(), rgba.end());
    ++updates;
  }
  void DestroyTexture(Texture texture) override {
    pixels.erase(texture.id);
    ++destroyed;
  }

  std::map<std::uint32_t, std::vector<std::uint8_t>> pixels;
  int created = 0;
  int updates = 0;
  int destroyed = 0;

 private:
  std::uint32_t last = 0;
};

/// Lets the thread pool's jobs finish and hands their results to the main thread, as a frame
/// of the driver does.
inline void Settle() {
  for (int round = 0; round < 4; ++round) {
    Base::ThreadPool::WaitUntilIdle(10'000);
    Base::MainThread::Pump();
  }
}

/// A GIF of 1x1 frames, each of colour index 0 (black) or 1 (white) and its delay in
/// hundredths of a second, in a two-colour table.
inline std::vector<std::uint8_t> TinyGif(const std::vector<std::pair<int, int>>& frames,
                                         int width = 1, int height = 1) {
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
  gif.insert(gif.end(),
             {static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
              static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8),
              0x80, 0, 0});
  gif.insert(gif.end(), {0, 0, 0, 255, 255, 255});
  for (auto [index, delay] : frames) {
    gif.insert(gif.end(), {0x21, 0xF9, 4, 0, static_cast<std::uint8_t>(delay & 0xFF),
                           static_cast<std::uint8_t>(delay >> 8), 0, 0});
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    // LZW with a minimum code size of 2: clear, the pixel's index, end.
    gif.insert(gif.end(), {2, 2, static_cast<std::uint8_t>(index ? 0x4C : 0x44), 0x01, 0});
  }
  gif.push_back(0x3B);
  return gif;
}

}  // namespace Engine::Testing
