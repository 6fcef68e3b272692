#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Base {
class Registry;
}

namespace Tarvello {

class PropertyTree;

/// A type that writes and reads its own JSON: `Serialize` gives the tree written in the object's
/// place, `Deserialize` fills the object from such a tree. Register it with `Implements`.
class ICustomJsonSerialization {
 public:
  virtual ~ICustomJsonSerialization() = default;
  virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
  virtual void Deserialize(const PropertyTree& propertyTree) = 0;
};

/// How a member whose text is exactly null is read into a text field.
enum class StringNullTreatment : std::int32_t {
  Default = 0,       // the field becomes null
  NullToString = 1,  // the text is read like any other: the field receives "null"
};

/// Registers the kernel's types that the object serializers treat specially (the property tree
/// and the custom serialization interface) into `registry`.
void RegisterJsonTypes(Base::Registry& registry);

}  // namespace Tarvello
