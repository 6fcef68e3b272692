#pragma once

namespace Simmerak::Data {

/// Whether the build runs with the developer's tools: the plug-in configuration's parameter
/// "IS_DEV_DEBUG" (default "FALSE"), upper-cased, is "TRUE".
bool IsDevDebug();

}  // namespace Simmerak::Data
