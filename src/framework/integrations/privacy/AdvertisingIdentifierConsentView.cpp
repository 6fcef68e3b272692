/*
 * Answers a consent request by waiting for the advertising-identifier service and wrapping the
 * status it reports. A missing service becomes an exception, which ConsentService catches around
 * Show and turns into a failed request.
 */
#include "framework/integrations/privacy/AdvertisingIdentifierConsentView.h"

#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Privacy {

void AdvertisingIdentifierConsentView::Describe(
    Base::TypeBuilder<AdvertisingIdentifierConsentView> type) {
  type.Named("Tarvello.Privacy.AdvertisingIdentifierConsentView").Implements<IConsentView>();
}

Base::Task<ConsentViewResult> AdvertisingIdentifierConsentView::Show() {
  auto* service = Core::GetService<AdvertisingId::IAdvertisingIdService>();
  if (!service) throw std::runtime_error("No advertising identifier service is installed.");
  AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
  // The consent carries no service identifier, so ConsentService announces its status but does not
  // store it under an id.
  co_return ConsentViewResult(
      std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, info.ConsentStatus)});
}

Base::Task<ConsentViewResult> AdvertisingIdentifierConsentView::ShowLegalConsentManagement() {
  throw std::logic_error(
      "AdvertisingIdentifierConsentView does not implement legal consent management.");
  // Not reached, but needed: co_return makes this function a coroutine, so the exception goes
  // through the task's promise and not straight out of the call.
  co_return ConsentViewResult(std::string());
}

}  // namespace Tarvello::Privacy
