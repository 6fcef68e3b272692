#include "engine/render/Renderer.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "base/Clock.h"
#include "base/Console.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngBands.h"

namespace Engine {
namespace {

constexpr int LargeBlockBytes = 256 << 10;

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(std::uint32_t) == sizeof(int));

SDL_Rect PixelRect(const Rect& rect) {
  const int left = static_cast<int>(std::floor(rect.x));
  const int top = static_cast<int>(std::floor(rect.y));
  const int right = static_cast<int>(std::ceil(rect.x + rect.width));
  const int bottom = static_cast<int>(std::ceil(rect.y + rect.height));
  return {left, top, right - left, bottom - top};
}

}  // namespace

Renderer::Renderer(Window& window) : window(window) {
  // Decoded pages are large blocks that come and go. Left to itself the allocator raises its
  // mapping threshold to the largest block freed (up to 32 MB), and from then on serves pages
  // from the heap, where freed pages stay resident until trimmed and are split by small blocks
  // allocated between them. A fixed threshold keeps each large block mapped on its own and
  // handed back to the system the moment it is freed.
  mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
  // Queue geometry and draw it at the end of the frame, rather than call by call.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (window.Headless()) {
    const glm::ivec2 size = window.PixelSize();
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
      throw std::runtime_error(
          fmt::format("Could not make the offscreen target: {}", SDL_GetError()));
    renderer = SDL_CreateSoftwareRenderer(surface);
  } else {
    // The offscreen video driver shows nothing, so a GPU context would only cost start-up time.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    if (offscreen)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
      renderer = SDL_CreateRenderer(window.Native(), -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window.Native(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    const std::string error = SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    throw std::runtime_error(fmt::format("Could not make a renderer: {}", error));
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

GraphicsDeviceInfo Renderer::DeviceInfo() const {
  GraphicsDeviceInfo device;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return device;
  device.name = device.type = info.name ? info.name : "";
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    device.textureFormats.emplace_back(SDL_GetPixelFormatName(info.texture_formats[i]));
  if (!std::string_view(device.type).starts_with("opengl")) return device;
  // The driver's strings, read through the context the renderer made current.
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return device;
  const auto text = [&](unsigned int which) {
    const unsigned char* value = glGetString(which);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  constexpr unsigned int Vendor = 0x1F00, Name = 0x1F01, Version = 0x1F02;
  if (std::string name = text(Name); !name.empty()) device.name = name;
  device.vendor = text(Vendor);
  device.version = text(Version);
  return device;
}

Renderer::~Renderer() {
  for (SDL_Texture* texture : textures)
    if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

Texture Renderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                bool smooth) {
  const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) *
                            static_cast<std::size_t>(std::max(height, 0)) * 4;
  if (width <= 0 || height <= 0 || (!rgba.empty() && rgba.size() != bytes))
    throw std::invalid_argument(
        fmt::format("Texture of {}x{} with {} bytes of pixels", width, height, rgba.size()));
  SDL_Texture* texture = MakeNative(width, height, rgba.empty() ? nullptr : rgba.data(), smooth);
  if (texture && rgba.empty()) {
    // Cleared a band at a time: a large texture does not cost its size twice while it is made.
    const std::vector<std::uint8_t> clear(
        static_cast<std::size_t>(width) *
            static_cast<std::size_t>(std::min(height, DecodeBandRows)) * 4,
        0);
    for (int y = 0; y < height; y += DecodeBandRows) {
      const SDL_Rect band{0, y, width, std::min(DecodeBandRows, height - y)};
      SDL_UpdateTexture(texture, &band, clear.data(), width * 4);
    }
  }
  if (!texture)
    throw std::runtime_error(
        fmt::format("Could not make a texture of {}x{}: {}", width, height, SDL_GetError()));
  return Texture{TakeId(texture), width, height};
}

Texture Renderer::CreateTextureFromImage(std::vector<std::uint8_t> encoded, std::string_view name,
                                         bool smooth) {
  const ImageSize size = ReadImageSize(encoded, name);
  const std::uint32_t id = TakeId(nullptr);
  Deferred& image = deferred[id - 1];
  image.encoded = std::move(encoded);
  image.name = std::string(name);
  image.size = size;
  image.smooth = smooth;
  return Texture{id, size.width, size.height};
}

Texture Renderer::CreateTextureFromImageFile(const std::filesystem::path& file,
                                             std::string_view name, bool smooth) {
  const ImageSize size = ReadImageSize(ReadImageFile(file, name), name);
  const std::uint32_t id = TakeId(nullptr);
  Deferred& image = deferred[id - 1];
  image.file = file;
  image.name = std::string(name);
  image.size = size;
  image.smooth = smooth;
  return Texture{id, size.width, size.height};
}

SDL_Texture* Renderer::MakeNative(int width, int height, const std::uint8_t* rgba, bool smooth) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (rgba) SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  return texture;
}

std::uint32_t Renderer::TakeId(SDL_Texture* native) {
  std::uint32_t id;
  if (!freeIds.empty()) {
    id = freeIds.back();
    freeIds.pop_back();
    textures[id - 1] = native;
    deferred[id - 1] = Deferred{};
  } else {
    textures.push_back(native);
    deferred.emplace_back();
    id = static_cast<std::uint32_t>(textures.size());
  }
  return id;
}

SDL_Texture* Renderer::Use(Texture texture) {
  if (texture.id == 0 || texture.id > textures.size()) return nullptr;
  SDL_Texture*& native = textures[texture.id - 1];
  Deferred& image = deferred[texture.id - 1];
  if (!image.FromImage()) return native;
  image.lastDrawn = Base::Clock::Current().RealTimeSinceStart();
  image.drawnInFrame = frame;
  if (native || image.failed) return native;
  // The screen just left goes before the one that takes its place is decoded, so the two are
  // never held together: a map and a kitchen are a large picture each. Only a new screen brings
  // a page of a screen's size; what this frame has not drawn then belongs to the screen left,
  // and goes whatever the budget (a page that this frame draws later is decoded again).
  const std::size_t bytes = image.DecodedBytes();
  const bool newScreen = bytes >= screenPageBytes;
  ReleaseOldestWhileOver(newScreen ? 0 : (decodedBudget > bytes ? decodedBudget - bytes : 0),
                         frame);
  try {
    native = image.encoded.empty() ? Decode(ReadImageFile(image.file, image.name), image)
                                   : Decode(image.encoded, image);
    decodedBytes += bytes;
  } catch (const std::runtime_error& error) {
    // A picture that passed its header check at loading but cannot be decoded now: its sprites
    // show as their vertex colour alone, and the log says why, once.
    image.failed = true;
    Base::Console::Error(fmt::format("Could not draw the texture {}", error.what()));
  }
  return native;
}

Bitmap Renderer::ReadTexturePixels(Texture texture) const {
  if (!texture || texture.id > deferred.size()) return {};
  const Deferred& image = deferred[texture.id - 1];
  if (!image.FromImage()) return {};
  try {
    return image.encoded.empty() ? DecodeImage(ReadImageFile(image.file, image.name), image.name)
                                 : DecodeImage(image.encoded, image.name);
  } catch (const std::exception& error) {
    Base::Console::Error(fmt::format("Could not read the texture {}", error.what()));
    return {};
  }
}

SDL_Texture* Renderer::Decode(std::span<const std::uint8_t> encoded, const Deferred& image) {
  // Straight into the texture a band at a time where the picture allows, so that its pixels
  // are not held twice while it is decoded.
  SDL_Texture* made = nullptr;
  const auto failed = [&] {
    return std::runtime_error(fmt::format("{}: {}", image.name, SDL_GetError()));
  };
  // A file read again may have been replaced since its header was read; its sprites and the
  // bytes counted for it are of the size loaded.
  const auto checkSize = [&](int width, int height) {
    if (width != image.size.width || height != image.size.height)
      throw std::runtime_error(fmt::format("{}: {}x{} now, {}x{} when loaded", image.name, width,
                                           height, image.size.width, image.size.height));
  };
  try {
    const bool banded = DecodePngInBands(
        encoded, image.name, DecodeBandRows,
        [&](const ImageSize& whole, int firstRow, int rows, std::span<const std::uint8_t> rgba) {
          if (!made) {
            checkSize(whole.width, whole.height);
            made = MakeNative(whole.width, whole.height, nullptr, image.smooth);
            if (!made) throw failed();
          }
          const SDL_Rect area{0, firstRow, whole.width, rows};
          SDL_UpdateTexture(made, &area, rgba.data(),
                            whole.width * static_cast<int>(BytesPerPixel));
        });
    if (banded) return made;
  } catch (...) {
    if (made) SDL_DestroyTexture(made);
    throw;
  }
  const Bitmap pixels = DecodeImage(encoded, image.name);
  checkSize(pixels.width, pixels.height);
  made = MakeNative(pixels.width, pixels.height, pixels.rgba.data(), image.smooth);
  if (!made) throw failed();
  return made;
}

void Renderer::Release(std::size_t index) {
  SDL_DestroyTexture(textures[index]);
  textures[index] = nullptr;
  decodedBytes -= deferred[index].DecodedBytes();
  releasedSinceTrim = true;
}

void Renderer::ReleaseOldestWhileOver(std::size_t limit, std::uint64_t keptFrame) {
  while (decodedBytes > limit) {
    std::size_t oldest = textures.size();
    for (std::size_t index = 0; index < textures.size(); ++index) {
      const Deferred& image = deferred[index];
      if (!textures[index] || !image.FromImage() || image.drawnInFrame == keptFrame) continue;
      if (oldest == textures.size() || image.drawnInFrame < deferred[oldest].drawnInFrame)
        oldest = index;
    }
    if (oldest == textures.size()) return;
    Release(oldest);
  }
}

void Renderer::ReleaseUnused() {
  const double now = Base::Clock::Current().RealTimeSinceStart();
  for (std::size_t index = 0; index < textures.size(); ++index) {
    if (!textures[index] || !deferred[index].FromImage()) continue;
    if (now - deferred[index].lastDrawn >= ReleaseAfterUnusedSeconds) Release(index);
  }
  // Over the budget, the pictures drawn longest ago go first; what the last frame drew stays.
  ReleaseOldestWhileOver(decodedBudget, frame);
  // Pages smaller than the allocator's mapping threshold come from the heap, which would keep
  // their pages after they are freed; hand them back to the system.
  if (releasedSinceTrim) malloc_trim(0);
  releasedSinceTrim = false;
}

SDL_Texture* Renderer::Find(Texture texture) const {
  if (texture.id == 0 || texture.id > textures.size()) return nullptr;
  return textures[texture.id - 1];
}

void Renderer::UpdateTexture(Texture texture, int x, int y, int width, int height,
                             std::span<const std::uint8_t> rgba) {
  SDL_Texture* native = Find(texture);
  if (!native || width <= 0 || height <= 0) return;
  if (x < 0 || y < 0 || x + width > texture.width || y + height > texture.height ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("Texture update outside the texture");
  const SDL_Rect area{x, y, width, height};
  SDL_UpdateTexture(native, &area, rgba.data(), width * 4);
}

void Renderer::DestroyTexture(Texture texture) {
  if (texture.id == 0 || texture.id > textures.size()) return;
  SDL_Texture*& native = textures[texture.id - 1];
  Deferred& image = deferred[texture.id - 1];
  if (!native && !image.FromImage()) return;  // destroyed already
  if (native) {
    SDL_DestroyTexture(native);
    if (image.FromImage()) decodedBytes -= image.DecodedBytes();
  }
  native = nullptr;
  image = Deferred{};
  freeIds.push_back(texture.id);
}

Texture Renderer::LoadTexture(const std::filesystem::path& file, bool smooth) {
  const Bitmap image = LoadImage(file);
  return CreateTexture(image.width, image.height, image.rgba, smooth);
}

glm::ivec2 Renderer::OutputSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
  return size;
}

void Renderer::BeginFrame(Color clear) {
  drawCalls = 0;
  ReleaseUnused();
  ++frame;
  const Color32 packed = Color32::From(clear);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, packed.r, packed.g, packed.b, packed.a);
  SDL_RenderClear(renderer);
}

void Renderer::Draw(const DrawList& list) {
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  if (vertices.empty()) return;
  const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices.data());
  const auto* sdlIndices = reinterpret_cast<const int*>(indices.data());
  const int vertexCount = static_cast<int>(vertices.size());
  bool clipping = false;
  for (const DrawBatch& batch : list.Batches()) {
    if (batch.clipped) {
      const SDL_Rect clip = PixelRect(batch.clip);
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &clip);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer, nullptr);
      clipping = false;
    }
    SDL_RenderGeometry(renderer, Use(batch.texture), sdlVertices, vertexCount,
                       sdlIndices + batch.firstIndex, static_cast<int>(batch.indexCount));
    ++drawCalls;
  }
  if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
}

void Renderer::Present() {
  // An offscreen target has nothing to show: drawing it is enough, and its pixels stay
  // readable until the next frame.
  if (surface)
    SDL_RenderFlush(renderer);
  else
    SDL_RenderPresent(renderer);
}

Bitmap Renderer::ReadPixels() const {
  const glm::ivec2 size = OutputSize();
  Bitmap image{size.x, size.y,
               std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           size.x * 4) != 0)
    throw std::runtime_error(fmt::format("Could not read the frame back: {}", SDL_GetError()));
  return image;
}

void Renderer::SaveScreenshot(const std::filesystem::path& file) const {
  Bitmap image = ReadPixels();
  // The frame is opaque on screen whatever alpha the target kept.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  SavePng(image, file);
}

}  // namespace Engine
