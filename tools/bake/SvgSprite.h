#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bake {

/// An error in a content source, naming the file (and the line where one is known).
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::filesystem::path& file, const std::string& what, int line = 0);
};

/// One sprite source: an SVG file whose size is given in reference pixels (1920x1080 screen),
/// with an optional nine-slice border (`data-slice="top right bottom left"`) and pivot
/// (`data-pivot="x y"`, 0..1 from the top left, default the centre).
struct SvgSprite {
  std::string id;  // path below the art folder, without extension, with '/' separators
  std::filesystem::path file;
  float width = 0;
  float height = 0;
  std::array<float, 4> border{};  // top, right, bottom, left
  std::array<float, 2> pivot{0.5f, 0.5f};
};

/// Straight-alpha RGBA pixels, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Reads the sprite's size, border and pivot from the SVG root element.
SvgSprite ReadSvgSprite(const std::filesystem::path& file, std::string id);

/// Rasterises the sprite at `scale` device pixels per reference pixel.
Pixels RasteriseSvg(const SvgSprite& sprite, float scale);

}  // namespace Bake
