#pragma once

#include <string>

namespace Simmerak::UI {

/// The text of `key` in the player's language; the key itself without a localization service.
std::string LocalizedText(const std::string& key);

}  // namespace Simmerak::UI
