#include "framework/integrations/advertisingid/AdvertisingIdService.h"

#include "base/Guid.h"
#include "base/reflection/Enum.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/LogMasking.h"
#include "framework/kernel/Log.h"

namespace Tarvello::AdvertisingId {

void AdvertisingIdConfigNode::Describe(Base::TypeBuilder<AdvertisingIdConfigNode> type) {
  type.Named("Tarvello.AdvertisingId.AdvertisingIdConfigNode")
      .Inherits<ConfigNode>()
      .Field("maskAdvertisingIdConsentValueWhenNotRequired",
             &AdvertisingIdConfigNode::maskAdvertisingIdConsentValueWhenNotRequired)
      .Field("editorAdvertisingIdConsentStatus",
             &AdvertisingIdConfigNode::editorAdvertisingIdConsentStatus);
}

AdvertisingIdConfigNode::AdvertisingIdConfigNode()
    : editorAdvertisingId(Base::Guid::NewGuid().ToString()) {}

void AdvertisingIdService::Describe(Base::TypeBuilder<AdvertisingIdService> type) {
  type.Named("Tarvello.AdvertisingId.AdvertisingIdService")
      .Abstract()
      .Inherits<CoreService>()
      .Implements<IAdvertisingIdService>();
}

Base::Task<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
  Log::InfoFormat("{0}::GetAdvertisingIdInfo", ClassName());
  if (!awaitingNativeResponse) {
    awaitingNativeResponse = true;
    taskCompletionSource.emplace();
    Base::Task<AdvertisingIdInfo> answer = taskCompletionSource->GetTask();
    FetchAdvertisingIdInfo();
    co_return co_await answer;
  }
  Base::Task<AdvertisingIdInfo> running = taskCompletionSource->GetTask();
  co_return co_await running;
}

Privacy::ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
  return cachedAdvertisingIdInfo ? cachedAdvertisingIdInfo->ConsentStatus
                                 : Privacy::ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(AdvertisingIdInfo info) {
  Log::InfoFormat(
      "{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: "
      "{2}",
      ClassName(), Base::Enum<Privacy::ConsentStatus>::Name(info.ConsentStatus),
      Native::Masked(info.Id));
  if (!cachedAdvertisingIdInfo || cachedAdvertisingIdInfo->ConsentStatus != info.ConsentStatus) {
    cachedAdvertisingIdInfo = info;
    ConsentStatusChanged.Raise(info.ConsentStatus);
  }
  std::optional<Base::TaskCompletionSource<AdvertisingIdInfo>> pending =
      std::move(taskCompletionSource);
  taskCompletionSource.reset();
  awaitingNativeResponse = false;
  if (pending) pending->TrySetResult(std::move(info));
}

}  // namespace Tarvello::AdvertisingId
