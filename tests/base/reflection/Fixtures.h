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

// A small kitchen of types that uses every kind the registry knows, for the registry and walker
// tests.
namespace Fixture {

enum class Mood : std::uint8_t { Calm, Hungry = 5, Angry };

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

/// An interface as a walker sees one: no fields, a dynamic type behind it.
class IServable {
 public:
  virtual ~IServable() = default;
  virtual std::string Label() const = 0;
};

/// The test walker's custom serialization interface.
class ITextCustom {
 public:
  virtual ~ITextCustom() = default;
  virtual std::string ToText() const = 0;
  virtual void FromText(const std::string& text) = 0;
};

class Dish : public IServable {
 public:
  static void Describe(Base::TypeBuilder<Dish> type);
  std::string Label() const override { return name; }

  std::string name;
  std::int32_t price = 0;
  float heat = 0;    // stored although not public
  int restored = 0;  // counts after-deserialize calls; not stored

 private:
  std::string secretRecipe = "salt";

  void OnDeserialized() { ++restored; }
};

class Soup : public Dish {
 public:
  static void Describe(Base::TypeBuilder<Soup> type);
  bool spicy = false;
  std::optional<std::string> garnish;
};

class Cake : public Dish {
 public:
  static void Describe(Base::TypeBuilder<Cake> type);
  std::int32_t layers = 1;
};

class Customer {
 public:
  static void Describe(Base::TypeBuilder<Customer> type);
  std::string name;
  Mood mood = Mood::Calm;
  std::shared_ptr<Customer> friendOf;
  std::shared_ptr<IServable> order;
};

/// Walked by the test walker through `ITextCustom`, as the framework walks its property tree.
class Note : public ITextCustom {
 public:
  static void Describe(Base::TypeBuilder<Note> type);
  std::string ToText() const override { return text; }
  void FromText(const std::string& value) override { text = value; }
  std::string text;
};

template <typename T>
class Cell {
 public:
  static void Describe(Base::TypeBuilder<Cell<T>> type);
  virtual ~Cell() = default;
  T storedValue{};
};

class IntCell : public Cell<std::int32_t> {
 public:
  static void Describe(Base::TypeBuilder<IntCell> type);
};

class Kitchen {
 public:
  static void Describe(Base::TypeBuilder<Kitchen> type);

  bool open = false;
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
  Base::Decimal money;
  std::string title;
  std::optional<std::string> motto;
  Mood mood = Mood::Calm;
  Base::DateTime opened;
  Base::TimeSpan shift;
  Base::Guid id;
  Base::Array<std::uint8_t> secret;
  std::optional<std::int32_t> rating;
  Base::Array<std::int32_t> slots;
  Base::Array<std::int32_t, 2> grid;
  std::vector<std::shared_ptr<Dish>> menu;
  Base::OrderedMap<std::string, std::shared_ptr<Customer>> guests;
  Base::OrderedMap<Mood, std::int32_t> tips;
  Point door;
  std::vector<Point> tables;
  std::shared_ptr<Customer> owner;
  std::shared_ptr<Kitchen> self;
  Base::AnyValue extra;
  std::shared_ptr<Note> note;
  std::shared_ptr<Cell<std::int32_t>> cell;
  std::vector<std::vector<std::string>> shelves;
};

/// Registers the fixture types in module "Fixture.Core".
void RegisterTypes(Base::Registry& registry);

}  // namespace Fixture
