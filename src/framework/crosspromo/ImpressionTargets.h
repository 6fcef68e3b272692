#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Task.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"

namespace Tarvello::CrossPromo {

/// Fires each impression link once with a plain GET of ten seconds at most. Macros are left as
/// they are; a link that is not http or https is skipped.
class EngineWebRequestImpressionTarget : public IImpressionTarget {
 public:
  static void Describe(Base::TypeBuilder<EngineWebRequestImpressionTarget> type);
  static constexpr int TimeoutMs = 10'000;

  int Priority() const override { return 1; }
  void Initialize() override {}
  void Deinitialize() override {}
  Base::Task<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
  Base::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                     std::vector<std::string> links) override;
  Base::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                     std::vector<std::string> links, bool processUrls) override;
};

/// Fires each impression link through the network handler's retrying GET, which keeps
/// undelivered links for a later resend.
class DefaultImpressionTarget : public IImpressionTarget {
 public:
  static void Describe(Base::TypeBuilder<DefaultImpressionTarget> type);

  int Priority() const override { return 0; }
  void Initialize() override {}
  void Deinitialize() override {}
  Base::Task<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
  Base::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                     std::vector<std::string> links) override;
  Base::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                     std::vector<std::string> links, bool processUrls) override;

 private:
  Base::Task<bool> Send(std::string link);
};

}  // namespace Tarvello::CrossPromo
