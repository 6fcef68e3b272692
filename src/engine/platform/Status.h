#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Engine {

/// What kind of trouble an outside operation ran into, for callers that must tell a full disk or a
/// refused permission from other failures.
enum class IoFault { None, NotFound, Denied, DiskFull, Damaged, Other };

/// The outcome of an operation that touches the outside world: success, or a message that names
/// the file, folder or URL involved. A failed status is never silently dropped by callers that
/// promise to report failure, so it is `[[nodiscard]]`.
class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Failure(std::string message, IoFault fault = IoFault::Other) {
    Status status;
    status.message = std::move(message);
    status.fault = fault == IoFault::None ? IoFault::Other : fault;
    return status;
  }

  bool Ok() const { return fault == IoFault::None; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return message; }
  IoFault Fault() const { return fault; }

 private:
  std::string message;
  IoFault fault = IoFault::None;
};

/// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value(std::move(value)) {}
  Result(Status failure) : status(std::move(failure)) {
    if (status.Ok()) status = Status::Failure("an operation failed without saying why");
  }

  bool Ok() const { return value.has_value(); }
  explicit operator bool() const { return Ok(); }
  const Status& GetStatus() const { return status; }
  const std::string& Error() const { return status.Error(); }

  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
  T Take() { return std::move(*value); }

 private:
  std::optional<T> value;
  Status status;
};

/// The fault that an errno value stands for.
IoFault FaultOfErrno(int error);
/// "what PATH: reason" for an errno value, and its fault.
Status ErrnoFailure(const std::string& what, int error);

}  // namespace Engine
