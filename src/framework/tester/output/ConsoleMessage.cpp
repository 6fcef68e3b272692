/*
 * Turns captured log calls and the lines of a recorded file into console messages.
 */
#include "framework/tester/output/ConsoleMessage.h"

namespace Tarvello::TesterGUI::Output {

ConsoleMessage::ConsoleMessage(const std::string& text, const std::string& stackTrace,
                               LogType logType)
    : message(logType == LogType::Exception && !stackTrace.empty() ? text + "\n" + stackTrace
                                                                   : text),
      type(logType) {}

// Capacity 0 turns trimming off, so a file of any length is kept whole and index i holds the
// message numbered i + 1.
MessageList::MessageList(const std::vector<std::string>& lines) : LimitedList(0, 0) {
  std::int32_t number = 0;
  for (const std::string& line : lines) {
    ConsoleMessage message(line, "", LogType::Log);
    message.sequenceNumber = ++number;
    Add(std::move(message));
  }
}

}  // namespace Tarvello::TesterGUI::Output
