#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Bitmap;

/// Names a texture held by a `TextureStore`, with its size in pixels. A plain value: copying it
/// copies the name, not the pixels. The default (id 0) is "no texture": geometry drawn with it
/// is filled with its vertex colour alone.
struct Texture {
  std::uint32_t id = 0;
  int width = 0;
  int height = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(const Texture& a, const Texture& b) { return a.id == b.id; }
};

/// What the device that draws the game says of itself. A figure it does not report stays empty
/// (or 0 for the memory).
struct GraphicsDeviceInfo {
  std::string name;  // the device, or the drawing back end when the device is not named
  std::string type;  // the graphics interface drawn through
  std::string vendor;
  std::string version;
  int memoryMegabytes = 0;
  /// The pixel formats its textures take, in the order the device lists them.
  std::vector<std::string> textureFormats;
};

/// Makes and updates textures from RGBA8 pixels (rows top to bottom, straight alpha). The
/// renderer is one; the glyph atlas and the sprite atlas loader only see this interface, so they
/// work without a window as well.
class TextureStore {
 public:
  virtual ~TextureStore() = default;
  /// A new texture of the given size; `rgba` holds width x height x 4 bytes, or is empty for a
  /// transparent one. `smooth` picks linear filtering, else nearest-pixel.
  virtual Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                bool smooth = true) = 0;
  /// Replaces a sub-rectangle; `rgba` holds width x height x 4 bytes, rows packed.
  virtual void UpdateTexture(Texture texture, int x, int y, int width, int height,
                             std::span<const std::uint8_t> rgba) = 0;
  virtual void DestroyTexture(Texture texture) = 0;
  /// A texture from encoded PNG or JPEG bytes, of the size the image's header gives. A store may
  /// decode it only when it is first drawn and let its pixels go again while it goes unused
  /// (an atlas of a kitchen not on screen); this one decodes it at once. Throws
  /// `std::runtime_error` naming `name` when the bytes are not an image.
  virtual Texture CreateTextureFromImage(std::vector<std::uint8_t> encoded, std::string_view name,
                                         bool smooth = true);
  /// The same from a PNG or JPEG file. A store may keep only the file's name and read it again
  /// each time it decodes the picture, so nothing of it stays in memory while it goes unused.
  /// Throws `std::runtime_error` naming `name` when the file cannot be read or is not an image.
  virtual Texture CreateTextureFromImageFile(const std::filesystem::path& file,
                                             std::string_view name, bool smooth = true);
  /// The pixels of a texture made from an image, decoded again from what the store kept of it;
  /// empty for one made from pixels (those live only in the texture) or that cannot be read.
  virtual Bitmap ReadTexturePixels(Texture texture) const;
  /// The drawing device; a store that draws nothing names none.
  virtual GraphicsDeviceInfo DeviceInfo() const { return {.name = "none", .type = "none"}; }
};

}  // namespace Engine
