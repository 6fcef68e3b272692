/*
 * Fails with the full names, one to a line, of the types that UndeclaredAbstractTypes returns, so
 * one run shows the whole list.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/support/RegisteredTypes.h"

namespace Tarvello {
namespace {

TEST(FrameworkTypes, EveryRegisteredClassCanBeMadeOrIsMeantToBeAbstract) {
  std::string undeclared;
  for (const Base::Type* type : Testing::RegisteredTypes().UndeclaredAbstractTypes())
    undeclared += type->FullName() + "\n";
  EXPECT_EQ(undeclared, "") << "abstract in code, registered as concrete";
}

}  // namespace
}  // namespace Tarvello
