/*
 * Checks that a PNG decoded in bands of rows gives the same pixels as a decoding of the whole
 * image. The helpers build PNG files byte by byte, so that a test picks the colour type, the row
 * filters and the size of the IDAT chunks itself. Assemble then joins the bands into one bitmap,
 * to be compared with DecodeImage or with the pixels that went in. Two more tests cover the other
 * outcomes: false without a single band for images of another kind, and an exception naming the
 * image for damaged ones.
 */
#include "engine/render/PngBands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// PNG's CRC-32, worked out bit by bit without a table. The mask `0u - (crc & 1u)` is all ones when
// the low bit is set and zero otherwise, so the polynomial goes in only when a one is shifted out.
std::uint32_t Crc(const Bytes& bytes, std::size_t from) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t at = from; at < bytes.size(); ++at) {
    crc ^= bytes[at];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
  PutBig32(png, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts from here.
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBig32(png, Crc(png, typeAt));
}

// The value a PNG filter predicts from the unfiltered neighbours. The arithmetic is in `int`, so
// the average of 200 and 100 is 150 with no wrap at 255. For filter 4, with left 10, up 20 and
// upLeft 15, p is 15 and the distances are 5, 5 and 0, so upLeft is chosen; ties go to left first,
// then to up.
int Predict(int filter, int left, int up, int upLeft) {
  switch (filter) {
    case 1:
      return left;
    case 2:
      return up;
    case 3:
      return (left + up) / 2;
    case 4: {
      const int p = left + up - upLeft, a = std::abs(p - left), b = std::abs(p - up),
                c = std::abs(p - upLeft);
      return a <= b && a <= c ? left : (b <= c ? up : upLeft);
    }
    default:
      return 0;
  }
}

/// A PNG of 8 bits a channel written by hand: row `y` filtered with `filters[y % size]`, the
/// pixels stored in a zlib stream of uncompressed blocks split into IDAT chunks of `chunk`
/// bytes, so that rows straddle chunks.
Bytes HandMadePng(int width, int height, std::uint8_t colourType, int channels, const Bytes& pixels,
                  const std::vector<int>& filters, std::size_t chunk) {
  const std::size_t stride = static_cast<std::size_t>(width * channels);
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
    raw.push_back(static_cast<std::uint8_t>(filter));
    const std::uint8_t* row = pixels.data() + y * stride;
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      const int left = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0;
      const int up = above ? above[x] : 0;
      const int upLeft = above && x >= static_cast<std::size_t>(channels) ? above[x - channels] : 0;
      // The difference is kept modulo 256, which the decoder undoes by adding: 5 less a prediction
      // of 250 is stored as 11.
      raw.push_back(static_cast<std::uint8_t>(row[x] - Predict(filter, left, up, upLeft)));
    }
  }
  Bytes zlib{0x78, 0x01};
  constexpr std::size_t Block = 1000;
  for (std::size_t at = 0; at < raw.size(); at += Block) {
    const auto length = static_cast<std::uint16_t>(std::min(Block, raw.size() - at));
    // Each stored block opens with five bytes: the last-block flag, then the length and its
    // complement, low byte first. A length of 444 gives BC 01 43 FE.
    zlib.push_back(at + length == raw.size() ? 1 : 0);
    zlib.push_back(length & 0xff), zlib.push_back(length >> 8);
    zlib.push_back(~length & 0xff), zlib.push_back((~length >> 8) & 0xff);
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  // Adler-32 over the filtered rows with their filter bytes, without the block headers; unlike the
  // block lengths it is written high byte first.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  PutBig32(zlib, (b << 16) | a);

  Bytes png{137, 80, 78, 71, 13, 10, 26, 10};
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  for (std::size_t at = 0; at < zlib.size(); at += chunk)
    PutChunk(png, "IDAT",
             Bytes(zlib.begin() + static_cast<std::ptrdiff_t>(at),
                   zlib.begin() + static_cast<std::ptrdiff_t>(std::min(zlib.size(), at + chunk))));
  PutChunk(png, "IEND", {});
  return png;
}

// The same seed gives the same bytes, so a failure can be repeated.
Bytes Noise(std::size_t count, unsigned seed) {
  Bytes bytes(count);
  for (std::uint8_t& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  return bytes;
}

/// The picture put together from its bands, checking that they come in order.
Bitmap Assemble(const Bytes& png, int bandRows, bool& banded) {
  Bitmap image;
  int next = 0;
  banded = DecodePngInBands(
      png, "test.png", bandRows,
      [&](const ImageSize& size, int first, int rows, std::span<const std::uint8_t> rgba) {
        EXPECT_EQ(first, next);
        EXPECT_LE(rows, bandRows);
        next = first + rows;
        image.width = size.width, image.height = size.height;
        image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
      });
  return image;
}

Bytes SavedPng(const Bitmap& image) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("simmerak-png-bands-" + std::to_string(getpid()) + ".png");
  SavePng(image, file);
  std::ifstream stream(file, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

TEST(PngBands, DecodesBandByBandAsAWholeDecodingDoes) {
  struct Case {
    const char* what;
    std::uint8_t colourType;
    int channels;
    int width, height, bandRows;
    std::size_t chunk;
  };
  // Read by row number modulo nine, so pictures of nine rows or more meet all five filters.
  // Filters 2 to 4 need the row above, which at the start of a band belongs to the band before:
  // grey in bands of four starts its second band at row 4, with filter 4.
  const std::vector<int> everyFilter{0, 1, 2, 3, 4, 4, 3, 2, 1};
  for (const Case& test :
       {Case{"grey", 0, 1, 7, 11, 4, 13}, Case{"grey and alpha", 4, 2, 5, 9, 1, 64},
        Case{"RGB", 2, 3, 6, 10, 3, 7}, Case{"RGBA", 6, 4, 9, 12, 5, 50},
        Case{"RGBA, one band", 6, 4, 4, 4, 100, 1000}}) {
    SCOPED_TRACE(test.what);
    const Bytes pixels = Noise(static_cast<std::size_t>(test.width * test.height * test.channels),
                               static_cast<unsigned>(test.channels));
    const Bytes png = HandMadePng(test.width, test.height, test.colourType, test.channels, pixels,
                                  everyFilter, test.chunk);
    bool banded = false;
    const Bitmap image = Assemble(png, test.bandRows, banded);
    ASSERT_TRUE(banded);
    const Bitmap whole = DecodeImage(png, "test.png");
    EXPECT_EQ(image.width, whole.width);
    EXPECT_EQ(image.height, whole.height);
    EXPECT_EQ(image.rgba, whole.rgba);
  }
  // As the bake writes its pages: the writer picks each row's filter.
  const Bitmap page{37, 23, Noise(37 * 23 * 4, 9)};
  bool banded = false;
  EXPECT_EQ(Assemble(SavedPng(page), 8, banded).rgba, page.rgba);
  EXPECT_TRUE(banded);
}

TEST(PngBands, LeavesOtherImagesToTheWholeDecoding) {
  const Bytes rgb = HandMadePng(2, 2, 2, 3, Noise(12, 1), {0}, 100);
  struct Case {
    const char* what;
    std::size_t at;  // the byte of the header changed
    std::uint8_t value;
  };
  // The header's fields begin at byte 16, after the signature and the chunk's length and type:
  // width and height fill 16 to 23, then come depth at 24, colour type at 25 and interlacing at
  // 28. Byte 1 is the `P` of the signature.
  for (const Case& test : {Case{"a palette", 25, 3}, Case{"16 bits a channel", 24, 16},
                           Case{"interlaced", 28, 1}, Case{"not a PNG", 1, 'J'}}) {
    Bytes png = rgb;
    png[test.at] = test.value;
    bool called = false;
    EXPECT_FALSE(DecodePngInBands(
        png, "other.png", 4,
        [&](const ImageSize&, int, int, std::span<const std::uint8_t>) { called = true; }))
        << test.what;
    EXPECT_FALSE(called) << test.what;
  }
}

TEST(PngBands, ADamagedImageThrowsNamingIt) {
  const Bytes good = HandMadePng(6, 8, 6, 4, Noise(6 * 8 * 4, 3), {1, 2}, 40);
  // The file is 328 bytes long, so the cut at 164 falls inside the third IDAT chunk, after some
  // whole rows.
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes badFilter = good;
  badFilter[8 + 12 + 13 + 8 + 2 + 5] = 9;  // the first row's filter byte, past the zlib header
  Bytes noPixels(good.begin(), good.begin() + 8 + 12 + 13);
  PutChunk(noPixels, "IEND", {});
  for (const Bytes* png : {&cut, &badFilter, &noPixels}) {
    bool banded = false;
    try {
      Assemble(*png, 2, banded);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("test.png: the image is damaged"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace Engine
