#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace Engine {

/// RGBA8 pixels, rows top to bottom, straight alpha.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Color32 At(int x, int y) const;
  bool Empty() const { return width <= 0 || height <= 0; }
};

/// What the engine decodes at most from one image file, whoever supplied it: a side of a picture,
/// and for an animation the frames and the pixel bytes of all of them together.
struct ImageLimits {
  static constexpr int MaxSide = 16384;
  static constexpr int MaxAnimationFrames = 600;
  static constexpr std::size_t MaxAnimationBytes = std::size_t{64} << 20;
};

/// Decodes a PNG or JPEG file (or the first frame of a GIF). Throws `std::runtime_error` naming the
/// file when it cannot be read or decoded.
Bitmap LoadImage(const std::filesystem::path& file);
struct ImageSize {
  int width = 0;
  int height = 0;
};
/// The size of a PNG or JPEG image from its header, without decoding it; throws as
/// `DecodeImage` does when the bytes are not an image.
ImageSize ReadImageSize(std::span<const std::uint8_t> bytes, std::string_view name);
/// The bytes of an image file, undecoded; throws `std::runtime_error` naming `name` when the
/// file cannot be read.
std::vector<std::uint8_t> ReadImageFile(const std::filesystem::path& file, std::string_view name);
/// Decodes PNG or JPEG bytes; `name` says in errors where they came from.
Bitmap DecodeImage(std::span<const std::uint8_t> bytes, std::string_view name);
/// Writes a PNG; throws `std::runtime_error` naming the file on failure.
void SavePng(const Bitmap& image, const std::filesystem::path& file);

}  // namespace Engine
