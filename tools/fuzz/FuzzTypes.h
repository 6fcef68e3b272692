/*
 * Gives the fuzz targets one registry that describes Node and the types it holds, and a way to
 * take apart a graph that a reader has filled in. A target asks Types() for Node's type, makes a
 * slot of it and lets the reader fill the slot. Objects own each other through shared pointers, so
 * BreakCycles has to run while the slot still leads to them. It has Reach list the objects first,
 * then resets their fields. Both go by the registered descriptions and not by the C++ members.
 */
#pragma once

// The small family of types that the object-format fuzz targets read into: every kind of field,
// a polymorphic list and a cycle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Array.h"
#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/json/JsonObjects.h"

namespace FuzzTypes {

enum class Colour : std::int32_t { Red, Green };

struct Point {
  std::int32_t x = 0;
  double y = 0;
  // A NaN read into y makes a Point unequal even to itself.
  friend bool operator==(const Point&, const Point&) = default;
};

class INode {
 public:
  virtual ~INode() = default;
};

class Leaf : public INode {
 public:
  std::string text;
  std::optional<std::string> maybe;
  char16_t letter = 0;
  Base::Decimal amount;
  Base::DateTime when;
  Base::TimeSpan span;
  Base::Guid id;
  Base::Array<std::uint8_t> bytes;
};

class Node : public INode {
 public:
  bool flag = false;
  std::int64_t number = 0;
  std::uint16_t small = 0;
  float ratio = 0;
  Colour colour = Colour::Red;
  std::optional<std::int32_t> maybe;
  Point point;
  std::vector<Point> points;
  std::vector<std::shared_ptr<INode>> children;
  Base::OrderedMap<std::string, std::int32_t> counts;
  Base::OrderedMap<Colour, std::shared_ptr<INode>> byColour;
  Base::Array<std::int32_t, 2> grid;
  // An owning pointer, not a weak one: a node that is its own parent holds a count on itself,
  // which BreakCycles has to drop.
  std::shared_ptr<Node> parent;
  Base::AnyValue extra;
};

inline Base::Registry& Types() {
  // Built on the first call and never deleted, so type references taken from it hold until the
  // process ends.
  static Base::Registry* registry = [] {
    auto* types = new Base::Registry();
    Tarvello::RegisterJsonTypes(*types);
    types->SetModule("Fuzz");
    types->Add<Colour>([](Base::TypeBuilder<Colour> type) {
      type.Named("Fuzz.Colour").Value("Red", Colour::Red).Value("Green", Colour::Green);
    });
    types->Add<Point>([](Base::TypeBuilder<Point> type) {
      type.Named("Fuzz.Point").Struct().Field("x", &Point::x).Field("y", &Point::y);
    });
    types->Add<INode>([](Base::TypeBuilder<INode> type) { type.Named("Fuzz.INode").Interface(); });
    types->Add<Leaf>([](Base::TypeBuilder<Leaf> type) {
      type.Named("Fuzz.Leaf")
          .Implements<INode>()
          .Field("text", &Leaf::text)
          .Field("maybe", &Leaf::maybe)
          .Field("letter", &Leaf::letter)
          .Field("amount", &Leaf::amount)
          .Field("when", &Leaf::when)
          .Field("span", &Leaf::span)
          .Field("id", &Leaf::id)
          .Field("bytes", &Leaf::bytes);
    });
    // This list is kept in step with the class by hand. A shared pointer missing here would be
    // neither followed by Reach nor reset by BreakCycles, and a cycle through it would stay.
    types->Add<Node>([](Base::TypeBuilder<Node> type) {
      type.Named("Fuzz.Node")
          .Implements<INode>()
          .Field("flag", &Node::flag)
          .Field("number", &Node::number)
          .Field("small", &Node::small)
          .Field("ratio", &Node::ratio)
          .Field("colour", &Node::colour)
          .Field("maybe", &Node::maybe)
          .Field("point", &Node::point)
          .Field("points", &Node::points)
          .Field("children", &Node::children)
          .Field("counts", &Node::counts)
          .Field("byColour", &Node::byColour)
          .Field("grid", &Node::grid)
          .Field("parent", &Node::parent)
          .Field("extra", &Node::extra);
    });
    return types;
  }();
  return *registry;
}

/// Collects the objects reachable from a slot.
inline void Reach(const Base::Type& type, void* slot, std::unordered_set<const void*>& seen,
                  std::vector<Base::ObjectRef>& objects) {
  using Base::Kind;
  switch (type.GetKind()) {
    case Kind::Object:
    case Kind::Custom: {
      // An object is marked as seen before its fields are walked, and that is what ends a cycle.
      // For a node A whose parent is A, the first visit records A, the visit through parent finds
      // it in the set and returns, and the list holds A once.
      const Base::ObjectRef object = type.LoadObject(slot);
      if (!object || !seen.insert(object.Identity()).second) return;
      objects.push_back(object);
      for (const Base::FieldInfo* field : object.type->AllFields()) {
        const Base::Ref ref = object.type->FieldOf(*field, object.object.get());
        Reach(*ref.type, ref.slot, seen, objects);
      }
      return;
    }
    // A struct lies inside its owner and has no identity of its own, so it is walked in place and
    // not listed.
    case Kind::Struct:
      for (const Base::FieldInfo* field : type.AllFields()) {
        const Base::Ref ref = type.FieldOf(*field, slot);
        Reach(*ref.type, ref.slot, seen, objects);
      }
      return;
    case Kind::Nullable:
      if (void* inner = type.NullableValue(slot)) Reach(*type.ElementType(), inner, seen, objects);
      return;
    case Kind::Untyped: {
      auto& any = *static_cast<Base::AnyValue*>(slot);
      // An empty AnyValue has no type to walk by.
      if (any.GetType()) Reach(*any.GetType(), any.Slot(), seen, objects);
      return;
    }
    case Kind::Array:
    case Kind::List:
      for (std::size_t i = 0; i < type.Count(slot); ++i)
        Reach(*type.ElementType(), type.ElementAt(slot, i), seen, objects);
      return;
    case Kind::Map:
      // Values are followed but keys are not; the maps in Node are keyed by strings and Colours,
      // which lead to no objects.
      type.ForEachEntry(
          slot, [&](const void*, void* value) { Reach(*type.ValueType(), value, seen, objects); });
      return;
    default:
      return;
  }
}

/// Resets every field of every object reachable from the slot, so that cycles read from data
/// (a node that is its own parent) are freed.
inline void BreakCycles(const Base::Type& type, void* slot) {
  std::unordered_set<const void*> seen;
  std::vector<Base::ObjectRef> objects;
  // The whole list is gathered before a field changes, as resetting one cuts the path to the
  // objects behind it.
  Reach(type, slot, seen, objects);
  for (const Base::ObjectRef& object : objects) {
    for (const Base::FieldInfo* field : object.type->AllFields()) {
      const Base::Ref ref = object.type->FieldOf(*field, object.object.get());
      // The replacement is a new slot of the field's own type, so a pointer, a list and a number
      // are all reset the same way. The root slot itself is left to the caller.
      const std::shared_ptr<void> fresh = ref.type->NewSlot();
      ref.type->CopySlot(ref.slot, fresh.get());
    }
  }
}

}  // namespace FuzzTypes
