#pragma once

namespace Engine {
class Preferences;
}

namespace Tarvello::Data {

class IDataService;

/// Makes what a scope changes in the save reach the disk together or not at all: the goods a
/// player is given and the record that says they were given, so that a game killed at any
/// moment has granted them once, or not yet. While one lives, the data service writes every
/// save request at once on the calling thread and the preference store holds its flushes; when
/// the outermost ends, everything is written in one commit. A commit that fails keeps the
/// changes for the next flush and is reported as any failed save is. Main thread only; scopes
/// nest. Without a data service or a preference store it does nothing.
class SaveTransaction {
 public:
  SaveTransaction();
  ~SaveTransaction();
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

 private:
  // What the transaction was opened on: ended only if it is still the one in use.
  IDataService* dataService = nullptr;
  ::Engine::Preferences* store = nullptr;
};

}  // namespace Tarvello::Data
