// Feeds arbitrary bytes to the binary object reader: it must fill an object or raise its
// deserialization error, never crash or allocate without bound, and what it fills must write to
// a stream that reads back to the same stream.

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzTypes.h"
#include "framework/kernel/serialization/BinaryObjectFormat.h"

namespace {

std::vector<std::uint8_t> RoundTrip(const Base::Type& type, std::span<const std::uint8_t> bytes) {
  std::shared_ptr<void> slot = type.NewSlot();
  struct Unlink {
    const Base::Type& type;
    void* slot;
    ~Unlink() { FuzzTypes::BreakCycles(type, slot); }
  } unlink{type, slot.get()};
  Tarvello::BinaryObjectFormat::Read(bytes, type, slot.get(), Tarvello::BinaryMembers::Fields);
  auto snapshot =
      Tarvello::BinaryObjectFormat::Capture(type, slot.get(), Tarvello::BinaryMembers::Fields);
  return Tarvello::BinaryObjectFormat::Write(snapshot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Base::Type& type = *FuzzTypes::Types().Of<FuzzTypes::Node>();
  std::vector<std::uint8_t> written;
  try {
    written = RoundTrip(type, std::span<const std::uint8_t>(data, size));
  } catch (const Tarvello::BinaryDeserializationException&) {
    return 0;
  } catch (const std::length_error&) {
    return 0;  // a graph read back deeper than the writer follows
  }
  if (RoundTrip(type, written) != written) __builtin_trap();
  return 0;
}
