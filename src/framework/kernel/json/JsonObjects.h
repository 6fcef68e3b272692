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

/// An object that keeps the values of some fields (those marked `GenericObject`) outside the
/// fields, in property trees addressed by the field's path from this object: a scalar is a node
/// with the leaf "core_InstanceValue", an object a node with the leaf "core_InstanceType" and a
/// subtree per field, a list a node with subtrees "0", "1" ..., a map a node with a subtree per
/// key. The JSON serializer writes those fields from here.
class IGenericDataProvider {
 public:
  virtual ~IGenericDataProvider() = default;
  virtual std::shared_ptr<PropertyTree> GenericData() const = 0;
  virtual void MarkDirty() = 0;
  virtual void UpdateIfDirty() = 0;
  /// The node at `path`, or null.
  virtual std::shared_ptr<PropertyTree> GetGenericData(const std::string& path) const = 0;
  virtual std::shared_ptr<PropertyTree> GetOrCreateGenericData(const std::string& path) = 0;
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
