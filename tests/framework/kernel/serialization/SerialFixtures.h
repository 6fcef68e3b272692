#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Array.h"
#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/json/JsonObjects.h"

// A small menu of types for the serializer tests, registered in the global registry in module
// "Tests.Serial".
namespace Tarvello::SerialTest {

enum class Course : std::int32_t { Starter, Main, Dessert };

struct Spot {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Spot&, const Spot&) = default;
};

class IPlate {
 public:
  virtual ~IPlate() = default;
};

class Plate : public IPlate {
 public:
  std::string name;
  std::int32_t price = 0;
};

class Bowl : public Plate {
 public:
  bool hot = false;
};

class Tray : public IPlate {
 public:
  std::int32_t slots = 0;
};

/// Every kind a field can have.
class Order {
 public:
  bool paid = false;
  char16_t sign = 0;
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  Base::Decimal total;
  std::string note;
  std::optional<std::string> remark;
  Course course = Course::Starter;
  Course namedCourse = Course::Starter;
  Base::DateTime placed;
  Base::TimeSpan wait;
  Base::Guid id;
  Base::Array<std::uint8_t> code;
  std::optional<std::int32_t> table;
  Base::Array<std::int32_t> seats;
  Base::Array<std::int32_t, 2> grid;
  std::vector<std::shared_ptr<IPlate>> plates;
  Base::OrderedMap<std::string, std::int32_t> tips;
  Base::OrderedMap<Course, std::string> courses;
  Spot spot;
  std::vector<Spot> path;
  std::shared_ptr<Plate> favourite;
  std::shared_ptr<IPlate> special;
  Base::AnyValue extra;
  std::vector<std::string> words;
  std::int32_t hidden = 0;  // private, not stored
  std::int32_t kept = 0;    // private, stored
};

/// Two fields pointing at one plate, and a field renamed.
class Counter {
 public:
  std::shared_ptr<Plate> left;
  std::shared_ptr<Plate> right;
  std::int32_t count = 0;
};

/// Every way a field can hold no value.
class Maybe {
 public:
  std::optional<std::string> text;
  std::optional<std::int32_t> number;
  std::optional<Course> course;
  std::optional<Spot> spot;
  std::optional<Base::DateTime> when;
  std::shared_ptr<Plate> plate;
  std::shared_ptr<IPlate> anyPlate;
  Base::AnyValue extra;
};

/// One public 32-bit field.
class Single {
 public:
  std::int32_t x = 0;
};

class Loop {
 public:
  std::shared_ptr<Loop> next;
  std::int32_t value = 0;
};

/// Writes itself as a tree of its own.
class Stamp : public ICustomJsonSerialization {
 public:
  std::shared_ptr<PropertyTree> Serialize() const override;
  void Deserialize(const PropertyTree& propertyTree) override;
  std::string mark;
};

class StampHolder {
 public:
  std::shared_ptr<Stamp> stamp;
  std::shared_ptr<PropertyTree> tree;
};

/// Registers the test types once; safe to call from every test.
void RegisterTypes();

}  // namespace Tarvello::SerialTest

namespace Tarvello::SerialTest {

/// A type whose field "old" is retired.
class Retiring {
 public:
  std::int32_t x = 0;
  std::int32_t old = 0;
};

}  // namespace Tarvello::SerialTest

namespace Tarvello::SerialTest {

/// Keeps three of its fields in generic data.
class Keeper : public IGenericDataProvider {
 public:
  std::shared_ptr<PropertyTree> GenericData() const override { return data; }
  void MarkDirty() override {}
  void UpdateIfDirty() override {}
  std::shared_ptr<PropertyTree> GetGenericData(const std::string& path) const override;
  std::shared_ptr<PropertyTree> GetOrCreateGenericData(const std::string& path) override {
    return GetGenericData(path);
  }

  std::shared_ptr<PropertyTree> data;
  std::int32_t level = 0;
  std::shared_ptr<IPlate> plate;
  std::vector<std::int32_t> scores;
  Course course = Course::Starter;
  std::int32_t plain = 0;
};

/// A generic field with no generic data to take it from.
class Loose {
 public:
  std::int32_t level = 3;
  std::int32_t other = 4;
};

}  // namespace Tarvello::SerialTest
