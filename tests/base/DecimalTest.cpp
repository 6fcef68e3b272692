/*
 * Checks how a Decimal splits into three 32-bit coefficient words plus a flags word holding sign
 * and scale.
 */
#include "base/Decimal.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

TEST(Decimal, HoldsTheCoefficientScaleAndSignOfStoredData) {
  struct Case {
    std::int64_t whole;
    std::uint32_t low, middle, flags;
  };
  // The most negative 64-bit value has magnitude 2^63, which sets the top bit of the middle word.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{7, 7, 0, 0}, Case{-1, 1, 0, Decimal::SignBit},
                        Case{-9'223'372'036'854'775'807 - 1, 0, 0x8000'0000u, Decimal::SignBit},
                        Case{0x1'0000'0002, 2, 1, 0}}) {
    const Decimal value = Decimal::FromInt64(c.whole);
    EXPECT_EQ(value, Decimal(c.low, c.middle, 0, c.flags)) << c.whole;
    EXPECT_EQ(value.Negative(), c.whole < 0);
    EXPECT_EQ(value.Scale(), 0);
  }
  // 150 at scale 2 means 1.50.
  const Decimal cents(150, 0, 0, 2u << Decimal::ScaleShift);
  EXPECT_EQ(cents.Scale(), 2);
  EXPECT_TRUE(cents.Valid());
  // A scale of 29 and a stray low flag bit are both invalid.
  EXPECT_FALSE(Decimal(1, 0, 0, 29u << Decimal::ScaleShift).Valid());
  EXPECT_FALSE(Decimal(1, 0, 0, 1).Valid());
  EXPECT_NE(cents, Decimal(15, 0, 0, 1u << Decimal::ScaleShift));  // 1.50 and 1.5 differ
}

}  // namespace
}  // namespace Base
