#pragma once

#include <filesystem>
#include <string>

#include "base/Lifetime.h"

namespace Engine {
class Preferences;
class Status;
}  // namespace Engine

namespace App {

/// Tells the player when their save is in trouble, in a message dialog once the map shows and no
/// lesson holds the screen: a save file found damaged at the start (it has been moved
/// aside, and the dialog names where), or progress that could not be written, because the disk is
/// full or for another reason. Nothing is lost meanwhile: the store keeps unwritten changes for its
/// next flush. A failed save is told once, and again only after a save has succeeded since.
class SaveNotices {
 public:
  SaveNotices(Engine::Preferences& store, std::filesystem::path setAside);

  /// Once a frame: shows what is waiting to be told when the game can show it.
  void Update();

  /// The text keys of the dialogs.
  static constexpr const char* DamagedTitle = "save.damaged.title";
  static constexpr const char* DamagedMessage = "save.damaged.message";
  static constexpr const char* FailedTitle = "save.failed.title";
  static constexpr const char* DiskFullMessage = "save.failed.diskFull";
  static constexpr const char* FailedMessage = "save.failed.other";
  static constexpr const char* Button = "common.ok";

 private:
  void OnFlushed(Engine::Status status);
  bool CanShow() const;
  void Show(const char* title, const char* message, const std::string& parameter);

  std::filesystem::path setAside;
  bool damagedToTell = false;
  const char* failureToTell = nullptr;
  std::string failureReason;
  bool failureTold = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace App
