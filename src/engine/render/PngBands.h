#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace Engine {

/// Rows `firstRow` to `firstRow + rows` of a picture of `size`, as RGBA.
using ImageBand = std::function<void(const ImageSize& size, int firstRow, int rows,
                                     std::span<const std::uint8_t> rgba)>;

/// Decodes a PNG band by band of `bandRows` rows, top to bottom, so that only one band of the
/// picture's pixels is held at a time: an atlas page is a large picture, and decoding it whole
/// beside the texture it fills would hold it twice. Reads PNGs of 8 bits a channel, not
/// interlaced, in grey, grey and alpha, RGB or RGBA (what the bake writes); for any other image
/// it hands nothing over and returns false, and the caller decodes it whole with `DecodeImage`.
/// Throws `std::runtime_error` naming `name` when the image is damaged; the bands handed over
/// before then have been handed over.
bool DecodePngInBands(std::span<const std::uint8_t> bytes, std::string_view name, int bandRows,
                      const ImageBand& band);

}  // namespace Engine
