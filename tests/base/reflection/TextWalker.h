#pragma once

#include <string>
#include <string_view>

#include "base/reflection/Type.h"

namespace Fixture {

/// A test-only serializer that writes any registered value as text and reads it back, walking
/// fields through the registry alone, as the JSON and binary formats do. Objects carry their
/// type's qualified name and an identifier; a later occurrence of the same object is "@id", so
/// shared objects and cycles survive. Types of kind `Custom` are written through `ITextCustom`.
std::string WriteText(const Base::Type& type, const void* slot);
/// Fills `slot` (of `type`) from `text`; bad text is an error (`std::runtime_error`).
void ReadText(const Base::Type& type, void* slot, std::string_view text);

}  // namespace Fixture
