/*
 * Answers the promotion requests out of a catalogue and creative files in one folder. Handle
 * counts the request and then picks the route: the two queue routes build JSON from the catalogue,
 * and the URLs in it lead back here for creatives, impressions and clicks. A click passes through
 * numbered redirects before it reaches the store page. The catalogue is read again for each
 * request that needs it, so edits show without a restart. The hit counts are the state that
 * requests share, and a mutex guards them.
 */
#include "backend/Promotion.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

namespace Backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kQueueRoute = "/api/runtime/queue";
constexpr std::string_view kMoreGamesRoute = "/api/runtime/MoreGamesQueue";
constexpr std::string_view kCreatives = "/promo/creatives/";
constexpr std::string_view kClick = "/promo/click/";
constexpr std::string_view kImpression = "/promo/impression/";
constexpr std::string_view kHits = "/promo/hits";
// 33,554,432 bytes. ReadFile applies it to the catalogue as well as to the creatives.
constexpr std::size_t kMaxCreativeBytes = std::size_t{32} << 20;

/// The creative formats that serve each ad unit, as the queue protocol names them.
const std::map<std::string, std::vector<std::string>>& UnitFormats() {
  // Built on the first call and shared afterwards. Queue skips a unit that has no entry, and
  // ItemOf leaves out assets whose format is not in the unit's list. The order of formats does not
  // rank them: items keep the catalogue's order.
  static const std::map<std::string, std::vector<std::string>> formats = {
      {"embedded", {"hdEmbeddedFormat"}},
      {"banner", {"hdBannerFormat", "sdBannerFormat"}},
      {"interactiveIcons",
       {"gifInteractiveIconFormat", "bigInteractiveIconsFormat", "smallInteractiveIconsFormat"}},
      {"interstitial",
       {"htmlInterstitialFormat", "videoInterstitialFormat", "htmlInterstitialFormatLandscape",
        "videoInterstitialFormatLandscape"}},
      {"rewarded",
       {"htmlRewardedFormat", "videoRewardedFormat", "htmlRewardedFormatLandscape",
        "videoRewardedFormatLandscape"}},
  };
  return formats;
}

Reply Text(int status, std::string text) {
  Reply reply;
  reply.status = status;
  reply.contentType = "text/plain; charset=utf-8";
  reply.body = std::move(text);
  return reply;
}

// Leaves the status and content type at the defaults of Reply.
Reply JsonReply(const Json& value) {
  Reply reply;
  reply.body = value.dump();
  return reply;
}

// The answer for a well-formed request when there is nothing to offer: no catalogue, an unknown
// queue or no fitting creative.
Reply NoContent() {
  Reply reply;
  reply.status = 204;
  reply.contentType = "text/plain";
  return reply;
}

Reply Redirect(std::string location) {
  Reply reply = Text(302, {});
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

// Percent-encodes every byte but letters, digits and "-._~", so a value cannot break out of its
// query parameter: "a&b c" becomes "a%26b%20c". The bytes are taken as unsigned so that those
// above 127 give table indexes from 0 to 15.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

/// A file name of the creatives folder: plain segments, no way out of it.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  // "<=" lets the loop see the empty segment after a trailing slash: for "a/" the second round
  // starts at 2, the size, finds nothing there and refuses the name.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // The allowed set leaves out the backslash and the percent sign, so a name still holding an
    // escape is refused instead of decoded.
    for (char c : segment)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
        return false;
    start = end + 1;
  }
  return true;
}

// The comparison is case-sensitive, so ".PNG" falls through to the general binary type.
std::string ContentType(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".gif") return "image/gif";
  if (extension == ".mp4") return "video/mp4";
  if (extension == ".css") return "text/css";
  if (extension == ".json") return "application/json";
  return "application/octet-stream";
}

// Gives nothing for a missing file, a folder or an oversized file. The size is checked before any
// content is loaded, and the error codes keep the file system calls from throwing.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxCreativeBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<Json> ReadCatalogue(const std::filesystem::path& folder) {
  std::optional<std::string> text = ReadFile(folder / Promotion::CataloguePath);
  if (!text) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which the next line treats
  // like a missing catalogue.
  Json catalogue = Json::parse(*text, nullptr, false);
  if (catalogue.is_discarded() || !catalogue.is_object()) return std::nullopt;
  return catalogue;
}

// A missing key and a value of another type both give an empty string, so an incomplete catalogue
// entry does not throw here.
std::string Field(const Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The result points into `catalogue`, so it is valid only as long as that object lives unchanged.
// When two games share an id, the first one wins.
const Json* FindGame(const Json& catalogue, const std::string& id) {
  auto games = catalogue.find("games");
  if (games == catalogue.end() || !games->is_array()) return nullptr;
  for (const Json& game : *games)
    if (game.is_object() && Field(game, "id") == id) return &game;
  return nullptr;
}

std::string StorePage(const Json& game) {
  // The referrer holds parameters of its own, so it is escaped as a whole: its "=" and "&" become
  // "%3D" and "%26" and stay inside the one value.
  return "https://play.google.com/store/apps/details?id=" + Escape(Field(game, "bundleId")) +
         "&referrer=" + Escape("utm_source=ember banquet&utm_campaign=" + Field(game, "id"));
}

// This URL opens the store page directly; the counted chain of redirects starts from the onClick
// address in AnalyticsOf.
Json ClickTargetOf(const Json& game) {
  return Json{{"googlePlay",
               {{"url", StorePage(game)},
                {"useDefaultPage", false},
                {"bundleId", Field(game, "bundleId")},
                {"utmSource", ""},
                {"ignoreWhitelist", false}}}};
}

Json AnalyticsOf(const Json& game) {
  const std::string id = Escape(Field(game, "id"));
  const std::string base = Promotion::PublicBase;
  // The "/0" is the first hop that Click expects. The names in braces are sent as they stand, for
  // the receiver to fill in. Json::array is spelled out so that a single entry still becomes a
  // list.
  return Json{
      {"onClick",
       Json::array({{{"uri", base + std::string(kClick) + id +
                                 "/0?campaign={CAMPAIGN_ID}&creative={CREATIVE_ID}&gaid={GAID}"},
                     {"method", "GET"},
                     {"openInForeground", false}}})},
      {"onImpression", Json::array({{{"uri", base + std::string(kImpression) + id +
                                                 "?creative={CREATIVE_ID}&gaid={GAID}"},
                                     {"method", "GET"},
                                     {"openInForeground", false}}})}};
}

/// The item of `game` for a unit, or null when the game has no creative for it.
Json ItemOf(const Json& game, const std::vector<std::string>& formats) {
  Json assets = Json::array();
  auto listed = game.find("assets");
  if (listed == game.end() || !listed->is_array()) return nullptr;
  int index = 0;
  for (const Json& asset : *listed) {
    // Counts skipped assets too, so an asset keeps its id whichever unit is asked for: the third
    // asset of "pie" is "pie-3" even when it is the only one in the item.
    ++index;
    if (!asset.is_object()) continue;
    const std::string format = Field(asset, "format");
    if (std::find(formats.begin(), formats.end(), format) == formats.end()) continue;
    const std::string file = Field(asset, "file");
    // The same test as in Creative, so no URL is handed out that Creative would refuse for its
    // name.
    if (!IsSafeName(file)) continue;
    assets.push_back({{"url", std::string(Promotion::PublicBase) + std::string(kCreatives) + file},
                      {"adUnitFormat", format},
                      {"assetId", Field(game, "id") + "-" + std::to_string(index)},
                      {"originalName", std::filesystem::path(file).filename().string()},
                      {"size", ""},
                      {"isSplitScreen", asset.value("isSplitScreen", false)},
                      {"isMoreGames", asset.value("isMoreGames", false)}});
  }
  if (assets.empty()) return nullptr;
  return Json{{"productName", Field(game, "name")},
              {"productId", Field(game, "bundleId")},
              {"assets", assets},
              {"clickTargets", ClickTargetOf(game)},
              {"analytics", AnalyticsOf(game)},
              {"creativeId", Field(game, "id") + "-creative"},
              {"creativeName", Field(game, "name")}};
}

// Anything but an array gives an empty list, and entries that are not strings are dropped, so
// callers need no type checks.
std::vector<std::string> Strings(const Json& value) {
  std::vector<std::string> items;
  if (!value.is_array()) return items;
  for (const Json& item : value)
    if (item.is_string()) items.push_back(item.get<std::string>());
  return items;
}

}  // namespace

Promotion::Promotion(std::filesystem::path creatives) : creatives(std::move(creatives)) {}

// Claims the whole "/promo/" prefix; Handle answers 404 for the paths below it that match no
// route.
bool Promotion::Serves(std::string_view path) {
  return path == kQueueRoute || path == kMoreGamesRoute || path.starts_with("/promo/");
}

Reply Promotion::Handle(const Request& request, std::string_view query) {
  // Answered before the counting below, so reading the counts does not change them.
  if (request.path == kHits) {
    Json counts = Json::object();
    for (const auto& [target, count] : AllHits()) counts[target] = count;
    return JsonReply(counts);
  }
  {
    // The lock covers only the count and is released before the routes read from disk.
    std::lock_guard lock(mutex);
    // The key is the path with its query, such as "/promo/click/pie/0?gaid=1", so different
    // queries count apart. Counting precedes the checks, so refused and unknown requests are
    // counted as well.
    ++hits[request.path + (query.empty() ? "" : "?" + std::string(query))];
  }
  if (request.path == kQueueRoute || request.path == kMoreGamesRoute) {
    if (request.method != "POST") return Text(405, "POST only");
    return request.path == kQueueRoute ? Queue(request) : MoreGames(request);
  }
  if (request.method != "GET") return Text(405, "GET only");
  const std::string_view path = request.path;
  if (path.starts_with(kCreatives)) return Creative(path.substr(kCreatives.size()));
  if (path.starts_with(kClick)) return Click(path.substr(kClick.size()), query);
  if (path.starts_with(kImpression)) return Text(200, "recorded");
  return Text(404, "no such path");
}

// The target must match the counted key exactly, query included; one never requested gives 0.
int Promotion::Hits(const std::string& target) const {
  std::lock_guard lock(mutex);
  auto found = hits.find(target);
  return found == hits.end() ? 0 : found->second;
}

std::map<std::string, int> Promotion::AllHits() const {
  // The map is copied under the lock, so the caller can walk the result while other requests go on
  // counting.
  std::lock_guard lock(mutex);
  return hits;
}

Reply Promotion::Queue(const Request& request) {
  const Json query = Json::parse(request.body, nullptr, false);
  if (query.is_discarded() || !query.is_object()) return Text(400, "the body is not a JSON object");
  const std::optional<Json> catalogue = ReadCatalogue(creatives);
  if (!catalogue) return NoContent();
  const std::string queueName = Field(query, "queueName");
  // The check for the name must stay ahead of the lookup below: operator[] on a constant JSON
  // object must not meet a missing key.
  auto queues = catalogue->find("queues");
  if (queues == catalogue->end() || !queues->is_object() || !queues->contains(queueName))
    return NoContent();
  const std::vector<std::string> gameIds = Strings((*queues)[queueName]);
  Json replyQueues = Json::array();
  // Units are answered in the order requested. One that is unknown or ends up without items is
  // left out of the reply instead of appearing empty.
  for (const std::string& unit : Strings(query.value("adUnits", Json::array()))) {
    auto formats = UnitFormats().find(unit);
    if (formats == UnitFormats().end()) continue;
    // Items follow the order of the ids in the queue; an id without a game, or a game without a
    // fitting creative, is passed over.
    Json items = Json::array();
    for (const std::string& id : gameIds)
      if (const Json* game = FindGame(*catalogue, id))
        if (Json item = ItemOf(*game, formats->second); !item.is_null()) items.push_back(item);
    if (!items.empty()) replyQueues.push_back({{"adUnit", unit}, {"queue", items}});
  }
  if (replyQueues.empty()) return NoContent();
  return JsonReply({{"productId", Field(query, "productId")},
                    {"productName", "Ember Banquet"},
                    {"waterfallId", "standin-" + queueName},
                    {"queueName", queueName},
                    {"queues", replyQueues}});
}

Reply Promotion::MoreGames(const Request& request) {
  const Json query = Json::parse(request.body, nullptr, false);
  if (query.is_discarded() || !query.is_object()) return Text(400, "the body is not a JSON object");
  const std::optional<Json> catalogue = ReadCatalogue(creatives);
  if (!catalogue || !catalogue->contains("moreGames")) return NoContent();
  const Json& moreGames = (*catalogue)["moreGames"];
  const std::string page = moreGames.is_object() ? Field(moreGames, "page") : "";
  // A "moreGames" that is not an object gives an empty page name and stops here, so value() below,
  // which throws on other types, is called on an object only.
  if (!IsSafeName(page)) return NoContent();
  Json targets = Json::object();
  Json analytics = Json::object();
  for (const std::string& id : Strings(moreGames.value("games", Json::array())))
    if (const Json* game = FindGame(*catalogue, id)) {
      // Both maps are keyed by bundle id, so for games that share one the later entry replaces the
      // earlier.
      targets[Field(*game, "bundleId")] = ClickTargetOf(*game);
      analytics[Field(*game, "bundleId")] = AnalyticsOf(*game);
    }
  if (targets.empty()) return NoContent();
  return JsonReply({{"htmlUrl", std::string(PublicBase) + std::string(kCreatives) + page},
                    {"clickTargets", targets},
                    {"analytics", analytics}});
}

Reply Promotion::Creative(std::string_view name) const {
  // A refused name and a missing file get the same answer. The name check must precede the joining
  // of paths, as it is what keeps the result inside the folder.
  if (!IsSafeName(name)) return Text(404, "no such creative");
  const std::filesystem::path file = creatives / std::string(name);
  std::optional<std::string> body = ReadFile(file);
  if (!body) return Text(404, "no such creative");
  Reply reply;
  reply.contentType = ContentType(file);
  reply.body = std::move(*body);
  return reply;
}

// `rest` is an id and a hop number, as in "pie/0". Each hop redirects to the next until ClickHops,
// which redirects to the store page. If ClickHops were 2, the chain would be 0, 1, 2, store, with
// each hop counted by Handle.
Reply Promotion::Click(std::string_view rest, std::string_view query) const {
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return Text(404, "no such click link");
  const std::string id(rest.substr(0, slash));
  const std::string hopText(rest.substr(slash + 1));
  // Two digits at most keep std::stoi from overflowing, and the digit test also refuses a further
  // slash, as in "pie/1/2".
  if (hopText.empty() || hopText.size() > 2 ||
      !std::all_of(hopText.begin(), hopText.end(), [](char c) { return std::isdigit(c); }))
    return Text(404, "no such click link");
  const int hop = std::stoi(hopText);
  const std::optional<Json> catalogue = ReadCatalogue(creatives);
  const Json* game = catalogue ? FindGame(*catalogue, id) : nullptr;
  if (!game || hop > ClickHops) return Text(404, "no such click link");
  if (hop == ClickHops) return Redirect(StorePage(*game));
  // The query travels along from hop to hop, but the last redirect, to the store page, leaves it
  // out.
  return Redirect(std::string(PublicBase) + std::string(kClick) + Escape(id) + "/" +
                  std::to_string(hop + 1) + (query.empty() ? "" : "?" + std::string(query)));
}

}  // namespace Backend
