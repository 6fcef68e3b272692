#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "framework/kernel/Log.h"
#include "framework/store/StoreService.h"

namespace RuvexStore {

// A listener's exception is logged and goes no further; the listeners after it are skipped.
template <typename... A, typename... P>
void StoreService::CallEventSafely(Base::Signal<A...>& event, P&&... arguments) {
  try {
    event.Raise(std::forward<P>(arguments)...);
  } catch (const std::exception& error) {
    Tarvello::Log::Error(std::string_view(error.what()));
  }
}

}  // namespace RuvexStore
