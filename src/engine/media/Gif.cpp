#include "engine/media/Gif.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

#include <stb_image.h>

namespace Engine {
namespace {

constexpr std::size_t HeaderBytes = 13;  // signature, version and logical screen descriptor
constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr std::uint8_t Trailer = 0x3B;
constexpr std::uint8_t ColourTableFlag = 0x80;
constexpr std::size_t ImageDescriptorBytes = 9;

/// Reads the GIF's bytes front to back; every read is checked against the end.
class GifReader {
 public:
  GifReader(std::span<const std::uint8_t> bytes, std::string_view name)
      : bytes(bytes), name(name) {}

  std::uint8_t Byte() {
    Need(1);
    return bytes[at++];
  }
  int Short() {
    Need(2);
    const int value = bytes[at] | (bytes[at + 1] << 8);
    at += 2;
    return value;
  }
  void Skip(std::size_t count) {
    Need(count);
    at += count;
  }
  /// Skips a chain of data sub-blocks, up to and including its empty block.
  void SkipSubBlocks() {
    for (std::uint8_t size = Byte(); size != 0; size = Byte()) Skip(size);
  }
  /// Skips a colour table when `packed` says one follows.
  void SkipColourTable(std::uint8_t packed) {
    if (packed & ColourTableFlag) Skip(3 * (std::size_t{1} << ((packed & 0x07) + 1)));
  }

 private:
  void Need(std::size_t count) const {
    if (bytes.size() - at < count)
      throw std::runtime_error(fmt::format("{}: the GIF ends too soon", name));
  }

  std::span<const std::uint8_t> bytes;
  std::string_view name;
  std::size_t at = 0;
};

/// A transparent pixel keeps the colour its palette gives it (often a vivid key colour), which
/// filtering would bleed into the edges of a scaled picture: make it transparent black.
void ClearTransparentColour(Bitmap& image) {
  for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4)
    if (image.rgba[at + 3] == 0) image.rgba[at] = image.rgba[at + 1] = image.rgba[at + 2] = 0;
}

}  // namespace

bool IsGif(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 6) return false;
  const std::string_view signature(reinterpret_cast<const char*>(bytes.data()), 6);
  return signature == "GIF87a" || signature == "GIF89a";
}

GifInfo ScanGif(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (!IsGif(bytes) || bytes.size() < HeaderBytes)
    throw std::runtime_error(fmt::format("{}: not a GIF image", name));
  GifReader reader(bytes, name);
  reader.Skip(6);
  GifInfo info;
  info.width = reader.Short();
  info.height = reader.Short();
  const std::uint8_t packed = reader.Byte();
  reader.Skip(2);  // background colour and aspect
  reader.SkipColourTable(packed);
  for (;;) {
    const std::uint8_t block = reader.Byte();
    if (block == Trailer) break;
    if (block == ExtensionIntroducer) {
      reader.Skip(1);  // the extension's label
      reader.SkipSubBlocks();
    } else if (block == ImageSeparator) {
      reader.Skip(ImageDescriptorBytes - 1);
      reader.SkipColourTable(reader.Byte());
      reader.Skip(1);  // the LZW minimum code size
      reader.SkipSubBlocks();
      ++info.frames;
      // A count past the limit is refused anyway: stop walking the rest of a hostile file.
      if (info.frames > ImageLimits::MaxAnimationFrames) break;
    } else {
      throw std::runtime_error(fmt::format("{}: the GIF has an unknown block", name));
    }
  }
  return info;
}

std::vector<GifFrame> DecodeGif(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
    throw std::runtime_error(fmt::format("{}: the GIF is too large", name));
  const GifInfo info = ScanGif(bytes, name);
  if (info.frames == 0) throw std::runtime_error(fmt::format("{}: the GIF has no frame", name));
  if (info.width <= 0 || info.height <= 0 || info.width > ImageLimits::MaxSide ||
      info.height > ImageLimits::MaxSide)
    throw std::runtime_error(
        fmt::format("{}: GIF of {}x{} is too large", name, info.width, info.height));
  if (info.frames > ImageLimits::MaxAnimationFrames)
    throw std::runtime_error(
        fmt::format("{}: the GIF has more than {} frames", name, ImageLimits::MaxAnimationFrames));
  const std::size_t frameBytes =
      static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4;
  if (frameBytes * static_cast<std::size_t>(info.frames) > ImageLimits::MaxAnimationBytes)
    throw std::runtime_error(fmt::format("{}: the GIF's {} frames of {}x{} pass the memory limit",
                                         name, info.frames, info.width, info.height));
  int* delays = nullptr;
  int width = 0, height = 0, frames = 0, channels = 0;
  stbi_uc* pixels = stbi_load_gif_from_memory(bytes.data(), static_cast<int>(bytes.size()), &delays,
                                              &width, &height, &frames, &channels, 4);
  if (!pixels) {
    std::free(delays);
    throw std::runtime_error(
        fmt::format("{}: the GIF is damaged ({})", name, stbi_failure_reason()));
  }
  std::vector<GifFrame> result;
  result.reserve(static_cast<std::size_t>(frames));
  const std::size_t decodedFrameBytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  for (int index = 0; index < frames; ++index) {
    GifFrame frame;
    frame.image.width = width;
    frame.image.height = height;
    const stbi_uc* first = pixels + decodedFrameBytes * static_cast<std::size_t>(index);
    frame.image.rgba.assign(first, first + decodedFrameBytes);
    ClearTransparentColour(frame.image);
    frame.delayMilliseconds = delays ? delays[index] : 0;
    result.push_back(std::move(frame));
  }
  stbi_image_free(pixels);
  std::free(delays);
  return result;
}

}  // namespace Engine
