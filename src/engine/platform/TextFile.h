#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

/// Whole-file reading and writing. Reads name the file in their errors and tell a missing file, a
/// refused permission and a full disk apart. Writes replace the file atomically: the new content
/// goes to a temporary file beside it, reaches the disk, and is renamed over the old one, so a
/// crash leaves either the old or the new file, never a torn one.
Result<Bytes> ReadBinaryFile(const std::filesystem::path& path);
/// Reads text, picking the encoding from a byte-order mark (UTF-8, UTF-16 and UTF-32 in either
/// order); without one the text is taken as UTF-8. The result is UTF-8 without a mark.
Result<std::string> ReadTextFile(const std::filesystem::path& path);
/// Writes bytes; new files are owner-only unless a mode is given.
Status WriteBinaryFile(const std::filesystem::path& path, std::string_view bytes,
                       unsigned mode = 0600);
/// Writes UTF-8 text without a byte-order mark.
Status WriteTextFile(const std::filesystem::path& path, std::string_view text,
                     unsigned mode = 0600);

/// Reads text as `ReadTextFile` does and splits it into lines at LF, CR or CRLF. A final line
/// break ends the last line rather than starting an empty one.
Result<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);
std::vector<std::string> SplitLines(std::string_view text);

/// Appends UTF-8 lines (no byte-order mark) to a file, each handed to the system as it is
/// written, so a log keeps every line up to a crash.
class TextLineWriter {
 public:
  /// Opens for appending, or empties the file first when `append` is false. New files are
  /// owner-only.
  static Result<TextLineWriter> Open(const std::filesystem::path& path, bool append = true);
  TextLineWriter(TextLineWriter&& other) noexcept;
  TextLineWriter& operator=(TextLineWriter&& other) noexcept;
  TextLineWriter(const TextLineWriter&) = delete;
  TextLineWriter& operator=(const TextLineWriter&) = delete;
  ~TextLineWriter();

  Status WriteLine(std::string_view line);

 private:
  TextLineWriter(int descriptor, std::filesystem::path path)
      : descriptor(descriptor), path(std::move(path)) {}
  int descriptor = -1;
  std::filesystem::path path;
};

/// Text in any of the encodings `ReadTextFile` knows, as UTF-8 without a byte-order mark. Broken
/// UTF-16 or UTF-32 units become U+FFFD.
std::string DecodeText(std::string_view bytes);

}  // namespace Engine
