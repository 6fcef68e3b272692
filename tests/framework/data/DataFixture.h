#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/Clock.h"
#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/data/storage/IDataSerializer.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Testing {

/// A stand-in for the real data serializers: one line per record ("key<TAB>kind<TAB>version<TAB>
/// value") after a header line. Text without the header is unreadable, as damaged data is.
class LineSerializer : public Data::IDataSerializer {
 public:
  static constexpr const char* TypeName = "Tests.Data.LineSerializer";
  Data::SerializationFormat SerializationFormat() const override {
    return Data::SerializationFormat::Json;
  }
  std::string Serialize(const Data::PropertyDataMap& records) override;
  std::string Serialize(const Data::PropertyData& record) override;
  Data::PropertyDataMap DeserializeMap(std::string_view text) override;
  Data::PropertyDataPtr DeserializeRecord(std::string_view text) override;

  /// Serializations so far, on any thread.
  static int Count();

 protected:
  virtual std::string Header() const { return "LINES1"; }
};

/// The same records under another header: a later format that cannot read the first one's text.
class NewerLineSerializer : public LineSerializer {
 public:
  static constexpr const char* TypeName = "Tests.Data.NewerLineSerializer";

 protected:
  std::string Header() const override { return "LINES2"; }
};

/// The same format, encoded off the main thread from a snapshot.
class ThreadedLineSerializer : public LineSerializer, public Data::IDataThreadedSerializer {
 public:
  static constexpr const char* TypeName = "Tests.Data.ThreadedLineSerializer";
  Encoding Capture(const Data::PropertyDataMap& records) override;
  Encoding Capture(const Data::PropertyData& record) override;
};

/// Registers the data types and the serializer doubles once in the global registry.
void RegisterDataTestTypes();

/// A container configuration over the preference store with the line serializer.
Data::DataContainerConfigurationPtr StoreContainer(const std::string& key,
                                                   const std::string& identifier,
                                                   bool dictionary = false, bool threaded = false);
/// A node with "Local" (string chunks) and "Internal" (one entry per property).
std::shared_ptr<Data::DataConfigNode> TestNode();

/// A preference store in a fresh folder, a virtual clock, and services made on it.
class DataTest : public EngineFixture {
 protected:
  DataTest();
  ~DataTest() override;

  /// Opens the store file again, as the next run of the game would.
  void ReopenStore();
  /// A started service over `node` (the test node by default); null when it did not start.
  std::unique_ptr<Data::DataService> StartService(std::shared_ptr<Data::DataConfigNode> node = {});
  void StopService(std::unique_ptr<Data::DataService>& service);
  /// Pumps the main thread until `done` or until workers have nothing more to post.
  void PumpUntil(const std::function<bool()>& done);
  std::size_t DumpCount() const;

  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> store;
};

}  // namespace Tarvello::Testing
