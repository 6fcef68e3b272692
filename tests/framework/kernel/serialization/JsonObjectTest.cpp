/*
 * Runs the JSON serializer and deserializer over the fixture types and checks the text written,
 * the objects read back, the exceptions thrown and the messages logged. The fixture registers the
 * types and swaps the console sink before a test runs, so a test can ask both what a call returned
 * and what it logged. FullOrder builds one richly filled object, which one test compares with
 * expected fragments and another sends through text and back. The other tests use hand-written
 * JSON or small objects to reach lenient conversion, null handling, type tags, depth limits and
 * generic data.
 */
#include <gtest/gtest.h>

#include "SerialFixtures.h"
#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonDeserializer.h"
#include "framework/kernel/json/JsonSerializer.h"
#include "framework/web/JsonPayload.h"

namespace Tarvello::SerialTest {
namespace {

// Collects console output for the length of one test. SetSink returns the sink it replaced and
// TearDown reinstalls it, because the lambda captures this and must not stay installed once the
// fixture is destroyed.
class JsonObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    previous = Base::Console::SetSink(
        [this](Base::Console::Level, std::string_view text) { console.emplace_back(text); });
  }
  void TearDown() override { Base::Console::SetSink(previous); }

  // Matches by substring, so a test can name just the telling part of a message, such as "levels
  // deep".
  bool Logged(std::string_view text) const {
    for (const std::string& line : console)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // Holds owned copies, since the view passed to the sink need not outlive that call.
  std::vector<std::string> console;
  Base::Console::Sink previous;
};

// The unsigned values do not fit the signed type of the same width: 200 is above 127, 60000 above
// 32767 and 4000000000 above 2147483647. A conversion through the wrong type would therefore
// change the digits in the text. The field extra is left unset, which the writing test expects as
// null.
std::shared_ptr<Order> FullOrder() {
  auto order = std::make_shared<Order>();
  order->paid = true;
  // This character has code 233, and the JSON holds that number, not the character.
  order->sign = u'é';
  order->i8 = -8;
  order->u8 = 200;
  order->i16 = -16000;
  order->u16 = 60000;
  order->i32 = -2000000000;
  order->u32 = 4000000000u;
  order->i64 = -9000000000000000000;
  order->u64 = 18000000000000000000u;
  order->f = 1.25f;
  order->d = 0.1;
  // The last argument puts a scale of 2 in bits 16 and up, so 1250 means 12.50. The text keeps the
  // trailing zero.
  order->total = Base::Decimal(1250, 0, 0, 2u << 16);
  order->note = "a \"quoted\"\nline";
  order->remark = std::nullopt;
  order->course = Course::Dessert;
  order->namedCourse = Course::Main;
  order->placed = Base::DateTime(2024, 1, 2, 3, 4, 5);
  // One day plus two hours, which is written as "1.02:00:00".
  order->wait = Base::TimeSpan(Base::TimeSpan::TicksPerDay + 2 * Base::TimeSpan::TicksPerHour);
  Base::Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e", order->id);
  order->code = Base::Array<std::uint8_t>({1, 2, 3});
  order->table = 12;
  order->seats = Base::Array<std::int32_t>({4, 5});
  order->grid = Base::Array<std::int32_t, 2>(std::array<std::size_t, 2>{2, 2});
  // Fills the 2 by 2 grid row by row, so 1, 2, 3, 4 becomes [[1,2],[3,4]] in JSON.
  for (std::size_t i = 0; i < 4; ++i) order->grid.data()[i] = static_cast<std::int32_t>(i + 1);
  auto bowl = std::make_shared<Bowl>();
  bowl->name = "soup";
  bowl->hot = true;
  auto tray = std::make_shared<Tray>();
  tray->slots = 3;
  // A null between two different concrete types checks that positions survive and that the
  // elements carry their own type tags.
  order->plates = {bowl, nullptr, tray};
  order->tips.Insert("k", 1);
  order->courses.Insert(Course::Main, "fish");
  order->spot = {1, 2};
  order->path = {{3, 4}};
  // The declared and actual type are both Plate here, so no type tag is written. The same bowl in
  // special sits behind IPlate and needs one.
  order->favourite = std::make_shared<Plate>();
  order->favourite->name = "plain";
  order->special = bowl;
  order->words = {"x", "y"};
  // Both fields are registered as private, but kept also has SerializeField. Non-zero values make
  // a wrongly written hidden or a lost kept visible.
  order->hidden = 5;
  order->kept = 6;
  return order;
}

// Within a fragment, fields must follow the order of the Field calls in RegisterTypes, so
// reordering those breaks the match. A derived type writes its own fields first: Bowl gives hot,
// then name and cost from Plate. The fragments are searched for separately, so their order
// relative to one another is not checked.
TEST_F(JsonObjectTest, WritesEveryKindAsTheFormatSays) {
  const std::string text = Json::SerializeToString(FullOrder());
  for (
      const char* expected : {
          R"("paid":true,"sign":233,"i8":-8,"u8":200,"i16":-16000,"u16":60000,)",
          R"("i32":-2000000000,"u32":4000000000,"i64":-9000000000000000000,)",
          R"("u64":18000000000000000000,"f":1.25,"d":0.1,"total":12.50,)",
          R"("note":"a \"quoted\"\nline","remark":null,"course":2,"namedCourse":"Main",)",
          R"("placed":"2024-01-02T03:04:05","wait":"1.02:00:00",)",
          R"("id":"0f8fad5b-d9cb-469f-a165-70867728950e","code":[1,2,3],"table":12,)",
          R"("seats":[4,5],"grid":[[1,2],[3,4]],)",
          R"("plates":[{"core_InstanceType":"Tests.Serial.Bowl, Tests.Serial","hot":true,"name":"soup","cost":0},null,)",
          R"({"core_InstanceType":"Tests.Serial.Tray, Tests.Serial","slots":3}],)",
          R"("tips":{"k":1},"courses":{"Main":"fish"},"spot":{"x":1,"y":2},"path":[{"x":3,"y":4}],)",
          R"("favourite":{"name":"plain","cost":0},)",
          R"("special":{"core_InstanceType":"Tests.Serial.Bowl, Tests.Serial","hot":true,"name":"soup")",
          R"("extra":null,"words":["x","y"],"kept":6})",
      })
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin " << text;
  EXPECT_EQ(text.find("hidden"), std::string::npos);
}

TEST_F(JsonObjectTest, DateTimesAreWrittenToTheSecondAndReadWithOrWithoutAFraction) {
  auto order = std::make_shared<Order>();
  // The last argument is 678 milliseconds, which the writer drops. The second case below shows
  // that the reader does accept such a fraction.
  order->placed = Base::DateTime(2024, 1, 2, 3, 4, 5, 678);
  const std::string text = Json::SerializeToString(order);
  EXPECT_NE(text.find(R"("placed":"2024-01-02T03:04:05",)"), std::string::npos) << text;
  struct Case {
    const char* json;
    Base::DateTime placed;
  };
  for (const Case& c : {
           Case{R"({"placed":"2024-01-02T03:04:05"})", Base::DateTime(2024, 1, 2, 3, 4, 5)},
           Case{R"({"placed":"2024-01-02T03:04:05.678"})",
                Base::DateTime(2024, 1, 2, 3, 4, 5, 678)},
           Case{R"({"placed":"9999-12-31T23:59:59.9999999"})", Base::DateTime::MaxValue()},
       }) {
    const auto read = Json::DeserializeFromString<std::shared_ptr<Order>>(c.json);
    ASSERT_NE(read, nullptr) << c.json;
    // Comparing ticks makes the fraction count. In the last case seven digits are needed to reach
    // exactly MaxValue.
    EXPECT_EQ(read->placed.Ticks(), c.placed.Ticks()) << c.json;
  }
  // The streamed message is evaluated only if the expectation fails, so front() is not called on
  // an empty vector.
  EXPECT_TRUE(console.empty()) << console.front();
}

TEST_F(JsonObjectTest, ReadsBackWhatItWrites) {
  const auto original = FullOrder();
  const std::string text = Json::SerializeToString(original);
  const auto read = Json::DeserializeFromString<std::shared_ptr<Order>>(text);
  ASSERT_NE(read, nullptr);
  // Writing the copy again and comparing the text covers all stored fields at once, without an
  // equality operator on Order.
  EXPECT_EQ(Json::SerializeToString(read), text);
  EXPECT_EQ(read->sign, u'é');
  EXPECT_EQ(read->total, original->total);
  // Index 2 is the first cell of the second row, so it also shows that the row layout survived.
  EXPECT_EQ(read->grid.data()[2], 3);
  ASSERT_EQ(read->plates.size(), 3u);
  EXPECT_NE(dynamic_cast<Bowl*>(read->plates[0].get()), nullptr);
  EXPECT_EQ(read->plates[1], nullptr);
  EXPECT_EQ(dynamic_cast<Tray*>(read->plates[2].get())->slots, 3);
  EXPECT_TRUE(dynamic_cast<Bowl*>(read->special.get())->hot);
  // The original holds 5, but hidden is left out of the text, so the copy keeps its default of 0.
  EXPECT_EQ(read->hidden, 0);
  EXPECT_EQ(read->kept, 6);
  EXPECT_TRUE(console.empty()) << console.front();
}

TEST_F(JsonObjectTest, ConvertsLeafTextLeniently) {
  struct Case {
    const char* json;
    std::int32_t i32;
    char16_t sign;
    Course course;
    const char* logged;
  };
  // Numbers may arrive as text, with spaces around them. Text that cannot be converted leaves the
  // default and logs the field and value, while unknown names are skipped silently. For a
  // character, 65 is taken as a code and gives 'A', but the single digit 7 gives the character
  // '7'. An enumeration accepts numbers that have no named value, such as 7 or the smallest 32-bit
  // integer.
  for (const Case& c : {
           Case{R"({"i32":"5","paid":true})", 5, 0, Course::Starter, nullptr},
           Case{R"({"i32":" -7 "})", -7, 0, Course::Starter, nullptr},
           Case{R"({"i32":"abc"})", 0, 0, Course::Starter, "field: i32 with value 'abc'"},
           Case{R"({"sign":"A"})", 0, u'A', Course::Starter, nullptr},
           Case{R"({"sign":65})", 0, u'A', Course::Starter, nullptr},
           Case{R"({"sign":7})", 0, u'7', Course::Starter, nullptr},
           Case{R"({"course":"Dessert"})", 0, 0, Course::Dessert, nullptr},
           Case{R"({"course":7})", 0, 0, static_cast<Course>(7), nullptr},
           Case{R"({"course":-2147483648})", 0, 0, static_cast<Course>(INT32_MIN), nullptr},
           Case{R"({"course":"Soup"})", 0, 0, Course::Starter, "field: course with value 'Soup'"},
           Case{R"({"unknown":1,"cost":3})", 0, 0, Course::Starter, nullptr},
       }) {
    // Without this, a message from an earlier case could satisfy or spoil the check below.
    console.clear();
    const auto order = Json::DeserializeFromString<std::shared_ptr<Order>>(c.json);
    EXPECT_EQ(order->i32, c.i32) << c.json;
    EXPECT_EQ(order->sign, c.sign) << c.json;
    EXPECT_EQ(order->course, c.course) << c.json;
    // A case with no expected message demands silence, so a stray warning fails it too.
    if (c.logged)
      EXPECT_TRUE(Logged(c.logged)) << c.json;
    else
      EXPECT_TRUE(console.empty()) << c.json;
  }
  // Plate registers price under the JSON name "cost", so the key that Order ignored above is
  // stored here.
  EXPECT_EQ(Json::DeserializeFromString<std::shared_ptr<Plate>>(R"({"cost":3})")->price, 3);
  auto negative = std::make_shared<Order>();
  // No Course has the value -1, and such a value is written as its number.
  negative->course = static_cast<Course>(-1);
  EXPECT_NE(Json::SerializeToString(negative).find(R"("course":-1,)"), std::string::npos);
}

TEST_F(JsonObjectTest, TheTextNullMeansNullUnlessAskedOtherwise) {
  // A JSON null and the text "null" give the same result in both modes. By default a plain string
  // becomes empty and an optional one becomes nullopt; with NullToString both hold the four
  // letters.
  for (const char* json :
       {R"({"note":null,"remark":null})", R"({"note":"null","remark":"null"})"}) {
    const auto nulled = Json::DeserializeFromString<std::shared_ptr<Order>>(json);
    EXPECT_EQ(nulled->note, "") << json;
    EXPECT_EQ(nulled->remark, std::nullopt) << json;
    const auto kept = Json::DeserializeFromString<std::shared_ptr<Order>>(
        json, StringNullTreatment::NullToString);
    EXPECT_EQ(kept->note, "null") << json;
    EXPECT_EQ(kept->remark, "null") << json;
  }
}

TEST_F(JsonObjectTest, KeepsIndexOrderInArraysMixingScalarsAndObjects) {
  const auto order = Json::DeserializeFromString<std::shared_ptr<Order>>(
      R"({"words":["a",{"x":1},"b"],"path":[{"x":1},{"x":2}],"extra":[1,{"k":"v"},null,"s"]})");
  // An object cannot become a string, but it still takes up its slot as "". Dropping it would move
  // "b" from index 2 to index 1.
  EXPECT_EQ(order->words, (std::vector<std::string>{"a", "", "b"}));
  ASSERT_EQ(order->path.size(), 2u);
  EXPECT_EQ(order->path[1].x, 2);
  // An untyped field has no declared type to guide the reader, so an array becomes an array of
  // AnyValue and an object becomes a map. The number 1 comes back as the string "1", and null
  // stays an empty value.
  const auto* items = order->extra.As<Base::Array<Base::AnyValue>>();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 4u);
  EXPECT_EQ(*items->data()[0].As<std::string>(), "1");
  const auto* map = items->data()[1].As<Base::OrderedMap<std::string, Base::AnyValue>>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(*map->At("k").As<std::string>(), "v");
  EXPECT_TRUE(items->data()[2].IsNull());
  EXPECT_EQ(*items->data()[3].As<std::string>(), "s");
}

TEST_F(JsonObjectTest, TypeTagPicksAFittingTypeAndRefusesOthers) {
  // Plate is registered with this tag as its former name, so data carrying the old name still
  // yields a Plate.
  const auto former = Json::DeserializeFromString<std::shared_ptr<Order>>(
      R"({"special":{"core_InstanceType":"Tests.Serial.Dish, Tests.Old","name":"old"}})");
  ASSERT_NE(dynamic_cast<Plate*>(former->special.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Plate*>(former->special.get())->name, "old");

  // The three tags name registered types that do not fit their target: Order is no IPlate, Tray is
  // no Plate, and Single is not the requested root type. A mismatch throws instead of falling back
  // to the declared type.
  for (const char* json : {
           R"({"special":{"core_InstanceType":"Tests.Serial.Order, Tests.Serial"}})",
           R"({"favourite":{"core_InstanceType":"Tests.Serial.Tray, Tests.Serial"}})",
           R"({"core_InstanceType":"Tests.Serial.Single, Tests.Serial","x":1})",
       })
    EXPECT_THROW(Json::DeserializeFromString<std::shared_ptr<Order>>(json), InvalidCastException)
        << json;
}

TEST_F(JsonObjectTest, MapsArraysAndDuplicateKeys) {
  const auto order = Json::DeserializeFromString<std::shared_ptr<Order>>(
      R"({"grid":[[1,2],[3,4]],"seats":[9],"tips":{"a":1,"b":"2"},"courses":{"Dessert":"cake"}})");
  // The two lengths come from the nesting of the JSON arrays, as the text holds no separate sizes.
  EXPECT_EQ(order->grid.Length(0), 2u);
  EXPECT_EQ(order->grid.Length(1), 2u);
  EXPECT_EQ(order->grid.data()[2], 3);
  EXPECT_EQ(order->tips.At("b"), 2);
  EXPECT_EQ(order->courses.At(Course::Dessert), "cake");
  // Map keys are compared after conversion: "Main" and "1" both mean Course::Main, so the second
  // is a duplicate and throws.
  EXPECT_THROW(
      Json::DeserializeFromString<std::shared_ptr<Order>>(R"({"courses":{"Main":"a","1":"b"}})"),
      ArgumentException);
}

TEST_F(JsonObjectTest, CustomSerializationAndPropertyTrees) {
  auto holder = std::make_shared<StampHolder>();
  holder->stamp = std::make_shared<Stamp>();
  holder->stamp->mark = "ok";
  holder->tree = Json::GetPropertyTreeFromJson(R"({"a":[1,2]})");
  const std::string text = Json::SerializeToString(holder);
  // The added "!" and the key "m" come from Stamp::Serialize, which proves the custom code ran.
  // Stamp::Deserialize removes the mark again, so "ok" returns unchanged. The property tree is
  // written as plain JSON in place.
  EXPECT_EQ(text, R"({"stamp":{"m":"ok!"},"tree":{"a":[1,2]}})");
  const auto read = Json::DeserializeFromString<std::shared_ptr<StampHolder>>(text);
  EXPECT_EQ(read->stamp->mark, "ok");
  EXPECT_EQ(Json::GetJsonFromPropertyTree(*read->tree), R"({"a":[1,2]})");
}

TEST_F(JsonObjectTest, ReportsBadInputWithoutCrashing) {
  EXPECT_THROW(Json::DeserializeFromString<std::shared_ptr<Order>>(R"({"spot":{"x":1)"),
               InvalidJsonFormatException);
  std::string deep;
  // Opens 300 nested objects. The text reader refuses this with a format exception, while the
  // prebuilt tree below fails with ArgumentException.
  for (int i = 0; i < 300; ++i) deep += R"({"next":)";
  EXPECT_THROW(Json::DeserializeFromString<std::shared_ptr<Loop>>(deep),
               InvalidJsonFormatException);

  // A tree built in code, deeper than the text reader would allow.
  auto root = std::make_shared<PropertyTree>();
  auto level = root;
  for (int i = 0; i < 200; ++i) {
    auto next = std::make_shared<PropertyTree>();
    level->AddPropertyTree("next", next);
    level = next;
  }
  EXPECT_THROW(Json::DeserializeFromPropertyTree<std::shared_ptr<Loop>>(root), ArgumentException);

  // Cyclic data is cut off and logged rather than followed for ever.
  auto loop = std::make_shared<Loop>();
  loop->next = loop;
  const std::string text = Json::SerializeToString(loop);
  EXPECT_TRUE(Logged("levels deep"));
  EXPECT_NE(text.find("null"), std::string::npos);
  // Breaks the cycle. Otherwise the object would own itself and its reference count would not
  // reach zero.
  loop->next = nullptr;
}

TEST_F(JsonObjectTest, WritesGenericFieldsFromTheRootsGenericData) {
  auto keeper = std::make_shared<Keeper>();
  keeper->level = 99;  // the field itself is not what is written
  keeper->plain = 5;
  // Paths in this tree are field names, and leaf values are stored as text. "7" becomes the number
  // 7, children "0" and "1" become array elements, and an empty element becomes 0. The course "2"
  // is written as "Dessert" because that field asks for names. Plate fields come out in
  // registration order, hot before name, and cost is absent because the tree has none.
  keeper->data = Json::GetPropertyTreeFromJson(
      R"({"level":{"core_InstanceValue":"7"},)"
      R"("plate":{"core_InstanceType":"Tests.Serial.Bowl, Tests.Serial",)"
      R"("name":{"core_InstanceValue":"soup"},"hot":{"core_InstanceValue":"true"}},)"
      R"("scores":{"0":{"core_InstanceValue":"3"},"1":{"core_InstanceValue":""}},)"
      R"("course":{"core_InstanceValue":"2"}})");
  EXPECT_EQ(Json::SerializeToString(keeper),
            R"({"level":7,"plate":{"core_InstanceType":"Tests.Serial.Bowl, Tests.Serial",)"
            R"("hot":true,"name":"soup"},"scores":[3,0],"course":"Dessert","plain":5})");

  // With an empty tree the generic fields are written as null, while plain still comes from the
  // object itself.
  keeper->data = std::make_shared<PropertyTree>();
  EXPECT_EQ(Json::SerializeToString(keeper),
            R"({"level":null,"plate":null,"scores":null,"course":null,"plain":5})");

  // Loose is no generic data provider, so its level is left out altogether, not written as null,
  // and the failure is logged.
  EXPECT_EQ(Json::SerializeToString(std::make_shared<Loose>()), R"({"other":4})");
  EXPECT_TRUE(Logged("Could not serialize generic data of the System.Int32"));
}

TEST_F(JsonObjectTest, PrettyPrintsAndWritesOneMember) {
  Single single;
  single.x = 1;
  auto shared = std::make_shared<Single>(single);
  EXPECT_EQ(Json::SerializeToString(shared, true), "{\n\t\"x\": 1\n}");
  // Takes the address of the shared pointer, not of the object it points to. Given a name, the
  // result is a bare member without surrounding braces.
  EXPECT_EQ(JsonSerializer::Serialize(*Base::Registry::Global().Of<Single>(), &shared, "s"),
            R"("s":{"x":1})");
  const auto payload = Web::JsonPayload::CreatePostFromObject(shared);
  EXPECT_EQ(payload.Payload(), R"({"x":1})");
  EXPECT_EQ(payload.BinaryData(), R"({"x":1})");
  EXPECT_EQ(payload.ContentType(), "application/json");
  EXPECT_EQ(payload.DefaultMethod(), "POST");
  EXPECT_FALSE(payload.AttachToUri());
}

}  // namespace
}  // namespace Tarvello::SerialTest
