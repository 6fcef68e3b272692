#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

class DrawList;
class Window;

/// Draws a frame's `DrawList` to the window, or to an offscreen target when the window is
/// headless. Everything goes through one vertex stream, one call per batch, so quads that
/// share an atlas and a clip cost one call. Also the `TextureStore` for everything drawn.
///
/// A frame is `BeginFrame`, any number of `Draw`s, then `ReadPixels` if wanted, then `Present`.
/// On a real display `Present` waits for the screen's refresh; offscreen it does not wait.
///
/// A texture made from an encoded image is decoded when it is first drawn, and its pixels are
/// let go again once it has not been drawn for `ReleaseAfterUnusedSeconds` on the clock: the
/// atlases of every kitchen and city do not fit in memory at once, and a screen shows few of them.
/// While such pixels come to more than the decoded budget, those drawn longest ago are let go
/// sooner: at the start of a frame, except what the frame before drew, and before a picture is
/// decoded, except what the frame being drawn has drawn. So the screen just left does not stay
/// in memory beside the one that takes its place, and a frame never loses a picture it needs;
/// a frame that needs more than the budget holds what it needs. A picture of a screen's size
/// (`ScreenPageBytes` or more: a map's ground, a kitchen's room) comes only with a new screen:
/// before it is decoded, everything the frame has not drawn goes, within the budget or not.
class Renderer final : public TextureStore {
 public:
  static constexpr double ReleaseAfterUnusedSeconds = 10;
  /// Holds the pictures of the busiest screen, a kitchen with its customers and the windows over
  /// it (about 84 MB), and keeps two screens' pages from being held at once.
  static constexpr std::size_t DefaultDecodedBudgetBytes = std::size_t{88} << 20;
  static constexpr std::size_t BytesPerPixel = 4;
  static constexpr std::size_t DefaultScreenPageBytes = std::size_t{16} << 20;
  /// Rows of a picture decoded at a time into its texture: a band of a page as wide as a
  /// screen's backdrop is a quarter of a megabyte, held beside every picture already decoded.
  static constexpr int DecodeBandRows = 16;
  /// Throws `std::runtime_error` when no renderer can be made for the window.
  explicit Renderer(Window& window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                        bool smooth = true) override;
  void UpdateTexture(Texture texture, int x, int y, int width, int height,
                     std::span<const std::uint8_t> rgba) override;
  void DestroyTexture(Texture texture) override;
  Texture CreateTextureFromImage(std::vector<std::uint8_t> encoded, std::string_view name,
                                 bool smooth = true) override;
  Bitmap ReadTexturePixels(Texture texture) const override;
  /// The back end's name and pixel formats; over OpenGL also the driver's own device name,
  /// vendor and version. The video memory is not reported (0).
  GraphicsDeviceInfo DeviceInfo() const override;
  /// Checks the file's header now, and reads the file again each time it decodes it.
  Texture CreateTextureFromImageFile(const std::filesystem::path& file, std::string_view name,
                                     bool smooth = true) override;
  /// Pixel bytes held now by textures made from encoded images.
  std::size_t DecodedImageBytes() const { return decodedBytes; }
  void SetDecodedBudget(std::size_t bytes) { decodedBudget = bytes; }
  void SetScreenPageBytes(std::size_t bytes) { screenPageBytes = bytes; }
  /// A texture from a PNG or JPEG file; throws `std::runtime_error` naming the file.
  Texture LoadTexture(const std::filesystem::path& file, bool smooth = true);

  /// The size of the target in pixels; follows the window.
  glm::ivec2 OutputSize() const;
  void BeginFrame(Color clear);
  /// Draws a finished list over what is drawn so far.
  void Draw(const DrawList& list);
  void Present();
  /// The frame drawn so far, as pixels.
  Bitmap ReadPixels() const;
  /// Writes the frame drawn so far as PNG; throws `std::runtime_error` naming the file.
  void SaveScreenshot(const std::filesystem::path& file) const;

  /// Calls to the drawing library since `BeginFrame`.
  int DrawCalls() const { return drawCalls; }

 private:
  /// An image kept encoded, or in its file, until it is drawn.
  struct Deferred {
    std::vector<std::uint8_t> encoded;
    std::filesystem::path file;  // read again for each decoding when there are no bytes
    std::string name;
    bool smooth = true;
    bool failed = false;   // could not be decoded: drawn untextured, reported once
    double lastDrawn = 0;  // seconds on the clock
    std::uint64_t drawnInFrame = 0;
    ImageSize size;  // from the image's header, which the decoded picture must match

    /// The bytes of its pixels while decoded: they are held exactly while its texture is.
    std::size_t DecodedBytes() const {
      return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) *
             BytesPerPixel;
    }

    /// False for a texture made from pixels, or a free id.
    bool FromImage() const { return !encoded.empty() || !file.empty(); }
  };

  SDL_Texture* Find(Texture texture) const;
  /// The texture to draw with, decoding a deferred image first.
  SDL_Texture* Use(Texture texture);
  /// A texture of the pixels; of unset pixels when `rgba` is null. Null when none can be made.
  SDL_Texture* MakeNative(int width, int height, const std::uint8_t* rgba, bool smooth);
  /// A texture of the decoded image; throws `std::runtime_error` naming it, also when the
  /// picture is not of the size its header gave when it was loaded.
  SDL_Texture* Decode(std::span<const std::uint8_t> encoded, const Deferred& image);
  std::uint32_t TakeId(SDL_Texture* native);
  /// Lets go of the decoded pixels of the image at `index`.
  void Release(std::size_t index);
  /// Lets go of decoded images, those drawn longest ago first, while they hold more than `limit`
  /// bytes; never of one drawn in `keptFrame`.
  void ReleaseOldestWhileOver(std::size_t limit, std::uint64_t keptFrame);
  void ReleaseUnused();

  Window& window;
  SDL_Surface* surface = nullptr;  // the offscreen target of a headless window
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;  // by id - 1; null once destroyed, or while not decoded
  std::vector<Deferred> deferred;      // by id - 1
  std::vector<std::uint32_t> freeIds;
  int drawCalls = 0;
  std::uint64_t frame = 0;  // counts `BeginFrame`s
  std::size_t decodedBudget = DefaultDecodedBudgetBytes;
  std::size_t decodedBytes = 0;  // held by decoded images
  std::size_t screenPageBytes = DefaultScreenPageBytes;
  bool releasedSinceTrim = false;
};

}  // namespace Engine
