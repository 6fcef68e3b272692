#pragma once

#include <stdexcept>
#include <string>

namespace Tarvello {

/// The framework's error kinds. Code that may survive misuse hands them to `Exceptions::Throw`;
/// guards against plain programming errors throw them directly.
class ArgumentException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& parameter)
      : ArgumentException("Value cannot be null. (Parameter '" + parameter + "')"),
        parameter(parameter) {}
  std::string parameter;
};

class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotSupportedException : public std::logic_error {
 public:
  NotSupportedException() : std::logic_error("Specified method is not supported.") {}
  using std::logic_error::logic_error;
};

class InvalidCastException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Tarvello
