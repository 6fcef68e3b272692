/*
 * Builds the query string of a GET request by escaping each key and value byte by byte and joining
 * them in the order given.
 */
#include "framework/web/WebPayload.h"

namespace Tarvello::Web {

std::string UrlEncodedPayload::EscapeDataString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (char c : text) {
    // A plain char may be signed, and a negative one would index outside kHex; a UTF-8 "é" (C3 A9)
    // becomes "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    if (unreserved) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

UrlEncodedPayload UrlEncodedPayload::CreateFromDictionary(const Parameters& parameters) {
  std::string query;
  for (const auto& [key, value] : parameters) {
    // {a, "1&2"}, {b, ""} gives "?a=1%262&b="; no parameters give an empty query.
    query += query.empty() ? '?' : '&';
    // Keys are encoded too, so a key cannot add parameters or cut the query short.
    query += EscapeDataString(key) + "=" + EscapeDataString(value);
  }
  return UrlEncodedPayload(std::move(query));
}

}  // namespace Tarvello::Web
