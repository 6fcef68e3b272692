/*
 * Reads the adapter list from a text resource through the configuration storage and turns its JSON
 * into records, using the field names registered in Describe.
 */
#include "framework/ads/levelplay/LevelPlayAdapterVersionInfo.h"

#include <exception>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::Advertisements::LevelPlay {

void LevelPlayAdapterVersionInfo::Describe(Base::TypeBuilder<LevelPlayAdapterVersionInfo> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayAdapterVersionInfo")
      .Struct()
      .Field("name", &LevelPlayAdapterVersionInfo::name)
      .Field("version", &LevelPlayAdapterVersionInfo::version);
}

std::vector<LevelPlayAdapterVersionInfo> LevelPlayAdapterVersionInfo::AdapterList() {
  IConfigStorage* storage = ConfigTools::Storage();
  const std::optional<std::string> text =
      storage ? storage->ReadResource(ResourceLoadPath) : std::nullopt;
  // Empty text is treated like a missing resource, so neither reaches the parser or logs an error.
  if (!text || text->empty()) return {};
  try {
    // For example, [{"name":"A","version":"1.0"}] gives one record. Malformed text is logged and
    // gives an empty list, so callers need not handle a parse exception.
    return Json::DeserializeFromString<std::vector<LevelPlayAdapterVersionInfo>>(*text);
  } catch (const std::exception& error) {
    Log::Error(std::string("[LevelPlay] The adapter list could not be read: ") + error.what());
    return {};
  }
}

}  // namespace Tarvello::Advertisements::LevelPlay
