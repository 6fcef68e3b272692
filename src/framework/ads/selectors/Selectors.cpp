/*
 * Answers which ad provider to use, as an index into the given list. The two cross-promotion
 * selections try their preferred kinds one after another and then hand the whole list to
 * FirstReady, which prepares the providers side by side. A provider's kind is told by a cast to
 * ICrossPromoProvider, so whatever lacks that interface counts as mediation.
 */
#include "framework/ads/selectors/Selectors.h"

#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Advertisements::Selectors {

namespace {

bool IsCrossPromo(const std::shared_ptr<IAdUnitProviderBase>& provider) {
  return dynamic_cast<const ICrossPromoProvider*>(provider.get()) != nullptr;
}

// Gives -1 when the list holds no provider of the wanted kind, so callers test the index before
// using it.
int FindFirst(const Selection::Providers& providers, bool crossPromo) {
  for (std::size_t i = 0; i < providers.size(); ++i)
    if (IsCrossPromo(providers[i]) == crossPromo) return static_cast<int>(i);
  return -1;
}

}  // namespace

Base::Task<int> Selection::FirstReady(Providers providers, std::string placement,
                                      Base::CancellationToken token, std::type_index resultType) {
  // A provider that is ready already is answered without preparing any of them.
  for (std::size_t i = 0; i < providers.size(); ++i)
    if (providers[i]->IsReady()) co_return static_cast<int>(i);
  std::vector<Base::Task<bool>> pending;
  // Runs parallel to pending: owners[k] is the provider index of pending[k]. If provider 0 of
  // three fails first, owners becomes {1, 2}, and a later done of 0 means provider 1.
  std::vector<int> owners;
  for (std::size_t i = 0; i < providers.size(); ++i) {
    pending.push_back(
        AdvertisementsExtensions::PrepareOrTimeout(providers[i], placement, token, resultType));
    owners.push_back(static_cast<int>(i));
  }
  while (!pending.empty()) {
    const std::size_t done =
        co_await Base::WhenAny(std::vector<Base::AnyTask>(pending.begin(), pending.end()));
    // The success test comes first, so the result of a faulted or canceled task is not read; such
    // a task is dropped like one that answered false.
    if (pending[done].IsCompletedSuccessfully() && pending[done].Result()) co_return owners[done];
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(done));
    owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(done));
  }
  co_return -1;
}

Base::Task<int> Selection::CrossPromoFirst(Providers providers, std::string placement,
                                           Base::CancellationToken token,
                                           std::type_index resultType) {
  const int crossPromo = FindFirst(providers, true);
  if (crossPromo >= 0) {
    if (co_await AdvertisementsExtensions::PrepareOrTimeout(
            providers[static_cast<std::size_t>(crossPromo)], placement, token, resultType))
      co_return crossPromo;
    Log::Info(
        "[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling "
        "back.");
  }
  // The list still holds the cross-promotion provider, so it may yet win if it has become ready
  // meanwhile.
  co_return co_await FirstReady(providers, placement, token, resultType);
}

Base::Task<int> Selection::CrossPromoLast(Providers providers, std::string placement,
                                          Base::CancellationToken token,
                                          std::type_index resultType) {
  const int mediation = FindFirst(providers, false);
  const int crossPromo = FindFirst(providers, true);
  // The index test guards the cast: -1 must not reach providers[].
  if (mediation >= 0 &&
      co_await AdvertisementsExtensions::PrepareOrTimeout(
          providers[static_cast<std::size_t>(mediation)], placement, token, resultType))
    co_return mediation;
  Log::Info(
      "[Advertisements:CrossPromoLastSelector] Mediation provider was not ready, falling back.");
  if (crossPromo >= 0 &&
      co_await AdvertisementsExtensions::PrepareOrTimeout(
          providers[static_cast<std::size_t>(crossPromo)], placement, token, resultType))
    co_return crossPromo;
  co_return co_await FirstReady(providers, placement, token, resultType);
}

}  // namespace Tarvello::Advertisements::Selectors
