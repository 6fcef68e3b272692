#include "framework/kernel/serialization/BinarySerializer.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "base/Codec.h"
#include "base/FormatError.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello {
namespace {

std::atomic<bool> legacyMode = false;
std::atomic<std::size_t> inFlight = 0;

// Captures never overlap one another, nor do encodings and decodings; a capture may run while
// an earlier snapshot is being encoded.
std::mutex& CaptureLock() {
  static std::mutex lock;
  return lock;
}
std::mutex& SerializationLock() {
  static std::mutex lock;
  return lock;
}

BinaryMembers Members() {
  return legacyMode ? BinaryMembers::FieldsAndProperties : BinaryMembers::Fields;
}

bool IsNull(const Base::Type& type, const void* input) {
  if (!input) return true;
  const Base::Kind kind = type.GetKind();
  if (kind == Base::Kind::Object || kind == Base::Kind::Custom) return !type.LoadObject(input);
  if (kind == Base::Kind::Untyped) return static_cast<const Base::AnyValue*>(input)->IsNull();
  return false;
}

BinarySnapshot Capture(const Base::Type& type, const void* input) {
  std::lock_guard lock(CaptureLock());
  return BinaryObjectFormat::Capture(type, input, Members());
}

std::vector<std::uint8_t> Encode(const BinarySnapshot& snapshot) {
  std::lock_guard lock(SerializationLock());
  return BinaryObjectFormat::Write(snapshot);
}

void EncodeInBackground(const Base::Type& type, const void* input, Base::LifetimeToken lifetime,
                        BinarySerializer::Callback callback, bool asText) {
  if (!callback) throw ArgumentNullException("callback");
  auto done = [lifetime, callback](BinarySerializationResult result) {
    Base::MainThread::Post([lifetime, callback, result = std::move(result)] {
      if (lifetime.Alive()) callback(result);
    });
  };
  BinarySnapshot snapshot;
  try {
    if (IsNull(type, input)) throw ArgumentNullException("input");
    snapshot = Capture(type, input);
  } catch (const std::exception& error) {
    BinarySerializationResult failed;
    failed.ErrorCode = BinarySerializer::SerializationError;
    failed.ErrorDetails = error.what();
    done(std::move(failed));
    return;
  }
  ++inFlight;
  Base::ThreadPool::Submit([snapshot, done, asText] {
    BinarySerializationResult result;
    try {
      result.Bytes = Encode(snapshot);
      if (asText) result.Text = Base::Base64Encode(result.Bytes);
      result.IsSuccess = true;
    } catch (const std::exception& error) {
      result = {};
      result.ErrorCode = BinarySerializer::SerializationError;
      result.ErrorDetails = error.what();
    }
    --inFlight;
    done(std::move(result));
  });
}

}  // namespace

std::vector<std::uint8_t> BinarySerializer::Serialize(const Base::Type& type, const void* input) {
  if (IsNull(type, input)) {
    Exceptions::Throw(ArgumentNullException("input"));
    return {};
  }
  return Encode(Capture(type, input));
}

std::string BinarySerializer::SerializeToString(const Base::Type& type, const void* input) {
  return Base::Base64Encode(Serialize(type, input));
}

void BinarySerializer::SerializeAsync(const Base::Type& type, const void* input,
                                      Base::LifetimeToken lifetime, Callback callback) {
  EncodeInBackground(type, input, lifetime, std::move(callback), false);
}

void BinarySerializer::SerializeToStringAsync(const Base::Type& type, const void* input,
                                              Base::LifetimeToken lifetime, Callback callback) {
  EncodeInBackground(type, input, lifetime, std::move(callback), true);
}

Base::AnyValue BinarySerializer::Deserialize(const Base::Type& type,
                                             std::span<const std::uint8_t> input) {
  if (input.empty()) {
    Exceptions::Throw(ArgumentNullException("input"));
    return {};
  }
  Base::AnyValue value = Base::AnyValue::Make(type);
  std::lock_guard lock(SerializationLock());
  BinaryObjectFormat::Read(input, type, value.Slot(), Members());
  return value;
}

Base::AnyValue BinarySerializer::Deserialize(const Base::Type& type, std::string_view input) {
  if (input.empty()) {
    Exceptions::Throw(ArgumentNullException("input"));
    return {};
  }
  const auto bytes = Base::Base64Decode(input);
  if (!bytes)
    throw Base::FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.");
  return Deserialize(type, std::span<const std::uint8_t>(*bytes));
}

bool BinarySerializer::LegacyDataCompatible() { return legacyMode; }

void BinarySerializer::SetLegacyDataCompatibleMode(bool legacyDataCompatible) {
  legacyMode = legacyDataCompatible;
}

std::size_t BinarySerializer::SerializedMembers() { return inFlight; }

const Base::Type& BinarySerializer::TypeOf(const std::type_info& slotType) {
  const Base::Type& type = Base::Registry::Global().Require(slotType);
  if (type.CppType() != slotType)
    throw std::logic_error(type.FullName() +
                           " is a class: pass and request it as the std::shared_ptr that holds it");
  return type;
}

}  // namespace Tarvello
