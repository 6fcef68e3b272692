#pragma once

#include <iosfwd>
#include <string>

namespace Drive {

class DriveHost;

/// Reads driver commands one a line and answers each with its output, then a line `ok` or
/// `error: why`. Blank lines and lines starting with '#' are skipped. A failed command does not
/// stop the script; it makes `Run` report failure. The end of input is a normal quit.
class DriveScript {
 public:
  static constexpr double MaxWaitSeconds = 30;
  static constexpr double StepSeconds = 1.0 / 60;

  DriveScript(DriveHost& host, unsigned seed) : host(host), seed(seed) {}

  /// Runs every command of `input`, answering on `output`; true when all succeeded.
  bool Run(std::istream& input, std::ostream& output);
  /// Runs one command line; an empty text on success, else why it failed.
  std::string Execute(const std::string& line, std::ostream& output);

 private:
  std::string WaitFor(const std::string& name, double seconds, bool visible);
  void Tap(float x, float y);
  void Drag(float fromX, float fromY, float toX, float toY);
  std::string Monkey(int count);

  DriveHost& host;
  unsigned seed;
  bool quit = false;
};

}  // namespace Drive
