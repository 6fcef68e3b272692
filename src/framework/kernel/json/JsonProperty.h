#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/kernel/PropertyTree.h"

namespace Tarvello {

/// The kind of a JSON value.
enum class JsonObjectType : std::int32_t {
  String = 0,
  Object = 1,
  Number = 2,
  Boolean = 3,
  Array = 4,
  Null = 5,
};

/// A property tree leaf read from JSON: it remembers what kind of value its text came from, so
/// that writing it back quotes strings and leaves numbers, booleans and null bare. Numbers keep
/// their text exactly as written.
class JsonProperty : public PropertyLeaf {
 public:
  JsonProperty() = default;
  explicit JsonProperty(std::string value, JsonObjectType objectType = JsonObjectType::String)
      : PropertyLeaf(std::move(value)),
        ObjectType(objectType),
        EnquoteValue(objectType == JsonObjectType::String) {}

  JsonObjectType ObjectType = JsonObjectType::String;
  bool EnquoteValue = false;
};

/// Malformed JSON text.
class InvalidJsonFormatException : public std::runtime_error {
 public:
  InvalidJsonFormatException() : std::runtime_error("Invalid JSON format.") {}
  explicit InvalidJsonFormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tarvello
