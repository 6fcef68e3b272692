#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Cancellation.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "framework/ads/AdProviders.h"

namespace Tarvello::Advertisements::Selectors {

/// The selections themselves, over the providers of any result type. Each answers the index of
/// the chosen provider in `providers`, or -1 for none.
struct Selection {
  using Providers = std::vector<std::shared_ptr<IAdUnitProviderBase>>;
  /// The first ready provider in list order; else every provider is prepared at once and the
  /// first to become ready wins (among those already done, the earliest listed).
  static Base::Task<int> FirstReady(Providers providers, std::string placement,
                                    Base::CancellationToken token, std::type_index resultType);
  /// The first cross-promotion provider when it becomes ready, else as `FirstReady`.
  static Base::Task<int> CrossPromoFirst(Providers providers, std::string placement,
                                         Base::CancellationToken token, std::type_index resultType);
  /// The first mediation provider when it becomes ready, else the first cross-promotion one,
  /// else as `FirstReady`.
  static Base::Task<int> CrossPromoLast(Providers providers, std::string placement,
                                        Base::CancellationToken token, std::type_index resultType);
};

/// Picks the provider that is ready first.
template <typename T>
class FirstReadySelector : public ISelector<T> {
 public:
  using typename ISelector<T>::Provider;
  static void Describe(Base::TypeBuilder<FirstReadySelector> type);

  Base::Task<Provider> SelectProvider(std::vector<Provider> providers, std::string placement, bool,
                                      Base::CancellationToken token) override {
    Base::Task<int> choice = Choose(providers, std::move(placement), std::move(token));
    return Pick(std::move(choice), std::move(providers));
  }
  void OnFinished(std::shared_ptr<T>) override {}

 protected:
  virtual Base::Task<int> Choose(const std::vector<Provider>& providers, std::string placement,
                                 Base::CancellationToken token) {
    return Selection::FirstReady(Erase(providers), std::move(placement), std::move(token),
                                 typeid(T));
  }
  static Selection::Providers Erase(const std::vector<Provider>& providers) {
    return Selection::Providers(providers.begin(), providers.end());
  }

 private:
  static Base::Task<Provider> Pick(Base::Task<int> choice, std::vector<Provider> providers) {
    const int index = co_await choice;
    co_return index < 0 ? nullptr : providers[static_cast<std::size_t>(index)];
  }
};

/// Prefers the cross-promotion provider.
template <typename T>
class CrossPromoFirstSelector : public FirstReadySelector<T> {
 public:
  using typename ISelector<T>::Provider;
  static void Describe(Base::TypeBuilder<CrossPromoFirstSelector> type);

 protected:
  Base::Task<int> Choose(const std::vector<Provider>& providers, std::string placement,
                         Base::CancellationToken token) override {
    return Selection::CrossPromoFirst(this->Erase(providers), std::move(placement),
                                      std::move(token), typeid(T));
  }
};

/// Prefers the mediation provider, then the cross-promotion one.
template <typename T>
class CrossPromoLastSelector : public FirstReadySelector<T> {
 public:
  using typename ISelector<T>::Provider;
  static void Describe(Base::TypeBuilder<CrossPromoLastSelector> type);

 protected:
  Base::Task<int> Choose(const std::vector<Provider>& providers, std::string placement,
                         Base::CancellationToken token) override {
    return Selection::CrossPromoLast(this->Erase(providers), std::move(placement), std::move(token),
                                     typeid(T));
  }
};

}  // namespace Tarvello::Advertisements::Selectors
