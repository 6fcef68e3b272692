/*
 * Keeps one process-wide decision, throw or report, and updates it from a configuration leaf.
 * `Initialize` applies the leaf's current text and connects to its changes, both through
 * `Evaluate`, and `Throw` consults the result for each error.
 */
#include "framework/kernel/Exceptions.h"

#include <algorithm>
#include <cctype>

#include "base/Console.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello {

namespace {

constexpr const char* ThrowExceptionsPropertyPath = "throwExceptions";

struct Policy {
  std::shared_ptr<PropertyLeaf> throwExceptionsProperty;
  bool throwExceptions = false;
  Base::Lifetime binding;
};

Policy& State() {
  static Policy policy;
  return policy;
}

}  // namespace

Base::Signal<std::exception_ptr>& Exceptions::WouldThrow() {
  static Base::Signal<std::exception_ptr> signal;
  return signal;
}

void Exceptions::Initialize(PropertyTree* diagnostics) {
  Policy& policy = State();
  // Ends the connection made by an earlier `Initialize`, so a previously bound leaf can no longer
  // change the policy.
  policy.binding.Restart();
  if (diagnostics) {
    // A missing leaf takes the node's declared default, true.
    policy.throwExceptionsProperty = diagnostics->GetProperty(ThrowExceptionsPropertyPath, "true");
  } else {
    policy.throwExceptionsProperty.reset();
  }
  if (!policy.throwExceptionsProperty) {
    // With no leaf to follow, a private one holding "true" takes its place, so a missing subtree
    // means errors are thrown.
    policy.throwExceptionsProperty = std::make_shared<PropertyLeaf>("true");
  } else {
    policy.throwExceptionsProperty->ValueChanged.Connect([](std::string value) { Evaluate(value); },
                                                         policy.binding);
  }
  Evaluate(policy.throwExceptionsProperty->Value());
}

void Exceptions::Deinitialize() { State().binding.Restart(); }

void Exceptions::Throw(std::exception_ptr error, const std::string& message) {
  // Throwing leaves here, so the signal and the console line occur only for errors that are not
  // thrown.
  if (State().throwExceptions) std::rethrow_exception(error);
  WouldThrow().Raise(error);
  Base::Console::Error("Exception has not been thrown! " + message);
}

bool Exceptions::ThrowsExceptions() { return State().throwExceptions; }

void Exceptions::Evaluate(const std::string& value) {
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only "true" in any letter case turns throwing on: "True" does, while "1", "yes" and an empty
  // text turn it off.
  State().throwExceptions = lower == "true";
}

}  // namespace Tarvello
