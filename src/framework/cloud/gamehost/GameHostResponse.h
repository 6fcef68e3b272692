#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/kernel/json/JsonObjects.h"

namespace Tarvello {
class PropertyTree;
}

namespace Tarvello::GameHost {

/// The client's own error codes and the game host's common ones.
struct GameHostRequestError {
  static constexpr std::int32_t InvalidGameHostClientState = 1;
  static constexpr std::int32_t WebRequestError = 50;
  static constexpr std::int32_t EstablishingSessionError = 60;
  static constexpr std::int32_t InvalidResponseFormat = 70;
  static constexpr std::int32_t InvalidRequestParameters = 100;
  static constexpr std::int32_t MissingRequestParameters = 102;
  static constexpr std::int32_t InvalidSession = 105;
  static constexpr std::int32_t UnableToStartSession = 10500;
  /// The message of a code, or none for a code this table does not know.
  static std::optional<std::string> GetMessage(std::int32_t code);
};

/// The envelope of every game-host reply: {"Ss", "Err", "Info", "Data"}. Values are read as
/// text, so literals and strings both do. Subtypes read their part of "Data".
class GameHostResponse : public ICustomJsonSerialization {
 public:
  ~GameHostResponse() override = default;

  bool isSuccessful = false;
  std::int32_t error = 0;
  std::string errorMessage;
  std::int32_t info = 0;
  std::string infoMessage;

  /// Writing a reply is not supported: throws.
  std::shared_ptr<PropertyTree> Serialize() const override;
  void Deserialize(const PropertyTree& propertyTree) override;
  virtual void DeserializeFromPropertyTree(const PropertyTree& propertyTree);

  /// Stores a message that is given, logging it as an error; nothing otherwise.
  void UpdateErrorMessage(const std::optional<std::string>& message);
  void UpdateInfoMessage(const std::optional<std::string>& message);
};

class StartSessionResponse : public GameHostResponse {
 public:
  std::string sessionId;
  void DeserializeFromPropertyTree(const PropertyTree& propertyTree) override;
};

class ValidateSessionResponse : public GameHostResponse {
 public:
  bool isSessionActive = false;
  void DeserializeFromPropertyTree(const PropertyTree& propertyTree) override;
};

/// The text of a leaf of `tree`, or none.
std::optional<std::string> LeafText(const PropertyTree& tree, const std::string& key);
/// "true" in any case.
bool IsTrueText(const std::optional<std::string>& text);

}  // namespace Tarvello::GameHost
