#include "framework/data/saving/SaveTransaction.h"

#include "engine/storage/Preferences.h"
#include "framework/data/IDataService.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Data {

SaveTransaction::SaveTransaction()
    : dataService(Core::Data()), store(KeyValueStoreDataProvider::Store()) {
  if (dataService) dataService->BeginSaveTransaction();
  if (store) store->BeginTransaction();
}

SaveTransaction::~SaveTransaction() {
  // The requests first: they put their changes into the store before it commits.
  if (dataService && dataService == Core::Data()) dataService->EndSaveTransaction();
  if (!store || store != KeyValueStoreDataProvider::Store()) return;
  // The store's own `Flushed` tells the game of a failed commit; the log says what it held.
  if (::Engine::Status committed = store->EndTransaction(); !committed)
    Log::Error("A save that had to be written whole failed; it is kept for the next save: " +
               committed.Error());
}

}  // namespace Tarvello::Data
