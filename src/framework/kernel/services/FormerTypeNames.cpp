/*
 * Records an old name for a type in its version-stripped form, so that two spellings differing
 * only in version parts count as the same name.
 */
#include "framework/kernel/services/FormerTypeNames.h"

#include <algorithm>
#include <string>

#include "base/reflection/Registry.h"

namespace Tarvello {

void AddFormerTypeName(Base::Registry& registry, const Base::Type& type,
                       std::string_view formerName) {
  const std::string stripped = Base::Registry::StripVersionParts(formerName);
  const auto& known = type.FormerNames();
  if (std::find(known.begin(), known.end(), stripped) != known.end()) return;
  registry.AddFormerName(type, stripped);
}

}  // namespace Tarvello
