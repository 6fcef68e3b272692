/*
 * Saves and reloads through the default configuration, with the binary and JSON formats in place
 * of the test ones. One test sends a value of each cell type through a restart, the other compares
 * the stored text with a golden file. Both run the service twice or reopen the store, so they look
 * at stored data and not at memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/Codec.h"
#include "framework/data/DataFixture.h"

namespace Tarvello::Testing {
namespace {

/// The shipped node: "Local" in the binary format, "Internal" in JSON.
std::shared_ptr<Data::DataConfigNode> ShippedNode() {
  auto node = std::make_shared<Data::DataConfigNode>();
  // Keeps serialization on the calling thread, so the callbacks have run by the time
  // SaveImmediately returns.
  node->dataContainers[0]->serializeOnThread = false;
  node->reinitializeCoreOnProfileSwitch = false;
  return node;
}

class RealSerializersTest : public DataTest {};

TEST_F(RealSerializersTest, ValuesOfEveryCellTypeComeBack) {
  auto service = StartService(ShippedNode());
  ASSERT_TRUE(service->IsContainerInitialized("Local"));
  ASSERT_TRUE(service->IsContainerInitialized("Internal"));
  service->GetProperty<int>("coins", 0)->SetValue(1250);
  // Larger than 2 to the power of 53, so a detour through a double would change its last digits.
  service->GetProperty<std::int64_t>("lastVisit", 0)->SetValue(638712345678901234);
  // 0.25 and the 2.5 below are exact in binary, so they can be compared with plain equality after
  // the round trip.
  service->GetProperty<float>("volume", 1.0f, "Internal")->SetValue(0.25f);
  service->GetProperty<double>("ratio", 0.0)->SetValue(2.5);
  service->GetProperty<bool>("tutorialDone", false, "Local", "progress")->SetValue(true);
  // The quotes need escaping in JSON, and the check mark takes several bytes in UTF-8.
  service->GetProperty<std::string>("name", "", "Internal")->SetValue("Chef \"Ana\" ✓");
  bool local = false, internal = false;
  service->SaveImmediately("Local", [&](const std::string&, const Data::DataOperationResult& r) {
    local = r.IsSuccess;
    if (!r.IsSuccess) ADD_FAILURE() << r.Details();
  });
  service->SaveImmediately("Internal", [&](const std::string&, const Data::DataOperationResult& r) {
    internal = r.IsSuccess;
    if (!r.IsSuccess) ADD_FAILURE() << r.Details();
  });
  // Both flags start as false, so a callback that has not run fails here as well as one that
  // reports an error.
  ASSERT_TRUE(local && internal);
  StopService(service);

  ReopenStore();
  service = StartService(ShippedNode());
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 1250);
  EXPECT_EQ(service->GetProperty<std::int64_t>("lastVisit", 0)->Value(), 638712345678901234);
  EXPECT_EQ(service->GetProperty<float>("volume", 1.0f, "Internal")->Value(), 0.25f);
  EXPECT_EQ(service->GetProperty<double>("ratio", 0.0)->Value(), 2.5);
  EXPECT_TRUE(service->GetProperty<bool>("tutorialDone", false, "Local", "progress")->Value());
  EXPECT_EQ(service->GetProperty<std::string>("name", "", "Internal")->Value(), "Chef \"Ana\" ✓");
}

TEST_F(RealSerializersTest, GoldenSavePinsTheStoredNames) {
  auto service = StartService(ShippedNode());
  service->GetProperty<int>("coins", 0)->SetValue(7);
  service->GetProperty<std::string>("name", "", "Internal")->SetValue("Ana");
  // No callback is passed, so a save that fails shows up only as a wrong or missing text below.
  service->SaveImmediately("Local");
  service->SaveImmediately("Internal");
  StopService(service);
  ReopenStore();

  // Each line: stored key, a tab, the stored text exactly.
  std::ifstream golden("tests/framework/data/golden/ShippedSave.txt");
  ASSERT_TRUE(golden) << "the golden file is missing";
  std::string line;
  int checked = 0;
  while (std::getline(golden, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string key = line.substr(0, tab);
    // There is no wildcard in this file: each text has to match byte for byte.
    EXPECT_EQ(store->GetString(key), line.substr(tab + 1)) << key;
    ++checked;
  }
  // Makes sure that the file really held the five expected entries and the loop did not pass on an
  // empty one.
  EXPECT_EQ(checked, 5);
}

}  // namespace
}  // namespace Tarvello::Testing
