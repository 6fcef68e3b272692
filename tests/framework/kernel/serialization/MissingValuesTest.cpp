/*
 * Checks that a field without a value stays without one, and that a value close to nothing, such
 * as 0 or empty text, is not mistaken for a missing one. Each case fills a Maybe, describes it as
 * text, sends it through the binary and the JSON serializer, and compares the description of the
 * copy. Describe thus decides which differences the test can notice.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SerialFixtures.h"
#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/serialization/BinarySerializer.h"

namespace Tarvello::SerialTest {
namespace {

/// The fields of a `Maybe`, one a line, with "null" for no value.
std::string Describe(const Maybe& maybe) {
  std::string text;
  auto line = [&](std::string_view name, const std::string& value) {
    text += std::string(name) + "=" + value + "\n";
  };
  // The quotes keep empty text ("") and the word "null" apart from a missing value.
  line("text", maybe.text ? "\"" + *maybe.text + "\"" : "null");
  line("number", maybe.number ? std::to_string(*maybe.number) : "null");
  line("course", maybe.course ? std::to_string(static_cast<int>(*maybe.course)) : "null");
  line("spot",
       maybe.spot ? std::to_string(maybe.spot->x) + "," + std::to_string(maybe.spot->y) : "null");
  line("when", maybe.when ? std::to_string(maybe.when->Ticks()) : "null");
  line("plate", maybe.plate ? "\"" + maybe.plate->name + "\"" : "null");
  // The cast also gives null for an empty pointer, so the next line tests the pointer itself
  // first.
  const auto* bowl = dynamic_cast<const Bowl*>(maybe.anyPlate.get());
  line("anyPlate", !maybe.anyPlate ? "null" : bowl ? "bowl " + bowl->name : "other");
  const std::string* extra = maybe.extra.As<std::string>();
  line("extra", !maybe.extra.GetType() ? "null" : extra ? *extra : "other");
  return text;
}

std::shared_ptr<Maybe> ThroughBinary(const std::shared_ptr<Maybe>& maybe) {
  const std::vector<std::uint8_t> bytes = BinarySerializer::Serialize(maybe);
  // The span merely views bytes, so the vector must stay alive until reading is done.
  return BinarySerializer::Deserialize<std::shared_ptr<Maybe>>(
      std::span<const std::uint8_t>(bytes));
}

std::shared_ptr<Maybe> ThroughJson(const std::shared_ptr<Maybe>& maybe) {
  return Json::DeserializeFromString<std::shared_ptr<Maybe>>(Json::SerializeToString(maybe));
}

TEST(MissingValues, EveryOptionalKindRoundTripsInBothFormats) {
  RegisterTypes();
  // Silences the console during the loop; the old sink is put back at the end.
  const auto previous = Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
  struct Case {
    const char* name;
    std::function<void(Maybe&)> fill;
  };
  // The two reset texts differ in length because common string implementations keep short text
  // inside the object, while 200 characters need separate storage. Resetting -5 likewise checks
  // that the old number does not leak out.
  const Case cases[] = {
      {"nothing set", [](Maybe&) {}},
      {"empty text", [](Maybe& m) { m.text = ""; }},
      {"text", [](Maybe& m) { m.text = "hello"; }},
      // A reset text must be written as null, never from the storage it left behind.
      {"short text reset", [](Maybe& m) { m.text = "hello", m.text.reset(); }},
      {"long text reset", [](Maybe& m) { m.text = std::string(200, 'x'), m.text.reset(); }},
      {"number zero", [](Maybe& m) { m.number = 0; }},
      {"number reset", [](Maybe& m) { m.number = -5, m.number.reset(); }},
      {"enumeration", [](Maybe& m) { m.course = Course::Dessert; }},
      {"struct",
       [](Maybe& m) {
         m.spot = Spot{1, 2};
       }},
      {"date-time", [](Maybe& m) { m.when = Base::DateTime(2024, 1, 2, 3, 4, 5); }},
      {"object",
       [](Maybe& m) {
         m.plate = std::make_shared<Plate>();
         m.plate->name = "plain";
       }},
      {"object through an interface",
       [](Maybe& m) {
         // The field is declared as IPlate, so the concrete type must be stored too. Without it
         // the copy could not be described as "bowl soup".
         auto bowl = std::make_shared<Bowl>();
         bowl->name = "soup";
         m.anyPlate = bowl;
       }},
      {"untyped text",
       [](Maybe& m) {
         // Make creates a value of the given type, and Slot gives its address, which may be cast
         // only to that same type.
         m.extra = Base::AnyValue::Make(*Base::Registry::Global().Of<std::string>());
         *static_cast<std::string*>(m.extra.Slot()) = "kept";
       }},
  };
  for (const Case& c : cases) {
    auto maybe = std::make_shared<Maybe>();
    c.fill(*maybe);
    const std::string expected = Describe(*maybe);
    // Both formats run on the same object, and the label in the pair tells which one failed.
    for (const auto& [format, through] :
         {std::pair{"binary", &ThroughBinary}, std::pair{"json", &ThroughJson}}) {
      const auto read = through(maybe);
      ASSERT_NE(read, nullptr) << c.name << " " << format;
      EXPECT_EQ(Describe(*read), expected) << c.name << " " << format;
    }
  }
  Base::Console::SetSink(previous);
}

}  // namespace
}  // namespace Tarvello::SerialTest
