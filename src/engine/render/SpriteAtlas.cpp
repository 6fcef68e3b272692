#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(std::string_view name, std::string_view what) {
  throw std::runtime_error(fmt::format("{}: {}", name, what));
}

Json ParseDescription(std::string_view description, std::string_view name) {
  Json json = Json::parse(description, nullptr, false);
  if (json.is_discarded()) Fail(name, "not valid JSON");
  if (!json.is_object()) Fail(name, "the atlas description must be a JSON object");
  return json;
}

float Number(const Json& object, const char* key, float fallback, std::string_view where) {
  auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (!found->is_number()) Fail(where, fmt::format("\"{}\" must be a number", key));
  return found->get<float>();
}

float Required(const Json& object, const char* key, std::string_view where) {
  if (!object.contains(key)) Fail(where, fmt::format("\"{}\" is missing", key));
  return Number(object, key, 0, where);
}

Sprite ReadSprite(const Json& entry, const Image& image, Texture texture, float pixelsPerUnit,
                  std::string_view name, std::size_t index) {
  const std::string where = fmt::format("{}: sprite {}", name, index);
  if (!entry.is_object()) Fail(where, "must be an object");
  Sprite sprite;
  auto spriteName = entry.find("name");
  if (spriteName == entry.end() || !spriteName->is_string() ||
      spriteName->get<std::string>().empty())
    Fail(where, "needs a \"name\"");
  sprite.name = spriteName->get<std::string>();
  const std::string named = fmt::format("{}: sprite \"{}\"", name, sprite.name);
  const float x = Required(entry, "x", named), y = Required(entry, "y", named);
  const float width = Required(entry, "width", named), height = Required(entry, "height", named);
  if (!(x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= image.width &&
        y + height <= image.height))
    Fail(named, fmt::format("{}x{} at ({}, {}) lies outside the {}x{} picture", width, height, x, y,
                            image.width, image.height));
  sprite.texture = texture;
  sprite.size = {width, height};
  sprite.uv = {x / image.width, y / image.height, width / image.width, height / image.height};
  sprite.pixelsPerUnit = Number(entry, "pixelsPerUnit", pixelsPerUnit, named);
  if (!(sprite.pixelsPerUnit > 0)) Fail(named, "\"pixelsPerUnit\" must be positive");
  if (auto pivot = entry.find("pivot"); pivot != entry.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() ||
        !(*pivot)[1].is_number())
      Fail(named, "\"pivot\" must be two numbers");
    sprite.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  if (auto border = entry.find("border"); border != entry.end()) {
    if (!border->is_object()) Fail(named, "\"border\" must be an object");
    sprite.border = {Number(*border, "left", 0, named), Number(*border, "top", 0, named),
                     Number(*border, "right", 0, named), Number(*border, "bottom", 0, named)};
    const SpriteBorder& b = sprite.border;
    if (b.left < 0 || b.top < 0 || b.right < 0 || b.bottom < 0 || b.left + b.right > width ||
        b.top + b.bottom > height)
      Fail(named, "the border does not fit the sprite");
  }
  return sprite;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) Fail(file.string(), "cannot open the file");
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string SpriteAtlas::ImageName(std::string_view description, std::string_view name) {
  const Json json = ParseDescription(description, name);
  auto image = json.find("image");
  if (image == json.end() || !image->is_string()) Fail(name, "needs an \"image\"");
  return image->get<std::string>();
}

SpriteAtlas SpriteAtlas::Load(TextureStore& textures, const std::filesystem::path& description) {
  const std::string text = ReadFile(description);
  const std::filesystem::path image =
      description.parent_path() / ImageName(text, description.string());
  std::ifstream stream(image, std::ios::binary);
  if (!stream)
    Fail(description.string(), fmt::format("cannot open its picture {}", image.string()));
  const std::string pixels{std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>()};
  return Load(textures, text,
              std::span(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size()),
              description.string());
}

SpriteAtlas SpriteAtlas::Load(TextureStore& textures, std::string_view description,
                              std::span<const std::uint8_t> imageBytes, std::string_view name) {
  const Json json = ParseDescription(description, name);
  const std::string imageName = ImageName(description, name);
  const Image image = DecodeImage(imageBytes, fmt::format("{} ({})", imageName, name));
  const float pixelsPerUnit = Number(json, "pixelsPerUnit", 100, name);
  if (!(pixelsPerUnit > 0)) Fail(name, "\"pixelsPerUnit\" must be positive");
  auto smooth = json.find("smooth");
  if (smooth != json.end() && !smooth->is_boolean()) Fail(name, "\"smooth\" must be true or false");
  auto entries = json.find("sprites");
  if (entries == json.end() || !entries->is_array()) Fail(name, "needs a \"sprites\" list");

  // Read every sprite before making the texture, so a bad entry leaves nothing behind.
  std::vector<Sprite> sprites;
  for (std::size_t i = 0; i < entries->size(); ++i)
    sprites.push_back(ReadSprite((*entries)[i], image, {}, pixelsPerUnit, name, i));
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < sprites.size(); ++i)
    if (sprites[i].name == sprites[i - 1].name)
      Fail(name, fmt::format("the sprite name \"{}\" is used twice", sprites[i].name));

  SpriteAtlas atlas;
  atlas.textures = &textures;
  atlas.texture = textures.CreateTexture(image.width, image.height, image.rgba,
                                         smooth == json.end() || smooth->get<bool>());
  for (Sprite& sprite : sprites) sprite.texture = atlas.texture;
  atlas.sprites = std::move(sprites);
  return atlas;
}

SpriteAtlas::SpriteAtlas(SpriteAtlas&& other) noexcept
    : textures(other.textures), texture(other.texture), sprites(std::move(other.sprites)) {
  other.textures = nullptr;
  other.texture = {};
}

SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&& other) noexcept {
  if (this == &other) return *this;
  if (textures) textures->DestroyTexture(texture);
  textures = other.textures;
  texture = other.texture;
  sprites = std::move(other.sprites);
  other.textures = nullptr;
  other.texture = {};
  return *this;
}

SpriteAtlas::~SpriteAtlas() {
  if (textures) textures->DestroyTexture(texture);
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto found = std::lower_bound(
      sprites.begin(), sprites.end(), name,
      [](const Sprite& sprite, std::string_view key) { return sprite.name < key; });
  return found != sprites.end() && found->name == name ? &*found : nullptr;
}

}  // namespace Engine
