// Every framework test starts with the exceptions policy as a program has it before its
// configuration is read: survivable errors are reported, not raised. Tests that want errors
// raised say so themselves.

#include <gtest/gtest.h>

#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"

namespace {

class FreshPolicy : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Tarvello::PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", "false");
    Tarvello::Exceptions::Initialize(&diagnostics);
    Tarvello::Exceptions::Deinitialize();
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPolicy);
  return true;
}();

}  // namespace
