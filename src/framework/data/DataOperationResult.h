#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Tarvello::Data {

/// The error codes that data operations report.
namespace DataErrorCodes {
inline constexpr const char* SerializationError = "serialization_error";
inline constexpr const char* PropertyNotFound = "property_not_found";
inline constexpr const char* ContainerNotFound = "container_not_found";
inline constexpr const char* ProfileNotFound = "profile_not_found";
inline constexpr const char* CannotSaveData = "cannot_save_data";
inline constexpr const char* CombinedOperationFailed = "combined_operation_failed";
inline constexpr const char* InvalidOperation = "invalid_operation";
inline constexpr const char* OperationNotSupported = "operation_not_supported";
inline constexpr const char* InitializationFailed = "initialization_failed";
}  // namespace DataErrorCodes

/// The answer of every asynchronous data operation: success, or a code and details saying why
/// not. Successful results carry neither.
struct DataOperationResult {
  bool IsSuccess = false;
  std::optional<std::string> ErrorCode;
  std::optional<std::string> ErrorDetails;

  static DataOperationResult Success() { return {true, std::nullopt, std::nullopt}; }
  static DataOperationResult Failure(std::string code) { return {false, std::move(code), {}}; }
  static DataOperationResult Failure(std::string code, std::string details) {
    return {false, std::move(code), std::move(details)};
  }
  std::string Code() const { return ErrorCode.value_or(""); }
  std::string Details() const { return ErrorDetails.value_or(""); }
};

using ResultCallback = std::function<void(const DataOperationResult&)>;
using BoolCallback = std::function<void(bool)>;
using KeyResultCallback = std::function<void(const std::string&, const DataOperationResult&)>;
using Action = std::function<void()>;

/// Calls `callback` when it is set.
template <typename F, typename... A>
void Answer(const F& callback, A&&... arguments) {
  if (callback) callback(std::forward<A>(arguments)...);
}

}  // namespace Tarvello::Data
