/*
 * Turns scene files into live objects in two stages: `SceneFile::Parse` checks the format and
 * keeps the parsed document in shared data, and `Build` or `BuildUnder` runs a `Builder` over it
 * as often as asked. The builder makes objects depth first, adds their components, writes fields
 * through the reflection registry and settles references last. A failure surfaces as
 * `SceneFileError` once the top-level objects made so far are destroyed. Two scene sources connect
 * this to a `SceneManager`: one gets its file through a shared cache at each load, the other holds
 * a file parsed beforehand.
 */
#include "engine/scene/SceneFile.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "engine/EngineTypes.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneFileCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

using Json = SceneValue;

// Held through a shared pointer, so copies of a `SceneFile` share one parsed document. `origin`
// leads the messages of parse errors; `source` leads those of build errors and is the file's own
// note of where it came from, or `origin` when it has none.
struct SceneFile::Data {
  std::string origin;
  std::string name;
  std::string source;
  SceneDocument document;
};

namespace {

using Base::Kind;
using Base::Type;

/// A reference waiting for every object to exist.
struct PendingReference {
  void* slot;
  const ReferenceValue* reference;
  std::string path;
  // The object whose component has the field; the paths "." and "./..." start from it.
  GameObject* holder;
  // Where the field was written, kept for the error message because resolving happens after the
  // walk over the document.
  std::string at;
};

std::string TextOf(const Json& value) {
  return value.IsString() ? std::string(value.String()) : value.Dump();
}

/// Decodes UTF-8, giving U+FFFD for bytes that do not form a character.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      points.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC
    // starts as 2, becomes 0x82 and ends as U+20AC.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next >> 6) != 2) valid = false;
      point = (point << 6) | (next & 0x3F);
    }
    points.push_back(valid ? point : 0xFFFD);
    // After a broken sequence only its first byte is passed over, so a good character that begins
    // among the following bytes is still found.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return points;
}

// Takes six or eight hex digits after '#', in either case. The length also tells `FromHex` whether
// the value ends in alpha: "#FF8000" gives 0xFF8000 without one.
std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text.substr(1)) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return Color::FromHex(value, text.size() == 9);
}

class Builder {
 public:
  // Keeps references to the origin, the scene and the assets, so these must outlive the builder.
  // Without a registry in the assets the global one is used. A builder serves one document, as its
  // roots and pending references are not cleared.
  Builder(const std::string& origin, Scene& scene, const SceneAssets& assets,
          GameObject* under = nullptr)
      : under(under),
        origin(origin),
        scene(scene),
        assets(assets),
        registry(assets.registry ? *assets.registry : Base::Registry::Global()) {}

  // References wait until the whole tree is made, so a field may point at an object that comes
  // later in the file.
  void Build(const Json& document) {
    componentType = registry.Of<Engine::Component>();
    if (!componentType) Fail(origin, "the engine's types are not registered");
    const Json objects = document.Find("objects");
    if (!objects.IsArray()) Fail(origin, "\"objects\" is not a list");
    for (const Json object : objects) MakeObject(object, nullptr);
    for (const PendingReference& pending : references) Resolve(pending);
  }

  // The parent for the document's top-level objects, or null to make them roots of the scene.
  GameObject* under;
  // The document's top-level objects made so far, wherever they hang. Path references are looked
  // up from them, and `SceneFile` destroys them when building fails, which is why they can be read
  // from outside.
  std::vector<GameObject*> roots;

 private:
  [[noreturn]] void Fail(std::string_view at, std::string_view why) const {
    throw SceneFileError(fmt::format("{}: {}", at.empty() ? std::string_view(origin) : at, why));
  }

  /// Where a node was written, as the baker noted it, or `fallback`. A view into the document.
  static std::string_view At(const Json& node, std::string_view fallback) {
    // A node without a note takes the place its caller passes: the file's origin for an object,
    // the object's place for a component, the component's for a field.
    const Json found = node.Find("at");
    return found.IsString() ? found.String() : fallback;
  }

  /// A list the node holds under `key`: none when it has no such member.
  Json ListOf(const Json& node, std::string_view key, std::string_view at) const {
    // A missing member gives an invalid value, over which a range loop makes no turns. A null
    // written out is a member and fails.
    const Json list = node.Find(key);
    if (list.Valid() && !list.IsArray()) Fail(at, fmt::format("\"{}\" is not a list", key));
    return list;
  }

  // A missing member reads as an empty text, which callers turn into their own error: an object
  // without a name, or an unknown component "". The view points into the document.
  std::string_view TextMember(const Json& node, std::string_view key, std::string_view at) const {
    const Json member = node.Find(key);
    if (!member.Valid()) return {};
    if (!member.IsString())
      Fail(at, fmt::format("\"{}\" wants a text, not {}", key, member.Dump()));
    return member.String();
  }

  // Makes the object, then sets its layer, adds its components, makes its children and applies the
  // active flag, in that order. The recursion is bounded by the nesting limit of the document.
  GameObject& MakeObject(const Json& node, GameObject* parent) {
    const std::string_view at = At(node, origin);
    if (!node.IsObject()) Fail(at, "an object is not a mapping");
    const std::string name(TextMember(node, "name", at));
    if (name.empty()) Fail(at, "an object has no name");
    const Json uiFlag = node.Find("ui");
    if (uiFlag.Valid() && !uiFlag.IsBool()) Fail(at, "\"ui\" wants true or false");
    const bool ui = uiFlag.Valid() && uiFlag.Bool();
    GameObject* object = nullptr;
    if (parent) {
      object = &parent->AddChild(name);
      // The test keeps a child that already has a `RectTransform` from being given a second one.
      if (ui && !object->GetComponent<RectTransform>()) object->AddComponent<RectTransform>();
    } else if (under) {
      object = &under->AddChild(name);
      if (ui && !object->GetComponent<RectTransform>()) object->AddComponent<RectTransform>();
      // Recorded before the layer, components and children are read, so a failure in any of them
      // still finds this object in the list to destroy.
      roots.push_back(object);
    } else {
      object = ui ? &scene.CreateUiObject(name) : &scene.CreateObject(name);
      roots.push_back(object);
    }
    if (const Json layer = node.Find("layer"); layer.Valid()) {
      // The kind is tested first because `Number` throws on anything that is not a number. The
      // test goes by how the number is written, so 3.0 is refused although its value is whole.
      if (!layer.IsInteger() || layer.Number() < 0 || layer.Number() > 31)
        Fail(at, fmt::format("layer {} is not a whole number from 0 to 31", layer.Dump()));
      object->SetLayer(static_cast<int>(layer.Number()));
    }
    for (const Json component : ListOf(node, "components", at))
      AddComponent(*object, component, at);
    for (const Json child : ListOf(node, "children", at)) MakeObject(child, object);
    // Only a written false changes anything, and it is applied once the components and children
    // are in place.
    const Json active = node.Find("active");
    if (active.Valid() && !active.IsBool()) Fail(at, "\"active\" wants true or false");
    if (active.Valid() && !active.Bool()) object->SetActive(false);
    return *object;
  }

  void AddComponent(GameObject& object, const Json& node, std::string_view objectAt) {
    const std::string_view at = At(node, objectAt);
    if (!node.IsObject()) Fail(at, "a component is not a mapping");
    const std::string typeName(TextMember(node, "type", at));
    const Type* type = registry.Find(typeName);
    if (!type) Fail(at, fmt::format("unknown component \"{}\"", typeName));
    // The name may be that of any registered type, so it must prove to be a component, and one
    // that is not abstract, before the registry is asked to make it.
    if (!type->InheritsOrImplements(*componentType) || type->IsAbstract())
      Fail(at, fmt::format("\"{}\" is not a component that can be added", typeName));
    std::shared_ptr<Engine::Component> made;
    try {
      // The factory gets the object and attaches the component to it. With the factories from
      // `SceneTypes::Component` the pointer returned owns nothing, so the component outlives
      // `made`.
      made = registry.Create<Engine::Component>(*type, &object);
    } catch (const std::exception& error) {
      Fail(at, fmt::format("cannot add \"{}\": {}", typeName, error.what()));
    }
    Engine::Component* component = made.get();
    // Fields are looked up on the type the component really has, which need not be the one the
    // file named.
    const Type* dynamicType = registry.TypeOfObject(*component);
    if (!dynamicType) Fail(at, fmt::format("\"{}\" made an unregistered component", typeName));
    // Yields the address of the most derived object, which matches the dynamic type found above.
    // The `Component` part may lie at a different address when a class has several bases.
    void* complete = dynamic_cast<void*>(component);
    for (const Json field : ListOf(node, "fields", at))
      SetField(*dynamicType, complete, object, field, at);
    // Runs after the fields are set, so that it sees the label's final text, font and style.
    if (assets.checkGlyphs)
      if (auto* label = dynamic_cast<Label*>(component)) CheckGlyphs(*label, at);
  }

  void SetField(const Type& type, void* complete, GameObject& holder, const Json& node,
                std::string_view componentAt) {
    const std::string_view at = At(node, componentAt);
    if (!node.IsObject()) Fail(at, "a field is not a mapping");
    const std::string name(TextMember(node, "name", at));
    const Json value = node.Find("value");
    if (!value.Valid()) Fail(at, fmt::format("field \"{}\" has no value", name));
    // A public field is written in place. A field that is not public does not end the search: a
    // property of the same name may still take the value.
    if (const Base::FieldInfo* field = type.FindField(name); field && field->IsPublic()) {
      Base::Ref ref = type.FieldOf(*field, complete);
      ReadValue(*ref.type, ref.slot, value, holder, at, name);
      return;
    }
    for (const Base::PropertyInfo* property : type.AllProperties()) {
      if (property->name != name) continue;
      // Start from the current value, so that a mapping may set some fields of it alone.
      std::shared_ptr<void> slot = property->type->NewSlot();
      // The property may be declared by a base class whose part of the object lies at another
      // address, so its accessors need a pointer cast to that class.
      void* owner = type.Cast(complete, *property->owner);
      property->Get(owner, slot.get());
      ReadValue(*property->type, slot.get(), value, holder, at, name);
      // The setter runs the component's own code, so what it throws is given the place and name of
      // the field here.
      try {
        property->Set(owner, slot.get());
      } catch (const std::exception& error) {
        Fail(at, fmt::format("\"{}\": {}", name, error.what()));
      }
      return;
    }
    Fail(at, fmt::format("\"{}\" has no field \"{}\"", type.FullName(), name));
  }

  // Works by how the document stored the number, since an unsigned one may exceed the signed
  // 64-bit range. The range is tested before narrowing: 300 for an 8-bit unsigned field is an
  // error instead of wrapping to 44.
  template <typename T>
  void ReadInteger(void* slot, const Json& value, std::string_view at, std::string_view name) {
    if (!value.IsInteger())
      Fail(at, fmt::format("\"{}\" wants a whole number, not {}", name, value.Dump()));
    if (value.IsUnsigned()) {
      const auto number = value.Unsigned();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        Fail(at, fmt::format("\"{}\": {} is out of range", name, value.Dump()));
      *static_cast<T*>(slot) = static_cast<T>(number);
      return;
    }
    const auto number = value.Integer();
    if constexpr (std::is_unsigned_v<T>) {
      // A signed entry was written with a minus, so for an unsigned field only "-0" gets past this
      // test.
      if (number < 0) Fail(at, fmt::format("\"{}\": {} is out of range", name, value.Dump()));
      if (static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max())
        Fail(at, fmt::format("\"{}\": {} is out of range", name, value.Dump()));
    } else {
      if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        Fail(at, fmt::format("\"{}\": {} is out of range", name, value.Dump()));
    }
    *static_cast<T*>(slot) = static_cast<T>(number);
  }

  // Markers come before kinds, because a marked type has a written form of its own. A colour is
  // the exception: when it is not a text it goes on to the handling of its kind. Lists, structs,
  // nullables and records call back into this method for their parts, and `name` grows into a
  // dotted path such as "position.x" for the messages.
  void ReadValue(const Type& type, void* slot, const Json& value, GameObject& holder,
                 std::string_view at, std::string_view name) {
    const Base::MarkerSet& markers = type.Markers();
    if (markers.Has<SpriteValue>()) return ReadSprite(slot, value, at, name);
    if (markers.Has<FontValue>()) return ReadFont(slot, value, at, name);
    if (markers.Has<CurveValue>()) return ReadCurve(slot, value, at, name);
    if (const auto* reference = markers.Find<ReferenceValue>()) {
      // Null queues nothing and leaves the field with the value it has.
      if (value.IsNull()) return;
      // `Find` gives an invalid value for anything but a mapping, so this one test also refuses
      // numbers, texts and lists.
      const Json path = value.Find("ref");
      if (!path.IsString())
        Fail(at, fmt::format("\"{}\" wants a reference {{ref: PATH}}, not {}", name, value.Dump()));
      references.push_back({slot, reference, std::string(path.String()), &holder, std::string(at)});
      return;
    }
    if (markers.Has<ColorValue>() && value.IsString()) {
      auto color = ParseHexColor(value.String());
      if (!color)
        Fail(at, fmt::format("\"{}\": \"{}\" is not a colour #RRGGBB or #RRGGBBAA", name,
                             TextOf(value)));
      *static_cast<Color*>(slot) = *color;
      return;
    }
    switch (type.GetKind()) {
      case Kind::Bool:
        if (!value.IsBool())
          Fail(at, fmt::format("\"{}\" wants true or false, not {}", name, value.Dump()));
        *static_cast<bool*>(slot) = value.Bool();
        return;
      case Kind::Int8:
        return ReadInteger<std::int8_t>(slot, value, at, name);
      case Kind::UInt8:
        return ReadInteger<std::uint8_t>(slot, value, at, name);
      case Kind::Int16:
        return ReadInteger<std::int16_t>(slot, value, at, name);
      case Kind::UInt16:
        return ReadInteger<std::uint16_t>(slot, value, at, name);
      case Kind::Int32:
        return ReadInteger<std::int32_t>(slot, value, at, name);
      case Kind::UInt32:
        return ReadInteger<std::uint32_t>(slot, value, at, name);
      case Kind::Int64:
        return ReadInteger<std::int64_t>(slot, value, at, name);
      case Kind::UInt64:
        return ReadInteger<std::uint64_t>(slot, value, at, name);
      case Kind::Float:
      case Kind::Double: {
        if (!value.IsNumber())
          Fail(at, fmt::format("\"{}\" wants a number, not {}", name, value.Dump()));
        const double number = value.Number();
        if (!std::isfinite(number)) Fail(at, fmt::format("\"{}\" is not a finite number", name));
        if (type.GetKind() == Kind::Float)
          *static_cast<float*>(slot) = static_cast<float>(number);
        else
          *static_cast<double*>(slot) = number;
        return;
      }
      case Kind::String: {
        if (!value.IsString())
          Fail(at, fmt::format("\"{}\" wants a text, not {}", name, value.Dump()));
        const std::string text(value.String());
        type.WriteText(slot, &text);
        return;
      }
      case Kind::Enum: {
        const Base::EnumTable& table = *type.Enumeration();
        std::optional<std::int64_t> member;
        // Members are given by name alone; a number leaves `member` empty and ends in the error
        // that lists the names.
        if (value.IsString()) member = table.ValueOf(std::string(value.String()));
        if (!member) {
          std::string names;
          for (const auto& entry : table.Entries())
            names += (names.empty() ? "" : ", ") + entry.name;
          Fail(at, fmt::format("\"{}\": {} is not one of {}", name, value.Dump(), names));
        }
        table.Write(slot, *member);
        return;
      }
      case Kind::Struct:
        return ReadStruct(type, slot, value, holder, at, name);
      case Kind::List: {
        if (!value.IsArray())
          Fail(at, fmt::format("\"{}\" wants a list, not {}", name, value.Dump()));
        // Sized once, before the elements are read, so the loop has one slot for each value in the
        // file.
        type.Recreate(slot, value.Size());
        std::size_t i = 0;
        for (const Json element : value)
          ReadValue(*type.ElementType(), type.ElementAt(slot, i++), element, holder, at, name);
        return;
      }
      case Kind::Nullable:
        // Null empties the nullable; any other value is read as the element type into a slot made
        // inside it.
        if (value.IsNull()) return type.ResetNullable(slot);
        return ReadValue(*type.ElementType(), type.EmplaceNullable(slot), value, holder, at, name);
      case Kind::Object:
        return ReadObject(type, slot, value, holder, at, name);
      default:
        Fail(at, fmt::format("\"{}\" holds a {} value, which scene files cannot set", name,
                             Base::KindName(type.GetKind())));
    }
  }

  void ReadStruct(const Type& type, void* slot, const Json& value, GameObject& holder,
                  std::string_view at, std::string_view name) {
    const auto fields = type.AllFields();
    // A list fills the fields in the order `AllFields` gives. It may be shorter: [1, 2] for a
    // struct of three fields sets the first two and leaves the third as it is. A longer one is an
    // error.
    if (value.IsArray()) {
      if (value.Size() > fields.size())
        Fail(at, fmt::format("\"{}\" has {} values, but {} holds {}", name, value.Size(),
                             type.FullName(), fields.size()));
      std::size_t i = 0;
      for (const Json element : value) {
        Base::Ref ref = type.FieldOf(*fields[i], slot);
        ReadValue(*ref.type, ref.slot, element, holder, at,
                  fmt::format("{}.{}", name, fields[i]->name));
        ++i;
      }
      return;
    }
    if (!value.IsObject())
      Fail(at, fmt::format("\"{}\" wants a {} as a list or a mapping, not {}", name,
                           type.FullName(), value.Dump()));
    // A mapping touches only the fields it names, so the others keep the values already in the
    // slot.
    for (auto member = value.begin(); member != value.end(); ++member) {
      const std::string key(member.Key());
      const Base::FieldInfo* field = type.FindField(key);
      if (!field || !field->IsPublic())
        Fail(at, fmt::format("\"{}\" has no field \"{}\"", type.FullName(), key));
      Base::Ref ref = type.FieldOf(*field, slot);
      ReadValue(*ref.type, ref.slot, *member, holder, at, fmt::format("{}.{}", name, key));
    }
  }

  /// A record held by reference: its fields are written into the one the slot holds, or into a
  /// new one of the declared type.
  void ReadObject(const Type& type, void* slot, const Json& value, GameObject& holder,
                  std::string_view at, std::string_view name) {
    // Null empties the slot here, unlike a null for an object reference, which leaves the field
    // alone.
    if (value.IsNull()) {
      type.StoreObject(slot, {});
      return;
    }
    if (!value.IsObject())
      Fail(at, fmt::format("\"{}\" wants a {} as a mapping, not {}", name, type.FullName(),
                           value.Dump()));
    Base::ObjectRef held = type.LoadObject(slot);
    // Only an empty slot needs a new record. One that is already there is changed in place, so
    // fields the mapping leaves out keep their values.
    if (!held) {
      if (!type.CanCreate())
        Fail(at, fmt::format("\"{}\" holds a {}, which a scene file cannot make", name,
                             type.FullName()));
      held = type.CreateInstance();
      type.StoreObject(slot, held);
    }
    for (auto member = value.begin(); member != value.end(); ++member) {
      const std::string key(member.Key());
      // Looked up on the type of the record held, which may be more derived than the declared one
      // and have more fields.
      const Base::FieldInfo* field = held.type->FindField(key);
      if (!field || !field->IsPublic())
        Fail(at, fmt::format("\"{}\" has no field \"{}\"", held.type->FullName(), key));
      Base::Ref ref = held.type->FieldOf(*field, held.object.get());
      ReadValue(*ref.type, ref.slot, *member, holder, at, fmt::format("{}.{}", name, key));
    }
  }

  void ReadSprite(void* slot, const Json& value, std::string_view at, std::string_view name) {
    auto& sprite = *static_cast<Sprite*>(slot);
    if (value.IsNull()) {
      sprite = Sprite();
      return;
    }
    if (!value.IsString())
      Fail(at, fmt::format("\"{}\" wants a sprite id, not {}", name, value.Dump()));
    const std::string_view id = value.String();
    // Without a finder each id counts as unknown, so a scene that names a sprite fails to build
    // instead of leaving the field empty.
    const Sprite* found = assets.findSprite ? assets.findSprite(id) : nullptr;
    if (!found) Fail(at, fmt::format("no sprite \"{}\"", id));
    sprite = *found;
  }

  // A curve is either the name of a preset or a list of keys; the list must hold at least one.
  void ReadCurve(void* slot, const Json& value, std::string_view at, std::string_view name) {
    auto& curve = *static_cast<AnimationCurve*>(slot);
    if (value.IsString()) {
      auto named = AnimationCurve::Named(std::string(value.String()));
      if (!named)
        Fail(at, fmt::format("\"{}\": no curve \"{}\" (Linear, EaseIn, EaseOut, EaseInOut)", name,
                             TextOf(value)));
      curve = *named;
      return;
    }
    const auto wrong = [&] {
      Fail(at, fmt::format("\"{}\" wants a curve name or keys [time, value(, in, out)], not {}",
                           name, value.Dump()));
    };
    if (!value.IsArray() || value.Size() == 0) wrong();
    std::vector<Keyframe> keys;
    for (const Json key : value) {
      // Allowing only 2 or 4 numbers keeps the copy below inside `numbers`. With 2 the last two
      // stay zero: [0.5, 1] becomes {0.5, 1, 0, 0}.
      if (!key.IsArray() || (key.Size() != 2 && key.Size() != 4)) wrong();
      float numbers[4] = {0, 0, 0, 0};
      std::size_t i = 0;
      for (const Json number : key) {
        if (!number.IsNumber() || !std::isfinite(number.Number())) wrong();
        numbers[i++] = static_cast<float>(number.Number());
      }
      keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    curve = AnimationCurve(std::move(keys));
  }

  // The slot holds a plain pointer to a font found in the assets. Null is allowed, and
  // `CheckGlyphs` takes the default font for a label left without one.
  void ReadFont(void* slot, const Json& value, std::string_view at, std::string_view name) {
    auto& font = *static_cast<Font**>(slot);
    if (value.IsNull()) {
      font = nullptr;
      return;
    }
    if (!value.IsString())
      Fail(at, fmt::format("\"{}\" wants a font name, not {}", name, value.Dump()));
    const std::string family(value.String());
    font = assets.fonts ? assets.fonts->Find(family) : nullptr;
    if (!font) Fail(at, fmt::format("no font \"{}\"", family));
  }

  // "Menu/Panel/Title" looks for a top-level object named Menu and asks it for "Panel/Title". Only
  // objects of this document are searched by name, not others in the scene.
  GameObject* FindPath(const PendingReference& pending) const {
    std::string_view path = pending.path;
    if (path == ".") return pending.holder;
    if (path.starts_with("./")) return pending.holder->FindChild(path.substr(2));
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots) {
      if (root->Name() != rootName) continue;
      if (slash == std::string_view::npos) return root;
      // Top-level objects may share a name, so a miss under one goes on to the next. A path
      // without a slash takes the first that matches.
      if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  void Resolve(const PendingReference& pending) {
    GameObject* target = FindPath(pending);
    if (!target)
      Fail(pending.at, fmt::format("a reference to nothing: no object \"{}\"", pending.path));
    // `assign` picks from the target what the field's type wants, a component or the object
    // itself, and answers false when the object has no such component.
    if (!pending.reference->assign(pending.slot, target))
      Fail(pending.at, fmt::format("\"{}\" has no {}", pending.path, pending.reference->target));
  }

  // Fails at the first character that neither the label's font, in its style, nor any fallback
  // font can draw, so a gap in the fonts shows when the scene is built.
  void CheckGlyphs(Label& label, std::string_view at) {
    if (!assets.fonts) Fail(at, "no fonts to check the text against");
    Font* font = label.settings.font ? label.settings.font : &assets.fonts->DefaultFont();
    const auto& fallbacks = assets.fonts->Fallbacks();
    for (char32_t point : CodePoints(label.Text())) {
      // Line breaks, tabs and the zero-width space need no glyph of their own.
      if (point == '\n' || point == '\t' || point == 0x200B) continue;
      if (font->HasGlyph(point, label.settings.style)) continue;
      bool found = false;
      for (Font* fallback : fallbacks) found = found || fallback->HasGlyph(point);
      if (!found)
        Fail(at, fmt::format("no font has a glyph for U+{:04X} in \"{}\"",
                             static_cast<std::uint32_t>(point), label.Text()));
    }
  }

  const std::string& origin;
  Scene& scene;
  const SceneAssets& assets;
  const Base::Registry& registry;
  // Set at the start of `Build`, before any component is added.
  const Type* componentType = nullptr;
  std::vector<PendingReference> references;
};

/// Loads one scene file in a single step.
class SceneFileSource : public SceneSource {
 public:
  SceneFileSource(std::filesystem::path file, SceneAssets assets,
                  std::shared_ptr<SceneFileCache> files)
      : file(std::move(file)), assets(std::move(assets)), files(std::move(files)) {}
  float Load(Scene& scene) override {
    // Asks the cache at each load rather than keeping the file, so what a later load builds from
    // is up to the cache.
    files->Get(file).Build(scene, assets);
    return 1;
  }
  bool LoadUnder(GameObject& parent) override {
    files->Get(file).BuildUnder(parent, assets);
    return true;
  }

 private:
  std::filesystem::path file;
  // A copy taken at registration, whereas `SceneDataSource` asks its manager for the assets at
  // each load.
  SceneAssets assets;
  std::shared_ptr<SceneFileCache> files;
};

/// Builds a scene read beforehand, with the assets its manager has when it loads.
class SceneDataSource : public SceneSource {
 public:
  SceneDataSource(SceneFile file, const SceneManager& manager)
      : file(std::move(file)), manager(manager) {}
  float Load(Scene& scene) override {
    file.Build(scene, manager.Assets());
    return 1;
  }
  bool LoadUnder(GameObject& parent) override {
    file.BuildUnder(parent, manager.Assets());
    return true;
  }

 private:
  SceneFile file;
  // Held by reference, so the manager must outlive this source.
  const SceneManager& manager;
};

}  // namespace

// Starts with empty data so that the name and source can be read from a default file. Building
// from one fails, as it has no "objects" list.
SceneFile::SceneFile() : data(std::make_shared<Data>()) {}
SceneFile::~SceneFile() = default;
SceneFile::SceneFile(const SceneFile&) = default;
SceneFile& SceneFile::operator=(const SceneFile&) = default;

const std::string& SceneFile::Name() const { return data->name; }
const std::string& SceneFile::Source() const { return data->source; }

SceneFile SceneFile::Parse(std::string json, std::string origin) {
  auto parsed = std::make_shared<Data>();
  parsed->origin = std::move(origin);
  try {
    // Parsed straight into the shared data, because the values taken from it below point at the
    // document where it lies.
    parsed->document = SceneDocument::Parse(std::move(json));
  } catch (const std::exception& error) {
    throw SceneFileError(fmt::format("{}: not a scene file: {}", parsed->origin, error.what()));
  }
  const Json document = parsed->document.Root();
  const Json format = document.Find("format");
  // `Find` on anything but an object gives an invalid value, which is no integer, so `Number` is
  // reached only for a whole number. Only the presence of "objects" is tested here; the builder
  // checks that it is a list.
  if (!document.IsObject() || !format.IsInteger() || format.Number() != Format ||
      !document.Find("objects").Valid())
    throw SceneFileError(fmt::format("{}: not a scene file of format {}", parsed->origin, Format));
  try {
    // Both members may be missing, but one that is not a text throws and is reported as a bad
    // file.
    parsed->name = std::string(document.StringOr("name", ""));
    parsed->source = std::string(document.StringOr("source", parsed->origin));
  } catch (const SceneDocumentError& error) {
    throw SceneFileError(fmt::format("{}: not a scene file: {}", parsed->origin, error.what()));
  }
  SceneFile file;
  file.data = std::move(parsed);
  return file;
}

SceneFile SceneFile::Read(const std::filesystem::path& file) {
  // Opened as binary so that the bytes reach the parser unchanged on platforms that translate line
  // ends.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw SceneFileError(fmt::format("{}: cannot be read", file.string()));
  std::stringstream text;
  text << stream.rdbuf();
  return Parse(text.str(), file.string());
}

void SceneFile::Build(Scene& scene, const SceneAssets& assets) const {
  // Declared outside the try block, so that the handlers can still reach the roots it made.
  Builder builder(data->source, scene, assets);
  try {
    builder.Build(data->document.Root());
  } catch (const SceneFileError&) {
    // A `SceneFileError` already says where it happened and passes on unchanged; any other
    // exception is wrapped below with the source in front. Either way the caller gets the whole
    // content or an exception.
    for (GameObject* root : builder.roots) root->Destroy();
    throw;
  } catch (const std::exception& error) {
    for (GameObject* root : builder.roots) root->Destroy();
    throw SceneFileError(fmt::format("{}: {}", data->source, error.what()));
  }
}

void SceneFile::BuildUnder(GameObject& parent, const SceneAssets& assets) const {
  // With a parent given, the document's top-level objects become its children and are made in its
  // scene. Paths still start from those objects, so other children of the parent are not found by
  // name.
  Builder builder(data->source, parent.Scene(), assets, &parent);
  try {
    builder.Build(data->document.Root());
  } catch (const SceneFileError&) {
    for (GameObject* root : builder.roots) root->Destroy();
    throw;
  } catch (const std::exception& error) {
    for (GameObject* root : builder.roots) root->Destroy();
    throw SceneFileError(fmt::format("{}: {}", data->source, error.what()));
  }
}

int RegisterSceneFiles(SceneManager& manager, const std::filesystem::path& folder,
                       SceneAssets assets) {
  constexpr std::string_view suffix = ".scene.json";
  int count = 0;
  std::error_code error;
  // A folder that is missing or cannot be examined counts as one without scenes; the error code
  // overload keeps this from throwing.
  if (!std::filesystem::is_directory(folder, error)) return 0;
  // One cache serves all the sources registered by this call and lives as long as any of their
  // factories or sources.
  auto files = std::make_shared<SceneFileCache>();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // The path relative to the folder, with '/' on every platform, becomes the scene's name:
    // "levels/one.scene.json" is registered as "levels/one".
    const std::string relative = std::filesystem::relative(entry.path(), folder).generic_string();
    if (!entry.is_regular_file() || !relative.ends_with(suffix)) continue;
    const std::string name = relative.substr(0, relative.size() - suffix.size());
    // Nothing is read yet, so a broken file shows up when its scene is loaded, not here. The
    // factory holds its own copies of the path and the assets.
    manager.RegisterSceneSource(name, [file = entry.path(), assets, files] {
      return std::make_unique<SceneFileSource>(file, assets, files);
    });
    ++count;
  }
  return count;
}

// The scene goes by the name passed in, not the one in the file. The factory refers to the
// manager, which must outlive it, and each source it makes gets a copy of the file that shares the
// parsed document.
void RegisterSceneData(SceneManager& manager, std::string name, SceneFile file) {
  manager.RegisterSceneSource(std::move(name), [&manager, file = std::move(file)] {
    return std::make_unique<SceneDataSource>(file, manager);
  });
}

}  // namespace Engine
