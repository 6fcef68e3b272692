/*
 * Decodes images to RGBA bytes with stb_image and encodes PNG files with stb_image_write.
 * LoadImage reads the file through ReadImageFile and passes the bytes to DecodeImage, which has
 * ReadImageSize check the header before any pixels are decoded. Both stb libraries are built
 * without file access, so they work on memory only, and failures surface as exceptions that name
 * the source.
 */
#include "engine/render/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/platform/TextFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace Engine {
namespace {

constexpr int MaxSide = ImageLimits::MaxSide;

}  // namespace

Color32 Bitmap::At(int x, int y) const {
  // Coordinates outside the image give transparent black, so callers may sample past the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows are packed without padding: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3)
  // * 4 = 92.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

ImageSize ReadImageSize(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (bytes.empty()) throw std::runtime_error(fmt::format("{}: the image is empty", name));
  // stb takes the length as an `int`, so this check must come before the casts here and in
  // DecodeImage.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
    throw std::runtime_error(fmt::format("{}: the image is too large", name));
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                             &channels))
    throw std::runtime_error(
        fmt::format("{}: not a readable PNG, JPEG or GIF image ({})", name, stbi_failure_reason()));
  // Refusing by header keeps a small file from demanding a huge buffer; at the limit, the decoded
  // pixels take 16384 * 16384 * 4 bytes, or 1 GiB.
  if (width > MaxSide || height > MaxSide)
    throw std::runtime_error(fmt::format("{}: image of {}x{} is too large", name, width, height));
  return {width, height};
}

Bitmap DecodeImage(std::span<const std::uint8_t> bytes, std::string_view name) {
  const ImageSize size = ReadImageSize(bytes, name);
  int width = size.width, height = size.height, channels = 0;
  const int length = static_cast<int>(bytes.size());
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
  // and is not used.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!pixels)
    throw std::runtime_error(
        fmt::format("{}: the image is damaged ({})", name, stbi_failure_reason()));
  Bitmap image{width, height, {}};
  // The pixels are copied into the vector because stb owns its buffer and needs it back through
  // `stbi_image_free`.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return image;
}

std::vector<std::uint8_t> ReadImageFile(const std::filesystem::path& file, std::string_view name) {
  Result<Bytes> bytes = ReadBinaryFile(file);
  if (!bytes)
    throw std::runtime_error(fmt::format("{}: cannot read the image ({})", name, bytes.Error()));
  return bytes.Take();
}

Bitmap LoadImage(const std::filesystem::path& file) {
  return DecodeImage(ReadImageFile(file, file.string()), file.string());
}

void SavePng(const Bitmap& image, const std::filesystem::path& file) {
  // The encoder reads width * height * 4 bytes, so a shorter buffer would be read past its end.
  if (image.Empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    throw std::runtime_error(fmt::format("{}: no pixels to write", file.string()));
  std::vector<std::uint8_t> encoded;
  // The encoder may deliver its output in pieces, so each call appends to the vector passed as
  // `context`.
  const auto append = [](void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4))
    throw std::runtime_error(fmt::format("{}: could not encode the image", file.string()));
  // Opened only after encoding has succeeded, so an encoding failure does not truncate an existing
  // file.
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(encoded.data()),
               static_cast<std::streamsize>(encoded.size()));
  // Closing flushes the buffer, so the check below also catches errors that appear only then.
  stream.close();
  if (!stream)
    throw std::runtime_error(fmt::format("{}: could not write the image", file.string()));
}

}  // namespace Engine
