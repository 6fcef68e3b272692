/*
 * Handles an SVG in two separate passes. ReadSvgSprite searches the raw text of the opening svg
 * tag for size, border and pivot without parsing the XML; RasteriseSvg has librsvg draw the file
 * and converts the Cairo surface to packed RGBA. The SvgSprite links the two: its file is opened
 * again and its size sets the pixel dimensions. Bad input in either pass ends in a ContentError.
 */
#include "bake/SvgSprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Bake {

namespace {

/// The value of attribute `name` in an element's opening tag, or "" when it has none.
std::string Attribute(const std::string& tag, const std::string& name) {
  for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Requiring whitespace before the name keeps "width" from matching inside "stroke-width"; the
    // search then resumes one character further on.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    std::size_t cursor = at + name.size();
    while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor]))) ++cursor;
    // A longer name that merely begins with this one has no '=' here and is passed over.
    if (cursor >= tag.size() || tag[cursor] != '=') continue;
    const std::size_t open = tag.find_first_of("\"'", cursor);
    if (open == std::string::npos) return {};
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside.
    const std::size_t close = tag.find(tag[open], open + 1);
    if (close == std::string::npos) return {};
    return tag.substr(open + 1, close - open - 1);
  }
  return {};
}

// Splits on whitespace, so empty text gives an empty list rather than an error; callers detect a
// missing attribute by the count.
std::vector<float> Numbers(const std::filesystem::path& file, int line, const std::string& name,
                           const std::string& text) {
  std::vector<float> numbers;
  std::istringstream stream(text);
  std::string word;
  while (stream >> word) {
    try {
      std::size_t used = 0;
      numbers.push_back(std::stof(word, &used));
      // stof stops at the first character it cannot use, so the rest is checked: "12px" gives 12,
      // while "50%" and "1,2" fail. The throw lands in the catch below, giving the same message as
      // a word with no number at all.
      if (used != word.size() && word.substr(used) != "px") throw std::invalid_argument(word);
    } catch (const std::exception&) {
      throw ContentError(file, name + " holds \"" + text + "\", which is not a list of numbers",
                         line);
    }
  }
  return numbers;
}

}  // namespace

ContentError::ContentError(const std::filesystem::path& file, const std::string& what, int line)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, what)
                                  : fmt::format("{}: {}", file.string(), what)) {}

SvgSprite ReadSvgSprite(const std::filesystem::path& file, std::string id) {
  std::ifstream stream(file);
  if (!stream) throw ContentError(file, "cannot be read");
  std::stringstream buffer;
  buffer << stream.rdbuf();
  const std::string text = buffer.str();
  const std::size_t start = text.find("<svg");
  if (start == std::string::npos) throw ContentError(file, "has no <svg> element");
  const std::size_t end = text.find('>', start);
  if (end == std::string::npos) throw ContentError(file, "has an unclosed <svg> element");
  const std::string tag = text.substr(start, end - start);
  // Counts the newlines before the tag, so attribute errors name the line where the tag starts,
  // even if the attribute sits further down.
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + start, '\n'));

  SvgSprite sprite;
  sprite.id = std::move(id);
  sprite.file = file;
  const auto width = Numbers(file, line, "width", Attribute(tag, "width"));
  const auto height = Numbers(file, line, "height", Attribute(tag, "height"));
  // Checking the sizes first also covers absent attributes, whose lists are empty, before element
  // 0 is read.
  if (width.size() != 1 || height.size() != 1 || width[0] <= 0 || height[0] <= 0)
    throw ContentError(file, "needs a positive width and height on its <svg> element", line);
  sprite.width = width[0];
  sprite.height = height[0];

  if (const std::string slice = Attribute(tag, "data-slice"); !slice.empty()) {
    const auto border = Numbers(file, line, "data-slice", slice);
    if (border.size() != 4)
      throw ContentError(file, "data-slice needs four numbers: top right bottom left", line);
    // Opposite borders may meet but not overlap: on a sprite 40 high, top 20 and bottom 20 pass,
    // top 24 and bottom 20 fail.
    if (border[0] + border[2] > sprite.height || border[1] + border[3] > sprite.width)
      throw ContentError(file, "data-slice is larger than the sprite", line);
    std::copy(border.begin(), border.end(), sprite.border.begin());
  }
  // Without the attribute the pivot keeps the struct's default.
  if (const std::string pivot = Attribute(tag, "data-pivot"); !pivot.empty()) {
    const auto values = Numbers(file, line, "data-pivot", pivot);
    if (values.size() != 2) throw ContentError(file, "data-pivot needs two numbers: x y", line);
    sprite.pivot = {values[0], values[1]};
  }
  return sprite;
}

Pixels RasteriseSvg(const SvgSprite& sprite, float scale) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(sprite.file.c_str(), &error);
  if (!handle) {
    // The message is copied before g_error_free releases the memory it lives in.
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    throw ContentError(sprite.file, "is not a valid SVG: " + message);
  }
  Pixels pixels;
  // Rounding up keeps a partly covered last column or row: 33 at scale 1.5 is 49.5 and becomes 50.
  // The minimum of 1 keeps tiny scales from giving an empty image.
  pixels.width = std::max(1, static_cast<int>(std::ceil(sprite.width * scale)));
  pixels.height = std::max(1, static_cast<int>(std::ceil(sprite.height * scale)));
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
  cairo_t* context = cairo_create(surface);
  // The viewport takes the rounded pixel size, so the drawing is fitted to the surface rather than
  // to the fractional size.
  const RsvgRectangle viewport{0, 0, static_cast<double>(pixels.width),
                               static_cast<double>(pixels.height)};
  const bool drawn = rsvg_handle_render_document(handle, context, &viewport, &error);
  // Context and handle are released before the result is looked at, so both outcomes share this;
  // the surface stays alive for the pixel copy.
  cairo_destroy(context);
  g_object_unref(handle);
  if (!drawn) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    throw ContentError(sprite.file, "could not be drawn: " + message);
  }

  // Cairo requires a flush before the surface memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Stride is in bytes and may exceed width * 4, so source rows are addressed by it while the
  // output rows are packed without padding.
  const int stride = cairo_image_surface_get_stride(surface);
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      // Cairo stores premultiplied native-endian ARGB; atlases hold straight RGBA.
      std::uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      const std::uint8_t a = argb >> 24;
      auto unpremultiply = [a](std::uint32_t c) {
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // Alpha 0 would divide by zero, and the cap stops a colour above its alpha from wrapping
        // in the 8-bit cast.
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
      };
      std::uint8_t* out = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
      out[0] = unpremultiply((argb >> 16) & 0xFF);
      out[1] = unpremultiply((argb >> 8) & 0xFF);
      out[2] = unpremultiply(argb & 0xFF);
      out[3] = a;
    }
  }
  cairo_surface_destroy(surface);
  return pixels;
}

}  // namespace Bake
