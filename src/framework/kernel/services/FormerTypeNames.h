#pragma once

#include <string_view>

namespace Base {
class Registry;
class Type;
}  // namespace Base

namespace Tarvello {

/// Makes `formerName` resolve to `type`, as configuration asks for on every start. Adding the
/// same pair again does nothing; a former name that already stands for another type is an
/// error raised to the caller.
void AddFormerTypeName(Base::Registry& registry, const Base::Type& type,
                       std::string_view formerName);

}  // namespace Tarvello
