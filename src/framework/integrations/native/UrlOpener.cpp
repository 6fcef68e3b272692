/*
 * Checks an address and passes it to the installed system opener. OpenURL refuses whatever
 * IsWebAddress rejects before it looks for the opener, so a bad address is logged as an error even
 * where none is installed.
 */
#include "framework/integrations/native/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Native {

namespace {

// Lower-cases the text alone, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

bool UrlOpener::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::ErrorFormat("UrlOpener :: OpenURL refused '{0}': only http and https addresses open.",
                     url);
    return false;
  }
  IUrlOpener* opener = NativeBridge<IUrlOpener>::Get();
  if (!opener) {
    Log::WarningFormat("UrlOpener :: OpenURL no opener is installed for '{0}'.", url);
    return false;
  }
  return opener->OpenURL(url);
}

}  // namespace Tarvello::Native
