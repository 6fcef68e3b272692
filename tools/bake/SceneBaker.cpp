/*
 * Turns scene sources written in YAML into the JSON that the engine loads, and checks such JSON by
 * building it. Expansion walks the object tree recursively. Where an object uses a template, the
 * template's file is loaded, expanded with its own parameters, and then given the components and
 * children written at the use. Objects, components and fields carry an "at" of file and line, so
 * an error found after expansion can still point at the source. Checking happens afterwards on the
 * finished text: types and sprite sizes are gathered once per checker, and each check builds a
 * throwaway scene from them. Failures are reported as exceptions.
 */
#include "bake/SceneBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "framework/FrameworkTypes.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/ui/UITypes.h"
#include "game/GameTypes.h"
#include "game/city/RegisterTypes.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "game/tutorial/RegisterTypes.h"
#include "game/ui/RegisterTypes.h"
#include "game/ui/city/RegisterTypes.h"

namespace fs = std::filesystem;

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

// Objects of a scene start at depth 0 and only entering a template adds one, so sixteen templates
// may nest and the seventeenth fails. Plain nesting of children does not count.
constexpr int MaxTemplateDepth = 16;

/// Where the nodes being expanded come from, and the parameters of the template they are in.
struct Context {
  std::string display;  // the file, as errors name it
  fs::path file;
  const fs::path* scenes = nullptr;
  std::string scenesDisplay;
  // Not owned: points at a local of the Use call that is expanding the template, so a Context must
  // not outlive that call.
  const Json* parameters = nullptr;  // null outside a template
  // Starts with the scene file itself. Each use copies and extends it, so it holds only the files
  // open above this point, and two siblings may use the same template.
  std::vector<fs::path> chain;       // templates being expanded, outermost first
};

std::string At(const Context& context, const YAML::Node& node) {
  return fmt::format("{}:{}", context.display, node.Mark().line + 1);
}

[[noreturn]] void Fail(const Context& context, const YAML::Node& node, const std::string& why) {
  throw SceneSourceError(fmt::format("{}: {}", At(context, node), why));
}

YAML::Node LoadYaml(const fs::path& file, const std::string& display) {
  try {
    return YAML::LoadFile(file.string());
  } catch (const YAML::ParserException& error) {
    // ParserException derives from YAML::Exception, so it has to be caught first. The general case
    // below, such as a file that cannot be opened, has no useful line to give.
    throw SceneSourceError(fmt::format("{}:{}: {}", display, error.mark.line + 1, error.msg));
  } catch (const YAML::Exception& error) {
    throw SceneSourceError(fmt::format("{}: {}", display, error.what()));
  }
}

// Gives an unquoted scalar its JSON type: "12" becomes an integer, "1.5", "3." and "1e3" become
// doubles, "~" and empty text become null. Whatever matches no pattern in full, such as "1.2.3" or
// "TRUE", stays a string.
Json PlainScalar(const std::string& text) {
  static const std::regex integer("[-+]?[0-9]+");
  static const std::regex real("[-+]?([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+)([eE][-+]?[0-9]+)?");
  if (text == "true" || text == "True") return true;
  if (text == "false" || text == "False") return false;
  if (text == "null" || text == "~" || text.empty()) return nullptr;
  if (std::regex_match(text, integer)) {
    try {
      return std::stoll(text);
    } catch (const std::out_of_range&) {
      // Integers too large for a long long are kept as doubles, which loses their low digits but
      // not their size.
      return std::stod(text);
    }
  }
  if (std::regex_match(text, real)) return std::stod(text);
  return text;
}

// Strings are taken bare because dump() would put quotes round them; other values use their JSON
// spelling, so 3 gives "3" and true gives "true".
std::string TextOf(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

/// A scalar with its parameters put in.
Json Scalar(const Context& context, const YAML::Node& node) {
  const std::string& text = node.Scalar();
  // yaml-cpp tags a quoted scalar "!", the only trace left of the quotes. It keeps "12" or "true"
  // in quotes a string.
  const bool quoted = node.Tag() == "!";
  static const std::regex whole("\\$([A-Za-z_][A-Za-z0-9_]*)");
  static const std::regex inside("\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}");
  auto parameter = [&](const std::string& name) -> const Json& {
    if (!context.parameters || !context.parameters->contains(name))
      Fail(context, node, fmt::format("unknown parameter \"{}\"", name));
    return context.parameters->at(name);
  };
  std::smatch match;
  // A scalar that is nothing but $name becomes the parameter's value with its type kept, so a
  // number, list or mapping can be passed through. This comes before the quoted case, so quotes do
  // not prevent it.
  if (std::regex_match(text, match, whole)) return parameter(match[1]);
  // With ${name} inside the text the result is always a string: "item_${n}" with n = 3 gives
  // "item_3", and "${n}" alone gives "3", not the number. A "${" that does not form a name is
  // copied as it stands.
  if (text.find("${") != std::string::npos) {
    std::string out;
    auto begin = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), inside), end; it != end; ++it) {
      out.append(begin, text.cbegin() + it->position());
      out += TextOf(parameter((*it)[1]));
      begin = text.cbegin() + it->position() + it->length();
    }
    out.append(begin, text.cend());
    return out;
  }
  return quoted ? Json(text) : PlainScalar(text);
}

Json Value(const Context& context, const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Scalar:
      return Scalar(context, node);
    case YAML::NodeType::Sequence: {
      Json list = Json::array();
      for (const YAML::Node& item : node) list.push_back(Value(context, item));
      return list;
    }
    case YAML::NodeType::Map: {
      Json map = Json::object();
      // Parameters are put into the values only; a mapping's keys are taken literally.
      for (const auto& entry : node)
        map[entry.first.as<std::string>()] = Value(context, entry.second);
      return map;
    }
    default:
      return nullptr;
  }
}

Json Object(const Context& context, const YAML::Node& node, int depth);
Json Component(const Context& context, const YAML::Node& key, const YAML::Node& fields);

/// Adds a component given where a template is used: to one of the same type its fields are
/// added, a field of the same name replaced; another type is appended.
void MergeComponent(Json& components, Json component) {
  // Given a template component with fields a and b, and one of the same type with b and c, the
  // result is a, the new b, then c. A replaced field brings its own "at" along, so later errors
  // name the place of use. Only the first component of the type is changed.
  for (Json& present : components) {
    if (present["type"] != component["type"]) continue;
    for (Json& field : component["fields"]) {
      bool replaced = false;
      for (Json& old : present["fields"])
        if (old["name"] == field["name"]) {
          old = field;
          replaced = true;
        }
      if (!replaced) present["fields"].push_back(field);
    }
    return;
  }
  components.push_back(std::move(component));
}

/// The object at `path` ("Frame/Body") below a template's root, where the children given at
/// its use go.
Json* FindSlot(Json& root, const std::string& path) {
  // "Frame/Body" is cut at 0 to 5 and 6 to 10; begin then becomes 11 and ends the loop. An empty
  // path gives the root. Among children of the same name the last one is taken.
  Json* at = &root;
  std::size_t begin = 0;
  while (begin < path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, end - begin);
    Json* next = nullptr;
    for (Json& child : (*at)["children"])
      if (child.value("name", std::string()) == name) next = &child;
    if (!next) return nullptr;
    at = next;
    begin = end + 1;
  }
  return at;
}

// Replaces a "use" node by the template's expanded object. Two contexts are at work: what the
// template's file says is read in `inner`, what the user of the template wrote is read in
// `context`. Mixing them up would resolve parameters against the wrong set and report the wrong
// file.
Json Use(const Context& context, const YAML::Node& node, int depth) {
  // The file name goes through Value, so a template can take the name of another template as a
  // parameter.
  const Json useName = Value(context, node["use"]);
  if (!useName.is_string()) Fail(context, node["use"], "\"use\" wants a template file");
  if (depth >= MaxTemplateDepth) Fail(context, node, "templates nest too deeply");
  // Name, layer and the like cannot be overridden beside "use"; a template that wants them to vary
  // has to take them as parameters.
  for (const auto& entry : node) {
    const std::string key = entry.first.as<std::string>();
    if (key != "use" && key != "with" && key != "components" && key != "children")
      Fail(context, entry.first, fmt::format("unknown key \"{}\" beside \"use\"", key));
  }
  const fs::path file = *context.scenes / useName.get<std::string>();
  if (!fs::is_regular_file(file))
    Fail(context, node["use"], fmt::format("no template \"{}\"", TextOf(useName)));
  // Compared in canonical form, so that a cycle is found even when the same file is reached by
  // differently written paths.
  const fs::path canonical = fs::weakly_canonical(file);
  for (const fs::path& open : context.chain)
    if (open == canonical)
      Fail(context, node["use"], fmt::format("template \"{}\" pulls itself in", TextOf(useName)));

  Context inner;
  inner.scenes = context.scenes;
  inner.file = file;
  inner.scenesDisplay = context.scenesDisplay;
  inner.display = (fs::path(context.scenesDisplay) / useName.get<std::string>()).generic_string();
  inner.chain = context.chain;
  inner.chain.push_back(canonical);
  const YAML::Node source = LoadYaml(file, inner.display);
  if (!source.IsMap() || !source["object"])
    throw SceneSourceError(fmt::format("{}: a template holds one \"object\"", inner.display));

  Json parameters = Json::object();
  if (const YAML::Node declared = source["parameters"]) {
    if (!declared.IsMap()) Fail(inner, declared, "\"parameters\" wants a mapping of defaults");
    // Defaults are read with no parameters in scope, so a default that refers to another parameter
    // fails as unknown.
    for (const auto& entry : declared)
      parameters[entry.first.as<std::string>()] =
          Value(Context{inner.display, file, context.scenes, inner.scenesDisplay, nullptr, {}},
                entry.second);
  }
  if (const YAML::Node given = node["with"]) {
    if (!given.IsMap()) Fail(context, given, "\"with\" wants a mapping of parameters");
    for (const auto& entry : given) {
      const std::string key = entry.first.as<std::string>();
      // Only declared parameters may be given, which catches misspelt names. The declared set
      // therefore has to be complete before this loop.
      if (!parameters.contains(key))
        Fail(context, entry.first,
             fmt::format("template \"{}\" has no parameter \"{}\"", TextOf(useName), key));
      // Read in the caller's context: with "size: $size" the right side is the caller's parameter,
      // which allows handing a value down through several templates.
      parameters[key] = Value(context, entry.second);
    }
  }
  for (const auto& entry : source) {
    const std::string key = entry.first.as<std::string>();
    if (key != "object" && key != "parameters" && key != "slot")
      Fail(inner, entry.first, fmt::format("unknown key \"{}\" in a template", key));
  }
  inner.parameters = &parameters;
  // Everything in `made` is plain JSON with the parameters already put in, so nothing refers to
  // `parameters` after the return.
  Json made = Object(inner, source["object"], depth + 1);
  if (const YAML::Node added = node["components"]) {
    if (!added.IsMap())
      Fail(context, added, "\"components\" wants a mapping from component names to fields");
    for (const auto& component : added)
      MergeComponent(made["components"], Component(context, component.first, component.second));
  }
  if (const YAML::Node added = node["children"]) {
    if (!added.IsSequence()) Fail(context, added, "\"children\" wants a list of objects");
    // Without a "slot" the children go below the template's root. The slot path is looked up only
    // when a use gives children.
    Json* slot = &made;
    if (const YAML::Node path = source["slot"]) {
      slot = FindSlot(made, path.as<std::string>());
      if (!slot)
        Fail(
            inner, path,
            fmt::format("the slot \"{}\" names no object of the template", path.as<std::string>()));
    }
    // These children belong to the caller's file, so they take its context and its depth, not
    // depth + 1.
    for (const YAML::Node& child : added)
      (*slot)["children"].push_back(Object(context, child, depth));
  }
  return made;
}

Json Component(const Context& context, const YAML::Node& key, const YAML::Node& fields) {
  Json component = Json::object();
  // The component's name may itself be a parameter, unlike the names of its fields.
  component["type"] = TextOf(Scalar(context, key));
  component["at"] = At(context, key);
  // Fields are a list rather than a mapping so that each can carry its own "at" beside its value.
  Json list = Json::array();
  if (fields.IsMap()) {
    for (const auto& entry : fields) {
      Json field = Json::object();
      field["name"] = entry.first.as<std::string>();
      field["at"] = At(context, entry.first);
      field["value"] = Value(context, entry.second);
      list.push_back(std::move(field));
    }
  } else if (!fields.IsNull() && !(fields.IsScalar() && fields.Scalar().empty())) {
    Fail(context, key, "a component wants a mapping of its fields");
  }
  component["fields"] = std::move(list);
  return component;
}

// The result always has "components" and "children", even when empty; merging and slot lookup
// count on both being there.
Json Object(const Context& context, const YAML::Node& node, int depth) {
  if (!node.IsMap()) Fail(context, node, "an object is a mapping");
  if (node["use"]) return Use(context, node, depth);
  Json object = Json::object();
  object["at"] = At(context, node);
  Json components = Json::array();
  Json children = Json::array();
  for (const auto& entry : node) {
    const std::string key = entry.first.as<std::string>();
    if (key == "name" || key == "ui" || key == "active" || key == "layer") {
      object[key] = Value(context, entry.second);
    } else if (key == "components") {
      if (!entry.second.IsMap())
        Fail(context, entry.first, "\"components\" wants a mapping from component names to fields");
      for (const auto& component : entry.second)
        components.push_back(Component(context, component.first, component.second));
    } else if (key == "children") {
      if (!entry.second.IsSequence())
        Fail(context, entry.first, "\"children\" wants a list of objects");
      for (const YAML::Node& child : entry.second)
        children.push_back(Object(context, child, depth));
    } else {
      Fail(context, entry.first, fmt::format("unknown key \"{}\" on an object", key));
    }
  }
  // The name has to be a string after expansion: an unquoted 12 becomes a number and is refused,
  // while "12" in quotes passes.
  if (!object.contains("name") || !object["name"].is_string() ||
      object["name"].get<std::string>().empty())
    Fail(context, node, "an object needs a name");
  object["components"] = std::move(components);
  object["children"] = std::move(children);
  return object;
}

/// Glyph pages are never drawn while checking, so they need no pictures.
class NoTextures : public Engine::TextureStore {
 public:
  Engine::Texture CreateTexture(int, int, std::span<const std::uint8_t>, bool) override {
    // Handles start at 1 and no two textures of a store share one.
    return Engine::Texture{++next};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}

 private:
  std::uint32_t next = 0;
};

}  // namespace

// Tells templates from scenes by content: a mapping with "object" and without "objects". A file
// that does not load counts as no template, so its error is left for whoever expands it.
bool IsTemplate(const fs::path& file) {
  try {
    const YAML::Node source = YAML::LoadFile(file.string());
    return source.IsMap() && source["object"] && !source["objects"];
  } catch (const YAML::Exception&) {
    return false;
  }
}

std::string ExpandScene(const fs::path& file, const fs::path& scenes,
                        const std::string& scenesDisplay, const std::string& name) {
  const std::string display =
      (fs::path(scenesDisplay) / fs::relative(file, scenes)).generic_string();
  Context context;
  context.scenesDisplay = scenesDisplay;
  context.display = display;
  context.file = file;
  context.scenes = &scenes;
  // With the scene itself on the chain, a template that leads back to it is reported as a cycle.
  context.chain.push_back(fs::weakly_canonical(file));
  const YAML::Node source = LoadYaml(file, display);
  if (!source.IsMap() || !source["objects"] || !source["objects"].IsSequence())
    throw SceneSourceError(fmt::format("{}: a scene holds a list of \"objects\"", display));
  for (const auto& entry : source)
    if (entry.first.as<std::string>() != "objects")
      Fail(context, entry.first,
           fmt::format("unknown key \"{}\" in a scene", entry.first.as<std::string>()));
  Json scene = Json::object();
  scene["format"] = Engine::SceneFile::Format;
  scene["name"] = name;
  scene["source"] = display;
  Json objects = Json::array();
  try {
    // No parameters are in scope at this level, so $name in a scene file fails unless it stands
    // inside a template.
    for (const YAML::Node& object : source["objects"])
      objects.push_back(Object(context, object, 0));
  } catch (const YAML::Exception& error) {
    throw SceneSourceError(fmt::format("{}:{}: {}", display, error.mark.line + 1, error.msg));
  }
  scene["objects"] = std::move(objects);
  // Compact: the game parses these at every load, and the indentation cost a quarter of that.
  return scene.dump();
}

struct SceneChecker::Parts {
  // Unset means that keys are not checked at all, whereas an empty set makes every non-empty key
  // fail.
  std::optional<std::set<std::string>> textKeys;
  // std::less<> lets Check look up a string_view without making a string of it.
  std::map<std::string, Engine::Sprite, std::less<>> sprites;
  NoTextures textures;
  // Declared after `textures`, which it is built with, so that it is destroyed first.
  std::unique_ptr<Engine::FontLibrary> fonts;
};

SceneChecker::SceneChecker(const fs::path& atlases) : parts(std::make_unique<Parts>()) {
  // Every type the game registers may appear in a scene, so the checker knows them all, in the
  // program's own order; a second checker in the same process finds them registered.
  Base::Registry& registry = Base::Registry::Global();
  Engine::RegisterTypes(registry);
  Tarvello::RegisterFrameworkTypes(registry);
  // Only this call is guarded, and the one type looked up stands for the whole group.
  if (!registry.Find("Simmerak.Modules.IAsyncInit")) Simmerak::RegisterGameTypes(registry);
  Tarvello::UI::RegisterSceneComponents(registry);
  Tarvello::Localization::RegisterSceneComponents(registry);
  Simmerak::Tutorial::RegisterSceneComponents(registry);
  if (fs::is_directory(atlases)) {
    for (const auto& entry : fs::directory_iterator(atlases)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream stream(entry.path());
      // With exceptions turned off, malformed JSON gives a discarded value, which is no object and
      // is skipped by the next line.
      const Json description = Json::parse(stream, nullptr, false);
      if (!description.is_object() || !description.contains("sprites")) continue;
      for (const auto& [id, sprite] : description["sprites"].items()) {
        Engine::Sprite& made = parts->sprites[id];
        made.name = id;
        // Takes "width" and "height", else "w" and "h", else 1: an entry with only w 64 and h 32
        // gives 64 by 32.
        made.size = {sprite.value("width", sprite.value("w", 1.0f)),
                     sprite.value("height", sprite.value("h", 1.0f))};
      }
    }
  }
  parts->fonts = std::make_unique<Engine::FontLibrary>(parts->textures);
}

// Defined here because destroying `parts` needs the complete Parts type.
SceneChecker::~SceneChecker() = default;

// Affects only the checks made after it, and replaces the earlier set as a whole.
void SceneChecker::SetTextKeys(std::set<std::string> keys) { parts->textKeys = std::move(keys); }

namespace {
constexpr const char* kLocalizedLabel = "Tarvello.Localization.Label";

/// Fails on a localized label whose key no text gives, naming the line of the key.
void CheckTextKeys(const Json& object, const std::set<std::string>& keys) {
  if (auto components = object.find("components"); components != object.end())
    for (const Json& component : *components) {
      if (component.value("type", std::string()) != kLocalizedLabel) continue;
      for (const Json& field : component.value("fields", Json::array())) {
        if (field.value("name", std::string()) != "key") continue;
        const Json& value = field.at("value");
        // An empty key or one that is not a string passes, so a label may be left without a key.
        if (value.is_string() && !value.get<std::string>().empty() &&
            !keys.contains(value.get<std::string>()))
          throw Engine::SceneFileError(fmt::format("{}: no text has the key \"{}\"",
                                                   field.value("at", std::string()),
                                                   value.get<std::string>()));
      }
    }
  if (auto children = object.find("children"); children != object.end())
    for (const Json& child : *children) CheckTextKeys(child, keys);
}
}  // namespace

// Returns normally when the scene is good and throws otherwise. The text keys are looked at first,
// on a separate parse that is made only when keys were set.
void SceneChecker::Check(const std::string& json, const std::string& origin) {
  if (parts->textKeys) {
    const Json document = Json::parse(json);
    for (const Json& object : document.at("objects")) CheckTextKeys(object, *parts->textKeys);
  }
  Engine::SceneFile file = Engine::SceneFile::Parse(json, origin);
  Engine::SceneAssets assets;
  // The returned pointers lead into the checker's map, whose elements do not move, and null stands
  // for an unknown sprite.
  assets.findSprite = [this](std::string_view id) -> const Engine::Sprite* {
    auto found = parts->sprites.find(id);
    return found == parts->sprites.end() ? nullptr : &found->second;
  };
  assets.fonts = parts->fonts.get();
  assets.checkGlyphs = true;
  // A new manager for each call keeps the objects of one checked scene from meeting those of the
  // next; it and the scene go away on return.
  Engine::SceneManager manager;
  manager.SetFonts(parts->fonts.get());
  Engine::Scene& scene = manager.CreateScene("check");
  file.Build(scene, assets);
}

}  // namespace Bake
