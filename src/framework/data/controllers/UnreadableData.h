#pragma once

#include <functional>
#include <string>

namespace Tarvello::Data {

/// Where stored data that this game cannot read goes before the game writes over it: data that
/// does not decode, or a record in a format from a newer version of the game. With a keeper
/// installed, a container starts from what it can read and nothing is lost, since the keeper has
/// put a copy of the stored data aside; without one, or when the keeper cannot keep a copy, the
/// container is marked corrupted and never written, so the stored data stays as it was.
class UnreadableData {
 public:
  /// Keeps a copy of the stored data aside and answers where it went; empty when it could not.
  using Keeper = std::function<std::string()>;
  static void SetKeeper(Keeper keeper);
  /// Asks the keeper; empty without one.
  static std::string KeepAside();
};

}  // namespace Tarvello::Data
