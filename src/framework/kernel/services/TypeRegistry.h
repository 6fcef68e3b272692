#pragma once

namespace Base {
class Registry;
}

namespace Tarvello {

/// The type registry the kernel discovers services in and makes configuration nodes from: the
/// program's global registry unless a test or a tool hands it another one.
class TypeRegistry {
 public:
  static Base::Registry& Current();
  /// Uses `registry` from now on; it must outlive its use.
  static void Use(Base::Registry& registry);
};

/// Registers the kernel's own types (service contracts, configuration nodes, logger outputs).
void RegisterKernelTypes(Base::Registry& registry);

}  // namespace Tarvello
