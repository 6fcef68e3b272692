#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/AnyValue.h"
#include "framework/kernel/serialization/BinaryObjectFormat.h"

namespace Base {
class Type;
}

namespace Tarvello {

/// What a background encoding hands back: the bytes (and their Base64 text), or the error code
/// "serialization_error" with what went wrong.
struct BinarySerializationResult {
  bool IsSuccess = false;
  std::string ErrorCode;
  std::string ErrorDetails;
  std::vector<std::uint8_t> Bytes;
  std::string Text;  // Base64 of `Bytes`, for the string forms
};

/// The framework's entry to the binary object format: how stored containers turn their content
/// into bytes or Base64 text and back. It picks the members written (fields, or in the legacy
/// mode fields and read-write properties), offers a background encoding of a snapshot taken at
/// the call, and routes argument errors through the exceptions policy. Values are given as slots
/// of their registered type: a class as the `std::shared_ptr` that holds it.
class BinarySerializer {
 public:
  static constexpr std::string_view SerializationError = "serialization_error";
  using Callback = std::function<void(const BinarySerializationResult&)>;

  static std::vector<std::uint8_t> Serialize(const Base::Type& type, const void* input);
  static std::string SerializeToString(const Base::Type& type, const void* input);
  template <typename T>
  static std::vector<std::uint8_t> Serialize(const T& input) {
    return Serialize(TypeOf(typeid(T)), &input);
  }
  template <typename T>
  static std::string SerializeToString(const T& input) {
    return SerializeToString(TypeOf(typeid(T)), &input);
  }

  /// Captures `input` now and encodes it on a worker; `callback` runs on the main thread while
  /// `lifetime` lasts, with the bytes or with the failure. A null callback is an error raised
  /// at once.
  static void SerializeAsync(const Base::Type& type, const void* input,
                             Base::LifetimeToken lifetime, Callback callback);
  static void SerializeToStringAsync(const Base::Type& type, const void* input,
                                     Base::LifetimeToken lifetime, Callback callback);
  template <typename T>
  static void SerializeAsync(const T& input, Base::LifetimeToken lifetime, Callback callback) {
    SerializeAsync(TypeOf(typeid(T)), &input, lifetime, std::move(callback));
  }
  template <typename T>
  static void SerializeToStringAsync(const T& input, Base::LifetimeToken lifetime,
                                     Callback callback) {
    SerializeToStringAsync(TypeOf(typeid(T)), &input, lifetime, std::move(callback));
  }

  /// A value of `type` read from bytes or Base64 text. Empty input is reported through the
  /// exceptions policy and gives null; text that is not Base64 raises `FormatError`, and a bad
  /// stream raises `BinaryDeserializationException`.
  static Base::AnyValue Deserialize(const Base::Type& type, std::span<const std::uint8_t> input);
  static Base::AnyValue Deserialize(const Base::Type& type, std::string_view input);
  template <typename T>
  static T Deserialize(std::span<const std::uint8_t> input) {
    return Take<T>(Deserialize(TypeOf(typeid(T)), input));
  }
  template <typename T>
  static T Deserialize(std::string_view input) {
    return Take<T>(Deserialize(TypeOf(typeid(T)), input));
  }

  static bool LegacyDataCompatible();
  static void SetLegacyDataCompatibleMode(bool legacyDataCompatible);
  /// How many snapshots are being encoded in the background.
  static std::size_t SerializedMembers();

 private:
  static const Base::Type& TypeOf(const std::type_info& slotType);
  template <typename T>
  static T Take(const Base::AnyValue& value) {
    const T* held = value.As<T>();
    return held ? *held : T{};
  }
};

}  // namespace Tarvello
