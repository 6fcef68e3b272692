#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

/// One picture of an animated GIF, composed over the frames before it, as the file shows it.
struct GifFrame {
  Bitmap image;
  int delayMilliseconds = 0;
};

/// What a GIF's block structure says before anything is decoded.
struct GifInfo {
  int width = 0;
  int height = 0;
  int frames = 0;
};

/// Whether the bytes start as a GIF file does.
bool IsGif(std::span<const std::uint8_t> bytes);

/// Walks the GIF's blocks without decoding a pixel: the logical screen's size and the number of
/// frames. Throws `std::runtime_error` naming `name` when the bytes are not a whole GIF.
GifInfo ScanGif(std::span<const std::uint8_t> bytes, std::string_view name);

/// Decodes every frame of a GIF, in file order. The file is scanned first and refused, naming
/// `name`, when its side, its number of frames or the bytes of all its frames together pass the
/// engine's image limits (`ImageLimits`), so a hostile file costs nothing to turn down. Throws
/// `std::runtime_error` naming `name` when the bytes are not a GIF or are damaged. Safe on any
/// thread: it touches nothing but its arguments.
std::vector<GifFrame> DecodeGif(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace Engine
