#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "backend/Server.h"

namespace Backend {

/// The stand-in for the promotion server: the queues of promoted games ("POST
/// /api/runtime/queue", 204 for a queue it has nothing for), the more-games page ("POST
/// /api/runtime/MoreGamesQueue"), the creative files, click links that answer a short chain of
/// redirects ending on the game's store page, and impression links. What it promotes is read
/// from "catalogue.json" in its creatives folder; without one it has nothing to promote. Every
/// request is counted, by path and query, so that tests can see what reached it
/// ("GET /promo/hits" gives the counts as JSON). Safe to call from several threads.
class Promotion {
 public:
  /// Where the game reaches this server; the links it hands out are built on it.
  static constexpr const char* PublicBase = "https://promo.invalid";
  static constexpr const char* CataloguePath = "catalogue.json";
  /// Hops of the click chain before the store page.
  static constexpr int ClickHops = 2;

  explicit Promotion(std::filesystem::path creatives);

  /// Whether `path` is one of this server's.
  static bool Serves(std::string_view path);
  /// `query` is the URL's query without "?", empty when none.
  Reply Handle(const Request& request, std::string_view query = {});
  /// How often the path (with "?query" when it had one) was asked for.
  int Hits(const std::string& target) const;
  std::map<std::string, int> AllHits() const;

 private:
  Reply Queue(const Request& request);
  Reply MoreGames(const Request& request);
  Reply Creative(std::string_view name) const;
  Reply Click(std::string_view rest, std::string_view query) const;

  std::filesystem::path creatives;
  mutable std::mutex mutex;
  std::map<std::string, int> hits;
};

}  // namespace Backend
