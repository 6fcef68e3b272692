#include "engine/scene/HookErrors.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

namespace Engine {
namespace {

HookErrorSink& Sink() {
  static HookErrorSink sink;
  return sink;
}

std::string Describe(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
  return "no exception";
}

}  // namespace

HookErrorSink SetHookErrorSink(HookErrorSink sink) {
  HookErrorSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

void ReportHookError(std::string_view where, std::exception_ptr error) {
  const std::string message = fmt::format("Exception in {}: {}", where, Describe(error));
  if (Sink()) {
    Sink()(message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace Engine
