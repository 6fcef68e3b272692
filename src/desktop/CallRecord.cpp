/*
 * Keeps a log of calls in memory and mirrors it to a file as one JSON object a line. Add turns a
 * call into its line, then stores the call and appends the line under one lock; both Calls readers
 * take the same lock and return copies. A file that cannot be opened ends the mirroring, while the
 * list in memory keeps growing.
 */
#include "desktop/CallRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"

namespace Desktop {

CallRecord::CallRecord(std::filesystem::path file) : file(std::move(file)) {}

std::string CallRecord::Text(const std::string& value) {
  return Tarvello::Json::Enquote(Tarvello::Json::Escape(value));
}

std::string CallRecord::Array(const std::vector<std::string>& jsonValues) {
  std::string out = "[";
  for (std::size_t i = 0; i < jsonValues.size(); ++i) out += (i ? "," : "") + jsonValues[i];
  return out + "]";
}

void CallRecord::Add(RecordedCall call) {
  // Built before the call is moved into the list below. The arguments go in unescaped, so they
  // must already be valid JSON, as Array and Text produce.
  const std::string line = "{\"bridge\":" + Text(call.bridge) + ",\"call\":" + Text(call.call) +
                           ",\"arguments\":" + call.arguments +
                           ",\"collected\":" + (call.collected ? "true" : "false") + "}\n";
  std::lock_guard lock(mutex);
  calls.push_back(std::move(call));
  // Still under the lock, which keeps file order equal to list order and guards fileFailed.
  Append(line);
}

void CallRecord::Append(const std::string& line) {
  if (file.empty() || fileFailed) return;
  const int descriptor =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    fileFailed = true;
    Tarvello::Log::Error("Desktop :: the SDK call record " + file.string() +
                         " cannot be written: " + std::strerror(errno));
    return;
  }
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, left);
    // A signal interrupted the write before any byte went out, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  ::close(descriptor);
}

std::vector<RecordedCall> CallRecord::Calls() const {
  std::lock_guard lock(mutex);
  return calls;
}

std::vector<RecordedCall> CallRecord::Calls(const std::string& bridge,
                                            const std::string& call) const {
  std::vector<RecordedCall> found;
  std::lock_guard lock(mutex);
  for (const RecordedCall& recorded : calls)
    if (recorded.bridge == bridge && recorded.call == call) found.push_back(recorded);
  return found;
}

}  // namespace Desktop
