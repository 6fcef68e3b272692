#include "framework/cloud/gamehost/GameHostResponse.h"

#include <charconv>
#include <stdexcept>

#include "base/Text.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello::GameHost {
namespace {

std::int32_t ReadCode(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::int32_t value = 0;
  auto [end, failure] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (failure != std::errc() || end != text->data() + text->size()) return 0;
  return value;
}

}  // namespace

std::optional<std::string> GameHostRequestError::GetMessage(std::int32_t code) {
  switch (code) {
    case InvalidGameHostClientState:
      return "Invalid Game Host Client State. Cannot send requests at this time.";
    case WebRequestError:
      return "Web Request Error";
    case EstablishingSessionError:
      return "Session is being established. Cannot send requests.";
    case InvalidResponseFormat:
      return "Invalid Response Format";
    case InvalidRequestParameters:
      return "Invalid Request Parameters";
    case MissingRequestParameters:
      return "Missing Request Parameters";
    case InvalidSession:
      return "Invalid session";
    case UnableToStartSession:
      return "Unable to start session";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> LeafText(const PropertyTree& tree, const std::string& key) {
  auto leaf = tree.GetProperty(key);
  if (!leaf) return std::nullopt;
  return leaf->Value();
}

bool IsTrueText(const std::optional<std::string>& text) {
  if (!text) return false;
  std::string lowered;
  for (char c : *text) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered == "true";
}

std::shared_ptr<PropertyTree> GameHostResponse::Serialize() const {
  throw std::logic_error("A game-host reply cannot be written.");
}

void GameHostResponse::Deserialize(const PropertyTree& propertyTree) {
  DeserializeFromPropertyTree(propertyTree);
}

void GameHostResponse::DeserializeFromPropertyTree(const PropertyTree& propertyTree) {
  isSuccessful = IsTrueText(LeafText(propertyTree, "Ss"));
  error = ReadCode(LeafText(propertyTree, "Err"));
  UpdateErrorMessage(GameHostRequestError::GetMessage(error));
  info = ReadCode(LeafText(propertyTree, "Info"));
}

void GameHostResponse::UpdateErrorMessage(const std::optional<std::string>& message) {
  if (!message) return;
  errorMessage = *message;
  Log::Error(errorMessage);
}

void GameHostResponse::UpdateInfoMessage(const std::optional<std::string>& message) {
  if (!message) return;
  infoMessage = *message;
  Log::Info(infoMessage);
}

void StartSessionResponse::DeserializeFromPropertyTree(const PropertyTree& propertyTree) {
  GameHostResponse::DeserializeFromPropertyTree(propertyTree);
  if (auto data = propertyTree.GetPropertyTree("Data"))
    sessionId = LeafText(*data, "sessid").value_or("");
}

void ValidateSessionResponse::DeserializeFromPropertyTree(const PropertyTree& propertyTree) {
  GameHostResponse::DeserializeFromPropertyTree(propertyTree);
  if (auto data = propertyTree.GetPropertyTree("Data"))
    isSessionActive = IsTrueText(LeafText(*data, "active"));
}

}  // namespace Tarvello::GameHost
