#include "framework/integrations/LogMasking.h"

namespace Tarvello::Native {

namespace {
constexpr std::size_t ShownCharacters = 4;
constexpr std::size_t ShortestShown = 12;
}  // namespace

std::string Masked(std::string_view secret) {
  if (secret.empty()) return {};
  if (secret.size() < ShortestShown) return "****";
  return "****" + std::string(secret.substr(secret.size() - ShownCharacters));
}

}  // namespace Tarvello::Native
