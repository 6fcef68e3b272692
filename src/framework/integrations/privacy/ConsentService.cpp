/*
 * Asks the player for consents through configured views and keeps the answers. BuildViewList turns
 * the configuration into a sorted list of views with their kinds; AskForConsentAsync walks that
 * list, shows the matching views one after another and passes what they gathered to ApplyConsents,
 * which stores it and raises the signals. The automatic request at start takes the same path,
 * while consent management goes from its view straight to ApplyConsents. The getters read the
 * stored state and never show a view.
 */
#include "framework/integrations/privacy/ConsentService.h"

#include <algorithm>
#include <climits>

#include "base/reflection/Enum.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/integrations/privacy/ConsentConfigNode.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Privacy {

namespace {

constexpr const char* ServiceName = "ConsentService";
constexpr const char* NodeName = "ConsentConfigNode";
constexpr const char* UnsupportedError = "Unable to ask for consent. Unsupported consent type.";
constexpr const char* InvalidViewError = "Configuration error. Invalid consent type for view.";
constexpr const char* SomeViewFailed = "Error while showing consents in at least one consent view.";
constexpr const char* NoLegalView =
    "Unable to open consent management: legal consent view is not configured.";

// True when all bits of `kind` are in `set`, unlike Any, which is used here to test for a single
// shared bit. An empty `kind` is contained in every set.
bool Contains(ConsentType set, ConsentType kind) { return (set & kind) == kind; }

std::string Name(ConsentType type) { return Base::Enum<ConsentType>::Name(type); }

}  // namespace

void ConsentTypeViewConfiguration::Describe(Base::TypeBuilder<ConsentTypeViewConfiguration> type) {
  type.Named("Tarvello.Privacy.ConsentTypeViewConfiguration")
      .Struct()
      .Field("consentType", &ConsentTypeViewConfiguration::consentType)
      .Field("consentViewTypeName", &ConsentTypeViewConfiguration::consentViewTypeName)
      .Field("askForConsentAutomatically",
             &ConsentTypeViewConfiguration::askForConsentAutomatically);
}

void ConsentConfigNode::Describe(Base::TypeBuilder<ConsentConfigNode> type) {
  type.Named("Tarvello.Privacy.ConsentConfigNode")
      .Inherits<ConfigNode>()
      .Field("consentTypeViewConfigurations", &ConsentConfigNode::consentTypeViewConfigurations);
}

void ConsentService::Describe(Base::TypeBuilder<ConsentService> type) {
  type.Named("Tarvello.Privacy.ConsentService")
      .Inherits<CoreService>()
      .Implements<IConsentService>();
}

ConsentService::ConsentService() = default;
ConsentService::~ConsentService() = default;

// Ranks a set by the earliest ConsentPriority entry it shares a bit with: a view for the kinds at
// positions 0 and 2 ranks 0. A set without a listed kind gets INT_MAX and sorts last.
int ConsentService::PriorityIndex(ConsentType types) {
  for (int i = 0; i < static_cast<int>(std::size(ConsentPriority)); ++i)
    if (Any(ConsentPriority[i] & types)) return i;
  return INT_MAX;
}

std::shared_ptr<IConsentView> ConsentService::ConsentViewInfo::CreateInstance() const {
  return TypeRegistry::Current().Create<IConsentView>(*consentViewType);
}

std::string ConsentService::ViewName(const ConsentViewInfo& info) {
  return info.consentViewType->Name();
}

void ConsentService::OnInitialize() {
  Config* config = Core::GetConfig();
  const bool present = config && config->ContainsPropertyTreeKey(ConsentConfigNode::ConfigKey);
  if (!present) {
    Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", NodeName,
                     ServiceName);
    return;
  }
  configNode = config->GetConfigNode<ConsentConfigNode>(ConsentConfigNode::ConfigKey);
  if (!configNode) return;
  // Must come before the automatic request, which would otherwise find no supported kinds and be
  // refused.
  BuildViewList();
  Base::Spawn(AskForConsentAutomatically(), lifetime);
}

void ConsentService::OnDeinitialize() {
  // The lifetime given to the spawned request is restarted before the state that request works on
  // is emptied.
  lifetime.Restart();
  consentViewInfos.clear();
  supportedConsentTypes = ConsentType::None;
  didAskForConsent.clear();
  configNode.reset();
}

// Merges entries that name the same view into one item: one entry for Legal and one for
// AdvertisingIdentifier with the same type name give a single view that is shown once for both.
void ConsentService::BuildViewList() {
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* viewContract = registry.Of<IConsentView>();
  for (const ConsentTypeViewConfiguration& entry : configNode->consentTypeViewConfigurations) {
    // A kind without a view is not added to the supported kinds, so asking for it is refused.
    if (entry.consentViewTypeName.empty()) continue;
    auto known = std::find_if(
        consentViewInfos.begin(), consentViewInfos.end(), [&](const ConsentViewInfo& info) {
          return info.consentViewType->FullName() == entry.consentViewTypeName;
        });
    if (known == consentViewInfos.end()) {
      const Base::Type* type = registry.Resolve(entry.consentViewTypeName);
      // An abstract type could not be created later, and another type would not be a view.
      // Skipping the entry also keeps its kind out of the supported set.
      if (!type || !viewContract || !type->IsAssignableTo(*viewContract) || type->IsAbstract()) {
        Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", ServiceName,
                         entry.consentViewTypeName, NodeName);
        continue;
      }
      // The name may resolve to a type already listed under a different full name; comparing the
      // type itself keeps it from being listed twice.
      known =
          std::find_if(consentViewInfos.begin(), consentViewInfos.end(),
                       [&](const ConsentViewInfo& info) { return info.consentViewType == type; });
      if (known == consentViewInfos.end()) {
        consentViewInfos.push_back({type, ConsentType::None});
        // Taken anew because push_back may reallocate and invalidate iterators.
        known = consentViewInfos.end() - 1;
      }
    }
    known->consentType = known->consentType | entry.consentType;
    supportedConsentTypes = supportedConsentTypes | entry.consentType;
  }
  // Runs after merging, since the rank depends on a view's complete set of kinds. Being stable, it
  // leaves views of equal rank in configuration order.
  std::stable_sort(consentViewInfos.begin(), consentViewInfos.end(),
                   [](const ConsentViewInfo& a, const ConsentViewInfo& b) {
                     return PriorityIndex(a.consentType) < PriorityIndex(b.consentType);
                   });
}

std::vector<Consent> ConsentService::GetConsents(ConsentType consentType) const {
  if (consentType == ConsentType::Legal) {
    std::vector<Consent> legal;
    // Walks the order in which identifiers were first received, which the map alone does not keep.
    // ApplyConsents adds an identifier to both, so at() finds it.
    for (const std::string& id : consentOrder) {
      const Consent& consent = consents.at(id);
      if (consent.Type() == ConsentType::Legal) legal.push_back(consent);
    }
    return legal;
  }
  if (consentType == ConsentType::AdvertisingIdentifier) {
    // One entry for this kind without a view is enough to make the status Unavailable, even when
    // another entry names one.
    bool withoutView = false;
    if (configNode)
      for (const auto& entry : configNode->consentTypeViewConfigurations)
        withoutView = withoutView || (entry.consentType == ConsentType::AdvertisingIdentifier &&
                                      entry.consentViewTypeName.empty());
    ConsentStatus status = ConsentStatus::Unavailable;
    if (!withoutView) {
      auto* advertisingId = Core::GetService<AdvertisingId::IAdvertisingIdService>();
      // Uses the cached status because this getter cannot wait for the device.
      status = advertisingId ? advertisingId->GetCachedConsentStatus() : ConsentStatus::Unknown;
    }
    return {Consent(ConsentType::AdvertisingIdentifier, status)};
  }
  // Combined kinds end up here as well, since both tests above compare for equality.
  Log::WarningFormat(
      "{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
      ServiceName, "GetConsents", "consentType");
  return {};
}

ConsentStatus ConsentService::GetConsentStatus(const std::string& serviceIdentifier) const {
  auto found = consents.find(serviceIdentifier);
  return found == consents.end() ? ConsentStatus::Unknown : found->second.Status();
}

// Each kind in the set must have been asked: with only Legal marked, a query for Legal and
// AdvertisingIdentifier together gives false.
bool ConsentService::DidAskForConsent(ConsentType consentType) const {
  if (consentType == ConsentType::None) return false;
  for (ConsentType kind : ConsentTypeValues) {
    if (!Contains(consentType, kind)) continue;
    auto found = didAskForConsent.find(kind);
    if (found == didAskForConsent.end() || !found->second) return false;
  }
  return true;
}

void ConsentService::MarkAsked(ConsentType types) {
  // Marks every single kind, so that a view asking two kinds counts for both.
  for (ConsentType kind : ConsentTypeValues)
    if (Contains(types, kind)) didAskForConsent[kind] = true;
}

Base::Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType type) {
  // One unsupported kind refuses the whole request before any view is shown: with Legal supported,
  // asking for Legal and AdvertisingIdentifier leaves AdvertisingIdentifier here and fails.
  const ConsentType unsupported = type & ~supportedConsentTypes;
  if (Any(unsupported)) {
    Log::ErrorFormat(
        "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. "
        "Configure consent views for missing types in '{4}'.",
        ServiceName, "AskForConsentAsync", Name(unsupported), Name(supportedConsentTypes),
        NodeName);
    AskForConsentFailed.Raise(UnsupportedError);
    co_return ConsentViewResult(std::string(UnsupportedError));
  }
  std::vector<Consent> gathered;
  std::map<ConsentType, std::string> errors;
  // The list may be rebuilt while a view is shown: walk a copy.
  const std::vector<ConsentViewInfo> infos = consentViewInfos;
  for (const ConsentViewInfo& info : infos) {
    // One shared kind selects the view, which is then shown for all its configured kinds,
    // including those not requested.
    if (!Any(info.consentType & type)) continue;
    const std::string viewName = ViewName(info);
    Log::InfoFormat("{0} {1} for type {2} using view {3}.", ServiceName, "AskForConsentAsync",
                    Name(info.consentType), viewName);
    std::shared_ptr<IConsentView> view = info.CreateInstance();
    // Checks the view's whole configured set, so a wrong kind in the configuration ends the
    // request even if this call did not ask for it.
    const ConsentType missing = info.consentType & ~view->SupportedConsentTypes();
    if (Any(missing)) {
      Log::ErrorFormat(
          "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' "
          "failed. Fix configuration in '{5}'.",
          ServiceName, "AskForConsentAsync", viewName, Name(type & missing), Name(type), NodeName);
      AskForConsentFailed.Raise(InvalidViewError);
      co_return ConsentViewResult(std::string(InvalidViewError));
    }
    std::optional<ConsentViewResult> shown;
    std::string thrown;
    try {
      shown = co_await view->Show();
    } catch (const std::exception& error) {
      // Keeps just the message; the exception raised again below is a runtime_error with that
      // text, whatever its type was. Exceptions not derived from std::exception pass through
      // unhandled.
      thrown = error.what();
    }
    if (!shown) {
      // A view that throws still counts as asked, so that services waiting for the answer go
      // on; the request itself ends with the error.
      MarkAsked(info.consentType);
      AskForConsentFailed.Raise(thrown);
      throw std::runtime_error(thrown);
    }
    const ConsentViewResult& result = *shown;
    // An error that is present but empty counts as success.
    const bool failed = result.Error() && !result.Error()->empty();
    Log::Info([&info, &result, failed, viewName] {
      std::string text = std::string(ServiceName) + " AskForConsentAsync for type " +
                         Name(info.consentType) + " using view " + viewName + ". Result is ";
      if (failed) return text + "an error: '" + *result.Error() + "'.";
      if (result.Consents())
        for (const Consent& consent : *result.Consents())
          text += "\n" + Name(consent.Type()) + " : " + consent.ServiceIdentifier().value_or("") +
                  " : " + Base::Enum<ConsentStatus>::Name(consent.Status());
      return text;
    });
    if (!failed) {
      // Nothing is marked as asked here; ApplyConsents does it for the kinds that come back.
      if (result.Consents())
        gathered.insert(gathered.end(), result.Consents()->begin(), result.Consents()->end());
      continue;
    }
    // A view that returns an error does not stop the loop: its kinds count as asked and the next
    // view is still shown. The error is filed under the view's full set of kinds.
    MarkAsked(info.consentType);
    AskForConsentFailed.Raise(*result.Error());
    errors[info.consentType] = *result.Error();
  }
  // Applied in one pass after the last view, so ConsentChanged is raised once for a kind even when
  // several views answered it.
  ApplyConsents(gathered);
  if (errors.empty()) co_return ConsentViewResult(std::move(gathered));
  // A partial failure still returns the consents of the views that succeeded, together with a
  // general error and the message of each failed set.
  co_return ConsentViewResult(std::move(gathered), std::string(SomeViewFailed), std::move(errors));
}

// Three Legal consents raise ConsentStatusChanged three times and ConsentChanged once, after all
// three are stored. A kind is marked as asked before its first signal, so a listener that calls
// DidAskForConsent already gets true.
void ConsentService::ApplyConsents(const std::vector<Consent>& received) {
  std::vector<ConsentType> met;
  for (const Consent& consent : received) {
    if (std::find(met.begin(), met.end(), consent.Type()) == met.end()) {
      met.push_back(consent.Type());
      MarkAsked(consent.Type());
    }
    const std::string id = consent.ServiceIdentifier().value_or("");
    if (!id.empty()) {
      // Must be tested before the insertion below, after which the identifier would always be
      // found. A repeated answer replaces the consent but keeps its place in the order.
      if (!consents.contains(id)) consentOrder.push_back(id);
      consents.insert_or_assign(id, consent);
    }
    ConsentStatusChanged.Raise(consent.Type(), id, consent.Status());
  }
  for (ConsentType type : met) ConsentChanged.Raise(type);
}

Base::Task<> ConsentService::AskForConsentAutomatically() {
  Log::InfoFormat("{0} {1}", ServiceName, "AskForConsentAutomatically");
  ConsentType wanted = ConsentType::None;
  // Entries without a view are left out, because one unsupported kind would refuse the combined
  // request.
  for (const auto& entry : configNode->consentTypeViewConfigurations)
    if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty())
      wanted = wanted | entry.consentType;
  if (wanted == ConsentType::None) co_return;
  // A single request for all kinds lets the views appear one by one in priority order.
  co_await AskForConsentAsync(wanted);
}

Base::Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
  auto legal = std::find_if(
      consentViewInfos.begin(), consentViewInfos.end(),
      [](const ConsentViewInfo& info) { return info.consentType == ConsentType::Legal; });
  // Reported through the result alone; AskForConsentFailed is not raised.
  if (legal == consentViewInfos.end()) co_return ConsentViewResult(std::string(NoLegalView));
  std::shared_ptr<IConsentView> view = legal->CreateInstance();
  ConsentViewResult result = co_await view->ShowLegalConsentManagement();
  // An error leaves the stored consents untouched; the caller gets the view's result in both
  // cases.
  if ((!result.Error() || result.Error()->empty()) && result.Consents())
    ApplyConsents(*result.Consents());
  co_return result;
}

}  // namespace Tarvello::Privacy
