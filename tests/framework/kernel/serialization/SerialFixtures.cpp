/*
 * Describes the test types to the global registry and defines the few fixture methods that do real
 * work. The serializers find names, fields and attributes through these descriptions, so the order
 * and spelling used here appear in the text the tests expect. Stamp and Keeper also supply data
 * through their own methods: Stamp converts itself to and from a tree, and Keeper hands out parts
 * of a stored tree by path.
 */
#include "SerialFixtures.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/serialization/BinaryObjectFormat.h"

namespace Tarvello::SerialTest {

using Base::TypeBuilder;

std::shared_ptr<PropertyTree> Stamp::Serialize() const {
  auto tree = std::make_shared<PropertyTree>();
  // The extra "!" lets a test tell this path from ordinary field writing.
  tree->AddProperty("m", mark + "!");
  return tree;
}

void Stamp::Deserialize(const PropertyTree& propertyTree) {
  auto leaf = propertyTree.GetProperty("m");
  // Drops the last character, so "ok!" (size 3) gives "ok". For an empty value, size() - 1 wraps
  // to the largest size, and substr then returns the whole, still empty, string. A missing "m"
  // also gives an empty mark.
  mark = leaf ? leaf->Value().substr(0, leaf->Value().size() - 1) : "";
}

std::shared_ptr<PropertyTree> Keeper::GetGenericData(const std::string& path) const {
  // A keeper without data answers null for any path.
  return data ? data->GetPropertyTree(path) : nullptr;
}

void RegisterTypes() {
  // A local static is initialised once, even with several threads calling, so later calls skip the
  // whole registration.
  static const bool registered = [] {
    Base::Registry& registry = Base::Registry::Global();
    RegisterJsonTypes(registry);
    // The module is the part after the comma in a type tag, as in "Tests.Serial.Bowl,
    // Tests.Serial". It is set before the test types are added.
    registry.SetModule("Tests.Serial");
    // These names serve as JSON text and map keys, while fields without SerializeToJsonAsString
    // are written as numbers.
    registry.Add<Course>([](TypeBuilder<Course> type) {
      type.Named("Tests.Serial.Course")
          .Value("Starter", Course::Starter)
          .Value("Main", Course::Main)
          .Value("Dessert", Course::Dessert);
    });
    registry.Add<Spot>([](TypeBuilder<Spot> type) {
      type.Named("Tests.Serial.Spot").Struct().Field("x", &Spot::x).Field("y", &Spot::y);
    });
    registry.Add<IPlate>(
        [](TypeBuilder<IPlate> type) { type.Named("Tests.Serial.IPlate").Interface(); });
    // The former name, module included, lets old type tags resolve to Plate. In JSON price goes by
    // "cost", so "price" is not the key to use in test input.
    registry.Add<Plate>([](TypeBuilder<Plate> type) {
      type.Named("Tests.Serial.Plate")
          .Implements<IPlate>()
          .FormerName("Tests.Serial.Dish, Tests.Old")
          .Field("name", &Plate::name)
          .Field("price", &Plate::price, Base::SerializeToJsonAs{"cost"});
    });
    // Inherits brings in the fields of Plate, written after hot, and makes Bowl a candidate for
    // IPlate fields.
    registry.Add<Bowl>([](TypeBuilder<Bowl> type) {
      type.Named("Tests.Serial.Bowl").Inherits<Plate>().Field("hot", &Bowl::hot);
    });
    registry.Add<Tray>([](TypeBuilder<Tray> type) {
      type.Named("Tests.Serial.Tray").Implements<IPlate>().Field("slots", &Tray::slots);
    });
    // The order of these calls is the order of the JSON members. Both hidden and kept are public
    // in C++; the Private flag is what makes the serializers treat them as private, and
    // SerializeField lets kept through.
    registry.Add<Order>([](TypeBuilder<Order> type) {
      type.Named("Tests.Serial.Order")
          .Field("paid", &Order::paid)
          .Field("sign", &Order::sign)
          .Field("i8", &Order::i8)
          .Field("u8", &Order::u8)
          .Field("i16", &Order::i16)
          .Field("u16", &Order::u16)
          .Field("i32", &Order::i32)
          .Field("u32", &Order::u32)
          .Field("i64", &Order::i64)
          .Field("u64", &Order::u64)
          .Field("f", &Order::f)
          .Field("d", &Order::d)
          .Field("total", &Order::total)
          .Field("note", &Order::note)
          .Field("remark", &Order::remark)
          .Field("course", &Order::course)
          .Field("namedCourse", &Order::namedCourse, Base::SerializeToJsonAsString{})
          .Field("placed", &Order::placed)
          .Field("wait", &Order::wait)
          .Field("id", &Order::id)
          .Field("code", &Order::code)
          .Field("table", &Order::table)
          .Field("seats", &Order::seats)
          .Field("grid", &Order::grid)
          .Field("plates", &Order::plates)
          .Field("tips", &Order::tips)
          .Field("courses", &Order::courses)
          .Field("spot", &Order::spot)
          .Field("path", &Order::path)
          .Field("favourite", &Order::favourite)
          .Field("special", &Order::special)
          .Field("extra", &Order::extra)
          .Field("words", &Order::words)
          .Field("hidden", &Order::hidden, Base::Private)
          .Field("kept", &Order::kept, Base::Private, Base::SerializeField{});
    });
    registry.Add<Counter>([](TypeBuilder<Counter> type) {
      type.Named("Tests.Serial.Counter")
          .Field("left", &Counter::left)
          .Field("right", &Counter::right)
          .Field("count", &Counter::count, Base::FormerFieldName{"number"});
    });
    registry.Add<Maybe>([](TypeBuilder<Maybe> type) {
      type.Named("Tests.Serial.Maybe")
          .Field("text", &Maybe::text)
          .Field("number", &Maybe::number)
          .Field("course", &Maybe::course)
          .Field("spot", &Maybe::spot)
          .Field("when", &Maybe::when)
          .Field("plate", &Maybe::plate)
          .Field("anyPlate", &Maybe::anyPlate)
          .Field("extra", &Maybe::extra);
    });
    registry.Add<Single>(
        [](TypeBuilder<Single> type) { type.Named("Tests.Serial.Single").Field("x", &Single::x); });
    registry.Add<Retiring>([](TypeBuilder<Retiring> type) {
      type.Named("Tests.Serial.Retiring")
          .Field("x", &Retiring::x)
          .Field("old", &Retiring::old, RetiredField{});
    });
    // Fields marked GenericObject are written from the tree that the provider returns, not from
    // the members. The attributes combine: course is taken from the tree and then written by name.
    registry.Add<Keeper>([](TypeBuilder<Keeper> type) {
      type.Named("Tests.Serial.Keeper")
          .Implements<IGenericDataProvider>()
          .Field("level", &Keeper::level, Base::GenericObject{})
          .Field("plate", &Keeper::plate, Base::GenericObject{})
          .Field("scores", &Keeper::scores, Base::GenericObject{})
          .Field("course", &Keeper::course, Base::GenericObject{}, Base::SerializeToJsonAsString{})
          .Field("plain", &Keeper::plain);
    });
    // Has a generic field but does not implement IGenericDataProvider, which sets up the logged
    // failure case.
    registry.Add<Loose>([](TypeBuilder<Loose> type) {
      type.Named("Tests.Serial.Loose")
          .Field("level", &Loose::level, Base::GenericObject{})
          .Field("other", &Loose::other);
    });
    // The field next refers to its own type, so tests can build chains of any depth, or a cycle.
    registry.Add<Loop>([](TypeBuilder<Loop> type) {
      type.Named("Tests.Serial.Loop").Field("next", &Loop::next).Field("value", &Loop::value);
    });
    // No fields are listed, since the JSON form of Stamp comes from its Serialize and Deserialize
    // methods.
    registry.Add<Stamp>([](TypeBuilder<Stamp> type) {
      type.Named("Tests.Serial.Stamp").Implements<ICustomJsonSerialization>();
    });
    registry.Add<StampHolder>([](TypeBuilder<StampHolder> type) {
      type.Named("Tests.Serial.StampHolder")
          .Field("stamp", &StampHolder::stamp)
          .Field("tree", &StampHolder::tree);
    });
    // The value carries no information; it merely gives the static something to be initialised
    // with.
    return true;
  }();
  (void)registered;
}

}  // namespace Tarvello::SerialTest
