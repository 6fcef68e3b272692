#pragma once

namespace Tarvello {

/// Field marker: remote configuration may not change this field. Live patches leave such a
/// field as it is.
struct JsonDisableRemoteChanges {};

}  // namespace Tarvello
