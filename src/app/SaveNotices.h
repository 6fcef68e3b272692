#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "base/Lifetime.h"

namespace Engine {
class Preferences;
class Status;
}  // namespace Engine

namespace App {

/// Tells the player when their save is in trouble, in a message dialog. A save file found
/// damaged at the start (it has been moved aside, and the dialog names where), and saved data
/// the game cannot read in a file it can open (a copy of the file is kept aside first, as the
/// data layer's keeper of unreadable data), are told before play: the game enters its first city,
/// and so starts its first lesson, only once the player has closed the dialog. Progress that could
/// not be written, because the disk is full or for another reason, is told once the map shows and
/// no lesson holds the screen. Nothing is lost meanwhile: the store keeps unwritten changes for its
/// next flush. A failed save is told once, and again only after a save has succeeded since.
class SaveNotices {
 public:
  SaveNotices(Engine::Preferences& store, std::filesystem::path setAside);
  ~SaveNotices();
  SaveNotices(const SaveNotices&) = delete;
  SaveNotices& operator=(const SaveNotices&) = delete;

  /// Once a frame: shows what is waiting to be told when the game can show it.
  void Update();

  /// The text keys of the dialogs.
  static constexpr const char* DamagedTitle = "save.damaged.title";
  static constexpr const char* DamagedMessage = "save.damaged.message";
  static constexpr const char* UnreadableMessage = "save.unreadable.message";
  static constexpr const char* FailedTitle = "save.failed.title";
  static constexpr const char* DiskFullMessage = "save.failed.diskFull";
  static constexpr const char* FailedMessage = "save.failed.other";
  static constexpr const char* Button = "common.ok";

 private:
  void OnFlushed(Engine::Status status);
  /// Keeps a copy of the save file aside for data that cannot be read, and answers where; one
  /// copy serves until the file is written again. Empty when no copy could be made.
  std::string KeepUnreadable();
  /// The game's hook before its first city: shows the damaged save's dialog, if any is still
  /// to be told, and enters the city once it is closed.
  bool TellBeforePlay(std::function<void()> enterCity);
  bool CanShow() const;
  bool Show(const char* title, const char* message, const std::string& parameter,
            std::function<void(int)> closed = {});

  Engine::Preferences& store;
  std::filesystem::path setAside;
  bool damagedToTell = false;
  std::filesystem::path unreadableKept;
  bool keptCopyCurrent = false;  // no write since `unreadableKept` was made
  bool unreadableToTell = false;
  const char* failureToTell = nullptr;
  std::string failureReason;
  bool failureTold = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace App
