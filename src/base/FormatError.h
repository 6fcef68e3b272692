#pragma once

#include <stdexcept>

namespace Base {

/// A format string, or a format for one value, that cannot be applied: a bad argument index, an
/// unbalanced brace, an unknown format letter.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Base
