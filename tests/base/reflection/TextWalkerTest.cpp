/*
 * Runs registered fixture types through text and back, and checks the slot operations of the
 * registry that such a walk rests on. The helpers look a C++ type up in the fixture's registry and
 * pass it, with the address of a value, to WriteText or ReadText. One large kitchen graph covers
 * the round trip, hand-written text covers former names and bad data, and the last tests call
 * operations such as Append, ElementAt, Recreate and Equals directly. A list type that a test adds
 * with Include has to be added before it is looked up.
 */
#include "base/reflection/TextWalker.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/reflection/Fixtures.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"

namespace Fixture {
namespace {

using Base::Registry;
using Base::Type;

class TextWalkerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the registry exists when it is filled. GoogleTest
  // makes a new fixture for each test, so what one test includes does not reach the next.
  TextWalkerTest() { RegisterTypes(registry); }

  template <typename T>
  const Type& Of() {
    return registry.Require(typeid(T));
  }

  // For a shared_ptr the slot is the address of the pointer itself, not of the object it points
  // to.
  template <typename T>
  std::string Write(const T& value) {
    return WriteText(Of<T>(), &value);
  }

  template <typename T>
  T Read(std::string_view text) {
    // Value-initialised, so a plain number starts at zero and a shared_ptr at null before the text
    // is applied.
    T value{};
    ReadText(Of<T>(), &value, text);
    return value;
  }

  /// A kitchen that holds a value of every kind, with shared objects and cycles.
  static std::shared_ptr<Kitchen> MakeKitchen() {
    // The result owns itself through `self`, and two guests own each other, so dropping the
    // returned pointer frees nothing. The caller must reset those links.
    auto kitchen = std::make_shared<Kitchen>();
    kitchen->open = true;
    kitchen->sign = u'\u00e9';
    kitchen->i8 = -8;
    kitchen->u8 = 200;
    kitchen->i16 = -30000;
    kitchen->u16 = 60000;
    kitchen->i32 = -2'000'000'000;
    // Above the largest int32 (2,147,483,647), as the u64 value below is above the largest int64,
    // so a path through the signed type of the same width would change them.
    kitchen->u32 = 4'000'000'000u;
    kitchen->i64 = -9'000'000'000'000'000'000;
    kitchen->u64 = 18'000'000'000'000'000'000u;
    // Neither 0.1f nor 1.0 / 3.0 is exact in binary, and the test compares with ==, so the text
    // must carry enough digits to restore the same bits.
    kitchen->f = 0.1f;
    kitchen->d = 1.0 / 3.0;
    // Digits 12345 with scale 2 and the sign bit set: -123.45.
    kitchen->money =
        Base::Decimal(12345, 0, 0, (2u << Base::Decimal::ScaleShift) | Base::Decimal::SignBit);
    // The quotes and the line break must survive inside a quoted string.
    kitchen->title = "The \"Ember\"\nBanquet";
    kitchen->mood = Mood::Hungry;
    kitchen->opened = Base::DateTime(638'400'000'000'000'000);
    kitchen->shift = Base::TimeSpan(-36'000'000'000);
    kitchen->id = Base::Guid({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255});
    kitchen->secret = Base::Array<std::uint8_t>{0, 1, 254};
    kitchen->rating = 0;
    kitchen->slots = Base::Array<std::int32_t>{3, 1, 2};
    // Unequal lengths expose swapped dimensions: cell (0, 2) exists in a 2 by 3 grid but not in a
    // 3 by 2 one.
    kitchen->grid = Base::Array<std::int32_t, 2>({2, 3});
    kitchen->grid(1, 0) = 4;
    kitchen->grid(0, 2) = 9;

    auto soup = std::make_shared<Soup>();
    soup->name = "miso";
    soup->price = 4;
    soup->heat = 0.75f;
    soup->spicy = true;
    // Present but empty, which must come back as "" and not as nullopt; `motto` is left unset for
    // the opposite case.
    soup->garnish = "";
    auto cake = std::make_shared<Cake>();
    cake->name = "sponge";
    cake->layers = 3;
    // The soup appears twice, so its second entry must be read as a reference to the first, and
    // the last entry is a null pointer.
    kitchen->menu = {soup, cake, soup, nullptr};

    auto ann = std::make_shared<Customer>();
    ann->name = "Ann";
    ann->mood = Mood::Angry;
    ann->order = cake;
    auto bob = std::make_shared<Customer>();
    bob->name = "Bob";
    bob->friendOf = ann;
    ann->friendOf = bob;
    // Inserted against alphabetical order, so a map that sorted its keys would fail the key check.
    kitchen->guests.Insert("zed", bob);
    kitchen->guests.Insert("ann", ann);
    kitchen->tips.Insert(Mood::Angry, 0);
    kitchen->tips.Insert(Mood::Calm, 5);
    kitchen->door = Point{1, -2};
    kitchen->tables = {Point{3, 4}, Point{5, 6}};
    kitchen->owner = ann;
    kitchen->self = kitchen;
    kitchen->extra = Base::AnyValue();
    kitchen->note = std::make_shared<Note>();
    // The parentheses also delimit an object's fields in the text, so the reader must not end the
    // note at the inner one.
    kitchen->note->text = "keep ( out )";
    kitchen->cell = std::make_shared<IntCell>();
    kitchen->cell->storedValue = 7;
    kitchen->shelves = {{"salt", "pepper"}, {}};
    return kitchen;
  }

  Registry registry;
};

TEST_F(TextWalkerTest, AnObjectGraphRoundTripsWithItsKindsIdentitiesAndCycles) {
  std::shared_ptr<Kitchen> original = MakeKitchen();
  const std::string text = Write(original);
  auto copy = Read<std::shared_ptr<Kitchen>>(text);
  ASSERT_TRUE(copy);
  // Equal text also requires identifiers to be given out in the same order. The field checks below
  // catch what this cannot, such as a field that is skipped in both directions.
  EXPECT_EQ(Write(copy), text);

  const Kitchen& k = *copy;
  EXPECT_TRUE(k.open);
  EXPECT_EQ(k.sign, u'\u00e9');
  EXPECT_EQ(k.i8, -8);
  EXPECT_EQ(k.u8, 200);
  EXPECT_EQ(k.i16, -30000);
  EXPECT_EQ(k.u16, 60000);
  EXPECT_EQ(k.i32, -2'000'000'000);
  EXPECT_EQ(k.u32, 4'000'000'000u);
  EXPECT_EQ(k.i64, -9'000'000'000'000'000'000);
  EXPECT_EQ(k.u64, 18'000'000'000'000'000'000u);
  EXPECT_EQ(k.f, 0.1f);
  EXPECT_EQ(k.d, 1.0 / 3.0);
  EXPECT_EQ(k.money, original->money);
  EXPECT_EQ(k.money.Scale(), 2);
  EXPECT_TRUE(k.money.Negative());
  EXPECT_EQ(k.title, original->title);
  EXPECT_EQ(k.motto, std::nullopt);
  EXPECT_EQ(k.mood, Mood::Hungry);
  EXPECT_EQ(k.opened, original->opened);
  EXPECT_EQ(k.shift, original->shift);
  EXPECT_EQ(k.id, original->id);
  EXPECT_EQ(k.secret, original->secret);
  EXPECT_EQ(k.rating, 0);
  EXPECT_EQ(k.slots, original->slots);
  EXPECT_EQ(k.grid.Lengths(), (std::array<std::size_t, 2>{2, 3}));
  EXPECT_EQ(k.grid(1, 0), 4);
  EXPECT_EQ(k.grid(0, 2), 9);
  EXPECT_EQ(k.grid, original->grid);
  EXPECT_EQ(k.door, (Point{1, -2}));
  EXPECT_EQ(k.tables, original->tables);
  EXPECT_EQ(k.shelves, original->shelves);
  EXPECT_EQ(k.note->text, "keep ( out )");

  // Polymorphic list, shared by identity, with the after-deserialize hook run once each.
  ASSERT_EQ(k.menu.size(), 4u);
  auto soup = std::dynamic_pointer_cast<Soup>(k.menu[0]);
  auto cake = std::dynamic_pointer_cast<Cake>(k.menu[1]);
  ASSERT_TRUE(soup && cake);
  EXPECT_EQ(k.menu[2], k.menu[0]);
  EXPECT_EQ(k.menu[3], nullptr);
  EXPECT_EQ(soup->heat, 0.75f);
  EXPECT_EQ(soup->garnish, "");
  EXPECT_TRUE(soup->spicy);
  EXPECT_EQ(cake->layers, 3);
  // The soup is listed twice and the cake is also Ann's order, so a hook run per reference would
  // count 2.
  EXPECT_EQ(soup->restored, 1);
  EXPECT_EQ(cake->restored, 1);

  // Map order, shared customers, the cycle between them, and the root's cycle to itself.
  std::vector<std::string> keys;
  for (const auto& [key, customer] : k.guests) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zed", "ann"}));
  const auto& ann = k.guests.At("ann");
  EXPECT_EQ(k.owner, ann);
  EXPECT_EQ(ann->friendOf->friendOf, ann);
  // The order is held as an IServable, whose address may differ from the Cake's own, so the cake
  // is converted before the pointers are compared.
  EXPECT_EQ(ann->order.get(), static_cast<IServable*>(cake.get()));
  EXPECT_EQ(k.self, copy);
  EXPECT_EQ(k.tips.At(Mood::Angry), 0);
  EXPECT_EQ(k.tips.begin()->first, Mood::Angry);
  EXPECT_NE(std::dynamic_pointer_cast<IntCell>(k.cell), nullptr);
  EXPECT_EQ(k.cell->storedValue, 7);

  // Break the cycles so that the graphs are freed.
  for (const auto& kitchen : {original, copy}) {
    // The braced list holds its own copies of both pointers, so a kitchen stays alive while its
    // link to itself is cleared.
    kitchen->self.reset();
    for (auto& [key, customer] : kitchen->guests) customer->friendOf.reset();
  }
}

TEST_F(TextWalkerTest, UntypedValuesKeepTheirTypeAndIdentity) {
  auto cake = std::make_shared<Cake>();
  cake->name = "lemon";
  std::vector<Base::AnyValue> values(4);
  // Make provides a slot of the given type; the cast on the next line must name that same type.
  values[0] = Base::AnyValue::Make(Of<std::int32_t>());
  *static_cast<std::int32_t*>(values[0].Slot()) = 42;
  values[1] = Base::AnyValue::Make(Of<std::shared_ptr<Cake>>());
  // LoadObject takes the address of the shared_ptr, and StoreObject puts the object it yields into
  // the untyped value's slot.
  Of<Cake>().StoreObject(values[1].Slot(), Of<Cake>().LoadObject(&cake));
  values[2] = values[1];
  registry.Include<std::vector<Base::AnyValue>>();

  auto copy = Read<std::vector<Base::AnyValue>>(Write(values));
  ASSERT_EQ(copy.size(), 4u);
  ASSERT_NE(copy[0].As<std::int32_t>(), nullptr);
  EXPECT_EQ(*copy[0].As<std::int32_t>(), 42);
  // As gives null for a type other than the stored one; it does not convert 42 to a float.
  EXPECT_EQ(copy[0].As<float>(), nullptr);
  const auto* held = copy[1].As<std::shared_ptr<Cake>>();
  ASSERT_TRUE(held && *held);
  EXPECT_EQ((*held)->name, "lemon");
  EXPECT_EQ(*copy[2].As<std::shared_ptr<Cake>>(), *held);
  EXPECT_TRUE(copy[3].IsNull());
  EXPECT_FALSE(copy[1].IsNull());
}

TEST_F(TextWalkerTest, StoredDataMayUseFormerTypeAndFieldNames) {
  // The old type name leads to Soup and the old field name `hot` to `spicy`. A field missing from
  // the text, here `garnish`, keeps its default.
  auto dish = Read<std::shared_ptr<Dish>>(
      R"(#1 "Fixture.Broth, Fixture.Old, Version=1.0.0.0" ( hot true name "pho" ))");
  auto soup = std::dynamic_pointer_cast<Soup>(dish);
  ASSERT_TRUE(soup);
  EXPECT_TRUE(soup->spicy);
  EXPECT_EQ(soup->name, "pho");
  EXPECT_EQ(soup->garnish, std::nullopt);
  // The former name is also found when it carries a generic argument in brackets.
  auto cell = Read<std::shared_ptr<Cell<std::int32_t>>>(
      R"(#1 "Fixture.OldCell`1[[System.Int32, mscorlib]], Fixture.Old" ( storedValue 9 ))");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->storedValue, 9);
}

TEST_F(TextWalkerTest, BadDataIsAnErrorThatNamesTheFault) {
  struct Bad {
    std::string_view text;
    std::string_view why;
  };
  // Each text is read as a Dish pointer. `layers` belongs to Cake, so on a Soup it is refused
  // rather than skipped; the price is all digits but too large for its field; and no object
  // numbered 4 comes before the reference.
  for (const Bad& c : std::initializer_list<Bad>{
           {R"(#1 "Fixture.Customer, Fixture.Core" ( ))", "not a Fixture.Dish"},
           {R"(#1 "Fixture.Dish, Fixture.Core" ( ))", "cannot be created"},
           {R"(#1 "Fixture.Nope, Fixture.Core" ( ))", "unknown type"},
           {R"(#1 "Fixture.Soup, Fixture.Core" ( layers 3 ))", "has no field layers"},
           {R"(#1 "Fixture.Soup, Fixture.Core" ( price 99999999999 ))", "not a number"},
           {R"(@4)", "unknown object"},
       }) {
    try {
      Read<std::shared_ptr<Dish>>(c.text);
      ADD_FAILURE() << c.text;
    } catch (const std::exception& error) {
      // Only a fragment is matched, so the wording around it may change.
      EXPECT_NE(std::string_view(error.what()).find(c.why), std::string_view::npos)
          << c.text << ": " << error.what();
    }
  }
}

TEST_F(TextWalkerTest, SlotOperationsCheckKindsAndBounds) {
  Base::Array<std::int32_t> slots(2);
  const Type& array = Of<Base::Array<std::int32_t>>();
  EXPECT_THROW(array.Append(&slots), std::logic_error);
  EXPECT_THROW(array.ElementAt(&slots, 2), std::out_of_range);
  const std::size_t lengths[] = {2, 2};
  // Two lengths do not fit an array of one dimension; the same pair is accepted by the grid type
  // below.
  EXPECT_THROW(array.Recreate(&slots, lengths), std::invalid_argument);
  Base::Array<std::int32_t, 2> grid;
  const Type& gridType = Of<Base::Array<std::int32_t, 2>>();
  gridType.Recreate(&grid, lengths);
  EXPECT_EQ(gridType.Lengths(&grid), (std::vector<std::size_t>{2, 2}));
  // Flat indexes run row by row: in a 2 by 2 grid, (1, 0) is 1 * 2 + 0 = 2.
  EXPECT_EQ(gridType.ElementAt(&grid, 2), &grid(1, 0));
  EXPECT_THROW(grid(2, 0), std::out_of_range);
  EXPECT_EQ(array.ElementAt(&slots, 1), &slots[1]);
  registry.Include<std::vector<std::int32_t>>();
  std::vector<std::int32_t> list;
  const Type& listType = Of<std::vector<std::int32_t>>();
  *static_cast<std::int32_t*>(listType.Append(&list)) = 5;
  EXPECT_EQ(list, (std::vector<std::int32_t>{5}));
  EXPECT_THROW(listType.ReadText(&list), std::logic_error);
  std::string text = "x";
  // Null text turns a plain string into "", while an optional string below becomes nullopt.
  Of<std::string>().WriteText(&text, nullptr);
  EXPECT_EQ(text, "");
  std::optional<std::string> maybe = "x";
  Of<std::optional<std::string>>().WriteText(&maybe, nullptr);
  EXPECT_EQ(maybe, std::nullopt);
}

TEST_F(TextWalkerTest, ValuesCompareAsTheRuntimeDid) {
  const Point p{1, 2}, same{1, 2}, other{1, 3};
  EXPECT_TRUE(Of<Point>().Equals(&p, &same));
  EXPECT_FALSE(Of<Point>().Equals(&p, &other));
  const float nan = std::numeric_limits<float>::quiet_NaN(), zero = 0.0f, minusZero = -0.0f;
  // Unlike ==, Equals treats NaN as equal to itself. The two zeros are equal as well, so comparing
  // raw bytes would not do.
  EXPECT_TRUE(Of<float>().Equals(&nan, &nan));
  EXPECT_TRUE(Of<float>().Equals(&zero, &minusZero));
  const std::optional<std::string> none, empty = "", text = "a", alsoText = "a";
  const Type& optionalText = Of<std::optional<std::string>>();
  EXPECT_FALSE(optionalText.Equals(&none, &empty));
  EXPECT_TRUE(optionalText.Equals(&text, &alsoText));
  const std::optional<std::int32_t> absent, zeroRating = 0;
  EXPECT_FALSE(Of<std::optional<std::int32_t>>().Equals(&absent, &zeroRating));
  auto cake = std::make_shared<Cake>();
  // The copy has the same contents but is another object, and objects are equal only by identity.
  std::shared_ptr<Dish> asDish = cake, copy = std::make_shared<Cake>(*cake);
  EXPECT_TRUE(Of<Dish>().Equals(&asDish, &asDish));
  EXPECT_FALSE(Of<Dish>().Equals(&asDish, &copy));
  const Mood calm = Mood::Calm, angry = Mood::Angry;
  EXPECT_FALSE(Of<Mood>().Equals(&calm, &angry));
  // Lists too compare by identity: the same single point in a second vector does not make the two
  // equal.
  const std::vector<Point> tables{p}, sameTables{p};
  EXPECT_TRUE(Of<std::vector<Point>>().Equals(&tables, &tables));
  EXPECT_FALSE(Of<std::vector<Point>>().Equals(&tables, &sameTables));
}

}  // namespace
}  // namespace Fixture
