/*
 * Turns a JSON description and its picture into one texture and a list of sprites sorted by name.
 * Both `Load` overloads go through `ImageName`, `Smooth` and `ReadSprites`, each of which parses
 * the description afresh, and bad entries are thrown by `Fail` with the place they were found.
 * Sprites are read without a texture and are given the atlas's one at the end. A non-null
 * `textures` pointer means that the atlas must destroy its texture, so moving an atlas clears it
 * in the source.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/TextFile.h"
#include "engine/render/Bitmap.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(std::string_view name, std::string_view what) {
  throw std::runtime_error(fmt::format("{}: {}", name, what));
}

Json ParseDescription(std::string_view description, std::string_view name) {
  // With exceptions turned off the parser returns a discarded value for bad text, so that the
  // error thrown can carry `name`.
  Json json = Json::parse(description, nullptr, false);
  if (json.is_discarded()) Fail(name, "not valid JSON");
  if (!json.is_object()) Fail(name, "the atlas description must be a JSON object");
  return json;
}

// Only an absent key gives `fallback`. A key that is present with another type, null included, is
// an error.
float Number(const Json& object, const char* key, float fallback, std::string_view where) {
  auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (!found->is_number()) Fail(where, fmt::format("\"{}\" must be a number", key));
  return found->get<float>();
}

float Required(const Json& object, const char* key, std::string_view where) {
  if (!object.contains(key)) Fail(where, fmt::format("\"{}\" is missing", key));
  // The 0 is never returned, as the key is known to be present.
  return Number(object, key, 0, where);
}

struct Page {
  int width, height;
  float scale;
  float pixelsPerUnit;
};

// `count` may be at most 4, the size of the array. With a smaller count the remaining slots are 0,
// and `fallback` is returned as it is when the key is absent.
std::array<float, 4> Floats(const Json& entry, const char* key, std::size_t count,
                            std::array<float, 4> fallback, std::string_view where) {
  auto found = entry.find(key);
  if (found == entry.end()) return fallback;
  if (!found->is_array() || found->size() != count)
    Fail(where, fmt::format("\"{}\" must be a list of {} numbers", key, count));
  std::array<float, 4> values{};
  for (std::size_t i = 0; i < count; ++i) {
    if (!(*found)[i].is_number())
      Fail(where, fmt::format("\"{}\" must be a list of {} numbers", key, count));
    values[i] = (*found)[i].get<float>();
  }
  return values;
}

Sprite ReadSprite(const std::string& spriteName, const Json& entry, const Page& page,
                  std::string_view name) {
  const std::string where = fmt::format("{}: sprite \"{}\"", name, spriteName);
  if (!entry.is_object()) Fail(where, "must be an object");
  Sprite sprite;
  sprite.name = spriteName;
  const float x = Required(entry, "x", where), y = Required(entry, "y", where);
  const float w = Required(entry, "w", where), h = Required(entry, "h", where);
  // Negating the whole condition makes a NaN fail too, as every comparison with one is false. A
  // sprite may touch the right and bottom edges of the picture exactly.
  if (!(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= static_cast<float>(page.width) &&
        y + h <= static_cast<float>(page.height)))
    Fail(where, fmt::format("{}x{} at ({}, {}) lies outside the {}x{} picture", w, h, x, y,
                            page.width, page.height));
  const float width = static_cast<float>(page.width), height = static_cast<float>(page.height);
  // Divided by the picture's size, not the sprite's: x 2 and w 128 in a picture 256 wide give
  // 0.0078125 and 0.5.
  sprite.uv = {x / width, y / height, w / width, h / height};
  // Picture pixels become reference pixels by dividing by the scale. At 1.333, a w of 128 gives
  // about 96.02 and an h of 85 about 63.77; a stated width of 96 and height of 64 replace these
  // fractions.
  sprite.size = {Number(entry, "width", w / page.scale, where),
                 Number(entry, "height", h / page.scale, where)};
  if (!(sprite.size.x > 0 && sprite.size.y > 0)) Fail(where, "its size must be positive");
  sprite.pixelsPerUnit = Number(entry, "pixelsPerUnit", page.pixelsPerUnit, where);
  if (!(sprite.pixelsPerUnit > 0)) Fail(where, "\"pixelsPerUnit\" must be positive");
  const auto pivot = Floats(entry, "pivot", 2, {0.5f, 0.5f, 0, 0}, where);
  // A pivot of [0.5, 0.25] becomes (0.5, 0.75). It is not limited to 0..1, so it may lie outside
  // the sprite.
  sprite.pivot = {pivot[0], 1 - pivot[1]};  // stored from the top, held from the bottom
  const auto border = Floats(entry, "border", 4, {0, 0, 0, 0}, where);  // top right bottom left
  // The list [20, 20, 24, 20] gives left 20, top 20, right 20 and bottom 24.
  sprite.border = {border[3], border[0], border[1], border[2]};
  // left top right bottom, stored from the top, held from the bottom
  const auto drawn = Floats(entry, "drawn", 4, {0, 0, 1, 1}, where);
  // The strict comparisons between opposite edges rule out an empty rectangle.
  if (!(drawn[0] >= 0 && drawn[1] >= 0 && drawn[2] <= 1 && drawn[3] <= 1 && drawn[0] < drawn[2] &&
        drawn[1] < drawn[3]))
    Fail(where, "\"drawn\" must lie within the sprite");
  // Turning y over swaps the edges, so the stored bottom gives the lower corner: [0.1, 0.2, 0.9,
  // 0.7] becomes the corners (0.1, 0.3) and (0.9, 0.8).
  sprite.drawn = Rect::FromCorners({drawn[0], 1 - drawn[3]}, {drawn[2], 1 - drawn[1]});
  const SpriteBorder& b = sprite.border;
  // Measured against `size`, in reference pixels, and not against the w and h in the picture.
  // Borders that add up to exactly the size are accepted and leave no middle part.
  if (b.left < 0 || b.top < 0 || b.right < 0 || b.bottom < 0 || b.left + b.right > sprite.size.x ||
      b.top + b.bottom > sprite.size.y)
    Fail(where, "the border does not fit the sprite");
  return sprite;
}

std::string ReadFile(const std::filesystem::path& file) {
  Result<Bytes> bytes = ReadBinaryFile(file);
  if (!bytes) Fail(file.string(), bytes.Error());
  return {bytes->begin(), bytes->end()};
}

}  // namespace

std::string SpriteAtlas::ImageName(std::string_view description, std::string_view name) {
  const Json json = ParseDescription(description, name);
  auto image = json.find("texture");
  if (image == json.end() || !image->is_string() || image->get<std::string>().empty())
    Fail(name, "needs a \"texture\"");
  return image->get<std::string>();
}

namespace {

/// The sprites a description cuts from a picture of the given size, sorted by name.
std::vector<Sprite> ReadSprites(std::string_view description, ImageSize image,
                                std::string_view name, float pixelsPerUnit) {
  const Json json = ParseDescription(description, name);
  // The caller's `pixelsPerUnit` gives way to the page's, and the page's in turn to one stated by
  // a sprite.
  const Page page{image.width, image.height, Number(json, "scale", 1, name),
                  Number(json, "pixelsPerUnit", pixelsPerUnit, name)};
  // Checked before any sprite is read, because `ReadSprite` divides by the scale.
  if (!(page.scale > 0)) Fail(name, "\"scale\" must be positive");
  if (!(page.pixelsPerUnit > 0)) Fail(name, "\"pixelsPerUnit\" must be positive");
  auto entries = json.find("sprites");
  if (entries == json.end() || !entries->is_object()) Fail(name, "needs a \"sprites\" object");
  std::vector<Sprite> sprites;
  for (const auto& [spriteName, entry] : entries->items())
    sprites.push_back(ReadSprite(spriteName, entry, page, name));
  // `SpriteAtlas::Find` searches by halves and relies on this order.
  std::sort(sprites.begin(), sprites.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  return sprites;
}

/// Whether a description asks for its picture to be filtered.
bool Smooth(std::string_view description, std::string_view name) {
  const Json json = ParseDescription(description, name);
  auto filtered = json.find("smooth");
  if (filtered != json.end() && !filtered->is_boolean())
    Fail(name, "\"smooth\" must be true or false");
  return filtered == json.end() || filtered->get<bool>();
}

}  // namespace

SpriteAtlas SpriteAtlas::Load(TextureStore& textures, const std::filesystem::path& description,
                              float pixelsPerUnit) {
  // The description is read and its picture name checked before the store is asked for anything,
  // so an error up to here leaves no texture to clean up.
  const std::string text = ReadFile(description);
  const std::string name = description.string();
  const std::string imageName = ImageName(text, name);
  // The store reads the picture itself, and may read it again whenever it decodes it, so the
  // encoded bytes need not stay in memory.
  SpriteAtlas atlas;
  atlas.texture = textures.CreateTextureFromImageFile(description.parent_path() / imageName,
                                                      fmt::format("{} ({})", imageName, name),
                                                      Smooth(text, name));
  atlas.textures = &textures;  // from here, a bad entry lets the texture go again
  // The picture's size is known only from the texture, so here the texture has to come before the
  // sprites. If an entry is bad, the destructor of `atlas` gives the texture back while the
  // exception passes.
  atlas.sprites =
      ReadSprites(text, ImageSize{atlas.texture.width, atlas.texture.height}, name, pixelsPerUnit);
  for (Sprite& sprite : atlas.sprites) sprite.texture = atlas.texture;
  return atlas;
}

SpriteAtlas SpriteAtlas::Load(TextureStore& textures, std::string_view description,
                              std::span<const std::uint8_t> imageBytes, std::string_view name,
                              float pixelsPerUnit) {
  const std::string imageName = ImageName(description, name);
  const std::string imageLabel = fmt::format("{} ({})", imageName, name);
  // The size comes from the bytes themselves, which lets the sprites be checked against it without
  // a texture.
  const ImageSize image = ReadImageSize(imageBytes, imageLabel);
  // Read every sprite before making the texture, so a bad entry leaves nothing behind.
  const bool smooth = Smooth(description, name);
  std::vector<Sprite> sprites = ReadSprites(description, image, name, pixelsPerUnit);

  SpriteAtlas atlas;
  atlas.textures = &textures;
  // The picture is kept encoded: the store decodes it when a sprite of it is drawn.
  atlas.texture =
      textures.CreateTextureFromImage({imageBytes.begin(), imageBytes.end()}, imageLabel, smooth);
  for (Sprite& sprite : sprites) sprite.texture = atlas.texture;
  atlas.sprites = std::move(sprites);
  return atlas;
}

// The source is left without a store, so its destructor does nothing and the texture is destroyed
// once, by the new owner.
SpriteAtlas::SpriteAtlas(SpriteAtlas&& other) noexcept
    : textures(other.textures), texture(other.texture), sprites(std::move(other.sprites)) {
  other.textures = nullptr;
  other.texture = {};
}

SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&& other) noexcept {
  // Without this check, assigning an atlas to itself would destroy the texture it goes on to use.
  if (this == &other) return *this;
  // The texture held until now must go before its id is overwritten, as nothing else here would
  // destroy it.
  if (textures) textures->DestroyTexture(texture);
  textures = other.textures;
  texture = other.texture;
  sprites = std::move(other.sprites);
  other.textures = nullptr;
  other.texture = {};
  return *this;
}

// The store is held by a plain pointer, so it must outlive each atlas loaded from it.
SpriteAtlas::~SpriteAtlas() {
  if (textures) textures->DestroyTexture(texture);
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto found = std::lower_bound(
      sprites.begin(), sprites.end(), name,
      [](const Sprite& sprite, std::string_view key) { return sprite.name < key; });
  // The search stops at the first name not less than the key, which may be another one: looking
  // for "b" among "a" and "c" stops at "c", and the result is null. The pointer leads into
  // `sprites` and is valid only while they are held.
  return found != sprites.end() && found->name == name ? &*found : nullptr;
}

}  // namespace Engine
