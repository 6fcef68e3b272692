#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tarvello::TesterGUI::Output {

/// The engine's kinds of log message.
enum class LogType { Error, Assert, Warning, Log, Exception };

/// One captured or replayed console line. An exception's stack trace, when there is one, is
/// kept after its message on a line of its own.
struct ConsoleMessage {
  ConsoleMessage() = default;
  ConsoleMessage(const std::string& text, const std::string& stackTrace, LogType logType);

  std::string message;
  LogType type = LogType::Log;
  std::int32_t sequenceNumber = 0;
};

/// A list that drops its oldest `removeOverlap` entries at once when it grows past `capacity` +
/// `removeOverlap`; a capacity below 1 never trims.
template <typename T>
class LimitedList {
 public:
  explicit LimitedList(std::int32_t capacity = 0, std::int32_t removeOverlap = 1)
      : capacity(capacity), removeOverlap(removeOverlap) {}

  void Add(T item) {
    list.push_back(std::move(item));
    if (capacity >= 1 &&
        static_cast<std::int64_t>(list.size()) >
            static_cast<std::int64_t>(capacity) + removeOverlap &&
        removeOverlap > 0)
      list.erase(list.begin(), list.begin() + removeOverlap);
  }
  void Clear() { list.clear(); }
  int Count() const { return static_cast<int>(list.size()); }
  const T& operator[](int index) const { return list[static_cast<std::size_t>(index)]; }
  std::vector<T>& Items() { return list; }
  const std::vector<T>& Items() const { return list; }

  std::int32_t capacity;
  std::int32_t removeOverlap;

 private:
  std::vector<T> list;
};

/// The console's store of messages; made from a file's lines, every line an ordinary message
/// numbered by its place from 1.
class MessageList : public LimitedList<ConsoleMessage> {
 public:
  explicit MessageList(std::int32_t capacity = 0, std::int32_t removeOverlap = 0)
      : LimitedList(capacity, removeOverlap) {}
  explicit MessageList(const std::vector<std::string>& lines);
};

}  // namespace Tarvello::TesterGUI::Output
