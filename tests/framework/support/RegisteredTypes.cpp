// Every framework test runs against the same global registry, filled before the first test, so
// that a shuffled order finds the same types as the written one.

#include "framework/support/RegisteredTypes.h"

#include <gtest/gtest.h>

namespace {

class RegisterBeforeTheFirstTest : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    Tarvello::Testing::RegisteredTypes();
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RegisterBeforeTheFirstTest);
  return true;
}();

}  // namespace
