#include "backend/Server.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "backend/Promotion.h"
#include "backend/RuntimeConfig.h"
#include "backend/Store.h"
#include "base/Clock.h"
#include "base/Codec.h"
#include "base/DateTime.h"

namespace Backend {
namespace {

using Json = nlohmann::ordered_json;
using Form = std::vector<std::pair<std::string, std::string>>;

constexpr std::size_t kIdBytes = 16;
// Ids handed out to one session and not yet written: a client asks for one at a time.
constexpr int kMaxPendingPerSession = 16;

// Error codes of the game host's envelope.
constexpr int kInvalidParameters = 100;
constexpr int kMissingParameters = 102;
constexpr int kInvalidSession = 105;
constexpr int kWrongIdStructure = 800;
constexpr int kAliasNotFound = 801;
constexpr int kNotFound = 802;
constexpr int kWrongAliasRequest = 803;
constexpr int kInvalidAppId = 811;
constexpr int kAuthorizationFailed = 813;
constexpr int kInvalidAccessToken = 814;

/// A refusal that ends the request with an error code in the envelope.
struct Refusal {
  int code;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Compares in time that does not depend on where the texts differ.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      int high = HexValue(text[i + 1]);
      int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::optional<Form> ParseForm(std::string_view body) {
  Form form;
  std::size_t start = 0;
  while (!body.empty() && start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      std::size_t equals = pair.find('=');
      auto name = PercentDecode(pair.substr(0, equals));
      auto value = PercentDecode(equals == std::string_view::npos ? std::string_view()
                                                                  : pair.substr(equals + 1));
      if (!name || !value) return std::nullopt;
      form.emplace_back(std::move(*name), std::move(*value));
    }
    start = end + 1;
  }
  return form;
}

/// The last value of a field: a retried request repeats some fields, and the last copy counts.
std::optional<std::string> Field(const Form& form, std::string_view name) {
  for (auto it = form.rbegin(); it != form.rend(); ++it)
    if (it->first == name) return it->second;
  return std::nullopt;
}

std::string Required(const Form& form, std::string_view name) {
  auto value = Field(form, name);
  if (!value || value->empty()) throw Refusal{kMissingParameters};
  return *value;
}

Json ParseJsonField(const Form& form, std::string_view name) {
  Json value = Json::parse(Required(form, name), nullptr, false);
  if (value.is_discarded()) throw Refusal{kInvalidParameters};
  return value;
}

std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
    throw std::runtime_error("no random bytes for an identifier");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : buffer) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

void CheckIdStructure(const std::string& id) {
  if (id.size() != kIdBytes * 2 || !std::all_of(id.begin(), id.end(), [](char c) {
        return HexValue(c) >= 0 && !std::isupper(c);
      }))
    throw Refusal{kWrongIdStructure};
}

std::string Fill(std::string format, const std::string& secret, const std::string& random) {
  auto replace = [&format](std::string_view token, const std::string& value) {
    for (std::size_t at = format.find(token); at != std::string::npos;
         at = format.find(token, at + value.size()))
      format.replace(at, token.size(), value);
  };
  replace("{0}", secret);
  replace("{1}", random);
  return format;
}

/// Whether the text is one JSON object; the document is stored as this very text.
bool IsJsonObject(const std::string& text) {
  Json parsed = Json::parse(text, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}

/// The stored document with its signature as the first member, the rest unchanged as text.
std::string SignedContents(const DataPointRecord& record) {
  std::string head = "{\"_sig\":" + Json(record.signature).dump();
  std::size_t open = record.contents.find('{');
  std::size_t next = record.contents.find_first_not_of(" \t\r\n", open + 1);
  if (next == std::string::npos || record.contents[next] == '}') return head + "}";
  return head + "," + record.contents.substr(open + 1);
}

std::string Sign(const DataPointRecord& record) {
  return Base::Md5Hex(record.id + ":" + std::to_string(record.lastSave) + ":" + record.contents);
}

Reply Envelope(const std::string& data) {
  Reply reply;
  reply.contentType = "application/json; charset=utf-8";
  reply.body = "{\"Ss\":true,\"Err\":0,\"Info\":0,\"Data\":" + data + "}";
  return reply;
}

Reply Refused(int code) {
  Reply reply;
  reply.contentType = "application/json; charset=utf-8";
  reply.body = "{\"Ss\":false,\"Err\":" + std::to_string(code) + ",\"Info\":0}";
  return reply;
}

Reply Plain(int status, std::string text) {
  return Reply{status, "text/plain; charset=utf-8", std::move(text)};
}

/// `data` with the raw document text added as its last member "Contents".
std::string WithContents(const Json& data, const std::string& contents) {
  std::string text = data.dump();
  text.pop_back();
  return text + (data.empty() ? "" : ",") + "\"Contents\":" + contents + "}";
}

class Exchange {
 public:
  Exchange(Store& store, const Form& form, const Settings& settings)
      : store(store),
        form(form),
        now(Base::DateTime::UtcNow().Ticks()),
        idleTicks(settings.sessionIdleSeconds * Base::Clock::TicksPerSecond) {}

  Reply Run(const std::string& endpoint) {
    if (endpoint == "StartSession") return StartSession();
    RequireSession();
    if (endpoint == "ValidateSession") return Envelope(Json{{"active", true}}.dump());
    if (endpoint == "GetDatapoint") return GetDataPoint();
    if (endpoint == "UpdateDatapoint") return UpdateDataPoint();
    if (endpoint == "GetDatapointsInfo") return GetDataPointsInfo();
    if (endpoint == "ManageDatapointsAliases") return ManageAliases();
    if (endpoint == "ManageDatapointAlias") return ManageAlias();
    if (endpoint == "AuthorizeDatapointAccessWithDeviceId") return AuthorizeWithDevice();
    if (endpoint == "AuthorizeDatapointAccessWithGooglePlay" ||
        endpoint == "AuthorizeDatapointAccessWithGameCenter")
      throw Refusal{kAuthorizationFailed};  // account tokens cannot be checked here
    if (endpoint == "GetDatapointAccessCode") return GetAccessCode();
    if (endpoint == "OverrideApplicationID") return OverrideAppId();
    return Plain(404, "no endpoint " + endpoint);
  }

 private:
  Reply StartSession() {
    store.ExpireSessions(now, idleTicks);
    std::string id = RandomHex(kIdBytes);
    store.AddSession(id, now);
    return Envelope(Json{{"sessid", id}}.dump());
  }

  void RequireSession() {
    auto id = Field(form, "sessid");
    if (!id || !store.TouchSession(*id, now, idleTicks)) throw Refusal{kInvalidSession};
    session = *id;
  }

  std::string AppId() const { return Field(form, "AppID").value_or(""); }

  /// The document of the "DataPoint" field, which must exist, belong to the caller's app and
  /// be the caller's to change.
  DataPointRecord Existing() {
    DataPointRecord record = Known(Required(form, "DataPoint"));
    RequireRight(record, Field(form, "AccessToken").value_or(""));
    return record;
  }

  /// The stored document, or the empty one a handed-out id stands for; refused when neither.
  DataPointRecord Known(const std::string& id) {
    CheckIdStructure(id);
    std::optional<DataPointRecord> record = store.FindDataPoint(id);
    if (!record) {
      auto pending = store.FindPending(id);
      if (!pending) throw Refusal{kNotFound};
      record = Empty(id, pending->appId.empty() ? AppId() : pending->appId);
    }
    CheckAppId(*record);
    return *record;
  }

  /// Whether the document carries an account's alias. Such a document is reached through the
  /// account, whose sign-in this stand-in cannot check, so it asks no token for it; any other
  /// is its device's alone and needs a token of that device's login.
  bool Linked(const std::string& id) { return !store.AliasesOf(id).empty(); }

  /// Refuses a change to a document that is not the caller's: the session must hold a token of
  /// its device's login for it (the one given, when one is).
  void RequireRight(const DataPointRecord& record, const std::string& token) {
    if (Linked(record.id) || store.HasToken(session, record.id, token)) return;
    throw Refusal{kInvalidAccessToken};
  }

  void CheckAppId(const DataPointRecord& record) const {
    if (!AppId().empty() && !record.appId.empty() && record.appId != AppId())
      throw Refusal{kInvalidAppId};
  }

  static DataPointRecord Empty(std::string id, std::string appId) {
    DataPointRecord record;
    record.id = std::move(id);
    record.appId = std::move(appId);
    record.signature = Sign(record);
    return record;
  }

  /// A new empty document under `id`, stored only once its device logs in for it, so that
  /// asking for documents again and again fills no storage.
  DataPointRecord HandOut(std::string id) {
    store.AddPending(id, PendingDataPoint{session, AppId()}, now, kMaxPendingPerSession);
    return Empty(std::move(id), AppId());
  }

  Json Aliases(const std::string& dataPoint) {
    Json list = Json::array();
    for (const auto& [type, aliasId] : store.AliasesOf(dataPoint))
      list.push_back(Json{{"DataPointXType", type}, {"DataPointXId", aliasId}});
    return list;
  }

  Reply GetDataPoint() {
    if (auto type = Field(form, "DataPointXType")) {
      std::string found = store.FindAlias(*type, Required(form, "DataPointXId"));
      if (found.empty()) throw Refusal{kAliasNotFound};
      auto record = store.FindDataPoint(found);
      if (!record) throw Refusal{kAliasNotFound};
      CheckAppId(*record);
      Json data{{"DataPoint", record->id}, {"DataPointLastSave", record->lastSave}};
      if (Field(form, "RetMode").value_or("") == "none") return Envelope(data.dump());
      return Envelope(Full(*record));
    }
    DataPointRecord record;
    if (auto id = Field(form, "DataPoint")) {
      CheckIdStructure(*id);
      // A document this server does not know is answered as a new empty one under that id,
      // so that a client whose document was lost uploads its own copy again.
      if (auto found = store.FindDataPoint(*id))
        record = *found;
      else if (auto pending = store.FindPending(*id))
        record = Empty(*id, pending->appId);
      else
        record = HandOut(*id);
      CheckAppId(record);
    } else {
      record = HandOut(RandomHex(kIdBytes));
    }
    return Envelope(Full(record));
  }

  std::string Full(const DataPointRecord& record) {
    Json data{{"DataPoint", record.id},
              {"DataPointLastSave", record.lastSave},
              {"TokenVerificationEnabled", !Linked(record.id)},
              {"Aliases", Aliases(record.id)}};
    return WithContents(data, SignedContents(record));
  }

  Reply UpdateDataPoint() {
    DataPointRecord record = Existing();
    if (Field(form, "UpdateMode").value_or("full") != "full") throw Refusal{kInvalidParameters};
    std::string contents = Required(form, "Contents");
    if (!IsJsonObject(contents)) throw Refusal{kInvalidParameters};
    record.contents = contents;
    // Every update gets a strictly later save time, which the client keeps to tell its own
    // upload from someone else's.
    record.lastSave = std::max(record.lastSave + 1, Base::DateTime::UtcNow().Ticks());
    record.signature = Sign(record);
    store.PutDataPoint(record);
    Json data{{"DataPointLastSave", record.lastSave}};
    return Envelope(WithContents(data, "{\"_sig\":" + Json(record.signature).dump() + "}"));
  }

  Reply GetDataPointsInfo() {
    Json asked = ParseJsonField(form, "DataPointsData");
    if (!asked.is_array()) throw Refusal{kInvalidParameters};
    Json info = Json::array();
    for (const Json& alias : asked) {
      if (!alias.is_object()) throw Refusal{kInvalidParameters};
      std::string type = Text(alias, "DataPointXType");
      std::string aliasId = Text(alias, "DataPointXId");
      info.push_back(Json{{"DataPointXType", type},
                          {"DataPointXId", aliasId},
                          {"DataPoint", store.FindAlias(type, aliasId)},
                          {"AccessToken", ""}});
    }
    return Envelope(Json{{"DataPointsInfo", info}}.dump());
  }

  struct AliasChange {
    std::string type;
    std::string aliasId;
    std::string dataPoint;
    std::string accessToken;
  };

  /// A document that an alias may be put on or taken from: the caller's own.
  void CheckDataPoint(const std::string& id, const std::string& token) {
    RequireRight(Known(id), token);
  }

  /// Checks every change first, then applies them together.
  void Apply(const std::vector<AliasChange>& changes, const std::string& mode) {
    if (mode != "Add" && mode != "Remove" && mode != "Replace") throw Refusal{kWrongAliasRequest};
    for (const AliasChange& change : changes) {
      if (change.type.empty() || change.aliasId.empty()) throw Refusal{kWrongAliasRequest};
      bool freeing = mode == "Replace" && change.dataPoint.empty();
      if (!freeing) CheckDataPoint(change.dataPoint, change.accessToken);
      if (mode == "Add") {
        std::string holder = store.FindAlias(change.type, change.aliasId);
        if (!holder.empty() && holder != change.dataPoint) throw Refusal{kWrongAliasRequest};
      }
    }
    store.Transaction([&] {
      for (const AliasChange& change : changes) {
        if (mode == "Remove") {
          if (store.FindAlias(change.type, change.aliasId) == change.dataPoint)
            store.RemoveAlias(change.type, change.aliasId);
        } else if (change.dataPoint.empty()) {
          store.RemoveAlias(change.type, change.aliasId);
        } else {
          store.SetAlias(change.type, change.aliasId, change.dataPoint);
        }
      }
    });
  }

  Reply ManageAliases() {
    Json entries = ParseJsonField(form, "DataPointsInfo");
    if (!entries.is_array()) throw Refusal{kInvalidParameters};
    std::vector<AliasChange> changes;
    for (const Json& entry : entries) {
      if (!entry.is_object()) throw Refusal{kInvalidParameters};
      changes.push_back({Text(entry, "DataPointXType"), Text(entry, "DataPointXId"),
                         Text(entry, "DataPoint"), Text(entry, "AccessToken")});
    }
    Apply(changes, Required(form, "UpdateMode"));
    return Envelope("{}");
  }

  Reply ManageAlias() {
    std::string dataPoint = Required(form, "DataPoint");
    std::string type = Required(form, "DataPointXType");
    std::string mode = Required(form, "UpdateMode");
    if (mode == "Remove") {
      CheckDataPoint(dataPoint, "");
      store.Transaction([&] {
        for (const auto& [aliasType, aliasId] : store.AliasesOf(dataPoint))
          if (aliasType == type) store.RemoveAlias(aliasType, aliasId);
      });
      return Envelope("{}");
    }
    Apply({{type, Required(form, "DataPointXId"), dataPoint, ""}}, mode);
    return Envelope("{}");
  }

  /// Hands out tokens for documents of the device that logs in: a document becomes the device's
  /// at its first login (a handed-out one only from the session it was handed to), and no other
  /// device gets a token for it. Every document is checked before any token is made.
  Reply AuthorizeWithDevice() {
    const std::string device = Required(form, "DeviceId");
    Json ids = ParseJsonField(form, "DataPoints");
    if (!ids.is_array()) throw Refusal{kInvalidParameters};
    std::vector<DataPointRecord> records;
    for (const Json& id : ids) {
      if (!id.is_string()) throw Refusal{kInvalidParameters};
      DataPointRecord record = Known(id.get<std::string>());
      auto pending = store.FindPending(record.id);
      bool allowed = record.ownerDevice.empty()
                         ? (pending ? pending->session == session : !Linked(record.id))
                         : record.ownerDevice == device;
      if (!allowed) throw Refusal{kAuthorizationFailed};
      record.ownerDevice = device;
      records.push_back(std::move(record));
    }
    Json tokens = Json::object();
    store.Transaction([&] {
      for (const DataPointRecord& record : records) {
        store.PutDataPoint(record);
        store.RemovePending(record.id);
        std::string token = RandomHex(kIdBytes);
        store.AddToken(token, record.id, session);
        tokens[record.id] = token;
      }
    });
    return Envelope(Json{{"AccessTokens", tokens}}.dump());
  }

  Reply GetAccessCode() {
    DataPointRecord record = Existing();
    std::string code = RandomHex(kIdBytes / 2);
    store.AddAccessCode(code, record.id);
    return Envelope(Json{{"AccessCode", code}}.dump());
  }

  Reply OverrideAppId() {
    std::string id = Required(form, "DataPoint");
    CheckIdStructure(id);
    auto record = store.FindDataPoint(id);
    if (!record) throw Refusal{kNotFound};
    if (AppId().empty()) throw Refusal{kMissingParameters};
    RequireRight(*record, "");
    record->appId = AppId();
    store.PutDataPoint(*record);
    return Envelope("{}");
  }

  Store& store;
  const Form& form;
  const std::int64_t now;
  const std::int64_t idleTicks;
  std::string session;  // the caller's, once checked
};

}  // namespace

Settings Settings::FromConfiguration(std::string_view json) {
  Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object())
    throw std::runtime_error("the backend's settings are not a JSON object");
  const Json* node = &document;
  if (auto it = document.find("gameHostClient"); it != document.end() && it->is_object())
    node = &*it;
  Settings settings;
  settings.secret = Text(*node, "authenticationSecretKey");
  if (settings.secret.empty())
    throw std::runtime_error("the backend's settings give no \"authenticationSecretKey\"");
  if (std::string format = Text(*node, "authenticationStringFormat"); !format.empty())
    settings.authenticationFormat = format;
  return settings;
}

std::string Request::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsIgnoringCase(key, name)) return value;
  return {};
}

Server::Server(Settings settings, const std::filesystem::path& database)
    : settings(std::move(settings)),
      store(std::make_unique<Store>(database)),
      runtimeConfig(std::make_unique<RuntimeConfig>(this->settings.configDiffs)),
      promotion(std::make_unique<Promotion>(this->settings.promotionFolder)) {
  if (this->settings.secret.empty()) throw std::runtime_error("the backend needs a secret");
}

Server::~Server() = default;

Reply Server::Handle(const Request& request) {
  // The promotion stand-in keeps its own lock and needs no session.
  if (Promotion::Serves(request.path)) return promotion->Handle(request, request.query);
  std::lock_guard lock(mutex);
  try {
    return HandleLocked(request);
  } catch (const std::exception& error) {
    return Plain(500, error.what());
  }
}

Reply Server::HandleLocked(const Request& request) {
  if (request.path == "/time") {
    if (request.method != "GET") return Plain(405, "GET only");
    return Plain(200, Base::DateTime::UtcNow().ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss"));
  }
  constexpr std::string_view kApi = "/api/";
  if (!request.path.starts_with(kApi)) return Plain(404, "no such path");
  if (request.method != "POST") return Plain(405, "POST only");
  std::string endpoint = request.path.substr(kApi.size());

  const std::size_t limit = settings.maxBodyBytes;
  if (request.body.size() > limit)
    return Plain(413, "the body is larger than " + std::to_string(limit) + " bytes");
  std::string body = request.body;
  if (EqualsIgnoringCase(request.Header("Content-Encoding"), "gzip")) {
    // Inflating stops at the limit, so a small body cannot make a large one.
    auto inflated = Base::Gunzip(Base::AsBytes(body), limit);
    if (!inflated)
      return Plain(400,
                   "the body is not a gzip stream of at most " + std::to_string(limit) + " bytes");
    body.assign(inflated->begin(), inflated->end());
  }
  // The remote configuration speaks JSON, unsigned, before any form is read.
  if (auto reply = runtimeConfig->Handle(endpoint, body)) return *reply;
  auto form = ParseForm(body);
  if (!form) return Plain(400, "the body is not a url-encoded form");

  auto random = Field(*form, "r");
  auto auth = Field(*form, "auth");
  if (!random || !auth || random->empty() ||
      !SameText(*auth, Base::Md5Hex(Fill(settings.authenticationFormat, settings.secret, *random))))
    return Refused(kInvalidParameters);
  // Only the newest pair counts: a retry repeats the pairs of the attempts before it.
  if (!store->RecordRandom(*random, Base::DateTime::UtcNow().Ticks()))
    return Refused(kInvalidParameters);

  try {
    return Exchange(*store, *form, settings).Run(endpoint);
  } catch (const Refusal& refusal) {
    return Refused(refusal.code);
  }
}

}  // namespace Backend
