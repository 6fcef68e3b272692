/*
 * Describes the fixture types to the registry, which the registry and walker tests then read.
 * RegisterTypes names the module and adds the types one by one; classes bring a static Describe,
 * while the enum, the plain struct and the interfaces are described by lambdas on the spot. Each
 * description chains the registered name, the base and the fields as member pointers, so a member
 * that is not listed stays unknown to the registry.
 */
#include "base/reflection/Fixtures.h"

#include "base/reflection/TypeBuilder.h"

namespace Fixture {

using Base::TypeBuilder;

// Being a member, it can point at the private field and the private callback. `price` goes by the
// name "cost" in JSON, and `restored` is left out on purpose, as it only counts callbacks.
void Dish::Describe(TypeBuilder<Dish> type) {
  type.Named("Fixture.Dish")
      .Abstract()
      .Implements<IServable>()
      .Field("name", &Dish::name)
      .Field("price", &Dish::price, Base::SerializeToJsonAs{"cost"})
      .Field("heat", &Dish::heat, Base::Protected, Base::SerializeField{})
      .Field("secretRecipe", &Dish::secretRecipe, Base::Private)
      .AfterDeserialize(&Dish::OnDeserialized);
}

// Lists only what Soup adds, since the fields of Dish come through Inherits. Both the type and its
// `spicy` field also carry an earlier name.
void Soup::Describe(TypeBuilder<Soup> type) {
  type.Named("Fixture.Soup")
      .Inherits<Dish>()
      .FormerName("Fixture.Broth, Fixture.Old")
      .Field("spicy", &Soup::spicy, Base::FormerFieldName{"hot"})
      .Field("garnish", &Soup::garnish);
}

// The plus sign is how .NET writes a nested type, though Cake is not nested in C++.
void Cake::Describe(TypeBuilder<Cake> type) {
  type.Named("Fixture.Desserts+Cake").Inherits<Dish>().Field("layers", &Cake::layers);
}

// `order` is held through an interface, so the field's type does not tell whether a Soup or a Cake
// is behind it. The marker is on this field alone.
void Customer::Describe(TypeBuilder<Customer> type) {
  type.Named("Fixture.Customer")
      .Field("name", &Customer::name)
      .Field("mood", &Customer::mood)
      .Field("friendOf", &Customer::friendOf)
      .Field("order", &Customer::order, Base::EncodeInstanceTypeToJson{});
}

// No field is listed: the text travels through ToText and FromText instead.
void Note::Describe(TypeBuilder<Note> type) {
  type.Named("Fixture.Note").Custom().Implements<ITextCustom>();
}

// The template's body is in this source file, so it exists only for the arguments used here, a
// 32-bit integer and a string. Another argument used elsewhere would fail to link.
template <typename T>
void Cell<T>::Describe(TypeBuilder<Cell<T>> type) {
  type.Named("Fixture.Cell`1")
      .GenericArguments(Base::TypeList<T>{})
      .FormerName("Fixture.OldCell, Fixture.Old")
      .Field("storedValue", &Cell<T>::storedValue);
}

// Has no fields of its own; `storedValue` comes from the closed generic base.
void IntCell::Describe(TypeBuilder<IntCell> type) {
  type.Named("Fixture.IntCell").Inherits<Cell<std::int32_t>>();
}

// Here the marker applies to the type, where Customer has it on a single field.
void Kitchen::Describe(TypeBuilder<Kitchen> type) {
  type.Named("Fixture.Kitchen")
      .Marker(Base::EncodeInstanceTypeToJson{})
      .Field("open", &Kitchen::open)
      .Field("sign", &Kitchen::sign)
      .Field("i8", &Kitchen::i8)
      .Field("u8", &Kitchen::u8)
      .Field("i16", &Kitchen::i16)
      .Field("u16", &Kitchen::u16)
      .Field("i32", &Kitchen::i32)
      .Field("u32", &Kitchen::u32)
      .Field("i64", &Kitchen::i64)
      .Field("u64", &Kitchen::u64)
      .Field("f", &Kitchen::f)
      .Field("d", &Kitchen::d)
      .Field("money", &Kitchen::money)
      .Field("title", &Kitchen::title)
      .Field("motto", &Kitchen::motto)
      .Field("mood", &Kitchen::mood)
      .Field("opened", &Kitchen::opened)
      .Field("shift", &Kitchen::shift)
      .Field("id", &Kitchen::id)
      .Field("secret", &Kitchen::secret)
      .Field("rating", &Kitchen::rating)
      .Field("slots", &Kitchen::slots)
      .Field("grid", &Kitchen::grid)
      .Field("menu", &Kitchen::menu)
      .Field("guests", &Kitchen::guests)
      .Field("tips", &Kitchen::tips)
      .Field("door", &Kitchen::door)
      .Field("tables", &Kitchen::tables)
      .Field("owner", &Kitchen::owner)
      .Field("self", &Kitchen::self)
      .Field("extra", &Kitchen::extra)
      .Field("note", &Kitchen::note)
      .Field("cell", &Kitchen::cell)
      .Field("shelves", &Kitchen::shelves);
}

void RegisterTypes(Base::Registry& registry) {
  // Set before the first Add, so that the types below belong to this module.
  registry.SetModule("Fixture.Core");
  registry.Add<Mood>([](TypeBuilder<Mood> type) {
    type.Named("Fixture.Mood")
        .Value("Calm", Mood::Calm)
        .Value("Hungry", Mood::Hungry)
        .Value("Angry", Mood::Angry);
  });
  registry.Add<Point>([](TypeBuilder<Point> type) {
    type.Named("Fixture.Point").Struct().Field("x", &Point::x).Field("y", &Point::y);
  });
  registry.Add<IServable>(
      [](TypeBuilder<IServable> type) { type.Named("Fixture.IServable").Interface(); });
  registry.Add<ITextCustom>(
      [](TypeBuilder<ITextCustom> type) { type.Named("Fixture.ITextCustom").Interface(); });
  registry.Add<Dish>();
  registry.Add<Soup>();
  registry.Add<Cake>();
  registry.Add<Customer>();
  registry.Add<Note>();
  // Both instantiations register under the same name, and only their generic arguments tell them
  // apart.
  registry.Add<Cell<std::int32_t>>();
  registry.Add<Cell<std::string>>();
  registry.Add<IntCell>();
  registry.Add<Kitchen>();
}

}  // namespace Fixture
