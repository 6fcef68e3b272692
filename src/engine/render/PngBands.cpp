/*
 * Decodes a PNG row by row and hands its pixels to a callback as bands of RGBA. The header is
 * checked first, and an image outside the supported forms is refused before any band goes out. The
 * chunks are then walked in order: pixel data is inflated into a buffer of one row, and a full row
 * is unfiltered against the row above, widened to RGBA and placed in the band. The inflater's
 * state and a part-filled row carry over from one chunk to the next.
 */
#include "engine/render/PngBands.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr std::uint8_t Signature[] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::size_t ChunkFrame = 12;  // length, type and checksum around a chunk's data
constexpr std::size_t HeaderLength = 13;
constexpr int RgbaChannels = 4;

// PNG stores integers high byte first, so shifts build the value whatever the machine's byte
// order: 0, 0, 1, 2 gives 258.
std::uint32_t ReadBig32(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         std::uint32_t{at[3]};
}

/// Channels of a colour type read here; 0 for one that is not (the palette).
int ChannelsOf(std::uint8_t colourType) {
  switch (colourType) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

// Picks the neighbour nearest the estimate; ties go to left, then up, an order the format fixes.
// For 10, 20 and 15 the estimate is 15, the distances are 5, 5 and 0, and 15 is returned.
std::uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

/// Undoes the row's filter in place, against the row above (zeros above the first row).
bool Unfilter(std::uint8_t filter, std::span<std::uint8_t> row, std::span<const std::uint8_t> above,
              int channels) {
  const auto step = static_cast<std::size_t>(channels);
  for (std::size_t at = 0; at < row.size(); ++at) {
    // The same channel one pixel back, already restored because the loop runs forward; the first
    // pixel has zeros to its left.
    const int left = at >= step ? row[at - step] : 0;
    const int up = above[at];
    const int upLeft = at >= step ? above[at - step] : 0;
    int predicted;
    switch (filter) {
      case 0:
        predicted = 0;
        break;
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = up;
        break;
      case 3:
        // Added as int, so 200 and 100 average to 150 rather than wrapping first.
        predicted = (left + up) / 2;
        break;
      case 4:
        predicted = Paeth(left, up, upLeft);
        break;
      default:
        return false;
    }
    // The cast keeps the sum modulo 256, as the filters require: 250 plus 10 becomes 4.
    row[at] = static_cast<std::uint8_t>(row[at] + predicted);
  }
  return true;
}

void ToRgba(std::span<const std::uint8_t> row, int channels, std::uint8_t* rgba) {
  const auto pixels = row.size() / static_cast<std::size_t>(channels);
  for (std::size_t pixel = 0; pixel < pixels; ++pixel, rgba += RgbaChannels) {
    const std::uint8_t* from = row.data() + pixel * static_cast<std::size_t>(channels);
    switch (channels) {
      case 1:
        rgba[0] = rgba[1] = rgba[2] = from[0], rgba[3] = 255;
        break;
      case 2:
        rgba[0] = rgba[1] = rgba[2] = from[0], rgba[3] = from[1];
        break;
      case 3:
        std::memcpy(rgba, from, 3), rgba[3] = 255;
        break;
      default:
        std::memcpy(rgba, from, RgbaChannels);
        break;
    }
  }
}

/// Ends the inflater however the decoding ends.
struct Inflater {
  z_stream stream{};
  // Set only once `inflateInit` has succeeded, so a failed start is not ended.
  bool started = false;
  ~Inflater() {
    if (started) inflateEnd(&stream);
  }
};

}  // namespace

bool DecodePngInBands(std::span<const std::uint8_t> bytes, std::string_view name, int bandRows,
                      const ImageBand& band) {
  // 8 + 12 + 13 = 33 bytes, which keeps the fixed header offsets below inside the input.
  const std::size_t headerEnd = sizeof Signature + ChunkFrame + HeaderLength;
  if (bytes.size() < headerEnd || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0)
    return false;
  const std::uint8_t* header = bytes.data() + sizeof Signature;
  if (ReadBig32(header) != HeaderLength || std::memcmp(header + 4, "IHDR", 4) != 0) return false;
  const std::uint8_t* fields = header + 8;
  const std::uint8_t depth = fields[8], colourType = fields[9], interlace = fields[12];
  const int channels = ChannelsOf(colourType);
  if (depth != 8 || channels == 0 || fields[10] != 0 || fields[11] != 0 || interlace != 0)
    return false;
  // The same limits as a whole decoding, with the same messages.
  const ImageSize size = ReadImageSize(bytes, name);
  const auto damaged = [&name](std::string_view why) {
    return std::runtime_error(fmt::format("{}: the image is damaged ({})", name, why));
  };

  const auto width = static_cast<std::size_t>(size.width);
  const std::size_t stride = width * static_cast<std::size_t>(channels);
  const int rowsPerBand = std::clamp(bandRows, 1, size.height);
  // The extra first byte of `row` holds the filter type that precedes each row's pixels.
  std::vector<std::uint8_t> row(1 + stride), above(stride, 0);
  std::vector<std::uint8_t> rgba(width * RgbaChannels * static_cast<std::size_t>(rowsPerBand));
  int rowsDone = 0, bandStart = 0;
  std::size_t filled = 0;  // bytes of `row` inflated so far

  Inflater inflater;
  if (inflateInit(&inflater.stream) != Z_OK) throw damaged("the inflater could not start");
  inflater.started = true;
  z_stream& stream = inflater.stream;
  bool ended = false;
  for (std::size_t at = sizeof Signature + ChunkFrame + HeaderLength;
       !ended && rowsDone < size.height;) {
    // `at` advances only after the chunk's length is checked, so it never passes the end and these
    // unsigned subtractions cannot wrap.
    if (bytes.size() - at < ChunkFrame) throw damaged("it is cut short");
    const std::uint32_t length = ReadBig32(bytes.data() + at);
    if (length > bytes.size() - at - ChunkFrame) throw damaged("it is cut short");
    const std::uint8_t* type = bytes.data() + at + 4;
    const std::uint8_t* data = type + 4;
    at += ChunkFrame + length;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) != 0) continue;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = length;
    while (stream.avail_in > 0 && rowsDone < size.height) {
      stream.next_out = row.data() + filled;
      // Output stops at the end of the row, so one chunk may yield many rows and one row may span
      // several chunks.
      stream.avail_out = static_cast<uInt>(row.size() - filled);
      const int result = inflate(&stream, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        throw damaged(stream.msg ? stream.msg : "its pixels cannot be inflated");
      filled = row.size() - stream.avail_out;
      if (filled == row.size()) {
        const std::span<std::uint8_t> pixels(row.data() + 1, stride);
        if (!Unfilter(row[0], pixels, above, channels)) throw damaged("a row's filter is unknown");
        ToRgba(pixels, channels,
               rgba.data() + static_cast<std::size_t>(rowsDone - bandStart) * width * RgbaChannels);
        // Keeps the unfiltered bytes in the image's own channels, not the RGBA, since the next
        // row's filter refers to them.
        std::copy(pixels.begin(), pixels.end(), above.begin());
        filled = 0;
        ++rowsDone;
        // The last band may be short: 10 rows in bands of 4 go out as 4, 4 and 2.
        if (rowsDone - bandStart == rowsPerBand || rowsDone == size.height) {
          const auto rows = static_cast<std::size_t>(rowsDone - bandStart);
          // The span points into a buffer the next band overwrites, so the callback must use or
          // copy the pixels before returning.
          band(size, bandStart, rowsDone - bandStart,
               std::span<const std::uint8_t>(rgba.data(), rows * width * RgbaChannels));
          bandStart = rowsDone;
        }
      }
      if (result == Z_STREAM_END) {
        ended = true;
        break;
      }
      if (result == Z_BUF_ERROR) break;  // wants the next chunk
    }
  }
  // Catches a pixel stream or chunk list that ended before the last row; a part-filled row does
  // not count.
  if (rowsDone < size.height) throw damaged("its pixels end early");
  return true;
}

}  // namespace Engine
