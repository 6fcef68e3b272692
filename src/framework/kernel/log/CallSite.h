#pragma once

#include <string>
#include <vector>
#include "base/SourceLocation.h"

namespace Tarvello::FilteredLogger {

/// Where a message was logged from. Its categories are the dotted prefixes of the calling
/// function's qualified name: a call from `Tarvello::Web::WebRequest::Send` has the categories
/// "Tarvello", "Tarvello.Web", "Tarvello.Web.WebRequest" and "Tarvello.Web.WebRequest.Send".
class CallSite {
 public:
  explicit CallSite(Base::SourceLocation location = Base::SourceLocation::current())
      : location(location) {}

  /// The categories, derived on first use and kept.
  const std::vector<std::string>& Categories() const;
  bool Derived() const { return derived; }

  /// The dotted qualified name of a function as the compiler spells it, e.g.
  /// "void Tarvello::Web::WebRequest::Send(int)" gives "Tarvello.Web.WebRequest.Send".
  static std::string QualifiedName(const char* functionName);

 private:
  Base::SourceLocation location;
  mutable std::vector<std::string> categories;
  mutable bool derived = false;
};

}  // namespace Tarvello::FilteredLogger
