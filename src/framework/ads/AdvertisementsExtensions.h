#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "base/Cancellation.h"
#include "base/Task.h"
#include "framework/ads/AdProviders.h"

namespace Tarvello::Advertisements {

class AdvertisementsConfigNode;

/// Turns a provider's event-driven preparation into one awaitable answer within a time bound,
/// and the small shared pieces of the ads log lines.
class AdvertisementsExtensions {
 public:
  /// True when the provider is ready, or becomes ready within `timeoutMs` (-1: no bound).
  /// Failures, the time-out and cancellation answer false; nothing is thrown.
  static Base::Task<bool> PrepareOrTimeout(std::shared_ptr<IAdUnitProviderBase> provider,
                                           std::string placement, std::int64_t timeoutMs,
                                           Base::CancellationToken token,
                                           std::type_index resultType);
  /// The same, bounded by the configuration's `timeoutPrepareAfterMs`.
  static Base::Task<bool> PrepareOrTimeout(std::shared_ptr<IAdUnitProviderBase> provider,
                                           std::string placement, Base::CancellationToken token,
                                           std::type_index resultType);

  template <typename T>
  static Base::Task<bool> PrepareOrTimeout(std::shared_ptr<IAdUnitProvider<T>> provider,
                                           std::string placement, Base::CancellationToken token) {
    return PrepareOrTimeout(std::shared_ptr<IAdUnitProviderBase>(std::move(provider)),
                            std::move(placement), std::move(token), typeid(T));
  }
  /// The provider once ready, else null.
  template <typename T>
  static Base::Task<std::shared_ptr<IAdUnitProvider<T>>> PrepareAsync(
      std::shared_ptr<IAdUnitProvider<T>> provider, std::string placement,
      Base::CancellationToken token = {}) {
    if (!provider) co_return nullptr;
    if (provider->IsReady()) co_return provider;
    const bool ready = co_await PrepareOrTimeout(std::shared_ptr<IAdUnitProviderBase>(provider),
                                                 std::move(placement), token, typeid(T));
    co_return ready ? provider : nullptr;
  }

  /// The ads configuration node, read on first use and kept; read again after a restart of the
  /// configuration.
  static std::shared_ptr<AdvertisementsConfigNode> ConfigNode();
  /// Forgets the kept node.
  static void ResetConfigNode();
  /// "(Realtime=12.34s)".
  static std::string TimeSinceStartup();
  /// The short registered name of a C++ type, for log lines.
  static std::string TypeName(std::type_index type);
};

}  // namespace Tarvello::Advertisements
