/*
 * Builds the log texts of ad results and holds the state cell that providers report through. Class
 * names come from the type registry by the object's dynamic type, so derived records and providers
 * print their own names.
 */
#include "framework/ads/AdResults.h"

#include <stdexcept>

#include "base/Format.h"
#include "base/reflection/Registry.h"
#include "framework/ads/AdProviders.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements {

namespace {

// Indexed by the numeric value of AdState, so order and length must follow the enum: Ready is 3
// and reads the fourth entry.
constexpr const char* StateNames[] = {
    "PreInitialization", "Preparing", "PrepareFailed", "Ready",    "WillShow", "Showing",
    "ShowFailed",        "Clicked",   "Hidden",        "Finished", "Default"};

std::string RegisteredName(const Base::Type* type) { return type ? type->Name() : "null"; }

}  // namespace

const char* StateName(AdState state) {
  // A negative value becomes a huge index here and so also ends as "Unknown".
  const auto index = static_cast<std::size_t>(state);
  return index < std::size(StateNames) ? StateNames[index] : "Unknown";
}

std::string GetAdUnitName(const Base::Type& resultType) {
  if (const auto* name = resultType.Markers().Find<AdUnitNameAttribute>()) return name->adUnitName;
  return resultType.Name();
}

std::string AdResultBase::ClassName() const {
  return RegisteredName(TypeRegistry::Current().TypeOfObject(*this));
}

std::string AdResultBase::ProviderName() const { return RegisteredName(ProviderType()); }

std::string AdResultBase::ToString() const {
  const std::string error =
      ErrorDescription().empty() ? std::string() : "Error: " + ErrorDescription();
  // With no error the text ends in two spaces; the rewarded form below has the same ending but
  // leaves the error text out.
  return "Result: WasSuccess: " + std::string(WasSuccess() ? "True" : "False") +
         " Type: " + ClassName() + " Provider: " + ProviderName() + " " + error + " ";
}

std::string RewardedAdResult::ToString() const {
  return "Result: WasSuccess: " + std::string(WasSuccess() ? "True" : "False") +
         " WasRewarded: " + (WasRewarded() ? "True" : "False") + " Type: " + ClassName() +
         " Provider: " + ProviderName() + "  ";
}

std::string StateEventBase::LogName() const {
  return RegisteredName(TypeRegistry::Current().TypeOfObject(*this));
}

void StateEventBase::SetState(AdState newState) {
  if (AdvertisementsExtensions::ConfigNode()->debugProviderStateChanges) {
    if (newState == state)
      Log::InfoFormat("[Advertisements:{0}] Warning, state was already {1}", LogName(),
                      StateName(newState));
    else
      Log::InfoFormat("[Advertisements:{0}] {1} -> setting state {2} ", LogName(), "SetState",
                      StateName(newState));
  }
  // Stored before the signal is raised, so a listener that reads State() sees the new value. It
  // also stays stored when a listener throws.
  state = newState;
  try {
    StateChanged.Raise(newState);
  } catch (const std::logic_error& error) {
    Log::ErrorFormat("[Advertisements:{0}] Exception captured {1}", LogName(), error.what());
  }
}

void StateEventBase::SetStateWithoutNotify(AdState newState) {
  // Logged before the assignment because the line also prints the old state.
  Log::InfoFormat("[Advertisements:{0}] : {1} : {2}: was {3} [silent state change]", LogName(),
                  "SetState", StateName(newState), StateName(state));
  state = newState;
}

}  // namespace Tarvello::Advertisements
