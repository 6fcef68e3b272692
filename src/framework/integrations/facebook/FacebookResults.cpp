/*
 * Turns the results of Facebook calls into log text, with the derived types adding their own
 * fields in front of the shared base text, and reads single values from the SDK's answer.
 */
#include "framework/integrations/facebook/FacebookResults.h"

#include "base/Format.h"
#include "framework/integrations/LogMasking.h"

namespace Tarvello::Facebook {

// The raw answer goes through masking before it enters the text, so derived types should print it
// through here.
std::string Result::BaseText(const std::string& className) const {
  return Base::Format("{0} :: Error={1}, Cancelled={2}\nRawResult:\n{3}\n", className, Error,
                      Cancelled, Native::Masked(RawResult));
}

std::string GraphApiResult::ToString() const {
  return Base::Format("{0} :: HasTexture={1}\n{2}", "GraphApiResult", static_cast<bool>(Texture),
                      BaseText("GraphApiResult"));
}

// A missing key gives an empty string, so callers cannot tell it from an empty value.
std::string Result::DictionaryValue(const SdkResult& sdk, const char* key) {
  auto found = sdk.resultDictionary.find(key);
  return found == sdk.resultDictionary.end() ? std::string() : found->second;
}

std::string InviteResult::ToString() const {
  std::string recipients;
  // The separator precedes each recipient after the first: 12 and 34 give "12, 34".
  for (const std::string& recipient : Recipients)
    recipients += (recipients.empty() ? "" : ", ") + recipient;
  return Base::Format("{0} :: RequestId={1}, Recipients={2}\n{3}", "InviteResult", RequestId,
                      recipients, BaseText("InviteResult"));
}

}  // namespace Tarvello::Facebook
