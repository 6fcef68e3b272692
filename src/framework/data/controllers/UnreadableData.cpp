/*
 * Holds one keeper for the whole program in a function-local static, which is built on first use
 * and starts out empty.
 */
#include "framework/data/controllers/UnreadableData.h"

namespace Tarvello::Data {

namespace {
UnreadableData::Keeper& InstalledKeeper() {
  static UnreadableData::Keeper keeper;
  return keeper;
}
}  // namespace

void UnreadableData::SetKeeper(Keeper keeper) { InstalledKeeper() = std::move(keeper); }

std::string UnreadableData::KeepAside() {
  const Keeper& keeper = InstalledKeeper();
  return keeper ? keeper() : std::string();
}

}  // namespace Tarvello::Data
