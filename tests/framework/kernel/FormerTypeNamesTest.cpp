/*
 * Checks that a former name belongs to one registered type: the same pair may be added again, but
 * claiming the name for a second type throws.
 */
#include "framework/kernel/services/FormerTypeNames.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"

namespace Tarvello::Testing {
namespace {

class Oven {
 public:
  virtual ~Oven() = default;
};
class Grill {
 public:
  virtual ~Grill() = default;
};

TEST(FormerTypeNames, AddingAKnownPairAgainIsAcceptedButAnotherTypeIsRefused) {
  Base::Registry registry;
  registry.Add<Oven>([](auto type) { type.Named("Kitchen.Oven").Module("Kitchen"); });
  registry.Add<Grill>([](auto type) { type.Named("Kitchen.Grill").Module("Kitchen"); });
  const Base::Type& oven = *registry.Of<Oven>();
  AddFormerTypeName(registry, oven, "Old.Oven, OldKitchen");
  // The version suffix is not part of the stored name, so this counts as the same pair and the
  // list below stays at one entry.
  AddFormerTypeName(registry, oven, "Old.Oven, OldKitchen, Version=1.0.0.0");
  EXPECT_EQ(registry.Resolve("Old.Oven, OldKitchen"), &oven);
  EXPECT_EQ(oven.FormerNames().size(), 1u);
  EXPECT_THROW(AddFormerTypeName(registry, *registry.Of<Grill>(), "Old.Oven, OldKitchen"),
               std::invalid_argument);
}

}  // namespace
}  // namespace Tarvello::Testing
