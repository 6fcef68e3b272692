#pragma once

#include <string>
#include <string_view>

namespace Tarvello::Native {

/// A secret or personal identifier as log lines may show it: its last four characters behind
/// stars, enough to tell two values apart and too little to use one. Empty stays empty.
std::string Masked(std::string_view secret);

}  // namespace Tarvello::Native
