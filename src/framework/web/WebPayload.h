#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarvello::Web {

/// The body of a web request, or the query it appends to the URL.
class IWebRequestPayload {
 public:
  virtual ~IWebRequestPayload() = default;
  virtual std::string Payload() const = 0;
  virtual std::string ContentType() const = 0;
  virtual std::string DefaultMethod() const = 0;
  /// The payload text goes into the URL instead of the body.
  virtual bool AttachToUri() const = 0;
  /// The body that is sent; nothing for none.
  virtual std::optional<std::string> BinaryData() const = 0;
};

/// A query string for a GET request: "?key=value&..." with keys and values percent-encoded.
class UrlEncodedPayload : public IWebRequestPayload {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  explicit UrlEncodedPayload(std::string query = {}) : query(std::move(query)) {}
  static UrlEncodedPayload CreateFromDictionary(const Parameters& parameters);
  /// Everything but the unreserved characters of RFC 3986 as "%XX".
  static std::string EscapeDataString(std::string_view text);

  std::string Payload() const override { return query; }
  std::string ContentType() const override { return "application/x-www-form-urlencoded"; }
  std::string DefaultMethod() const override { return "GET"; }
  bool AttachToUri() const override { return true; }
  std::optional<std::string> BinaryData() const override { return std::nullopt; }

 private:
  std::string query;
};

}  // namespace Tarvello::Web
