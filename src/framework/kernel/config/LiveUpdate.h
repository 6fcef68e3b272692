#pragma once

#include <cstddef>

#include "base/reflection/Type.h"
#include "framework/kernel/PropertyTree.h"

namespace Base {
class Registry;
}

namespace Tarvello {

/// Writes a patch into objects that were read from the configuration document before it was
/// patched, field by field, and tells each updated object afterwards (inner objects before the
/// objects that hold them). Objects that refuse external updates, and fields marked
/// `JsonDisableRemoteChanges` or not stored by JSON, are left alone. Every problem is logged and
/// skipped; values already written stay written.
class LiveUpdate {
 public:
  /// How far one patch may grow a list beyond its current end.
  static constexpr std::size_t MaxListGrowth = 1024;

  explicit LiveUpdate(const Base::Registry& registry) : registry(registry) {}

  /// Updates `object` (a class instance) with `tree`, then notifies it.
  void UpdateContents(const Base::ObjectRef& object, const PropertyTree& tree) const;

 private:
  /// Updates the value in `slot` in place; false when nothing was updated.
  bool UpdateSlot(Base::Ref slot, const PropertyTree& tree) const;
  void UpdateComplex(const Base::Type& type, void* object, const PropertyTree& tree) const;
  bool UpdateSequence(Base::Ref slot, const PropertyTree& tree) const;
  bool UpdateDictionary(Base::Ref slot, const PropertyTree& tree) const;
  void SetLeaf(Base::Ref slot, const std::string& text, const char* what) const;
  void SetTree(Base::Ref slot, const PropertyTree& tree) const;
  void Notify(const Base::ObjectRef& object) const;

  const Base::Registry& registry;
};

}  // namespace Tarvello
