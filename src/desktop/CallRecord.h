#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Desktop {

/// One call a stand-in received: which bridge, which operation, its arguments as a JSON array,
/// and whether what it carried was collected (nothing is once consent was withdrawn or
/// collection switched off).
struct RecordedCall {
  std::string bridge;
  std::string call;
  std::string arguments;
  bool collected = true;
};

/// Records every call of the desktop's SDK stand-ins in order: in memory, and one JSON line a
/// call in an owner-only file of the data folder (never written through a link). Safe from any
/// thread.
class CallRecord {
 public:
  explicit CallRecord(std::filesystem::path file = {});

  void Add(RecordedCall call);
  std::vector<RecordedCall> Calls() const;
  /// The calls of one bridge and operation, in order.
  std::vector<RecordedCall> Calls(const std::string& bridge, const std::string& call) const;

  /// JSON text helpers for the arguments array.
  static std::string Text(const std::string& value);
  static std::string Array(const std::vector<std::string>& jsonValues);

 private:
  void Append(const std::string& line);
  std::filesystem::path file;
  bool fileFailed = false;
  mutable std::mutex mutex;
  std::vector<RecordedCall> calls;
};

}  // namespace Desktop
