#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/data/DataFixture.h"
#include "framework/data/DataService.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Testing {
namespace {

class DataDumpTest : public DataTest {};

// The dump of unreadable data holds the player's raw data: it goes only into a folder of the
// game's own, never through a link someone left where that folder goes.
TEST_F(DataDumpTest, NoDumpIsWrittenThroughALink) {
  const std::filesystem::path elsewhere =
      folder.parent_path() / (folder.filename().string() + "-x");
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, folder / "DataContainerDump");
  store->SetString("chunk_0_0", "damaged beyond reading");
  store->SetString("dict_formatter_meta_0", "chunk_0_0");
  ASSERT_TRUE(store->Flush());

  auto service = std::make_unique<Data::DataService>();
  service->SetDataConfigNode(TestNode());
  Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
  service->Initialize();
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  EXPECT_FALSE(service->IsContainerInitialized("Local"));
  StopService(service);
  ReopenStore();
  EXPECT_EQ(store->GetString("chunk_0_0"), "damaged beyond reading") << "nothing is lost";
  std::filesystem::remove_all(elsewhere);
}

}  // namespace
}  // namespace Tarvello::Testing
