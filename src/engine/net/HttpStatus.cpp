/*
 * Names HTTP status codes from a fixed table and finds reply headers by name. Both are scans from
 * the front that stop at the first match and change nothing.
 */
#include <strings.h>

#include <string>
#include <utility>

#include "engine/net/Http.h"

namespace Engine {
namespace {

constexpr std::pair<int, const char*> kNames[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "NonAuthoritativeInformation"},
    {204, "NoContent"},
    {205, "ResetContent"},
    {206, "PartialContent"},
    {300, "Ambiguous"},
    {301, "Moved"},
    {302, "Redirect"},
    {303, "RedirectMethod"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {306, "Unused"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {422, "UnprocessableEntity"},
    {426, "UpgradeRequired"},
    {429, "TooManyRequests"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
};

}  // namespace

// A listed code gives its name, so 404 gives "NotFound"; one that is not listed falls back to its
// digits, so 418 gives "418".
std::string HttpStatusName(int status) {
  for (const auto& [code, name] : kNames)
    if (code == status) return name;
  return std::to_string(status);
}

// The length test does two jobs: it keeps "Content" from matching "Content-Type", and it bounds
// the comparison, as a string_view need not end in a zero. Case is ignored, so "content-type"
// finds "Content-Type". When a header is repeated, the first one wins.
std::optional<std::string> HttpReply::Header(std::string_view name) const {
  for (const HttpHeader& header : headers)
    if (header.name.size() == name.size() &&
        strncasecmp(header.name.data(), name.data(), name.size()) == 0)
      return header.value;
  return std::nullopt;
}

}  // namespace Engine
