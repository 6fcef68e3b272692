#pragma once

// The small family of types that the object-format fuzz targets read into: every kind of field,
// a polymorphic list and a cycle.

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
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/json/JsonObjects.h"

namespace FuzzTypes {

enum class Colour : std::int32_t { Red, Green };

struct Point {
  std::int32_t x = 0;
  double y = 0;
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
  std::shared_ptr<Node> parent;
  Base::AnyValue extra;
};

inline Base::Registry& Types() {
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

}  // namespace FuzzTypes
