/*
 * Turns a request for the legal consent into one awaited answer from the consent platform. Both
 * public show methods end in ShowLayer, which parks a completion source, hands the platform
 * wrapper a callback that fills it, and resumes once the answer is there. NativeProxy finds that
 * wrapper through the type registry on first use. The JSON half is used from the other side: a
 * wrapper parses the platform's text with FromResponseJsonString and maps it with
 * ToConsentViewResult before calling back.
 */
#include "framework/integrations/privacy/usercentrics/UsercentricsConsentView.h"

#include <stdexcept>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Privacy::Usercentrics {

namespace {
constexpr const char* ClassName = "UsercentricsConsentView";
constexpr const char* BusyShowing =
    "UsercentricsConsentView is unable to show consent view, this instance is already busy "
    "showing another view.";
constexpr const char* BusyManaging =
    "UsercentricsConsentView is unable to show consent management view, this instance is "
    "already busy showing another view.";
}  // namespace

void UsercentricsConsent::Describe(Base::TypeBuilder<UsercentricsConsent> type) {
  // The field names are the keys of the platform's JSON answer, so they must keep its spelling.
  type.Named("Tarvello.Privacy.Usercentrics.UsercentricsConsent")
      .Struct()
      .Field("templateId", &UsercentricsConsent::templateId)
      .Field("status", &UsercentricsConsent::status);
}

void UsercentricsConsentResult::Describe(Base::TypeBuilder<UsercentricsConsentResult> type) {
  type.Named("Tarvello.Privacy.Usercentrics.UsercentricsConsentResult")
      .Field("consents", &UsercentricsConsentResult::consents)
      .Field("shouldCollectConsent", &UsercentricsConsentResult::shouldCollectConsent);
}

UsercentricsConsentResult UsercentricsConsentResult::FromResponseJsonString(
    const std::string& json) {
  const Base::Registry& registry = TypeRegistry::Current();
  // The lookup is for the shared pointer type, so a JSON null can come back as a null pointer and
  // is rejected below along with a value of another type.
  const Base::Type* type = registry.Of<std::shared_ptr<UsercentricsConsentResult>>();
  if (!type) throw std::logic_error("UsercentricsConsentResult is not registered.");
  Base::AnyValue value = Json::DeserializeFromString(*type, json);
  const auto* read = value.As<std::shared_ptr<UsercentricsConsentResult>>();
  if (!read || !*read)
    throw std::invalid_argument("The consent platform's answer is not a JSON object.");
  return **read;
}

// Template "a" with status true and "b" with false become two Legal consents, "a" Granted and "b"
// Denied. shouldCollectConsent is not carried over, and an empty list gives a result without
// consents.
ConsentViewResult UsercentricsConsentResult::ToConsentViewResult() const {
  std::vector<Consent> mapped;
  for (const UsercentricsConsent& consent : consents)
    mapped.emplace_back(ConsentType::Legal, consent.templateId,
                        consent.status ? ConsentStatus::Granted : ConsentStatus::Denied);
  return ConsentViewResult(std::move(mapped));
}

namespace Configuration {

void UsercentricsConfigNode::Describe(Base::TypeBuilder<UsercentricsConfigNode> type) {
  type.Named("Tarvello.Privacy.Usercentrics.Configuration.UsercentricsConfigNode")
      .Inherits<ConfigNode>()
      .Field("settingsId", &UsercentricsConfigNode::settingsId)
      .Field("ruleSetId", &UsercentricsConfigNode::ruleSetId)
      .Field("alternativeRuleSetId", &UsercentricsConfigNode::alternativeRuleSetId)
      .Field("popupLayout", &UsercentricsConfigNode::popupLayout)
      .Field("shouldPauseEngine", &UsercentricsConfigNode::shouldPauseEngine)
      .Field("loggerLevel", &UsercentricsConfigNode::loggerLevel)
      .Field("forcePopupDisplay", &UsercentricsConfigNode::forcePopupDisplay);
}

}  // namespace Configuration

void UsercentricsConsentView::Describe(Base::TypeBuilder<UsercentricsConsentView> type) {
  type.Named("Tarvello.Privacy.Usercentrics.UsercentricsConsentView").Implements<IConsentView>();
}

UsercentricsConsentView::UsercentricsConsentView() = default;
UsercentricsConsentView::~UsercentricsConsentView() = default;

// Keeps the first registered subtype that Create really delivers; a null result moves the loop on
// to the next one. Later calls return the kept wrapper, and finding none throws.
UsercentricsNativeProxyWrapper& UsercentricsConsentView::NativeProxy() {
  if (lazyNativeProxy) return *lazyNativeProxy;
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* base = registry.Of<UsercentricsNativeProxyWrapper>();
  if (base)
    for (const Base::Type* type : registry.InheritingTypes(*base)) {
      lazyNativeProxy = registry.Create<UsercentricsNativeProxyWrapper>(*type);
      if (lazyNativeProxy) return *lazyNativeProxy;
    }
  throw std::runtime_error("No consent platform wrapper is available.");
}

Base::Task<ConsentViewResult> UsercentricsConsentView::Show() { return ShowLayer(false); }

Base::Task<ConsentViewResult> UsercentricsConsentView::ShowLegalConsentManagement() {
  return ShowLayer(true);
}

Base::Task<ConsentViewResult> UsercentricsConsentView::ShowLayer(bool secondLayer) {
  Log::InfoFormat(secondLayer ? "{0}::ShowConsentManagement" : "{0}::Show", ClassName);
  // A set completion source means a request is still open. The second caller gets a failure result
  // at once, and the open request is left untouched.
  if (taskCompletionSource) {
    const char* busy = secondLayer ? BusyManaging : BusyShowing;
    Log::Error(busy);
    co_return ConsentViewResult(std::string(busy));
  }
  auto pending = std::make_shared<Base::TaskCompletionSource<ConsentViewResult>>();
  taskCompletionSource = pending;
  // The task is taken before the platform is called, so an answer that arrives during that call is
  // not missed.
  Base::Task<ConsentViewResult> answer = pending->GetTask();
  try {
    UsercentricsNativeProxyWrapper& proxy = NativeProxy();
    // The callback shares ownership of the completion source and does not refer to the view, so it
    // can still be called after the view is gone.
    auto complete = [pending](ConsentViewResult result) {
      pending->TrySetResult(std::move(result));
    };
    if (secondLayer)
      proxy.ShowSecondLayer(complete);
    else
      proxy.ShowFirstLayerIfNeeded(complete);
  } catch (...) {
    // Without this reset, a wrapper that is missing or throws would leave the view busy for good.
    taskCompletionSource.reset();
    throw;
  }
  ConsentViewResult result = co_await answer;
  // This touches a member after the wait, so the view must stay alive until the answer has come.
  taskCompletionSource.reset();
  co_return result;
}

// Does not look at the busy state and waits for no answer; a missing wrapper throws straight to
// the caller.
void UsercentricsConsentView::ReinitializeConsent() {
  Log::InfoFormat("{0}::ReinitializeConsent", ClassName);
  NativeProxy().ReinitializeConsent();
}

}  // namespace Tarvello::Privacy::Usercentrics
