#pragma once

#include <optional>
#include <string>

#include "framework/kernel/json/Json.h"
#include "framework/web/WebPayload.h"

namespace Tarvello::Web {

/// A JSON request body: an object's JSON text, sent as UTF-8 with a POST.
class JsonPayload : public IWebRequestPayload {
 public:
  explicit JsonPayload(std::string json) : json(std::move(json)) {}
  /// The payload of a value given as a slot of its registered type (a class as its
  /// `std::shared_ptr`).
  template <typename T>
  static JsonPayload CreatePostFromObject(const T& payload) {
    return JsonPayload(Json::SerializeToString(payload));
  }

  std::string Payload() const override { return json; }
  std::string ContentType() const override { return "application/json"; }
  std::string DefaultMethod() const override { return "POST"; }
  bool AttachToUri() const override { return false; }
  std::optional<std::string> BinaryData() const override { return json; }

 private:
  std::string json;
};

}  // namespace Tarvello::Web
