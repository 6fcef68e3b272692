/*
 * Pins down the binary object format, both as exact bytes and as round trips through
 * BinarySerializer. A stream opens with a table of names and a table of type names, and the
 * entries after them refer to both by index. Many tests serialize a fixture object, patch a name
 * inside the bytes with ReplaceText and read the result, which imitates data stored by a program
 * with other names or types. Read failures are expected as BinaryDeserializationException, with
 * the detail in its inner message. The compatibility mode, the exception policy and the console
 * sink are global, so tests that change them must leave them usable for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SerialFixtures.h"
#include "base/Console.h"
#include "base/FormatError.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/serialization/BinaryObjectFormat.h"
#include "framework/kernel/serialization/BinarySerializer.h"

namespace Tarvello::SerialTest {
namespace {

using Bytes = std::vector<std::uint8_t>;

class BinaryFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    // Report, do not raise, whatever an earlier test left the policy at.
    PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", "false");
    // Initialize receives the address of a local tree, and Deinitialize is called while that tree
    // still exists.
    Exceptions::Initialize(&diagnostics);
    Exceptions::Deinitialize();
    // SetSink hands back the sink it replaces. It is kept for TearDown, because the silent one
    // would otherwise stay in place for later tests.
    previous = Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
  }
  void TearDown() override { Base::Console::SetSink(previous); }
  Base::Console::Sink previous;
};

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

/// Replaces the length-prefixed text `from` by `to` (both shorter than 128 bytes).
Bytes ReplaceText(Bytes bytes, std::string_view from, std::string_view to) {
  // The length byte is part of the search text, so "x" matches 01 78 and not an x inside a longer
  // name. Replacing it along with the text keeps the stream readable after a change of length. The
  // first match is the one replaced.
  const Bytes needle = Concat({{static_cast<std::uint8_t>(from.size())}, Text(from)});
  auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  // This expectation does not stop the test, so the missing text is reported and the bytes are
  // returned unchanged.
  EXPECT_NE(at, bytes.end()) << from;
  if (at == bytes.end()) return bytes;
  at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(needle.size()));
  const Bytes replacement = Concat({{static_cast<std::uint8_t>(to.size())}, Text(to)});
  bytes.insert(at, replacement.begin(), replacement.end());
  return bytes;
}

// Makes byte streams readable in failure messages, with the high half of each byte first: 0x9C
// becomes "9C ".
std::string Hex(const Bytes& bytes) {
  std::string hex;
  for (std::uint8_t byte : bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    hex += Digits[byte >> 4];
    hex += Digits[byte & 15];
    hex += ' ';
  }
  return hex;
}

// Deserialize accepts text as well as bytes; wrapping the vector in a span selects the byte form.
template <typename T>
T Read(const Bytes& bytes) {
  return BinarySerializer::Deserialize<T>(std::span<const std::uint8_t>(bytes));
}

TEST_F(BinaryFormatTest, EncodesNumbersInTheirSmallestSize) {
  struct Case {
    std::int64_t value;
    Bytes bytes;
  };
  // A number is a size byte followed by that many bytes, lowest first, and zero needs no bytes at
  // all. A single byte is unsigned, so 255 fits in one while -1 takes two. Two bytes are signed:
  // 40000 is 0x9C40, above 32767, and therefore goes out as 04 40 9C 00 00.
  for (const Case& c : {
           Case{0, {0x00}},
           Case{1, {0x01, 0x01}},
           Case{255, {0x01, 0xFF}},
           Case{256, {0x02, 0x00, 0x01}},
           Case{-1, {0x02, 0xFF, 0xFF}},
           Case{-32768, {0x02, 0x00, 0x80}},
           Case{32767, {0x02, 0xFF, 0x7F}},
           Case{40000, {0x04, 0x40, 0x9C, 0x00, 0x00}},
           Case{-40000, {0x04, 0xC0, 0x63, 0xFF, 0xFF}},
       })
    EXPECT_EQ(BinaryObjectFormat::EncodeNumber(c.value), c.bytes) << c.value;
  // Four bytes are the largest size, and 2 to the power of 40 does not fit in them.
  EXPECT_THROW(BinaryObjectFormat::EncodeNumber(std::int64_t{1} << 40), std::out_of_range);
}

TEST_F(BinaryFormatTest, WritesAnObjectWithOneFieldByteForByte) {
  auto single = std::make_shared<Single>();
  single->x = 7;
  const std::string typeName = "Tests.Serial.Single, Tests.Serial";
  // Counts, lengths and indices use the sized form tested above, so index 0 is the single byte 00
  // and index 1 is 01 01. Types have an entry of length zero, here index 1, for members whose
  // value has the declared type. The value of x is not shortened: 7 takes the four bytes of its
  // int.
  const Bytes expected = Concat({
      {0x01, 0x02},  // two names
      {0x01, 0x04},
      Text("Root"),  //
      {0x01, 0x01},
      Text("x"),     //
      {0x01, 0x02},  // two types
      {0x01, static_cast<std::uint8_t>(typeName.size())},
      Text(typeName),
      {0x00},                                // "no type"
      {0x02, 0x00, 0x00, 0x01, 0x01},        // complex object Root, one member
      {0x06, 0x01, 0x01, 0x01, 0x01, 0x01},  // simple x, no type, a value
      {0x07, 0x00, 0x00, 0x00},
  });
  const Bytes bytes = BinarySerializer::Serialize(single);
  EXPECT_EQ(bytes, expected) << Hex(bytes) << "\n" << Hex(expected);
  EXPECT_EQ(Read<std::shared_ptr<Single>>(bytes)->x, 7);
}

TEST_F(BinaryFormatTest, SharedObjectsAreWrittenOnceAndComeBackShared) {
  auto counter = std::make_shared<Counter>();
  counter->left = counter->right = std::make_shared<Plate>();
  counter->left->name = "p";
  const Bytes bytes = BinarySerializer::Serialize(counter);
  SCOPED_TRACE(Hex(bytes));
  // Root is object 1, the plate object 2: in full with code 8, then as code 9.
  const Bytes full = {0x08, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02};
  // After the code come the name index, the type index and the object number. Both sequences end
  // in 01 02, object 2; the name differs, 1 for the first field and 4 for the second.
  const Bytes reference = {0x09, 0x01, 0x04, 0x01, 0x01, 0x01, 0x02};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), full.begin(), full.end()), bytes.end());
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end()),
            bytes.end());
  const auto read = Read<std::shared_ptr<Counter>>(bytes);
  ASSERT_NE(read->left, nullptr);
  // Compares pointers, since two equal but separate plates would mean that the sharing was lost.
  EXPECT_EQ(read->left, read->right);
  EXPECT_EQ(read->left->name, "p");

  auto loop = std::make_shared<Loop>();
  loop->next = loop;
  loop->value = 3;
  const auto back = Read<std::shared_ptr<Loop>>(BinarySerializer::Serialize(loop));
  EXPECT_EQ(back->next, back);
  // Each loop owns itself through a shared pointer, so without these two resets neither object
  // would ever be freed.
  back->next = nullptr;
  loop->next = nullptr;
}

TEST_F(BinaryFormatTest, RoundTripsEveryKind) {
  // Both modes must give the same result, with one order that fills fields of many kinds.
  for (bool legacy : {false, true}) {
    BinarySerializer::SetLegacyDataCompatibleMode(legacy);
    auto order = std::make_shared<Order>();
    order->paid = true;
    order->sign = u'\u20AC';
    order->i8 = -8;
    // Larger than a signed 64-bit integer can hold, so reading it back as signed would show.
    order->u64 = 18000000000000000000u;
    order->f = 1.5f;
    order->d = -2.25;
    // The flags hold a scale of 2 and the sign, which makes 1250 into -12.50.
    order->total = Base::Decimal(1250, 0, 0, (2u << 16) | Base::Decimal::SignBit);
    order->note = "caf\xC3\xA9";
    order->remark = "";
    order->course = Course::Dessert;
    order->namedCourse = static_cast<Course>(-1);
    order->placed = Base::DateTime(638400000000001234);
    order->wait = Base::TimeSpan(-5);
    Base::Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e", order->id);
    order->code = Base::Array<std::uint8_t>({1, 2, 3});
    order->table = 4;
    order->seats = Base::Array<std::int32_t>({4, 5});
    order->grid = Base::Array<std::int32_t, 2>(std::array<std::size_t, 2>{2, 3});
    for (std::size_t i = 0; i < 6; ++i) order->grid.data()[i] = static_cast<std::int32_t>(i);
    auto bowl = std::make_shared<Bowl>();
    bowl->hot = true;
    // Mixes two concrete types with a null in the middle, so that types and empty slots must both
    // survive. The bowl is used again for `special` below.
    order->plates = {bowl, nullptr, std::make_shared<Tray>()};
    order->tips.Insert("a", 1);
    order->courses.Insert(Course::Main, "fish");
    order->spot = {1, 2};
    order->path = {{1, 2}, {3, 4}};
    order->special = bowl;
    Base::AnyValue extra = Base::AnyValue::Make(*Base::Registry::Global().Of<std::int32_t>());
    *static_cast<std::int32_t*>(extra.Slot()) = 9;
    order->extra = extra;
    order->words = {"x", ""};
    order->hidden = 1;
    order->kept = 2;
    const auto read = Read<std::shared_ptr<Order>>(BinarySerializer::Serialize(order));
    ASSERT_NE(read, nullptr);
    // Comparing the JSON of both objects covers many fields in one step; the checks after it look
    // at single fields directly.
    EXPECT_EQ(Json::SerializeToString(read), Json::SerializeToString(order)) << legacy;
    EXPECT_EQ(read->placed.Ticks(), order->placed.Ticks());
    // Empty text must not come back as an absent value.
    EXPECT_EQ(read->remark, std::optional<std::string>(""));
    EXPECT_EQ(read->special, read->plates[0]);  // one bowl, shared
    EXPECT_EQ(read->hidden, 0);                 // private, not marked
    EXPECT_EQ(read->kept, 2);
  }
  // The mode is static and outlives this test, so it is switched back off.
  BinarySerializer::SetLegacyDataCompatibleMode(false);
}

TEST_F(BinaryFormatTest, FormerNamesAndSkippedMembers) {
  auto counter = std::make_shared<Counter>();
  // A Bowl in a field declared as Plate forces its type name into the stream, which the skipping
  // case below relies on.
  counter->left = std::make_shared<Bowl>();
  counter->left->name = "bowl";
  counter->count = 5;
  const Bytes bytes = BinarySerializer::Serialize(counter);

  // A field written under its former name.
  EXPECT_EQ(Read<std::shared_ptr<Counter>>(ReplaceText(bytes, "count", "number"))->count, 5);
  // A member whose type was written and whose field is gone is skipped.
  const auto skipped = Read<std::shared_ptr<Counter>>(ReplaceText(bytes, "left", "gone"));
  EXPECT_EQ(skipped->left, nullptr);
  // `count` still being right shows that the reader moved past the whole bowl and not just its
  // name.
  EXPECT_EQ(skipped->count, 5);
  // One of its declared type has no type name and cannot be skipped.
  try {
    // `count` has its declared type, so the stream carries the empty type entry. Once no field
    // matches the name "total", nothing tells the reader what kind of value follows.
    Read<std::shared_ptr<Counter>>(ReplaceText(bytes, "count", "total"));
    ADD_FAILURE() << "read a member of unknown type";
  } catch (const BinaryDeserializationException& error) {
    EXPECT_EQ(std::string(error.what()),
              "An error occured during the deserialization. Details are in the inner exception.");
    // The outer message is the same general sentence, so the cause has to be looked for in
    // innerMessage.
    EXPECT_NE(error.innerMessage.find("Member type is not defined. Member: \"total\""),
              std::string::npos)
        << error.innerMessage;
  }

  // A type stored under its former name.
  auto plate = std::make_shared<Plate>();
  plate->name = "old";
  const Bytes renamed =
      ReplaceText(BinarySerializer::Serialize(plate), "Tests.Serial.Plate, Tests.Serial",
                  "Tests.Serial.Dish, Tests.Old");
  EXPECT_EQ(Read<std::shared_ptr<Plate>>(renamed)->name, "old");
}

TEST_F(BinaryFormatTest, RetiredFieldsAreReadButNotWritten) {
  auto retiring = std::make_shared<Retiring>();
  retiring->x = 1;
  retiring->old = 2;
  const Bytes bytes = BinarySerializer::Serialize(retiring);
  const Bytes old = Text("old");
  // Searches for the bare letters, so the name must not occur anywhere in the stream, the name
  // table included.
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), old.begin(), old.end()), bytes.end());

  auto single = std::make_shared<Single>();
  single->x = 7;
  // The writer leaves `old` out, so a stream that has it is made from a Single: its x becomes
  // `old` and its type becomes Retiring. The stored 7 must then arrive in the retired field.
  const Bytes stored =
      ReplaceText(ReplaceText(BinarySerializer::Serialize(single), "x", "old"),
                  "Tests.Serial.Single, Tests.Serial", "Tests.Serial.Retiring, Tests.Serial");
  EXPECT_EQ(Read<std::shared_ptr<Retiring>>(stored)->old, 7);
}

TEST_F(BinaryFormatTest, RefusesStoredTypesThatDoNotFit) {
  auto counter = std::make_shared<Counter>();
  counter->left = std::make_shared<Bowl>();
  const Bytes bytes = BinarySerializer::Serialize(counter);
  // Tray is registered and can be made, but a Counter's plate cannot hold it.
  for (const Bytes& bad :
       {ReplaceText(bytes, "Tests.Serial.Bowl, Tests.Serial", "Tests.Serial.Tray, Tests.Serial"),
        ReplaceText(bytes, "Tests.Serial.Counter, Tests.Serial",
                    "Tests.Serial.Single, Tests.Serial")}) {
    try {
      Read<std::shared_ptr<Counter>>(bad);
      ADD_FAILURE() << "accepted a type that does not fit";
    } catch (const BinaryDeserializationException& error) {
      EXPECT_NE(error.innerMessage.find("cannot be held"), std::string::npos) << error.innerMessage;
    }
  }
}

TEST_F(BinaryFormatTest, CutOffDeepAndOversizedStreamsAreErrors) {
  auto order = std::make_shared<Order>();
  order->plates = {std::make_shared<Bowl>()};
  order->words = {"a", "b"};
  order->grid = Base::Array<std::int32_t, 2>(std::array<std::size_t, 2>{2, 2});
  const Bytes bytes = BinarySerializer::Serialize(order);
  // Starts at 1 because empty input is no error but gives null, as the facade test shows. Each
  // shorter prefix up to one byte below the full size must throw, wherever the cut falls.
  for (std::size_t length = 1; length < bytes.size(); ++length) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(Read<std::shared_ptr<Order>>(cut), BinaryDeserializationException) << length;
  }

  // Root, then "next" nested 300 times.
  const std::string loopName = "Tests.Serial.Loop, Tests.Serial";
  Bytes deep = Concat({{0x01, 0x02, 0x01, 0x04},
                       Text("Root"),
                       {0x01, 0x04},
                       Text("next"),
                       {0x01, 0x02, 0x01, static_cast<std::uint8_t>(loopName.size())},
                       Text(loopName),
                       {0x00},
                       {0x02, 0x00, 0x00, 0x01, 0x01}});
  for (int i = 0; i < 300; ++i) deep.insert(deep.end(), {0x02, 0x01, 0x01, 0x01, 0x01});
  EXPECT_THROW(Read<std::shared_ptr<Loop>>(deep), BinaryDeserializationException);

  // The first stream opens with a count of 0x7FFFFFFF in four bytes. The third opens with 0x8000
  // in two signed bytes, which is -32768.
  for (const Bytes& oversized : {
           Bytes{0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x00},                    // two billion names
           Bytes{0x01, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // a 4 GB name
           Bytes{0x02, 0x00, 0x80},                                      // a negative count
           Bytes{0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x05, 0x05, 0x00},  // name 5 of 1
       })
    EXPECT_THROW(Read<std::shared_ptr<Loop>>(oversized), BinaryDeserializationException);
}

TEST_F(BinaryFormatTest, FacadeTextEmptyInputAndBackgroundEncoding) {
  auto plate = std::make_shared<Plate>();
  plate->name = "first";
  const std::string text = BinarySerializer::SerializeToString(plate);
  EXPECT_EQ(BinarySerializer::Deserialize<std::shared_ptr<Plate>>(text)->name, "first");
  // Empty text gives null, whereas text that cannot be decoded raises FormatError and not
  // BinaryDeserializationException.
  EXPECT_EQ(BinarySerializer::Deserialize<std::shared_ptr<Plate>>(std::string_view()), nullptr);
  EXPECT_THROW(BinarySerializer::Deserialize<std::shared_ptr<Plate>>(std::string_view("%%%")),
               Base::FormatError);

  Base::Lifetime lifetime;
  std::vector<BinarySerializationResult> results;
  BinarySerializer::SerializeToStringAsync(
      plate, lifetime.GetToken(),
      [&](const BinarySerializationResult& result) { results.push_back(result); });
  // Changed right after the call. The result is later compared with the text made from "first", so
  // the plate's state must be taken before the call returns.
  plate->name = "changed";
  auto loop = std::make_shared<Loop>();
  auto last = loop;
  // Builds a chain of 200 further objects, each held by the one before it.
  for (int i = 0; i < 200; ++i) last = last->next = std::make_shared<Loop>();
  BinarySerializer::SerializeAsync(
      loop, lifetime.GetToken(),
      [&](const BinarySerializationResult& result) { results.push_back(result); });
  // A missing callback is reported to the caller at once and adds no result to wait for.
  EXPECT_THROW(BinarySerializer::SerializeAsync(plate, lifetime.GetToken(), nullptr),
               ArgumentNullException);
  while (results.size() < 2 && Base::MainThread::WaitForPosted(5000)) Base::MainThread::Pump();
  // The loop above ends when both results are in or when a wait brings nothing, so a lost callback
  // fails here instead of hanging the test.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].IsSuccess || results[1].IsSuccess);
  // The two results may arrive in either order, so they are told apart by success. A success must
  // carry the plate's text, which means that the long chain has to be the one that fails, with an
  // error code and details.
  for (const auto& result : results) {
    if (result.IsSuccess) {
      EXPECT_EQ(result.Text, text);
    } else {
      EXPECT_EQ(result.ErrorCode, "serialization_error");
      EXPECT_FALSE(result.ErrorDetails.empty());
    }
  }
  // Must read zero after both runs, the failed one included.
  EXPECT_EQ(BinarySerializer::SerializedMembers(), 0u);
}

}  // namespace
}  // namespace Tarvello::SerialTest
