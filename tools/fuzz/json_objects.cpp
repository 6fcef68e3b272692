// Feeds arbitrary JSON to the object deserializer: it must fill an object or raise an error,
// never crash, and what it fills must settle: written and read again, the JSON stays the same.
// It settles on the second writing, not the first, because characters are written as their
// code and a one-digit text is read as that digit (the character 0 comes back as '0').

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTypes.h"
#include "base/Console.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonDeserializer.h"
#include "framework/kernel/json/JsonSerializer.h"

namespace {

std::string RoundTrip(const Base::Type& type, std::string_view text) {
  auto tree = Tarvello::Json::GetPropertyTreeFromJson(text);
  std::shared_ptr<void> slot = type.NewSlot();
  Tarvello::DeserializationArgs args;
  Tarvello::JsonDeserializer::DeserializeFromPropertyTree(&type, tree, slot.get(), args);
  return Tarvello::JsonSerializer::Serialize(type, slot.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const Base::Type& type = *FuzzTypes::Types().Of<FuzzTypes::Node>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string written;
  try {
    written = RoundTrip(type, text);
  } catch (const std::exception&) {
    return 0;  // malformed text, a type tag that does not fit, a duplicate key ...
  }
  const std::string settled = RoundTrip(type, written);
  if (RoundTrip(type, settled) != settled) __builtin_trap();
  return 0;
}
